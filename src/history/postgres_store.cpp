// SPDX-License-Identifier: GPL-3.0-or-later
// The history in a laboratory's PostgreSQL database, through libpq. The connection string or
// service name comes from the settings; passwords come from libpq's own password file or
// service file, never from Valdix. Appends lock their chain's head row (SELECT ... FOR UPDATE),
// so that two PCs writing for one serial number at once queue instead of forking the chain.
// Parameters and results travel in binary form: numbers are exact both ways.
#include <libpq-fe.h>

#include <cstring>
#include <limits>
#include <memory>

#include "history/sql_rows.h"
#include "history/store.h"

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

// What a listing reads instead of sql::kFull (no previous hash, no payload).
const char* const kListed = " NULL::text, hash, NULL::text FROM valdix_history";

std::uint64_t BigEndian(const char* bytes) {
  std::uint64_t v = 0;
  for (int i = 0; i < 8; ++i) v = (v << 8) | static_cast<unsigned char>(bytes[i]);
  return v;
}

class PgParams : public sql::Params {
 public:
  void Text(const std::string& value) override { Add(kTextOid, value); }
  void Int(std::int64_t value) override { Add(kInt8Oid, Bytes(static_cast<std::uint64_t>(value))); }
  void Double(double value) override {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    Add(kFloat8Oid, Bytes(bits));
  }
  void Null() override {
    types_.push_back(0);
    data_.emplace_back();
    isNull_.push_back(true);
  }

  int Count() const { return static_cast<int>(data_.size()); }
  // Pointers into data_: valid until the next Add.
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
  static std::string Bytes(std::uint64_t v) {
    std::string out(8, '\0');
    for (int i = 7; i >= 0; --i, v >>= 8) out[static_cast<std::size_t>(i)] = static_cast<char>(v);
    return out;
  }
  void Add(unsigned type, std::string bytes) {
    types_.push_back(type);
    data_.push_back(std::move(bytes));
    isNull_.push_back(false);
  }
  std::vector<unsigned> types_;
  std::vector<std::string> data_;
  std::vector<bool> isNull_;
};

class PgRow : public sql::Row {
 public:
  PgRow(const PGresult* result, int row) : result_(result), row_(row) {}
  bool IsNull(int column) const override { return PQgetisnull(result_, row_, column) != 0; }
  std::string Text(int column) const override {
    return std::string(PQgetvalue(result_, row_, column),
                       static_cast<std::size_t>(PQgetlength(result_, row_, column)));
  }
  std::int64_t Int(int column) const override {
    if (PQgetlength(result_, row_, column) != 8) return 0;
    return static_cast<std::int64_t>(BigEndian(PQgetvalue(result_, row_, column)));
  }
  double Double(int column) const override {
    if (PQgetlength(result_, row_, column) != 8) return kNoValue;
    const std::uint64_t bits = BigEndian(PQgetvalue(result_, row_, column));
    double value = 0;
    std::memcpy(&value, &bits, sizeof value);
    return value;
  }

 private:
  const PGresult* result_;
  int row_;
};

struct ResultDeleter {
  void operator()(PGresult* r) const { PQclear(r); }
};
using Result = std::unique_ptr<PGresult, ResultDeleter>;

void IgnoreNotice(void*, const char*) {}

class PostgresStore : public HistoryStore {
 public:
  explicit PostgresStore(Location location) : location_(std::move(location)) {}
  ~PostgresStore() override {
    if (conn_) PQfinish(conn_);
  }

  void Open(const StoreOptions& options);

  const Location& Where() const override { return location_; }
  std::vector<StoredEntry> Entries(const Query& query) override;
  std::vector<FigurePoint> FigureSeries(const std::string& serialNumber) override;
  std::vector<std::pair<std::string, std::int64_t>> ReportCounts(
      const std::string& serialNumber) override;
  std::vector<StoredEntry> ReportsWithDigest(const std::string& sha256Hex) override;
  std::vector<StoredEntry> ReportsOfRun(const std::string& runHash) override;
  std::optional<StoredEntry> EntryWithHash(const std::string& hash) override;
  std::optional<StoredEntry> EntryWithId(std::int64_t id) override;

