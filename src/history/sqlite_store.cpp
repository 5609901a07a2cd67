// SPDX-License-Identifier: GPL-3.0-or-later
// The history in one SQLite file: WAL journal, full sync, every append one immediate
// transaction, so that a crash or a kill loses at most the entry being written and another
// process writing at the same time waits instead of forking a chain.
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <random>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "base/file_io.h"
#include "base/string_table.h"
#include "history/sql_store.h"

namespace valdix::history {
namespace {

// Milliseconds that SQLite keeps retrying a locked database. A second writer's BEGIN IMMEDIATE
// waits up to ten seconds for the first to commit, then fails with a busy error that surfaces as a
// HistoryError.
constexpr int kBusyTimeoutMs = 10000;

// The program only ever appends; these make that the database's rule as well. Verify finds
// them by their text, as they were made.
constexpr const char* kNoUpdateTrigger =
    "CREATE TRIGGER valdix_history_no_update BEFORE UPDATE ON valdix_history"
    " BEGIN SELECT RAISE(ABORT, 'history entries are never changed'); END";
constexpr const char* kNoDeleteTrigger =
    "CREATE TRIGGER valdix_history_no_delete BEFORE DELETE ON valdix_history"
    " BEGIN SELECT RAISE(ABORT, 'history entries are never deleted'); END";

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
    kNoUpdateTrigger,
    kNoDeleteTrigger,
};

class SqliteStore;

// A prepared statement, finalised on every way out.
class SqliteStatement final : public sql::Statement {
 public:
  SqliteStatement(const SqliteStore& store, const std::string& text);
  ~SqliteStatement() override { sqlite3_finalize(stmt_); }
  SqliteStatement(const SqliteStatement&) = delete;
  SqliteStatement& operator=(const SqliteStatement&) = delete;

  void BindText(int index, const std::string& value) override {
    Check(sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()),
                            SQLITE_TRANSIENT));
  }
  void BindKeptText(int index, std::string_view value) override {
    Check(sqlite3_bind_text(stmt_, index, value.data(), static_cast<int>(value.size()),
                            SQLITE_STATIC));
  }
  void BindInt(int index, std::int64_t value) override {
    Check(sqlite3_bind_int64(stmt_, index, value));
  }
  void BindDouble(int index, double value) override {
    Check(sqlite3_bind_double(stmt_, index, value));
  }
  void BindNull(int index) override { Check(sqlite3_bind_null(stmt_, index)); }
  bool Step(const char* what = sql::kReadOrWritten) override;
  std::size_t RowsHeld() const override { return 0; }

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
  void Check(int rc) {
    if (rc != SQLITE_OK && bindResult_ == SQLITE_OK) bindResult_ = rc;
  }
  const SqliteStore& store_;
  sqlite3_stmt* stmt_ = nullptr;
  int bindResult_ = SQLITE_OK;
};

class SqliteStore : public SqlStore {
 public:
  // The whole file is locked from BEGIN IMMEDIATE on; its text sorts by its bytes already.
  explicit SqliteStore(Location location) : SqlStore(std::move(location), {"", "", ""}) {}
  ~SqliteStore() override {
    if (db_) sqlite3_close_v2(db_);
  }

  void Open(OpenMode mode, const StoreOptions& options);

 protected:
  std::unique_ptr<sql::Statement> Prepare(const std::string& text) override {
    return std::make_unique<SqliteStatement>(*this, text);
  }
  void BeginAppend() override { Exec("BEGIN IMMEDIATE"); }
  void CommitAppend() override { Exec("COMMIT"); }
  void Rollback() override { sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr); }
  std::int64_t LastInsertId() override { return sqlite3_last_insert_rowid(db_); }
  std::vector<std::string> StoreProblems() override;
  // The walk and the heads in one read transaction: WAL keeps the file as it was at its first
  // read for the transaction's length, while appends go on beside it.
  std::vector<ChainHead> ForEachInChainOrder(const std::function<void(Piece&&)>& visit) override {
    Exec("BEGIN");
    try {
      std::vector<ChainHead> heads = SqlStore::ForEachInChainOrder(visit);
      Exec("COMMIT");
      return heads;
    } catch (...) {
      Rollback();
      throw;
    }
  }
  // On a connection of its own, beside the walk of the chains: the check reads every page,
  // about as long as the walk takes.
  std::future<std::vector<std::string>> StartStoreProblems() override {
    return std::async(std::launch::async, [location = Where()] {
      SqliteStore checker(location);
      checker.Open(OpenMode::ReadOnly, {});
      return checker.StoreProblems();
    });
  }

 private:
  friend class SqliteStatement;
  [[noreturn]] void Fail(const std::string& what, int rc = SQLITE_OK) const {
    lastError_ = rc != SQLITE_OK ? rc : db_ ? sqlite3_extended_errcode(db_) : SQLITE_ERROR;
    std::string detail = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(rc);
    if (rc != SQLITE_OK && !db_) detail = sqlite3_errstr(rc);
    throw HistoryError(sql::FailureText(Where().Describe(), what, detail));
  }
  void Exec(const char* text);
  void Migrate();
  std::int64_t SchemaVersion();

  sqlite3* db_ = nullptr;
  // The result code of the last failure: what tells a lock to wait for from a real failure
  // once a rollback has run since.
  mutable int lastError_ = SQLITE_OK;
};

SqliteStatement::SqliteStatement(const SqliteStore& store, const std::string& text)
    : store_(store) {
  if (sqlite3_prepare_v2(store.db_, text.c_str(), -1, &stmt_, nullptr) != SQLITE_OK) {
    store.Fail(sql::kReadOrWritten);
  }
}

