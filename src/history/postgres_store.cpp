// SPDX-License-Identifier: GPL-3.0-or-later
// The history in a laboratory's PostgreSQL database, through libpq. The connection string or
// service name comes from the settings; passwords come from libpq's own password file or
// service file, never from Valdix. Appends lock their chain's head row (SELECT ... FOR UPDATE),
// so that two PCs writing for one serial number at once queue instead of forking the chain.
// Parameters and results travel in binary form: numbers are exact both ways.
//
// libpq is loaded when the first PostgreSQL history is opened, not when the program starts: it
// brings some twenty libraries of its own (Kerberos, LDAP, TLS), which every start would pay
// for though most workstations keep their history in SQLite. Its header gives the types only.
#include <libpq-fe.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <exception>
#include <limits>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "base/dynamic_library.h"
#include "base/format.h"
#include "base/socket_wait.h"
#include "base/string_table.h"
#include "history/pg_connection.h"
#include "history/sql_store.h"

namespace valdix::history {
namespace {

// How much longer than the statement timeout a reply may take before the server is taken for
// silent: the server's cancel and the network's way back.
constexpr int kReplyMarginSeconds = 5;

// libpq's stable soname: the interface of every libpq since PostgreSQL 8.4.
constexpr const char* kLibpqFile = "libpq.so.5";

// The entry points used here, bound when libpq is loaded.
struct Libpq {
  decltype(&PQconnectdbParams) connectdbParams = nullptr;
  decltype(&PQstatus) status = nullptr;
  decltype(&PQerrorMessage) errorMessage = nullptr;
  decltype(&PQfinish) finish = nullptr;
  decltype(&PQsetNoticeProcessor) setNoticeProcessor = nullptr;
  decltype(&PQsendQueryParams) sendQueryParams = nullptr;
  decltype(&PQconsumeInput) consumeInput = nullptr;
  decltype(&PQisBusy) isBusy = nullptr;
  decltype(&PQgetResult) getResult = nullptr;
  decltype(&PQsocket) socket = nullptr;
  decltype(&PQresultStatus) resultStatus = nullptr;
  decltype(&PQresultErrorField) resultErrorField = nullptr;
  decltype(&PQclear) clear = nullptr;
  decltype(&PQntuples) ntuples = nullptr;
  decltype(&PQgetisnull) getisnull = nullptr;
  decltype(&PQgetvalue) getvalue = nullptr;
  decltype(&PQgetlength) getlength = nullptr;
  decltype(&PQhost) host = nullptr;
  decltype(&PQport) port = nullptr;
  decltype(&PQdb) db = nullptr;
  decltype(&PQuser) user = nullptr;
  std::string problem;  // why it is not there; empty when every entry point is bound
};

template <class Function>
void Bind(const DynamicLibrary& library, const char* name, Function& function,
          std::string& problem) {
  function = reinterpret_cast<Function>(library.Symbol(name));
  if (function == nullptr && problem.empty()) {
    problem = Translated("valdix-history-libpq-symbol",
                         "the PostgreSQL client library %1 has no %2", {kLibpqFile, name});
  }
}

// Bound by the first store opened (LoadLibpq); every call below comes after it.
const struct Libpq* pq = nullptr;

// Empty when libpq is loaded and pq set, otherwise why it is not.
const std::string& LoadLibpq() {
  static Libpq table;
  static std::once_flag once;
  std::call_once(once, [] {
    Libpq& t = table;
    const DynamicLibrary library = DynamicLibrary::Load(kLibpqFile);
    if (!library.loaded()) {
      t.problem = Translated("valdix-history-libpq-unloadable",
                             "the PostgreSQL client library %1 cannot be loaded (%2)",
                             {kLibpqFile, library.error()});
      return;
    }
    std::string& p = t.problem;
    Bind(library, "PQconnectdbParams", t.connectdbParams, p);
    Bind(library, "PQstatus", t.status, p);
    Bind(library, "PQerrorMessage", t.errorMessage, p);
    Bind(library, "PQfinish", t.finish, p);
    Bind(library, "PQsetNoticeProcessor", t.setNoticeProcessor, p);
    Bind(library, "PQsendQueryParams", t.sendQueryParams, p);
    Bind(library, "PQconsumeInput", t.consumeInput, p);
    Bind(library, "PQisBusy", t.isBusy, p);
    Bind(library, "PQgetResult", t.getResult, p);
    Bind(library, "PQsocket", t.socket, p);
    Bind(library, "PQresultStatus", t.resultStatus, p);
    Bind(library, "PQresultErrorField", t.resultErrorField, p);
    Bind(library, "PQclear", t.clear, p);
    Bind(library, "PQntuples", t.ntuples, p);
    Bind(library, "PQgetisnull", t.getisnull, p);
    Bind(library, "PQgetvalue", t.getvalue, p);
    Bind(library, "PQgetlength", t.getlength, p);
    Bind(library, "PQhost", t.host, p);
    Bind(library, "PQport", t.port, p);
    Bind(library, "PQdb", t.db, p);
    Bind(library, "PQuser", t.user, p);
    if (p.empty()) pq = &table;
  });
  return table.problem;
}

// The entries a verification reads at a time (some 3 MB of runs' contents), and the
// connections it reads them on.
constexpr std::int64_t kWalkPiece = 1000;
constexpr int kWalkConnections = 3;

// Built-in type numbers from PostgreSQL's catalog, sent with each value so that the server knows
// how to read its bytes.
constexpr unsigned kInt8Oid = 20;
constexpr unsigned kTextOid = 25;
constexpr unsigned kFloat8Oid = 701;
// Taken while migrating, so that two programs opening a new database do not both create it.
constexpr long long kMigrationLockKey = 0x76616c6469780001;  // "valdix" and 1

// One statement per element, because PQexecParams accepts a single command per call. Migrate runs
// them in one transaction, so a failure leaves none of them behind. A database that already holds
// version 1 does not run this list again: a later change to the tables belongs in a further step.
// UNIQUE (serial_number, seq) makes the database refuse a second entry at the same place in a
// chain.
const char* const kSchemaStep1[] = {
    "CREATE TABLE valdix_history ("
    " id BIGINT GENERATED ALWAYS AS IDENTITY PRIMARY KEY,"
    " serial_number TEXT NOT NULL, seq BIGINT NOT NULL, kind TEXT NOT NULL,"
    " recorded_utc TEXT NOT NULL, user_name TEXT NOT NULL, host_name TEXT NOT NULL,"
    " drift DOUBLE PRECISION, drift_limit DOUBLE PRECISION, drift_failed BIGINT,"
    " noise DOUBLE PRECISION, noise_limit DOUBLE PRECISION, noise_failed BIGINT,"
    " rsd_rt DOUBLE PRECISION, rsd_rt_limit DOUBLE PRECISION, rsd_rt_failed BIGINT,"
    " rsd_area DOUBLE PRECISION, rsd_area_limit DOUBLE PRECISION, rsd_area_failed BIGINT,"
    " ref_hash TEXT, report_sha256 TEXT,"
    " prev_hash TEXT NOT NULL, hash TEXT NOT NULL, payload TEXT NOT NULL,"
    " UNIQUE (serial_number, seq))",
    "CREATE INDEX valdix_history_listing ON valdix_history (serial_number, id)",
    "CREATE INDEX valdix_history_figures ON valdix_history (serial_number, kind, id) INCLUDE"
    " (drift, drift_limit, drift_failed, noise, noise_limit, noise_failed, rsd_rt, rsd_rt_limit,"
    " rsd_rt_failed, rsd_area, rsd_area_limit, rsd_area_failed, ref_hash)",
    "CREATE INDEX valdix_history_report ON valdix_history (report_sha256)",
    "CREATE INDEX valdix_history_hash ON valdix_history (hash)",
    "CREATE INDEX valdix_history_ref ON valdix_history (ref_hash)",
    "CREATE TABLE valdix_chain_head ("
    " serial_number TEXT PRIMARY KEY, seq BIGINT NOT NULL, hash TEXT NOT NULL)",
    // The program only ever appends; this makes that the database's rule as well.
    "CREATE FUNCTION valdix_history_append_only() RETURNS trigger LANGUAGE plpgsql AS"
    " $$ BEGIN RAISE EXCEPTION 'history entries are never changed or deleted'; END $$",
    "CREATE TRIGGER valdix_history_no_change BEFORE UPDATE OR DELETE ON valdix_history"
    " FOR EACH ROW EXECUTE FUNCTION valdix_history_append_only()",
    "CREATE TRIGGER valdix_history_no_truncate BEFORE TRUNCATE ON valdix_history"
    " FOR EACH STATEMENT EXECUTE FUNCTION valdix_history_append_only()",
};

// A new store keeps its contents compressed with LZ4 where the server has it (PostgreSQL 14 on,
// built with it): reading it back costs the server a fraction of its own method, which is
// most of what a verification asks of it. Stored entries are never rewritten, so an older store
// keeps its method (both read back alike), and so does a server without LZ4.
constexpr const char* kHasLz4 =
    "SELECT count(*) FROM pg_settings WHERE name = 'default_toast_compression'"
    " AND 'lz4' = ANY (enumvals)";
constexpr const char* kPayloadLz4 =
    "ALTER TABLE valdix_history ALTER COLUMN payload SET COMPRESSION lz4";

// What verify finds in the catalogue: the refusing function's body, each trigger's type bits
// (row 1, before 2, delete 8, update 16, truncate 32) and the constraints, as the schema made them.
constexpr const char* kAppendOnlyBody =
    " BEGIN RAISE EXCEPTION 'history entries are never changed or deleted'; END ";
constexpr struct {
  const char* name;
  std::int64_t type;
} kRefusingTriggers[] = {{"valdix_history_no_change", 1 + 2 + 8 + 16},
                         {"valdix_history_no_truncate", 2 + 32}};
constexpr struct {
  const char* table;
  const char* definition;
} kConstraints[] = {{"valdix_history", "PRIMARY KEY (id)"},
                    {"valdix_history", "UNIQUE (serial_number, seq)"},
                    {"valdix_chain_head", "PRIMARY KEY (serial_number)"}};

// Reads eight bytes, most significant first, as PostgreSQL sends 8-byte values: 0 0 0 0 0 0 1 2
// gives 1 * 256 + 2 = 258. Without the cast, a byte of 0x80 or more in a signed char would be
// sign-extended and spoil the higher bits.
std::uint64_t BigEndian(const char* bytes) {
  std::uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[i]);
  return v;
}

std::string Bytes(std::uint64_t v) {
  std::string out(8, '\0');
  for (int i = 7; i >= 0; --i, v >>= 8) out[static_cast<std::size_t>(i)] = static_cast<char>(v);
  return out;
}

// The parameters of one statement by number, in binary form; a null has no type, the server
// infers it.
class PgParams {
 public:
  void Set(int index, unsigned type, std::string bytes, bool isNull = false) {
    const auto i = static_cast<std::size_t>(index - 1);
    if (i >= types_.size()) {
      types_.resize(i + 1, 0);
      data_.resize(i + 1);
      isNull_.resize(i + 1, true);
    }
    types_[i] = type;
    data_[i] = std::move(bytes);
    isNull_[i] = isNull;
  }
  int Count() const { return static_cast<int>(data_.size()); }
  // Pointers into data_: valid until the next Set.
  void Arrays(std::vector<const char*>& values, std::vector<int>& lengths,
              std::vector<int>& formats) const {
    for (std::size_t i = 0; i < data_.size(); ++i) {
      values.push_back(isNull_[i] ? nullptr : data_[i].data());
      lengths.push_back(static_cast<int>(data_[i].size()));
      formats.push_back(1);
    }
  }
  const std::vector<unsigned>& Types() const { return types_; }