 protected:
  StoredEntry AppendChained(const std::string& serialNumber, const BuildPayload& build) override;
  void ForEachInChainOrder(const std::function<void(const StoredEntry&)>& visit) override;
  std::vector<ChainHead> Heads() override;

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    std::string detail = conn_ ? PQerrorMessage(conn_) : "out of memory";
    while (!detail.empty() && (detail.back() == '\n' || detail.back() == ' ')) detail.pop_back();
    throw HistoryError("The history at " + location_.Describe() + " " + what + ": " + detail);
  }
  Result Exec(const std::string& sql, const std::function<void(sql::Params&)>& bind = {},
              const char* what = "cannot be read or written");
  void Rollback() { Result(PQexec(conn_, "ROLLBACK")); }
  void Migrate();
  std::vector<StoredEntry> Select(const std::string& sql,
                                  const std::function<void(sql::Params&)>& bind);

  Location location_;
  PGconn* conn_ = nullptr;
};

Result PostgresStore::Exec(const std::string& sql, const std::function<void(sql::Params&)>& bind,
                           const char* what) {
  PgParams params;
  if (bind) bind(params);
  std::vector<const char*> values;
  std::vector<int> lengths, formats;
  params.Arrays(values, lengths, formats);
  Result result(PQexecParams(conn_, sql.c_str(), params.Count(), params.Types().data(),
                             values.data(), lengths.data(), formats.data(), 1));
  const ExecStatusType status = result ? PQresultStatus(result.get()) : PGRES_FATAL_ERROR;
  if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK) Fail(what);
  return result;
}

void PostgresStore::Open(const StoreOptions& options) {
  conn_ = PQconnectdb(location_.target.c_str());
  if (!conn_ || PQstatus(conn_) != CONNECTION_OK) Fail("cannot be opened");
  // CREATE ... IF NOT EXISTS and the like send notices; they are no concern of the operator's.
  PQsetNoticeProcessor(conn_, IgnoreNotice, nullptr);
  Exec("SET client_encoding = 'UTF8'", {}, "cannot be opened");
  if (!options.durable) Exec("SET synchronous_commit = off", {}, "cannot be opened");
  Migrate();
}

void PostgresStore::Migrate() {
  // A current store is opened without the migration lock: a store is opened for every append,
  // from every workstation, and they would all queue on it.
  {
    const Result exists = Exec(
        "SELECT CASE WHEN to_regclass('valdix_schema') IS NULL THEN 0::bigint ELSE 1::bigint END",
        {}, "cannot be opened");
    if (PQntuples(exists.get()) > 0 && PgRow(exists.get(), 0).Int(0) == 1) {
      const Result r = Exec("SELECT coalesce(max(version), 0::bigint) FROM valdix_schema");
      if (PQntuples(r.get()) > 0 && PgRow(r.get(), 0).Int(0) == kSchemaVersion) return;
    }
  }
  Exec("BEGIN", {}, "cannot be opened");
  try {
    Exec("SELECT pg_advisory_xact_lock($1)", [](sql::Params& p) { p.Int(kMigrationLockKey); });
    Exec("CREATE TABLE IF NOT EXISTS valdix_schema (version BIGINT NOT NULL)");
    std::int64_t version = 0;
    {
      const Result r = Exec("SELECT coalesce(max(version), 0::bigint) FROM valdix_schema");
      if (PQntuples(r.get()) > 0) version = PgRow(r.get(), 0).Int(0);
    }
    if (version > kSchemaVersion) {
      throw HistoryError("The history at " + location_.Describe() +
                         " was written by a newer version of the program");
    }
    for (std::int64_t step = version + 1; step <= kSchemaVersion; ++step) {
      if (step == 1) {
        for (const char* sql : kSchemaStep1) Exec(sql);
      }
      Exec("INSERT INTO valdix_schema (version) VALUES ($1)",
           [step](sql::Params& p) { p.Int(step); });
    }
    Exec("COMMIT");
  } catch (...) {
    Rollback();
    throw;
  }
}

