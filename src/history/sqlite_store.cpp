// SPDX-License-Identifier: GPL-3.0-or-later
// The history in one SQLite file: WAL journal, full sync, every append one immediate
// transaction, so that a crash or a kill loses at most the entry being written and another
// process writing at the same time waits instead of forking a chain.
#include <sqlite3.h>

#include <filesystem>
#include <limits>
#include <system_error>

#include "base/file_io.h"
#include "history/sql_rows.h"
#include "history/store.h"

namespace valdix::history {
namespace {

constexpr int kBusyTimeoutMs = 10000;

// The first schema. Later versions add steps; a step never changes what an earlier one made
// in a way that would alter a stored entry.
const char* const kSchemaStep1[] = {
    "CREATE TABLE valdix_history ("
    " id INTEGER PRIMARY KEY,"
    " serial_number TEXT NOT NULL, seq INTEGER NOT NULL, kind TEXT NOT NULL,"
    " recorded_utc TEXT NOT NULL, user_name TEXT NOT NULL, host_name TEXT NOT NULL,"
    " drift REAL, drift_limit REAL, drift_failed INTEGER,"
    " noise REAL, noise_limit REAL, noise_failed INTEGER,"
    " rsd_rt REAL, rsd_rt_limit REAL, rsd_rt_failed INTEGER,"
    " rsd_area REAL, rsd_area_limit REAL, rsd_area_failed INTEGER,"
    " ref_hash TEXT, report_sha256 TEXT,"
    " prev_hash TEXT NOT NULL, hash TEXT NOT NULL, payload TEXT NOT NULL,"
    " UNIQUE (serial_number, seq))",
    "CREATE INDEX valdix_history_listing ON valdix_history (serial_number, id)",
    // The trend charts and the report counts read this index alone: rows carry their
    // payload, a page each, and scanning them for a hundred thousand runs would read hundreds
    // of megabytes.
    "CREATE INDEX valdix_history_figures ON valdix_history (serial_number, kind, id, drift,"
    " drift_limit, drift_failed, noise, noise_limit, noise_failed, rsd_rt, rsd_rt_limit,"
    " rsd_rt_failed, rsd_area, rsd_area_limit, rsd_area_failed, ref_hash)",
    "CREATE INDEX valdix_history_report ON valdix_history (report_sha256)",
    "CREATE INDEX valdix_history_hash ON valdix_history (hash)",
    "CREATE INDEX valdix_history_ref ON valdix_history (ref_hash)",
    "CREATE TABLE valdix_chain_head ("
    " serial_number TEXT PRIMARY KEY, seq INTEGER NOT NULL, hash TEXT NOT NULL)",
    // The program only ever appends; these make that the database's rule as well.
    "CREATE TRIGGER valdix_history_no_update BEFORE UPDATE ON valdix_history"
    " BEGIN SELECT RAISE(ABORT, 'history entries are never changed'); END",
    "CREATE TRIGGER valdix_history_no_delete BEFORE DELETE ON valdix_history"
    " BEGIN SELECT RAISE(ABORT, 'history entries are never deleted'); END",
};

// What a listing reads instead of sql::kFull (no previous hash, no payload).
const char* const kListed = " NULL, hash, NULL FROM valdix_history";

class Statement;

class SqliteParams : public sql::Params {
 public:
  SqliteParams(sqlite3_stmt* stmt) : stmt_(stmt) {}
  void Text(const std::string& value) override {
    Check(sqlite3_bind_text(stmt_, ++index_, value.data(), static_cast<int>(value.size()),
                            SQLITE_TRANSIENT));
  }
  void Int(std::int64_t value) override { Check(sqlite3_bind_int64(stmt_, ++index_, value)); }
  void Double(double value) override { Check(sqlite3_bind_double(stmt_, ++index_, value)); }
  void Null() override { Check(sqlite3_bind_null(stmt_, ++index_)); }
  int Result() const { return result_; }

