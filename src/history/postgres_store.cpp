// SPDX-License-Identifier: GPL-3.0-or-later
// The history in a laboratory's PostgreSQL database, through libpq. The connection string or
// service name comes from the settings; passwords come from libpq's own password file or
// service file, never from Valdix. Appends lock their chain's head row (SELECT ... FOR UPDATE),
// so that two PCs writing for one serial number at once queue instead of forking the chain.
// Parameters and results travel in binary form: numbers are exact both ways.
#include <libpq-fe.h>

#include <cstring>
#include <memory>
#include <vector>

#include "history/sql_store.h"

namespace valdix::history {
namespace {

constexpr unsigned kInt8Oid = 20;
constexpr unsigned kTextOid = 25;
constexpr unsigned kFloat8Oid = 701;
// Taken while migrating, so that two programs opening a new database do not both create it.
constexpr long long kMigrationLockKey = 0x76616c6469780001;  // "valdix" and 1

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
  void operator()(PGresult* r) const { PQclear(r); }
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
      : store_(store), text_(DollarParameters(std::move(text))) {}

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
    return static_cast<std::size_t>(PQntuples(result_.get()));
  }

  bool IsNull(int column) const override { return PQgetisnull(result_.get(), row_, column) != 0; }
  std::string Text(int column) const override {
    return std::string(PQgetvalue(result_.get(), row_, column),
                       static_cast<std::size_t>(PQgetlength(result_.get(), row_, column)));
  }
  std::int64_t Int(int column) const override {
    if (PQgetlength(result_.get(), row_, column) != 8) return 0;
    return static_cast<std::int64_t>(BigEndian(PQgetvalue(result_.get(), row_, column)));
  }
  double Double(int column) const override {
    if (PQgetlength(result_.get(), row_, column) != 8) return kNoValue;
    const std::uint64_t bits = BigEndian(PQgetvalue(result_.get(), row_, column));
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }

 private:
  PostgresStore& store_;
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
    if (conn_) PQfinish(conn_);
  }

  void Open(OpenMode mode, const StoreOptions& options);

 protected:
  std::unique_ptr<sql::Statement> Prepare(const std::string& text) override {
    return std::make_unique<PgStatement>(*this, text);
  }
  void BeginAppend() override { Exec("BEGIN", {}, sql::kWritten); }
  void CommitAppend() override { Exec("COMMIT", {}, sql::kWritten); }
  void Rollback() override { Result(PQexec(conn_, "ROLLBACK")); }
  std::int64_t LastInsertId() override { return 0; }  // the insert returns it
  std::vector<std::string> StoreProblems() override;

 private:
  friend class PgStatement;
  [[noreturn]] void Fail(const std::string& what) const {
    std::string detail = conn_ ? PQerrorMessage(conn_) : "out of memory";
    while (!detail.empty() && (detail.back() == '\n' || detail.back() == ' ')) detail.pop_back();
    throw HistoryError("The history at " + Where().Describe() + " " + what + ": " + detail);
  }
  Result Exec(const std::string& text, const PgParams& params = {},
              const char* what = sql::kReadOrWritten);
  // The first column of the first row as a number, 0 without one.
  std::int64_t Number(const std::string& text, const char* what = sql::kReadOrWritten);
  void Migrate();

  PGconn* conn_ = nullptr;
};

bool PgStatement::Step(const char* what) {
  if (!result_) result_ = store_.Exec(text_, params_, what);
  return ++row_ < PQntuples(result_.get());
}

Result PostgresStore::Exec(const std::string& text, const PgParams& params, const char* what) {
  std::vector<const char*> values;
  std::vector<int> lengths, formats;
  params.Arrays(values, lengths, formats);
  Result result(PQexecParams(conn_, text.c_str(), params.Count(), params.Types().data(),
                             values.data(), lengths.data(), formats.data(), 1));
  const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) Fail(what);
  return result;
}

std::int64_t PostgresStore::Number(const std::string& text, const char* what) {
  PgStatement s(*this, text);
  return s.Step(what) ? s.Int(0) : 0;
}