bool SqliteStatement::Step(const char* what) {
  if (bindResult_ != SQLITE_OK) store_.Fail(sql::kWritten, bindResult_);
  const int rc = sqlite3_step(stmt_);
  if (rc == SQLITE_ROW) return true;
  if (rc != SQLITE_DONE) store_.Fail(what, rc);
  return false;
}

void SqliteStore::Exec(const char* text) {
  SqliteStatement s(*this, text);
  while (s.Step()) {
  }
}

void SqliteStore::Open(OpenMode mode, const StoreOptions& options) {
  const std::string& target = Where().target;
  std::filesystem::path path;
  if (!TryPathFromUtf8(target, path)) {
    throw HistoryError(
        sql::FailureText(Where().Describe(), sql::kOpened,
                         Translated("valdix-history-path-invalid", "the path is not valid")));
  }
  std::error_code error;
  if (mode == OpenMode::ReadOnly) {
    // Reading never leaves an empty store behind where there was none.
    if (!std::filesystem::exists(path, error) && !error) {
      throw NoHistoryError(
          Translated("valdix-history-none", "There is no history at %1", {Where().Describe()}));
    }
    const int rc =
        sqlite3_open_v2(target.c_str(), &db_, SQLITE_OPEN_READONLY | SQLITE_OPEN_NOMUTEX, nullptr);
    if (rc != SQLITE_OK) Fail(sql::kOpened, rc);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    sqlite3_extended_result_codes(db_, 1);
    const std::int64_t version = SchemaVersion();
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
    return;
  }
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), error);
  const int rc =
      sqlite3_open_v2(target.c_str(), &db_,
                      SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (rc != SQLITE_OK) Fail(sql::kOpened, rc);
  sqlite3_busy_timeout(db_, kBusyTimeoutMs);
  sqlite3_extended_result_codes(db_, 1);
  // Creating and migrating a store waits for the lock as long as an append does. The busy
  // handler does not cover every lock taken there (the change to WAL while another program
  // creates the file, a read lock that cannot be upgraded), so the whole step is tried again
  // until then; the first entries of a new store are as sure to be written as any later one.
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kBusyTimeoutMs);
  std::minstd_rand jitter(std::random_device{}());
  for (;;) {
    try {
      // A new store's pages are 16 KiB: the entry of a run of thousands of files is a megabyte,
      // which takes a quarter of the pages, and of the writes at its commit and checkpoint, that
      // SQLite's default 4 KiB would, and listings and verifications read fewer pages. A store
      // that has its tables keeps the page size it was made with.
      Exec("PRAGMA page_size=16384");
      // WAL keeps a killed writer from damaging the file; FULL syncs every commit, so that a
      // power cut loses no entry that was reported as written.
      Exec("PRAGMA journal_mode=WAL");
      Exec(options.durable ? "PRAGMA synchronous=FULL" : "PRAGMA synchronous=OFF");
      Migrate();
      return;
    } catch (const HistoryError&) {
      const int code = lastError_ & 0xff;
      if ((code != SQLITE_BUSY && code != SQLITE_LOCKED) ||
          std::chrono::steady_clock::now() >= deadline) {
        throw;
      }
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(2 + jitter() % 20));
  }
}

std::int64_t SqliteStore::SchemaVersion() {
  {
    SqliteStatement s(*this, "SELECT count(*) FROM sqlite_master WHERE name = 'valdix_schema'");
    if (!s.Step() || s.Int(0) == 0) return 0;
  }
  SqliteStatement s(*this, "SELECT coalesce(max(version), 0) FROM valdix_schema");
  return s.Step() ? s.Int(0) : 0;
}

void SqliteStore::Migrate() {
  // Opening a current store takes no write lock: a store is opened for every append.
  if (SchemaVersion() == kSchemaVersion) return;
  MigrateSchema([this] { Exec("BEGIN IMMEDIATE"); },
                [this] {
                  Exec("CREATE TABLE IF NOT EXISTS valdix_schema (version INTEGER NOT NULL)");
                  return SchemaVersion();
                },
                kSchemaStep1);
}

std::vector<std::string> SqliteStore::StoreProblems() {
  std::vector<std::string> problems;
  {
    // Every page, every index against its table: a changed index page would otherwise show
    // other figures in the listing and the charts than the entries verify reads.
    try {
      SqliteStatement s(*this, "PRAGMA integrity_check");
      while (s.Step()) {
        const std::string line = s.Text(0);
        if (line != "ok") {
          problems.push_back(Translated("valdix-history-integrity",
                                        "the database's integrity check reports: %1", {line}));
        }
      }
    } catch (const HistoryError&) {
      // Damage the check cannot even step over is the worst it can find.
      problems.push_back(Translated("valdix-history-integrity-incomplete",
                                    "the database's integrity check cannot complete: %1",
                                    {sqlite3_errmsg(db_)}));
    }
  }
  for (const auto& [name, text] : {std::pair{"valdix_history_no_update", kNoUpdateTrigger},
                                   std::pair{"valdix_history_no_delete", kNoDeleteTrigger}}) {
    SqliteStatement s(*this, "SELECT sql FROM sqlite_master WHERE type = 'trigger' AND name = ?1");
    s.BindText(1, name);
    if (!s.Step()) {
      problems.push_back(Translated("valdix-history-trigger-missing",
                                    "the trigger %1 that refuses changes to entries is missing",
                                    {name}));
    } else if (s.Text(0) != text) {
      problems.push_back(Translated("valdix-history-trigger-changed",
                                    "the trigger %1 is not the one the program made", {name}));
    }
  }
  return problems;
}

}  // namespace

std::unique_ptr<HistoryStore> OpenSqliteStore(const Location& location, OpenMode mode,
                                              const StoreOptions& options) {
  auto store = std::make_unique<SqliteStore>(location);
  store->Open(mode, options);
  return store;
}

}  // namespace valdix::history