 private:
  std::vector<unsigned> types_;
  std::vector<std::string> data_;
  std::vector<bool> isNull_;
};

struct ResultDeleter {
  void operator()(PGresult* r) const { pq->clear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

void IgnoreNotice(void*, const char*) {}

// The texts' ?1, ?2 ... as PostgreSQL writes them, $1, $2 ...
std::string DollarParameters(std::string text) {
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] == '?' && text[i + 1] >= '0' && text[i + 1] <= '9') text[i] = '$';
  }
  return text;
}

class PostgresStore;

// A statement runs on its first Step, and its rows are then read from the result in memory.
class PgStatement final : public sql::Statement {
 public:
  PgStatement(PostgresStore& store, std::string text)
      : store_(&store), text_(DollarParameters(std::move(text))) {}
  // The rows of a result already received; it runs nothing.
  explicit PgStatement(Result rows) : result_(std::move(rows)) {}

  void BindText(int index, const std::string& value) override {
    params_.Set(index, kTextOid, value);
  }
  void BindInt(int index, std::int64_t value) override {
    params_.Set(index, kInt8Oid, Bytes(static_cast<std::uint64_t>(value)));
  }
  void BindDouble(int index, double value) override {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    params_.Set(index, kFloat8Oid, Bytes(bits));
  }
  void BindNull(int index) override { params_.Set(index, 0, std::string(), true); }
  bool Step(const char* what = sql::kReadOrWritten) override;
  std::size_t RowsHeld() const override {
    return static_cast<std::size_t>(pq->ntuples(result_.get()));
  }

