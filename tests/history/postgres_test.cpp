// SPDX-License-Identifier: GPL-3.0-or-later
// A PostgreSQL history that must not keep the program waiting or show its password: a server
// that accepts and never answers, a chain head locked by another client, libpq's complaints
// about a connection setting, the timeouts' settings, and the warning for a user who could
// lift the append-only rule. Tests that need the private server end in "/Postgres", so that
// the suite's PostgreSQL run takes them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "calc/settings.h"
#include "history/after_run.h"
#include "history/pg_connection.h"
#include "history/store.h"

#if VALDIX_HISTORY_POSTGRES
#include <libpq-fe.h>
#endif
#ifndef _WIN32
#include <arpa/inet.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace valdix::history {

std::string TestServerConninfo(std::string& skipReason);

namespace {

using ::testing::HasSubstr;
using ::testing::Not;

// ---- Without a server ----

// libpq quotes the setting it cannot read; the message keeps its sense and loses the secret.
TEST(PostgresSecrets, LibpqMessagesLoseEveryPasswordOfTheSetting) {
  struct Case {
    const char* conninfo;
    const char* message;  // as libpq words it
    std::vector<std::string> hidden;
    const char* kept;
  };
  const Case cases[] = {
      {"host=db password=my secret dbname=qc",
       "missing \"=\" after \"secret\" in connection info string",
       {"secret"},
       "missing \"=\""},
      {"postgresql://lab:UriPw777@[::1/valdix",
       "invalid IPv6 host address in URI: \"postgresql://lab:UriPw777@[::1/valdix\"",
       {"UriPw777"},
       "postgresql://lab:*****@[::1/valdix"},
      {"host=db password='it''s quoted",
       "unterminated quoted string in connection info string",
       {},
       "unterminated"},
      {"host=db password = 'two words' user=lab",
       "password authentication failed: two words",
       {"two words"},
       "authentication failed"},
      {"postgresql://lab:p%40ss@db/qc",
       "server said p@ss and p%40ss",
       {"p@ss", "p%40ss"},
       "server said"},
      {"postgresql://db/qc?sslmode=require&password=QueryPw1&user=lab",
       "echo QueryPw1&user",
       {"QueryPw1"},
       "&user"},
      {"host=db PASSWORD=Upper1", "echo Upper1", {"Upper1"}, "echo"},
      // A one-letter password hides where it stands alone, not inside every word.
      {"host=db password=a", "user \"a\" failed at a database", {"\"a\""}, "database"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.conninfo);
    const std::string shown = WithoutSecrets(c.message, ConnectionSecrets(c.conninfo));
    for (const std::string& secret : c.hidden) EXPECT_THAT(shown, Not(HasSubstr(secret)));
    EXPECT_THAT(shown, HasSubstr(c.kept));
    EXPECT_THAT(DescribeConnection(c.conninfo), Not(HasSubstr("Pw")));
  }
}

// Settings of every shape, mostly malformed: reading them never fails, and a password that
// stands as one word after its keyword or in an address's user part never shows.
TEST(PostgresSecrets, NoSettingTextBreaksTheReadingOrShowsItsPassword) {
  const std::string pieces[] = {"password", "=", " ", "'",  "\\", "@", ":",    "/",
                                "?",        "&", "%", "%4", "[",  "]", "host", "postgresql://",
                                "user",     "x"};
  std::mt19937 random(20260102);  // NOLINT(cert-msc32-c,cert-msc51-cpp): the same texts each run
  for (int i = 0; i < 5000; ++i) {
    std::string conninfo;
    const int n = static_cast<int>(random() % 12);
    for (int k = 0; k < n; ++k) conninfo += pieces[random() % std::size(pieces)];
    const std::string secret = "Zq" + std::to_string(i) + "Pw";
    std::string keywords = conninfo;
    keywords.append(" password=").append(secret).append(conninfo);
    std::string address = "postgresql://lab:";
    address.append(secret).append("@").append(conninfo);
    const std::string forms[] = {keywords, address};
    for (const std::string& form : forms) {
      SCOPED_TRACE(form);
      EXPECT_THAT(DescribeConnection(form), Not(HasSubstr(secret)));
      EXPECT_THAT(WithoutSecrets("libpq: \"" + form + "\"", ConnectionSecrets(form)),
                  Not(HasSubstr(secret)));
    }
  }
}

class MapSettings : public SettingsStore {
 public:
  std::map<std::string, std::string> history;  // the section "History"
  void Open() override {}
  void Close() override {}
  std::string ReadString(const std::string& section, const std::string& name,
                         const std::string& defaultValue) override {
    const auto it = history.find(name);
    return section != kSettingsSection || it == history.end() ? defaultValue : it->second;
  }
  void WriteString(const std::string&, const std::string&, const std::string&) override {}
};

TEST(PostgresTimeouts, SettingsGiveSecondsAndRefuseWhatIsNoTimeout) {
  MapSettings settings;
  settings.history = {{"Connection", "host=db"}};
  Location l = LocationFromSettings(settings, "h.sqlite");
  EXPECT_EQ(l.connectTimeout, 10);
  EXPECT_EQ(l.statementTimeout, 60);
  EXPECT_EQ(l.lockTimeout, 15);
  settings.history = {{"Connection", "host=db"},
                      {"ConnectTimeout", "3"},
                      {"StatementTimeout", " 120 "},
                      {"LockTimeout", "3600"}};
  l = LocationFromSettings(settings, "h.sqlite");
  EXPECT_EQ(l.connectTimeout, 3);
  EXPECT_EQ(l.statementTimeout, 120);
  EXPECT_EQ(l.lockTimeout, 3600);
  for (const char* bad : {"0", "-5", "3601", "10s", "1.5", "ten"}) {
    SCOPED_TRACE(bad);
    settings.history = {{"Connection", "host=db"}, {"LockTimeout", bad}};
    try {
      LocationFromSettings(settings, "h.sqlite");
      ADD_FAILURE() << "accepted";
    } catch (const SettingsError& e) {
      EXPECT_THAT(e.what(), HasSubstr("LockTimeout"));
      EXPECT_THAT(e.what(), HasSubstr(bad));
    }
  }
}

#if VALDIX_HISTORY_POSTGRES

// ---- With libpq, and the private server where they need one ----

// The message of what throws, and how long it took to throw.
template <class Work>
std::string Refusal(Work&& work, double& seconds) {
  const auto start = std::chrono::steady_clock::now();
  std::string message;
  try {
    work();
  } catch (const HistoryError& e) {
    message = e.what();
  }
  seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return message;
}

class PostgresTest : public ::testing::TestWithParam<std::string> {
 protected:
  // A fresh database on the private server, or a skip.
  void SetUp() override {
    std::string skipReason;
    server_ = TestServerConninfo(skipReason);
    if (server_.empty()) GTEST_SKIP() << skipReason;
    static int count = 0;
    const std::string name = "timeouts" + std::to_string(++count);
    ASSERT_TRUE(Sql(server_, "CREATE DATABASE " + name));
    where_.kind = Location::Kind::Postgres;
    where_.target = server_;
    where_.target.replace(where_.target.find("dbname=postgres"), 15, "dbname=" + name);
  }
  static bool Sql(const std::string& conninfo, const std::string& sql) {
    PGconn* conn = PQconnectdb(conninfo.c_str());
    PGresult* r = PQexec(conn, sql.c_str());
    const ExecStatusType status = PQresultStatus(r);
    PQclear(r);
    PQfinish(conn);
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
  }
  static RunRecord Run(const std::string& serial) {
    RunRecord r;
    r.context = {"2026-01-01T08:00:00.000Z", 180, "Оператор", "LAB-PC-07", "1.2.0.1"};
    r.serialNumber = serial;
    r.settings = {{"SN", serial}};
    return r;
  }