 private:
  void Check(int rc) {
    if (rc != SQLITE_OK && result_ == SQLITE_OK) result_ = rc;
  }
  sqlite3_stmt* stmt_;
  int index_ = 0;
  int result_ = SQLITE_OK;
};

class SqliteRow : public sql::Row {
 public:
  explicit SqliteRow(sqlite3_stmt* stmt) : stmt_(stmt) {}
  bool IsNull(int column) const override {
    return sqlite3_column_type(stmt_, column) == SQLITE_NULL;
  }
  std::string Text(int column) const override {
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, column));
    const int size = sqlite3_column_bytes(stmt_, column);
    return text ? std::string(text, static_cast<std::size_t>(size)) : std::string();
  }
  std::int64_t Int(int column) const override { return sqlite3_column_int64(stmt_, column); }
  double Double(int column) const override { return sqlite3_column_double(stmt_, column); }

 private:
  sqlite3_stmt* stmt_;
};

class SqliteStore : public HistoryStore {
 public:
  explicit SqliteStore(Location location) : location_(std::move(location)) {}
  ~SqliteStore() override {
    if (db_) sqlite3_close_v2(db_);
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
  friend class Statement;
  [[noreturn]] void Fail(const std::string& what, int rc = SQLITE_OK) const {
    std::string detail = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    if (rc != SQLITE_OK && !db_) detail = sqlite3_errstr(rc);
    throw HistoryError("The history at " + location_.Describe() + " " + what + ": " + detail);
  }
  void Exec(const char* sql);
  void Migrate();
  std::int64_t SchemaVersion();
  std::vector<StoredEntry> Select(const std::string& sql,
                                  const std::function<void(sql::Params&)>& bind);

  Location location_;
  sqlite3* db_ = nullptr;
};

// A prepared statement, finalised on every way out.
class Statement {
 public:
  Statement(const SqliteStore& store, const char* sql) : store_(store) {
    if (sqlite3_prepare_v2(store.db_, sql, -1, &stmt_, nullptr) != SQLITE_OK) {
      store.Fail("cannot be read or written");
    }
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  void Bind(const std::function<void(sql::Params&)>& bind) {
    SqliteParams params(stmt_);
    bind(params);
    if (params.Result() != SQLITE_OK) store_.Fail("cannot be written", params.Result());
  }
  // True while there is a row.
  bool Step(const char* what = "cannot be read or written") {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) store_.Fail(what, rc);
    return false;
  }
  SqliteRow Row() const { return SqliteRow(stmt_); }