  bool IsNull(int column) const override { return pq->getisnull(result_.get(), row_, column) != 0; }
  std::string Text(int column) const override {
    return std::string(pq->getvalue(result_.get(), row_, column),
                       static_cast<std::size_t>(pq->getlength(result_.get(), row_, column)));
  }
  std::int64_t Int(int column) const override {
    if (pq->getlength(result_.get(), row_, column) != 8) return 0;
    return static_cast<std::int64_t>(BigEndian(pq->getvalue(result_.get(), row_, column)));
  }
  double Double(int column) const override {
    if (pq->getlength(result_.get(), row_, column) != 8) return kNoValue;
    const std::uint64_t bits = BigEndian(pq->getvalue(result_.get(), row_, column));
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }

 private:
  PostgresStore* store_ = nullptr;
  std::string text_;
  PgParams params_;
  Result result_;
  int row_ = -1;
};

class PostgresStore : public SqlStore {
 public:
  // An append locks its chain's head row; text sorts by the database's collation unless told.
  explicit PostgresStore(Location location)
      : SqlStore(std::move(location), {" FOR UPDATE", " COLLATE \"C\"", " RETURNING id"}) {}
  ~PostgresStore() override {
    if (conn_) pq->finish(conn_);
  }

  void Open(OpenMode mode, const StoreOptions& options);