void PostgresStore::Open(OpenMode mode, const StoreOptions& options) {
  conn_ = PQconnectdb(Where().target.c_str());
  if (!conn_ || PQstatus(conn_) != CONNECTION_OK) Fail("cannot be opened");
  // CREATE ... IF NOT EXISTS and the like send notices; they are no concern of the operator's.
  PQsetNoticeProcessor(conn_, IgnoreNotice, nullptr);
  Exec("SET client_encoding = 'UTF8'", {}, "cannot be opened");
  if (mode == OpenMode::ReadOnly) {
    // The server itself refuses any change this session might attempt.
    Exec("SET default_transaction_read_only = on", {}, "cannot be opened");
    const bool present =
        Number(
            "SELECT CASE WHEN to_regclass('valdix_schema') IS NULL THEN 0::bigint ELSE"
            " 1::bigint END",
            "cannot be opened") == 1;
    const std::int64_t version =
        present ? Number("SELECT coalesce(max(version), 0::bigint) FROM valdix_schema") : 0;
    if (version == 0) throw NoHistoryError("There is no history at " + Where().Describe());
    if (version > kSchemaVersion) {
      throw HistoryError("The history at " + Where().Describe() +
                         " was written by a newer version of the program");
    }
    return;
  }
  if (!options.durable) Exec("SET synchronous_commit = off", {}, "cannot be opened");
  Migrate();
}

void PostgresStore::Migrate() {
  // A current store is opened without the migration lock: a store is opened for every append,
  // from every workstation, and they would all queue on it.
  if (Number("SELECT CASE WHEN to_regclass('valdix_schema') IS NULL THEN 0::bigint ELSE 1::bigint"
             " END",
             "cannot be opened") == 1 &&
      Number("SELECT coalesce(max(version), 0::bigint) FROM valdix_schema") == kSchemaVersion) {
    return;
  }
  MigrateSchema([this] { Exec("BEGIN", {}, "cannot be opened"); },
                [this] {
                  PgStatement lock(*this, "SELECT pg_advisory_xact_lock($1)");
                  lock.BindInt(1, kMigrationLockKey);
                  lock.Step();
                  Exec("CREATE TABLE IF NOT EXISTS valdix_schema (version BIGINT NOT NULL)");
                  return Number("SELECT coalesce(max(version), 0::bigint) FROM valdix_schema");
                },
                kSchemaStep1);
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
      problems.push_back("the trigger " + name + " that refuses changes to entries is missing");
    } else if (s.Text(1) == "D") {
      problems.push_back("the trigger " + name + " that refuses changes to entries is disabled");
    } else if (s.Int(0) != trigger.type || s.Text(2) != kAppendOnlyBody) {
      problems.push_back("the trigger " + name + " is not the one the program made");
    }
  }
  for (const auto& constraint : kConstraints) {
    PgStatement s(*this,
                  "SELECT count(*) FROM pg_constraint WHERE conrelid = $1::regclass"
                  " AND pg_get_constraintdef(oid) = $2");
    s.BindText(1, constraint.table);
    s.BindText(2, constraint.definition);
    if (!s.Step() || s.Int(0) == 0) {
      problems.push_back(std::string("the constraint ") + constraint.definition + " of " +
                         constraint.table + " is missing");
    }
  }
  return problems;
}

}  // namespace

std::unique_ptr<HistoryStore> OpenPostgresStore(const Location& location, OpenMode mode,
                                                const StoreOptions& options) {
  auto store = std::make_unique<PostgresStore>(location);
  store->Open(mode, options);
  return store;
}

// The connection string without a password, should somebody have put one in it.
std::string DescribeConnection(const std::string& conninfo) {
  char* error = nullptr;
  PQconninfoOption* options = PQconninfoParse(conninfo.c_str(), &error);
  if (error) PQfreemem(error);
  if (!options) return "PostgreSQL";
  std::string text;
  for (const PQconninfoOption* o = options; o->keyword; ++o) {
    if (!o->val || !*o->val || std::strcmp(o->keyword, "password") == 0) continue;
    if (!text.empty()) text += ' ';
    text += std::string(o->keyword) + "=" + o->val;
  }
  PQconninfoFree(options);
  return "PostgreSQL (" + text + ")";
}

}  // namespace valdix::history
