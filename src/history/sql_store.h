// SPDX-License-Identifier: GPL-3.0-or-later
// The history in an SQL database: every query and the logic around it (the chained append in
// one transaction, the reads, the walk the verification takes), over a small statement
// interface that each back end implements with its own library. The back ends differ only in
// connecting, how a parameter is written, how an append locks its chain, and migration.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "history/store.h"

namespace valdix::history {
namespace sql {

// What a failed statement says the store did: "The history at <where> cannot be written: ...".
inline constexpr const char* kReadOrWritten = "cannot be read or written";
inline constexpr const char* kWritten = "cannot be written";
inline constexpr const char* kOpened = "cannot be opened";
// That sentence whole, in the program's language: `what` is one of the three above.
std::string FailureText(const std::string& where, std::string_view what, const std::string& detail);

// One prepared statement. Parameters are bound by their number (from 1) before the first Step;
// the current row's columns are read by position (from 0).
class Statement {
 public:
  virtual ~Statement() = default;
  virtual void BindText(int index, const std::string& value) = 0;
  // The same for a long text that stays as it is until the statement is done, which a library
  // may then read where it is instead of copying it.
  virtual void BindKeptText(int index, std::string_view value) {
    BindText(index, std::string(value));
  }
  virtual void BindInt(int index, std::int64_t value) = 0;
  virtual void BindDouble(int index, double value) = 0;  // finite only
  virtual void BindNull(int index) = 0;
  // Runs the statement on the first call, then moves to the next row; true while there is a
  // row (never called again after false: SQLite would run the statement anew). Throws
  // HistoryError saying that the store `what` when the database refuses.
  virtual bool Step(const char* what = kReadOrWritten) = 0;
  // After the first Step: how many rows the result has where the library holds it whole
  // (libpq), so that a reader can make room for them at once; 0 where rows come one at a time.
  virtual std::size_t RowsHeld() const = 0;
  virtual bool IsNull(int column) const = 0;
  virtual std::string Text(int column) const = 0;
  virtual std::int64_t Int(int column) const = 0;
  virtual double Double(int column) const = 0;
};

// Where the two databases' texts differ.
struct Dialect {
  // Ends the read of the chain head inside an append: locks that row where the database locks
  // rows. (SQLite's append holds the whole file from its BEGIN IMMEDIATE.)
  const char* headLock;
  // Follows a text column, or a parameter compared with one, to sort by the bytes rather than
  // by the database's collation.
  const char* byteOrder;
  // Ends the insert of an entry to have it return the entry's id, where that costs nothing
  // (PostgreSQL); empty: LastInsertId gives it (SQLite, whose RETURNING builds a trigger).
  const char* returningId;
};

}  // namespace sql

// The query texts number their parameters ?1, ?2 ...: SQLite reads them as they are (a bare
// $n would be numbered by first appearance there); a back end whose database writes them
// otherwise rewrites them in Prepare.
class SqlStore : public HistoryStore {
 public:
  SqlStore(Location location, sql::Dialect dialect)
      : location_(std::move(location)), dialect_(dialect) {}

  const Location& Where() const override { return location_; }
  std::vector<StoredEntry> Entries(const Query& query) override;
  std::vector<FigurePoint> FigureSeries(const std::string& serialNumber) override;
  void ForEachTimedFigures(const std::string& serialNumber, std::int64_t fromId, std::int64_t toId,
                           const std::function<void(const TimedFigures&)>& visit) override;
  std::vector<std::pair<std::string, std::int64_t>> ReportCounts(
      const std::string& serialNumber) override;
  std::vector<StoredEntry> ReportsWithDigest(const std::string& sha256Hex) override;
  std::vector<StoredEntry> ReportsOfRun(const std::string& runHash) override;
  std::vector<StoredEntry> SignaturesOfRun(const std::string& runHash) override;
  std::optional<StoredEntry> EntryWithHash(const std::string& hash) override;
  std::optional<StoredEntry> EntryWithId(std::int64_t id) override;
  std::optional<StoredEntry> EntryAt(const std::string& serialNumber, std::int64_t seq) override;
  std::vector<ChainHead> Heads() override;

 protected:
  StoredEntry AppendChained(const std::string& serialNumber, const BuildPayload& build) override;
  // Reads the entries and then the heads statement by statement: a back end wraps it in the
  // read transaction that gives them one snapshot.
  std::vector<ChainHead> ForEachInChainOrder(const std::function<void(Piece&&)>& visit) override;

  // Throws HistoryError when the database refuses the text.
  virtual std::unique_ptr<sql::Statement> Prepare(const std::string& text) = 0;
  // The transaction of one append, begun with the lock that keeps two writers from forking a
  // chain; Rollback never throws.
  virtual void BeginAppend() = 0;
  virtual void CommitAppend() = 0;
  virtual void Rollback() = 0;
  // The id of the entry just inserted, where its insert does not return it.
  virtual std::int64_t LastInsertId() = 0;

  // Brings the schema to kSchemaVersion in one transaction: begin begins it, version takes
  // the database's migration lock where it has one and reads the version the store has. A store
  // of a newer program is refused; each later version is made with the database's own
  // statements (firstSchema makes version 1) and recorded.
  void MigrateSchema(const std::function<void()>& begin,
                     const std::function<std::int64_t()>& version,
                     std::span<const char* const> firstSchema);

  // The serial number of every chain, in the order of their bytes.
  std::vector<std::string> ChainSerials();
  // "SELECT <every column of an entry> FROM valdix_history", in the order ReadEntry reads.
  static std::string SelectEntries();
  static StoredEntry ReadEntry(const sql::Statement& row);

 private:
  std::vector<StoredEntry> Select(const std::string& text,
                                  const std::function<void(sql::Statement&)>& bind);
  std::optional<StoredEntry> SelectOne(const std::string& text,
                                       const std::function<void(sql::Statement&)>& bind);

  Location location_;
  sql::Dialect dialect_;
};

}  // namespace valdix::history