 protected:
  std::unique_ptr<sql::Statement> Prepare(const std::string& text) override {
    return std::make_unique<PgStatement>(*this, text);
  }
  void BeginAppend() override { Exec("BEGIN", {}, sql::kWritten); }
  void CommitAppend() override { Exec("COMMIT", {}, sql::kWritten); }
  // Within the same reply time as every statement; a server that stopped answering is not
  // asked again.
  void Rollback() override {
    try {
      if (!silent_) Exec("ROLLBACK");
    } catch (const HistoryError&) {  // NOLINT(bugprone-empty-catch): the first failure tells
    }
  }
  std::int64_t LastInsertId() override { return 0; }  // the insert returns it
  std::vector<std::string> StoreProblems() override;
  std::vector<ChainHead> ForEachInChainOrder(const std::function<void(Piece&&)>& visit) override;

 private:
  friend class PgStatement;
  // The message of a failure: the store, what failed, the server as libpq resolved it (a
  // service name says nothing of where it leads) and libpq's own text, without the passwords
  // of the connection setting, which libpq quotes from a setting it cannot parse.
  [[noreturn]] void Fail(const std::string& what, const PGresult* result = nullptr) const;
  Result Exec(const std::string& text, const PgParams& params = {},
              const char* what = sql::kReadOrWritten);
  // Connects and sets the session up; Open does that, then checks or makes the schema.
  void Connect();
  // Every chain of serials on these connections, each in a transaction of the same snapshot.
  void WalkChains(const std::vector<PostgresStore*>& connections,
                  const std::vector<std::string>& serials,
                  const std::function<void(Piece&&)>& visit);
  // The first column of the first row as a number, 0 without one.
  std::int64_t Number(const std::string& text, const char* what = sql::kReadOrWritten);
  void Migrate();
  void CheckWriterRole();

  PGconn* conn_ = nullptr;
  bool silent_ = false;  // the server let a statement's reply time run out
  std::vector<std::string> warnings_;

 public:
  std::vector<std::string> Warnings() const override { return warnings_; }
};