  std::string server_;
  Location where_;
};

// A malformed setting never reaches the server; libpq's complaint about it must still not
// carry the password.
TEST(PostgresSecrets, AMalformedSettingIsRefusedWithoutItsPassword) {
  for (const char* target : {"host=/nonexistent password=my secret dbname=qc",
                             "postgresql://lab:UriPw777@[::1/valdix"}) {
    SCOPED_TRACE(target);
    try {
      OpenStore({Location::Kind::Postgres, target});
      ADD_FAILURE() << "opened";
    } catch (const HistoryError& e) {
      EXPECT_THAT(e.what(), HasSubstr("cannot be opened"));
      EXPECT_THAT(e.what(), Not(HasSubstr("secret")));
      EXPECT_THAT(e.what(), Not(HasSubstr("UriPw777")));
    }
  }
}

#ifndef _WIN32
// A host that takes the connection and never says a word: the connect timeout ends the wait,
// and the message names the server as libpq tried it.
TEST(PostgresTimeouts, ASilentServerEndsWithinTheConnectTimeout) {
  const int listener = ::socket(AF_INET, SOCK_STREAM, 0);
  ASSERT_GE(listener, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof address;
  ASSERT_EQ(::bind(listener, reinterpret_cast<sockaddr*>(&address), size), 0);
  ASSERT_EQ(::listen(listener, 4), 0);  // the kernel accepts; nobody ever answers
  ASSERT_EQ(::getsockname(listener, reinterpret_cast<sockaddr*>(&address), &size), 0);
  const std::string port = std::to_string(ntohs(address.sin_port));

  Location silent{Location::Kind::Postgres,
                  "host=127.0.0.1 port=" + port + " dbname=qc user=lab password=SilentPw9"};
  silent.connectTimeout = 2;
  for (const OpenMode mode : {OpenMode::Write, OpenMode::ReadOnly}) {
    double seconds = 0;
    const std::string message = Refusal([&] { OpenStore(silent, mode); }, seconds);
    EXPECT_THAT(message, HasSubstr("connect timeout of 2 s"));
    EXPECT_THAT(message, HasSubstr("server 127.0.0.1, port " + port + ", database qc, user lab"));
    EXPECT_THAT(message, Not(HasSubstr("SilentPw9")));
    EXPECT_LT(seconds, 30) << "waited far past the timeout";
  }
  ::close(listener);
}
#endif

// Another client holds the chain head (SELECT ... FOR UPDATE) and then the whole table: an
// append and a verification each give up after the lock timeout instead of waiting for ever,
// and the append goes through once the other client lets go.
TEST_P(PostgresTest, AHeldLockEndsWithinTheLockTimeout) {
  OpenStore(where_)->AppendRun(Run("X"));
  PGconn* other = PQconnectdb(where_.target.c_str());
  ASSERT_EQ(PQstatus(other), CONNECTION_OK);
  const auto exec = [other](const char* sql) {
    PGresult* r = PQexec(other, sql);
    const ExecStatusType status = PQresultStatus(r);
    PQclear(r);
    return status == PGRES_COMMAND_OK || status == PGRES_TUPLES_OK;
  };
  ASSERT_TRUE(exec("BEGIN"));
  ASSERT_TRUE(exec("SELECT * FROM valdix_chain_head WHERE serial_number = 'X' FOR UPDATE"));

  Location impatient = where_;
  impatient.lockTimeout = 1;
  double seconds = 0;
  std::string message = Refusal([&] { OpenStore(impatient)->AppendRun(Run("X")); }, seconds);
  EXPECT_THAT(message, HasSubstr("lock timeout of 1 s"));
  EXPECT_THAT(message, HasSubstr("cannot be"));
  EXPECT_LT(seconds, 30) << "waited far past the timeout";
  // Another serial number's chain is not held up.
  EXPECT_NO_THROW(OpenStore(impatient)->AppendRun(Run("Y")));

  ASSERT_TRUE(exec("LOCK TABLE valdix_history IN ACCESS EXCLUSIVE MODE"));
  message = Refusal([&] { OpenStore(impatient, OpenMode::ReadOnly)->Verify(); }, seconds);
  EXPECT_THAT(message, HasSubstr("lock timeout of 1 s"));
  EXPECT_LT(seconds, 30) << "waited far past the timeout";

  ASSERT_TRUE(exec("COMMIT"));
  PQfinish(other);
  EXPECT_EQ(OpenStore(impatient)->AppendRun(Run("X")).columns.seq, 2);
}

#ifndef _WIN32
// The server process behind a store stops (as a hung or unreachable server would): the server's
// own statement timeout cannot fire, and the program gives up a few seconds after it.
TEST_P(PostgresTest, AServerThatStopsAnsweringEndsSoonAfterTheStatementTimeout) {
  Location impatient = where_;
  impatient.statementTimeout = 1;
  auto store = OpenStore(impatient);
  store->AppendRun(Run("X"));
  PGconn* admin = PQconnectdb(where_.target.c_str());
  PGresult* r = PQexec(admin,
                       "SELECT pid FROM pg_stat_activity WHERE datname = current_database()"
                       " AND pid <> pg_backend_pid()");
  ASSERT_EQ(PQntuples(r), 1);
  const pid_t backend = static_cast<pid_t>(std::stol(PQgetvalue(r, 0, 0)));
  PQclear(r);
  PQfinish(admin);
  ASSERT_EQ(::kill(backend, SIGSTOP), 0);
  struct Resume {
    pid_t pid;
    ~Resume() { ::kill(pid, SIGCONT); }
  } resume{backend};

  double seconds = 0;
  const std::string message = Refusal([&] { store->AppendRun(Run("X")); }, seconds);
  EXPECT_THAT(message, HasSubstr("the server did not answer within 6 s"));
  EXPECT_LT(seconds, 30) << "waited far past the timeout";
  // The store stays refused without another wait.
  const std::string again = Refusal([&] { store->AppendRun(Run("X")); }, seconds);
  EXPECT_THAT(again, HasSubstr("cannot be"));
  EXPECT_LT(seconds, 5) << "waited again";
}
#endif

// The setup the README gives: a table owner, and a writer that may only insert and read. The
// writer records and reads without a warning and cannot change an entry or lift the rule; the
// owner (and the superuser) are warned about.
TEST_P(PostgresTest, TheWriterRoleAppendsAndTheOwnerIsWarnedAbout) {
  const std::string dbname = where_.target.substr(where_.target.find("dbname=") + 7);
  const std::string db = dbname.substr(0, dbname.find(' '));
  const std::string setup =
      "DO $$ BEGIN"
      " IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'qc_owner') THEN"
      "  CREATE ROLE qc_owner LOGIN; CREATE ROLE qc_writer LOGIN; END IF; END $$;"
      "ALTER DATABASE " +
      db +
      " OWNER TO qc_owner;"
      "GRANT CONNECT ON DATABASE " +
      db + " TO qc_writer;";
  ASSERT_TRUE(Sql(where_.target, setup));
  ASSERT_TRUE(Sql(where_.target, "ALTER SCHEMA public OWNER TO qc_owner"));
  const auto as = [this](const std::string& user) {
    Location l = where_;
    l.target.replace(l.target.find("user=valdix"), 11, "user=" + user);
    return l;
  };

  // The superuser the server was made with.
  EXPECT_THAT(OpenStore(where_)->Warnings(), ::testing::ElementsAre(HasSubstr("superuser")));
  // The owner makes the tables on its first append, and is warned every time.
  ASSERT_TRUE(Sql(where_.target,
                  "DROP TABLE valdix_history, valdix_chain_head, valdix_schema;"
                  "DROP FUNCTION valdix_history_append_only"));
  const Location owner = as("qc_owner");
  {
    auto store = OpenStore(owner);
    EXPECT_THAT(store->Warnings(),
                ::testing::ElementsAre(HasSubstr("the user qc_owner, who owns the history's")));
    store->AppendRun(Run("X"));
  }
  ASSERT_TRUE(Sql(owner.target,
                  "GRANT SELECT, INSERT ON valdix_history TO qc_writer;"
                  "GRANT SELECT, INSERT, UPDATE ON valdix_chain_head TO qc_writer;"
                  "GRANT SELECT ON valdix_schema TO qc_writer"));

  const Location writer = as("qc_writer");
  {
    auto store = OpenStore(writer);
    EXPECT_THAT(store->Warnings(), ::testing::IsEmpty());
    EXPECT_EQ(store->AppendRun(Run("X")).columns.seq, 2);
    EXPECT_EQ(store->AppendRun(Run("Y")).columns.seq, 1);
  }
  EXPECT_THAT(OpenStore(writer, OpenMode::ReadOnly)->Warnings(), ::testing::IsEmpty());
  EXPECT_TRUE(OpenStore(writer, OpenMode::ReadOnly)->Verify().ok());
  for (const char* change :
       {"UPDATE valdix_history SET payload = 'x'", "DELETE FROM valdix_history",
        "TRUNCATE valdix_history", "ALTER TABLE valdix_history DISABLE TRIGGER USER",
        "DROP TRIGGER valdix_history_no_change ON valdix_history", "DELETE FROM valdix_chain_head",
        "CREATE TABLE valdix_other (x int)"}) {
    SCOPED_TRACE(change);
    EXPECT_FALSE(Sql(writer.target, change));
  }
  // Lending the writer more than it needs is warned about as well.
  ASSERT_TRUE(Sql(owner.target, "GRANT UPDATE ON valdix_history TO qc_writer"));
  EXPECT_THAT(OpenStore(writer)->Warnings(),
              ::testing::ElementsAre(HasSubstr("may change or delete the history's entries")));
}

// A verification reads on a few connections at once; a user the server gives one connection
// only is verified on that one, every entry read and a changed one found.
TEST_P(PostgresTest, AUserWithOneConnectionIsVerifiedOnIt) {
  const std::string dbname = where_.target.substr(where_.target.find("dbname=") + 7);
  const std::string db = dbname.substr(0, dbname.find(' '));
  {
    auto store = OpenStore(where_);
    for (int i = 0; i < 3; ++i) store->AppendRun(Run("X"));
    store->AppendRun(Run("Y"));
  }
  ASSERT_TRUE(Sql(where_.target,
                  "DO $$ BEGIN"
                  " IF NOT EXISTS (SELECT FROM pg_roles WHERE rolname = 'qc_single') THEN"
                  "  CREATE ROLE qc_single LOGIN CONNECTION LIMIT 1; END IF; END $$;"
                  "GRANT CONNECT ON DATABASE " +
                      db +
                      " TO qc_single;"
                      "GRANT SELECT ON valdix_history, valdix_chain_head, valdix_schema TO"
                      " qc_single"));
  Location single = where_;
  single.target.replace(single.target.find("user=valdix"), 11, "user=qc_single");
  const VerifyResult intact = OpenStore(single, OpenMode::ReadOnly)->Verify();
  EXPECT_TRUE(intact.ok());
  EXPECT_EQ(intact.entries, 4);
  EXPECT_EQ(intact.chains, 2);

  ASSERT_TRUE(Sql(where_.target,
                  "ALTER TABLE valdix_history DISABLE TRIGGER USER;"
                  "UPDATE valdix_history SET payload = replace(payload, 'LAB-PC-07', 'LAB-PC-08')"
                  " WHERE serial_number = 'X' AND seq = 2;"
                  "ALTER TABLE valdix_history ENABLE TRIGGER USER"));
  const VerifyResult changed = OpenStore(single, OpenMode::ReadOnly)->Verify();
  ASSERT_EQ(changed.breaks.size(), 1u);
  EXPECT_EQ(changed.breaks[0].seq, 2);
  EXPECT_THAT(changed.breaks[0].reason, HasSubstr("do not match its hash"));
}

INSTANTIATE_TEST_SUITE_P(Server, PostgresTest, ::testing::Values("Postgres"),
                         [](const auto& param) { return param.param; });

#endif

}  // namespace
}  // namespace valdix::history