 private:
  const SqliteStore& store_;
  sqlite3_stmt* stmt_ = nullptr;
};

void SqliteStore::Exec(const char* sql) {
  Statement s(*this, sql);
  while (s.Step()) {
  }
}

void SqliteStore::Open(const StoreOptions& options) {
  std::filesystem::path path;
  if (!TryPathFromUtf8(location_.target, path)) {
    throw HistoryError("The history at " + location_.Describe() +
                       " cannot be opened: the path is not valid");
  }
  std::error_code error;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
  const int rc =
      sqlite3_open_v2(location_.target.c_str(), &db_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) Fail("cannot be opened", rc);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  sqlite3_extended_result_codes(db_, 1);
  // WAL keeps a killed writer from damaging the file; FULL syncs every commit, so that a
  // power cut loses no entry that was reported as written.
  Exec("PRAGMA journal_mode=WAL");
  Exec(options.durable ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF");
  Migrate();
}

std::int64_t SqliteStore::SchemaVersion() {
  {
    Statement s(*this, "SELECT count(*) FROM sqlite_master WHERE name = 'valdix_schema'");
    if (!s.Step() || s.Row().Int(0) == 0) return 0;
  }
  Statement s(*this, "SELECT coalesce(max(version), 0) FROM valdix_schema");
  return s.Step() ? s.Row().Int(0) : 0;
}

void SqliteStore::Migrate() {
  // Opening a current store takes no write lock: a store is opened for every append.
  if (SchemaVersion() == kSchemaVersion) return;
  Exec("BEGIN IMMEDIATE");
  try {
    Exec("CREATE TABLE IF NOT EXISTS valdix_schema (version INTEGER NOT NULL)");
    const std::int64_t version = SchemaVersion();
    if (version > kSchemaVersion) {
      throw HistoryError("The history at " + location_.Describe() +
                         " was written by a newer version of the program");
    }
    for (std::int64_t step = version + 1; step <= kSchemaVersion; ++step) {
      if (step == 1) {
        for (const char* sql : kSchemaStep1) Exec(sql);
      }
      Statement s(*this, "INSERT INTO valdix_schema (version) VALUES (?)");
      s.Bind([step](sql::Params& p) { p.Int(step); });
      s.Step();
    }
    Exec("COMMIT");
  } catch (...) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

StoredEntry SqliteStore::AppendChained(const std::string& serialNumber, const BuildPayload& build) {
  Exec("BEGIN IMMEDIATE");
  try {
    {
      Statement s(*this,
                  "INSERT OR IGNORE INTO valdix_chain_head (serial_number, seq, hash)"
                  " VALUES (?, 0, ?)");
      s.Bind([&](sql::Params& p) {
        p.Text(serialNumber);
        p.Text(kGenesisHash);
      });
      s.Step("cannot be written");
    }
    std::int64_t seq = 0;
    std::string prev = kGenesisHash;
    {
      Statement s(*this, "SELECT seq, hash FROM valdix_chain_head WHERE serial_number = ?");
      s.Bind([&](sql::Params& p) { p.Text(serialNumber); });
      if (s.Step()) {
        seq = s.Row().Int(0);
        prev = s.Row().Text(1);
      }
    }
    StoredEntry entry = EntryOf(build(seq + 1, prev));
    {
      Statement s(*this,
                  "INSERT INTO valdix_history (serial_number, seq, kind, recorded_utc,"
                  " user_name, host_name, drift, drift_limit, drift_failed, noise, noise_limit,"
                  " noise_failed, rsd_rt, rsd_rt_limit, rsd_rt_failed, rsd_area, rsd_area_limit,"
                  " rsd_area_failed, ref_hash, report_sha256, prev_hash, hash, payload)"
                  " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)");
      s.Bind([&](sql::Params& p) { sql::BindEntry(p, entry); });
      s.Step("cannot be written");
    }
    entry.id = sqlite3_last_insert_rowid(db_);
    {
      Statement s(*this, "UPDATE valdix_chain_head SET seq = ?, hash = ? WHERE serial_number = ?");
      s.Bind([&](sql::Params& p) {
        p.Int(entry.columns.seq);
        p.Text(entry.hash);
        p.Text(serialNumber);
      });
      s.Step("cannot be written");
    }
    Exec("COMMIT");
    return entry;
  } catch (...) {
    sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

std::vector<StoredEntry> SqliteStore::Select(const std::string& sql,
                                             const std::function<void(sql::Params&)>& bind) {
  Statement s(*this, sql.c_str());
  s.Bind(bind);
  std::vector<StoredEntry> out;
  while (s.Step()) out.push_back(sql::ReadEntry(s.Row()));
  return out;
}

std::vector<StoredEntry> SqliteStore::Entries(const Query& q) {
  const std::string payload = q.withPayload ? sql::kFull : kListed;
  const auto page = [&](sql::Params& p) {
    p.Text(q.sinceUtc);
    p.Int(q.runsOnly ? 1 : 0);
    p.Int(q.beforeId > 0 ? q.beforeId : std::numeric_limits<std::int64_t>::max());
    p.Int(q.limit > 0 ? q.limit : -1);  // -1: no limit
  };
  const char* const paging =
      " recorded_utc >= ?1 AND (?2 = 0 OR kind = 'run') AND id < ?3 ORDER BY id DESC LIMIT ?4";
  if (q.serialNumber) {
    return Select(std::string(sql::kSelect) + payload + " WHERE serial_number = ?5 AND" + paging,
                  [&](sql::Params& p) {
                    page(p);
                    p.Text(*q.serialNumber);
                  });
  }
  return Select(std::string(sql::kSelect) + payload + " WHERE" + paging, page);
}

std::vector<FigurePoint> SqliteStore::FigureSeries(const std::string& serialNumber) {
  Statement s(*this,
              "SELECT id, drift, drift_limit, drift_failed, noise, noise_limit, noise_failed,"
              " rsd_rt, rsd_rt_limit, rsd_rt_failed, rsd_area, rsd_area_limit, rsd_area_failed"
              " FROM valdix_history WHERE serial_number = ? AND kind = 'run' ORDER BY id");
  s.Bind([&](sql::Params& p) { p.Text(serialNumber); });
  std::vector<FigurePoint> out;
  while (s.Step()) {
    const SqliteRow row = s.Row();
    out.push_back({row.Int(0),
                   {sql::ReadFigure(row, 1), sql::ReadFigure(row, 4), sql::ReadFigure(row, 7),
                    sql::ReadFigure(row, 10)}});
  }
  return out;
}

std::vector<std::pair<std::string, std::int64_t>> SqliteStore::ReportCounts(
    const std::string& serialNumber) {
  Statement s(*this,
              "SELECT ref_hash, count(*) FROM valdix_history WHERE serial_number = ?"
              " AND kind = 'report' GROUP BY ref_hash");
  s.Bind([&](sql::Params& p) { p.Text(serialNumber); });
  std::vector<std::pair<std::string, std::int64_t>> out;
  while (s.Step()) out.emplace_back(s.Row().Text(0), s.Row().Int(1));
  return out;
}

std::vector<StoredEntry> SqliteStore::ReportsWithDigest(const std::string& sha256Hex) {
  return Select(std::string(sql::kSelect) + sql::kFull +
                    " WHERE report_sha256 = ? AND kind = 'report'"
                    " ORDER BY id",
                [&](sql::Params& p) { p.Text(sha256Hex); });
}

std::vector<StoredEntry> SqliteStore::ReportsOfRun(const std::string& runHash) {
  return Select(std::string(sql::kSelect) + sql::kFull +
                    " WHERE ref_hash = ? AND kind = 'report' ORDER BY id",
                [&](sql::Params& p) { p.Text(runHash); });
}

std::optional<StoredEntry> SqliteStore::EntryWithHash(const std::string& hash) {
  std::vector<StoredEntry> found =
      Select(std::string(sql::kSelect) + sql::kFull + " WHERE hash = ? ORDER BY id",
             [&](sql::Params& p) { p.Text(hash); });
  if (found.empty()) return std::nullopt;
  return std::move(found.front());
}

std::optional<StoredEntry> SqliteStore::EntryWithId(std::int64_t id) {
  std::vector<StoredEntry> found = Select(std::string(sql::kSelect) + sql::kFull + " WHERE id = ?",
                                          [&](sql::Params& p) { p.Int(id); });
  if (found.empty()) return std::nullopt;
  return std::move(found.front());
}

void SqliteStore::ForEachInChainOrder(const std::function<void(const StoredEntry&)>& visit) {
  const std::string sql =
      std::string(sql::kSelect) + sql::kFull + " ORDER BY serial_number, seq, id";
  Statement s(*this, sql.c_str());
  while (s.Step()) visit(sql::ReadEntry(s.Row()));
}

std::vector<ChainHead> SqliteStore::Heads() {
  Statement s(*this,
              "SELECT serial_number, seq, hash FROM valdix_chain_head ORDER BY serial_number");
  std::vector<ChainHead> heads;
  while (s.Step()) {
    const SqliteRow row = s.Row();
    heads.push_back({row.Text(0), row.Int(1), row.Text(2)});
  }
  return heads;
}

}  // namespace

std::unique_ptr<HistoryStore> OpenSqliteStore(const Location& location,
                                              const StoreOptions& options) {
  auto store = std::make_unique<SqliteStore>(location);
  store->Open(options);
  return store;
}

}  // namespace valdix::history