void PostgresStore::Fail(const std::string& what, const PGresult* result) const {
  const Location& t = Where();
  std::string detail =
      conn_ ? pq->errorMessage(conn_) : Translated("valdix-history-out-of-memory", "out of memory");
  while (!detail.empty() && (detail.back() == '\n' || detail.back() == ' ')) detail.pop_back();
  const char* state = result ? pq->resultErrorField(result, PG_DIAG_SQLSTATE) : nullptr;
  std::string reason;
  if (state && std::strcmp(state, "55P03") == 0) {
    reason = Translated("valdix-history-pg-lock-timeout",
                        "another connection has held the chain for longer than the lock "
                        "timeout of %1 s",
                        {FormatInteger(t.lockTimeout)}) +
             "; ";
  } else if (state && std::strcmp(state, "57014") == 0) {
    reason = Translated("valdix-history-pg-statement-timeout",
                        "the server did not finish within the statement timeout of %1 s",
                        {FormatInteger(t.statementTimeout)}) +
             "; ";
  } else if (detail.find("timeout expired") != std::string::npos) {
    reason = Translated("valdix-history-pg-connect-timeout",
                        "the server did not answer within the connect timeout of %1 s",
                        {FormatInteger(t.connectTimeout)}) +
             "; ";
  }
  // A setting libpq could not read names no server.
  std::string server;
  const auto add = [&server](const std::string& labelled, const char* value) {
    if (value == nullptr || *value == '\0') return;
    server += (server.empty() ? " (" : ", ") + labelled;
  };
  if (conn_) {
    const auto text = [](const char* value) { return value ? value : ""; };
    add(Translated("valdix-history-pg-server", "server %1", {text(pq->host(conn_))}),
        pq->host(conn_));
    add(Translated("valdix-history-pg-port", "port %1", {text(pq->port(conn_))}), pq->port(conn_));
    add(Translated("valdix-history-pg-database", "database %1", {text(pq->db(conn_))}),
        pq->db(conn_));
    add(Translated("valdix-history-pg-user", "user %1", {text(pq->user(conn_))}), pq->user(conn_));
  }
  if (!server.empty()) server += ')';
  const std::vector<std::string> secrets = ConnectionSecrets(Where().target);
  throw HistoryError(WithoutSecrets(
      sql::FailureText(Where().Describe() + server, what, reason + detail), secrets));
}

bool PgStatement::Step(const char* what) {
  if (!result_) result_ = store_->Exec(text_, params_, what);
  return ++row_ < pq->ntuples(result_.get());
}

Result PostgresStore::Exec(const std::string& text, const PgParams& params, const char* what) {
  std::vector<const char*> values;
  std::vector<int> lengths, formats;
  params.Arrays(values, lengths, formats);
  if (silent_ || pq->sendQueryParams(conn_, text.c_str(), params.Count(), params.Types().data(),
                                     values.data(), lengths.data(), formats.data(), 1) == 0) {
    Fail(what);
  }
  // The server's own statement timeout ends a statement it works on; this ends the wait for a
  // server that does not answer at all (stopped, or its network gone), a little later.
  const auto deadline = std::chrono::steady_clock::now() +
                        std::chrono::seconds(Where().statementTimeout + kReplyMarginSeconds);
  Result result;
  while (true) {
    while (pq->isBusy(conn_) != 0) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                            deadline - std::chrono::steady_clock::now())
                            .count();
      const SocketWait wait =
          left <= 0 ? SocketWait::TimedOut
                    : WaitReadable(pq->socket(conn_), static_cast<int>(std::min<long long>(
                                                          left, std::numeric_limits<int>::max())));
      if (wait == SocketWait::TimedOut) {
        silent_ = true;
        throw HistoryError(WithoutSecrets(
            sql::FailureText(
                Where().Describe(), what,
                Translated("valdix-history-pg-no-answer",
                           "the server did not answer within %1 s (the statement timeout and %2 "
                           "s for the way there and back)",
                           {FormatInteger(Where().statementTimeout + kReplyMarginSeconds),
                            FormatInteger(kReplyMarginSeconds)})),
            ConnectionSecrets(Where().target)));
      }
      if (wait == SocketWait::Failed || pq->consumeInput(conn_) == 0) Fail(what);
    }
    // One statement gives one result, then none; the first is the one that tells.
    Result next(pq->getResult(conn_));
    if (!next) break;
    if (!result) result = std::move(next);
  }
  const ExecStatusType status = result ? pq->resultStatus(result.get()) : PGRES_FATAL_ERROR;
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) Fail(what, result.get());
  return result;
}

std::int64_t PostgresStore::Number(const std::string& text, const char* what) {
  PgStatement s(*this, text);
  return s.Step(what) ? s.Int(0) : 0;
}

void PostgresStore::Connect() {
  const Location& t = Where();
  // The setting's own connect_timeout, should it have one, comes later and wins. Keepalives
  // find a server that went away without a word while a statement runs.
  const std::string connectTimeout = FormatInteger(t.connectTimeout);
  const char* const keywords[] = {
      "connect_timeout", "keepalives", "keepalives_idle", "keepalives_interval", "keepalives_count",
      "dbname",          nullptr};
  const char* const values[] = {connectTimeout.c_str(), "1",    "30", "10", "3",
                                Where().target.c_str(), nullptr};
  conn_ = pq->connectdbParams(keywords, values, 1);
  if (!conn_ || pq->status(conn_) != CONNECTION_OK) Fail(sql::kOpened);
  // CREATE ... IF NOT EXISTS and the like send notices; they are no concern of the operator's.
  pq->setNoticeProcessor(conn_, IgnoreNotice, nullptr);
  Exec("SET client_encoding = 'UTF8'", {}, sql::kOpened);
  Exec("SET statement_timeout = " + FormatInteger(1000LL * t.statementTimeout), {}, sql::kOpened);
  Exec("SET lock_timeout = " + FormatInteger(1000LL * t.lockTimeout), {}, sql::kOpened);
}