StoredEntry PostgresStore::AppendChained(const std::string& serialNumber,
                                         const BuildPayload& build) {
  Exec("BEGIN", {}, "cannot be written");
  try {
    Exec(
        "INSERT INTO valdix_chain_head (serial_number, seq, hash) VALUES ($1, 0, $2)"
        " ON CONFLICT (serial_number) DO NOTHING",
        [&](sql::Params& p) {
          p.Text(serialNumber);
          p.Text(kGenesisHash);
        },
        "cannot be written");
    std::int64_t seq = 0;
    std::string prev = kGenesisHash;
    {
      const Result r =
          Exec("SELECT seq, hash FROM valdix_chain_head WHERE serial_number = $1 FOR UPDATE",
               [&](sql::Params& p) { p.Text(serialNumber); });
      if (PQntuples(r.get()) > 0) {
        const PgRow row(r.get(), 0);
        seq = row.Int(0);
        prev = row.Text(1);
      }
    }
    StoredEntry entry = EntryOf(build(seq + 1, prev));
    {
      const Result r = Exec(
          "INSERT INTO valdix_history (serial_number, seq, kind, recorded_utc,"
          " user_name, host_name, drift, drift_limit, drift_failed, noise, noise_limit,"
          " noise_failed, rsd_rt, rsd_rt_limit, rsd_rt_failed, rsd_area, rsd_area_limit,"
          " rsd_area_failed, ref_hash, report_sha256, prev_hash, hash, payload)"
          " VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13, $14, $15, $16, $17,"
          " $18, $19, $20, $21, $22, $23) RETURNING id",
          [&](sql::Params& p) { sql::BindEntry(p, entry); }, "cannot be written");
      if (PQntuples(r.get()) > 0) entry.id = PgRow(r.get(), 0).Int(0);
    }
    Exec(
        "UPDATE valdix_chain_head SET seq = $1, hash = $2 WHERE serial_number = $3",
        [&](sql::Params& p) {
          p.Int(entry.columns.seq);
          p.Text(entry.hash);
          p.Text(serialNumber);
        },
        "cannot be written");
    Exec("COMMIT", {}, "cannot be written");
    return entry;
  } catch (...) {
    Rollback();
    throw;
  }
}

std::vector<StoredEntry> PostgresStore::Select(const std::string& sql,
                                               const std::function<void(sql::Params&)>& bind) {
  const Result r = Exec(sql, bind);
  std::vector<StoredEntry> out;
  const int rows = PQntuples(r.get());
  out.reserve(static_cast<std::size_t>(rows));
  for (int i = 0; i < rows; ++i) out.push_back(sql::ReadEntry(PgRow(r.get(), i)));
  return out;
}

std::vector<StoredEntry> PostgresStore::Entries(const Query& q) {
  const std::string payload = q.withPayload ? sql::kFull : kListed;
  const auto page = [&](sql::Params& p) {
    p.Text(q.sinceUtc);
    p.Int(q.runsOnly ? 1 : 0);
    p.Int(q.beforeId > 0 ? q.beforeId : std::numeric_limits<std::int64_t>::max());
    if (q.limit > 0) {
      p.Int(q.limit);
    } else {
      p.Null();
    }
  };
  const char* const paging =
      " recorded_utc >= $1 AND ($2 = 0 OR kind = 'run') AND id < $3 ORDER BY id DESC LIMIT $4";
  if (q.serialNumber) {
    return Select(std::string(sql::kSelect) + payload + " WHERE serial_number = $5 AND" + paging,
                  [&](sql::Params& p) {
                    page(p);
                    p.Text(*q.serialNumber);
                  });
  }
  return Select(std::string(sql::kSelect) + payload + " WHERE" + paging, page);
}

std::vector<FigurePoint> PostgresStore::FigureSeries(const std::string& serialNumber) {
  const Result r = Exec(
      "SELECT id, drift, drift_limit, drift_failed, noise, noise_limit, noise_failed, rsd_rt,"
      " rsd_rt_limit, rsd_rt_failed, rsd_area, rsd_area_limit, rsd_area_failed FROM valdix_history"
      " WHERE serial_number = $1 AND kind = 'run' ORDER BY id",
      [&](sql::Params& p) { p.Text(serialNumber); });
  std::vector<FigurePoint> out;
  const int rows = PQntuples(r.get());
  out.reserve(static_cast<std::size_t>(rows));
  for (int i = 0; i < rows; ++i) {
    const PgRow row(r.get(), i);
    out.push_back({row.Int(0),
                   {sql::ReadFigure(row, 1), sql::ReadFigure(row, 4), sql::ReadFigure(row, 7),
                    sql::ReadFigure(row, 10)}});
  }
  return out;
}