void PostgresStore::Open(OpenMode mode, const StoreOptions& options) {
  Connect();
  if (mode == OpenMode::ReadOnly) {
    // The server itself refuses any change this session might attempt.
    Exec("SET default_transaction_read_only = on", {}, sql::kOpened);
    const bool present =
        Number(
            "SELECT CASE WHEN to_regclass('valdix_schema') IS NULL THEN 0::bigint ELSE"
            " 1::bigint END",
            sql::kOpened) == 1;
    const std::int64_t version =
        present ? Number("SELECT coalesce(max(version), 0::bigint) FROM valdix_schema") : 0;
    if (version == 0) {
      throw NoHistoryError(
          Translated("valdix-history-none", "There is no history at %1", {Where().Describe()}));
    }
    if (version > kSchemaVersion) {
      throw HistoryError(Translated("valdix-history-newer",
                                    "The history at %1 was written by a newer version of the "
                                    "program",
                                    {Where().Describe()}));
    }
    CheckWriterRole();
    return;
  }
  if (!options.durable) Exec("SET synchronous_commit = off", {}, sql::kOpened);
  Migrate();
  CheckWriterRole();
}

// The database's refusal of changes holds only against a user who cannot lift it: the tables'
// owner (or a member of the owning role) may drop the triggers, a superuser anything, and a
// user granted UPDATE, DELETE, TRUNCATE or TRIGGER on the entries has been given the means.
void PostgresStore::CheckWriterRole() {
  const std::int64_t power = Number(
      "SELECT CASE WHEN to_regclass('valdix_history') IS NULL THEN 0::bigint"
      " WHEN (SELECT rolsuper FROM pg_roles WHERE rolname = current_user) THEN 1::bigint"
      " WHEN pg_has_role(current_user, (SELECT relowner FROM pg_class"
      "  WHERE oid = to_regclass('valdix_history')), 'MEMBER') THEN 2::bigint"
      " WHEN has_table_privilege('valdix_history', 'UPDATE, DELETE, TRUNCATE, TRIGGER')"
      "  THEN 3::bigint ELSE 0::bigint END",
      sql::kOpened);
  if (power == 0) return;
  const char* user = pq->user(conn_);
  const std::string who = user ? user : "";
  const std::string why = power == 1 ? Translated("valdix-history-pg-superuser", "is a superuser")
                          : power == 2
                              ? Translated("valdix-history-pg-owner", "owns the history's tables")
                              : Translated("valdix-history-pg-may-change",
                                           "may change or delete the history's entries");
  warnings_.push_back(Translated("valdix-history-pg-powerful-user",
                                 "The history at %1 is opened as the user %2, who %3: the "
                                 "database's refusal of changes does not hold against this user. "
                                 "Connect as a writer role that may only insert and read entries "
                                 "(see the README).",
                                 {Where().Describe(), who, why}));
}

void PostgresStore::Migrate() {
  // A current store is opened without the migration lock: a store is opened for every append,
  // from every workstation, and they would all queue on it.
  if (Number("SELECT CASE WHEN to_regclass('valdix_schema') IS NULL THEN 0::bigint ELSE 1::bigint"
             " END",
             sql::kOpened) == 1 &&
      Number("SELECT coalesce(max(version), 0::bigint) FROM valdix_schema") == kSchemaVersion) {
    return;
  }
  std::vector<const char*> schema(std::begin(kSchemaStep1), std::end(kSchemaStep1));
  if (Number(kHasLz4, sql::kOpened) == 1) schema.push_back(kPayloadLz4);
  MigrateSchema([this] { Exec("BEGIN", {}, sql::kOpened); },
                [this] {
                  PgStatement lock(*this, "SELECT pg_advisory_xact_lock($1)");
                  lock.BindInt(1, kMigrationLockKey);
                  lock.Step();
                  Exec("CREATE TABLE IF NOT EXISTS valdix_schema (version BIGINT NOT NULL)");
                  return Number("SELECT coalesce(max(version), 0::bigint) FROM valdix_schema");
                },
                schema);
}