std::vector<std::pair<std::string, std::int64_t>> PostgresStore::ReportCounts(
    const std::string& serialNumber) {
  const Result r = Exec(
      "SELECT ref_hash, count(*) FROM valdix_history WHERE serial_number = $1 AND kind = 'report'"
      " GROUP BY ref_hash",
      [&](sql::Params& p) { p.Text(serialNumber); });
  std::vector<std::pair<std::string, std::int64_t>> out;
  for (int i = 0; i < PQntuples(r.get()); ++i) {
    const PgRow row(r.get(), i);
    out.emplace_back(row.Text(0), row.Int(1));
  }
  return out;
}

std::vector<StoredEntry> PostgresStore::ReportsWithDigest(const std::string& sha256Hex) {
  return Select(std::string(sql::kSelect) + sql::kFull +
                    " WHERE report_sha256 = $1 AND kind = 'report'"
                    " ORDER BY id",
                [&](sql::Params& p) { p.Text(sha256Hex); });
}

std::vector<StoredEntry> PostgresStore::ReportsOfRun(const std::string& runHash) {
  return Select(std::string(sql::kSelect) + sql::kFull +
                    " WHERE ref_hash = $1 AND kind = 'report' ORDER BY id",
                [&](sql::Params& p) { p.Text(runHash); });
}

std::optional<StoredEntry> PostgresStore::EntryWithHash(const std::string& hash) {
  std::vector<StoredEntry> found =
      Select(std::string(sql::kSelect) + sql::kFull + " WHERE hash = $1 ORDER BY id",
             [&](sql::Params& p) { p.Text(hash); });
  if (found.empty()) return std::nullopt;
  return std::move(found.front());
}

std::optional<StoredEntry> PostgresStore::EntryWithId(std::int64_t id) {
  std::vector<StoredEntry> found = Select(std::string(sql::kSelect) + sql::kFull + " WHERE id = $1",
                                          [&](sql::Params& p) { p.Int(id); });
  if (found.empty()) return std::nullopt;
  return std::move(found.front());
}

void PostgresStore::ForEachInChainOrder(const std::function<void(const StoredEntry&)>& visit) {
  // In pieces, so that a large history is never held whole in memory. Byte order of the serial
  // numbers, as the SQLite store sorts them.
  std::string after;
  std::int64_t afterSeq = 0;
  bool first = true;
  constexpr long long kPiece = 5000;
  for (;;) {
    std::vector<StoredEntry> piece =
        first ? Select(std::string(sql::kSelect) + sql::kFull +
                           " ORDER BY serial_number COLLATE \"C\", seq, id LIMIT $1",
                       [&](sql::Params& p) { p.Int(kPiece); })
              : Select(std::string(sql::kSelect) + sql::kFull +
                           " WHERE (serial_number COLLATE \"C\", seq) > ($1 COLLATE \"C\", $2)"
                           " ORDER BY serial_number COLLATE \"C\", seq, id LIMIT $3",
                       [&](sql::Params& p) {
                         p.Text(after);
                         p.Int(afterSeq);
                         p.Int(kPiece);
                       });
    first = false;
    for (const StoredEntry& e : piece) visit(e);
    if (static_cast<long long>(piece.size()) < kPiece) return;
    after = piece.back().columns.serialNumber;
    afterSeq = piece.back().columns.seq;
  }
}

std::vector<ChainHead> PostgresStore::Heads() {
  const Result r = Exec(
      "SELECT serial_number, seq, hash FROM valdix_chain_head ORDER BY serial_number COLLATE "
      "\"C\"");
  std::vector<ChainHead> heads;
  for (int i = 0; i < PQntuples(r.get()); ++i) {
    const PgRow row(r.get(), i);
    heads.push_back({row.Text(0), row.Int(1), row.Text(2)});
  }
  return heads;
}

}  // namespace

std::unique_ptr<HistoryStore> OpenPostgresStore(const Location& location,
                                                const StoreOptions& options) {
  auto store = std::make_unique<PostgresStore>(location);
  store->Open(options);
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