// The walk reads each chain through a cursor on a few connections at once, all in one snapshot
// of the database: connection c takes the pieces c, c + n, c + 2n ... of the chain and steps
// over the others (stepping reads neither contents nor sends anything, a small part of the
// server's work), so that the servers' reading and sending, most of a verification's time, is
// shared out. The server keeps its place in the index (a query per piece would find it again
// and plan anew), and each piece is a statement within the statement timeout. ORDER BY seq
// alone is the index's own order, so that no plan sorts a chain whatever the statistics say
// (and servers before 13 sort no part of it either): seq is unique within a chain, and where
// that constraint is gone (reported by the store's checks) the entries of one seq come in the
// index's order, the same on every connection, and the chain breaks there in either order.
std::vector<ChainHead> PostgresStore::ForEachInChainOrder(
    const std::function<void(Piece&&)>& visit) {
  // One snapshot for every connection; a server that cannot share it is read on this one.
  const char* const begin = "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY";
  Exec(begin);
  std::string snapshot;
  try {
    PgStatement s(*this, "SELECT pg_export_snapshot()");
    if (s.Step()) snapshot = s.Text(0);
  } catch (const HistoryError&) {
    Rollback();
    Exec(begin);
  }
  std::vector<std::unique_ptr<PostgresStore>> helpers;
  try {
    const bool plain =
        !snapshot.empty() && std::all_of(snapshot.begin(), snapshot.end(), [](char c) {
          return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || c == '-';
        });
    for (int i = 1; plain && i < kWalkConnections; ++i) {
      try {
        auto helper = std::make_unique<PostgresStore>(Where());
        helper->Connect();
        helper->Exec("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY");
        helper->Exec("SET TRANSACTION SNAPSHOT '" + snapshot + "'");
        helpers.push_back(std::move(helper));
      } catch (const HistoryError&) {
        break;  // a server short of connections: the walk goes on with those it has
      }
    }
    std::vector<PostgresStore*> connections{this};
    for (const auto& helper : helpers) connections.push_back(helper.get());
    WalkChains(connections, ChainSerials(), visit);
    // In the walk's snapshot, on this connection, now that its reader is done with it.
    std::vector<ChainHead> heads = Heads();
    for (PostgresStore* connection : connections) connection->Exec("COMMIT");
    return heads;
  } catch (...) {
    Rollback();
    throw;
  }
}

// The pieces one connection has read and the walk has not taken yet: at most one waiting, so
// that a connection ahead of the others holds no more than a piece in memory.
class Lane {
 public:
  // False when the walk was stopped.
  bool Put(std::vector<StoredEntry> piece, const std::atomic<bool>& stopped) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return !full_ || stopped; });
    if (stopped) return false;
    piece_ = std::move(piece);
    full_ = true;
    changed_.notify_all();
    return true;
  }
  std::optional<std::vector<StoredEntry>> Take(const std::atomic<bool>& stopped) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return full_ || stopped; });
    if (!full_) return std::nullopt;
    full_ = false;
    changed_.notify_all();
    return std::move(piece_);
  }
  void Wake() {
    const std::lock_guard lock(mutex_);
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<StoredEntry> piece_;
  bool full_ = false;
};

void PostgresStore::WalkChains(const std::vector<PostgresStore*>& connections,
                               const std::vector<std::string>& serials,
                               const std::function<void(Piece&&)>& visit) {
  const std::size_t n = connections.size();
  const auto count = static_cast<std::int64_t>(n);
  std::vector<Lane> lanes(n);
  std::atomic<bool> stopped{false};
  std::mutex failureMutex;
  std::exception_ptr failure;
  const auto stop = [&] {
    stopped = true;
    for (Lane& lane : lanes) lane.Wake();
  };
  const auto read = [&](std::size_t c) {
    PostgresStore& s = *connections[c];
    try {
      const std::string fetch = "FETCH " + FormatInteger(kWalkPiece) + " FROM valdix_walk";
      const std::string skip =
          "MOVE FORWARD " + FormatInteger((count - 1) * kWalkPiece) + " FROM valdix_walk";
      for (const std::string& serial : serials) {
        PgParams chain;
        chain.Set(1, kTextOid, serial);
        s.Exec("DECLARE valdix_walk NO SCROLL CURSOR FOR " + SelectEntries() +
                   " WHERE serial_number = $1 ORDER BY seq",
               chain);
        if (c > 0) {
          s.Exec("MOVE FORWARD " + FormatInteger(static_cast<std::int64_t>(c) * kWalkPiece) +
                 " FROM valdix_walk");
        }
        for (;;) {
          PgStatement rows(s.Exec(fetch));
          Piece piece;
          piece.reserve(rows.RowsHeld());
          while (rows.Step()) piece.push_back(ReadEntry(rows));
          const bool last = piece.size() < static_cast<std::size_t>(kWalkPiece);
          if (!lanes[c].Put(std::move(piece), stopped)) return;
          if (last) break;
          if (count > 1) s.Exec(skip);
        }
        s.Exec("CLOSE valdix_walk");
      }
    } catch (...) {
      const std::lock_guard lock(failureMutex);
      if (!failure) failure = std::current_exception();
      stop();
    }
  };
  std::vector<std::jthread> readers;
  for (std::size_t c = 0; c < n; ++c) readers.emplace_back(read, c);
  const auto take = [&](std::size_t c) {
    std::optional<Piece> piece = lanes[c].Take(stopped);
    if (!piece) {
      readers.clear();  // joined: the failure is set before the walk is stopped
      if (failure) std::rethrow_exception(failure);
      throw HistoryError("The history at " + Where().Describe() + " " + sql::kReadOrWritten +
                         ": the reading of its entries stopped");
    }
    return std::move(*piece);
  };
  try {
    for (std::size_t chain = 0; chain < serials.size(); ++chain) {
      for (std::size_t i = 0;; ++i) {
        Piece piece = take(i % n);
        const bool last = piece.size() < static_cast<std::size_t>(kWalkPiece);
        if (!piece.empty()) visit(std::move(piece));
        if (!last) continue;
        // The chain ends in piece i: each other connection has read one piece past it, empty
        // in the one snapshot they share.
        for (std::size_t j = 1; j < n; ++j) {
          if (!take((i + j) % n).empty()) {
            throw HistoryError("The history at " + Where().Describe() + " " + sql::kReadOrWritten +
                               ": its connections read different entries of one chain");
          }
        }
        break;
      }
    }
  } catch (...) {
    stop();
    readers.clear();
    throw;
  }
  readers.clear();
  if (failure) std::rethrow_exception(failure);
}

// The server keeps its pages sound itself; what a user with the owner's rights can undo is
// the rule that refuses changes, and the constraints the chains rely on.
std::vector<std::string> PostgresStore::StoreProblems() {
  std::vector<std::string> problems;
  for (const auto& trigger : kRefusingTriggers) {
    PgStatement s(*this,
                  "SELECT t.tgtype::bigint, t.tgenabled::text, p.prosrc FROM pg_trigger t"
                  " JOIN pg_proc p ON p.oid = t.tgfoid WHERE t.tgrelid = 'valdix_history'::regclass"
                  " AND t.tgname = $1");
    s.BindText(1, trigger.name);
    const std::string name = trigger.name;
    if (!s.Step()) {
      problems.push_back(Translated("valdix-history-trigger-missing",
                                    "the trigger %1 that refuses changes to entries is missing",
                                    {name}));
    } else if (s.Text(1) == "D") {
      problems.push_back(Translated("valdix-history-trigger-disabled",
                                    "the trigger %1 that refuses changes to entries is disabled",
                                    {name}));
    } else if (s.Int(0) != trigger.type || s.Text(2) != kAppendOnlyBody) {
      problems.push_back(Translated("valdix-history-trigger-changed",
                                    "the trigger %1 is not the one the program made", {name}));
    }
  }
  for (const auto& constraint : kConstraints) {
    PgStatement s(*this,
                  "SELECT count(*) FROM pg_constraint WHERE conrelid = $1::regclass"
                  " AND pg_get_constraintdef(oid) = $2");
    s.BindText(1, constraint.table);
    s.BindText(2, constraint.definition);
    if (!s.Step() || s.Int(0) == 0) {
      problems.push_back(Translated("valdix-history-constraint-missing",
                                    "the constraint %1 of %2 is missing",
                                    {constraint.definition, constraint.table}));
    }
  }
  return problems;
}

}  // namespace

std::unique_ptr<HistoryStore> OpenPostgresStore(const Location& location, OpenMode mode,
                                                const StoreOptions& options) {
  const std::string& problem = LoadLibpq();
  if (!problem.empty()) {
    throw HistoryError(sql::FailureText(location.Describe(), sql::kOpened, problem));
  }
  auto store = std::make_unique<PostgresStore>(location);
  store->Open(mode, options);
  return store;
}

}  // namespace valdix::history
