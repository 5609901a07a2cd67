// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/sql_store.h"

#include <algorithm>
#include <cmath>
#include <future>
#include <limits>

#include "base/string_table.h"

namespace valdix::history {

// Implements the history's reads, its chained append and its schema migration as SQL text run
// through the Statement that a back end's Prepare returns. Rows pass through ReadEntry and
// ReadFigure on the way out and BindEntry and BindFigure on the way in, so both directions must
// agree on column order and on what NULL means. An append reads the chain head, builds the next
// entry from it, then inserts the entry and moves the head in one transaction. Most reads go
// through Select; the walk of whole chains reads limited pieces.
std::string sql::FailureText(const std::string& where, std::string_view what,
                             const std::string& detail) {
  if (what == kOpened) {
    return Translated("valdix-history-not-opened", "The history at %1 cannot be opened: %2",
                      {where, detail});
  }
  if (what == kWritten) {
    return Translated("valdix-history-not-written", "The history at %1 cannot be written: %2",
                      {where, detail});
  }
  // Covers kReadOrWritten, the default of Step, and also any text that is none of the three
  // constants.
  return Translated("valdix-history-not-read-written",
                    "The history at %1 cannot be read or written: %2", {where, detail});
}

namespace {

using sql::Statement;

// The columns ReadEntry reads, in its order: kSelect, then kFull for the whole entry or kListed
// for a listing (no previous hash, no payload).
constexpr const char* kSelect =
    "SELECT id, serial_number, seq, kind, recorded_utc, user_name, host_name,"
    " drift, drift_limit, drift_failed, noise, noise_limit, noise_failed,"
    " rsd_rt, rsd_rt_limit, rsd_rt_failed, rsd_area, rsd_area_limit, rsd_area_failed,"
    " ref_hash, report_sha256,";
constexpr const char* kFull = " prev_hash, hash, payload FROM valdix_history";
// The two NULLs hold the places of prev_hash and payload, so hash stays at column 22 and ReadEntry
// works on either select list.
constexpr const char* kListed = " NULL, hash, NULL FROM valdix_history";

// A walk of every entry reads them in pieces of this many, so that a database whose library
// holds a whole result in memory (libpq) never holds a large history.
constexpr std::int64_t kPiece = 5000;

// These words are stored in the kind column and compared in the queries' WHERE clauses, and
// ReadEntry maps them back, so a change here must be made in all of those places.
const char* KindText(EntryKind kind) {
  return kind == EntryKind::Run         ? "run"
         : kind == EntryKind::Report    ? "report"
         : kind == EntryKind::Signature ? "signature"
                                        : "unknown";
}

// The three columns of a figure (value, limit, verdict) from column first on.
Figure ReadFigure(const Statement& row, int first) {
  Figure f;
  // The verdict column alone decides whether a figure exists; a null value or limit beside a
  // verdict still gives a present figure, holding kNoValue.
  if (row.IsNull(first + 2)) return f;
  f.present = true;
  f.value = row.IsNull(first) ? kNoValue : row.Double(first);
  f.limit = row.IsNull(first + 1) ? kNoValue : row.Double(first + 1);
  // 0 passed, 1 failed, 2 not judged.
  const std::int64_t verdict = row.Int(first + 2);
  // A verdict of 0, or any number other than 1 and 2, leaves both flags false.
  f.failed = verdict == 1;
  f.notJudged = verdict == 2;
  return f;
}

}  // namespace

// id, serial_number .. payload (payload may be an empty text).
StoredEntry SqlStore::ReadEntry(const Statement& row) {
  StoredEntry e;
  EntryColumns& c = e.columns;
  e.id = row.Int(0);
  c.serialNumber = row.Text(1);
  c.seq = row.Int(2);
  const std::string kind = row.Text(3);
  // Anything but the known kinds is kept as unknown, which the verification then finds wrong.
  c.kind = kind == "run"         ? EntryKind::Run
           : kind == "report"    ? EntryKind::Report
           : kind == "signature" ? EntryKind::Signature
                                 : EntryKind::Unknown;
  c.recordedUtc = row.Text(4);
  c.user = row.Text(5);
  c.host = row.Text(6);
  // Each figure takes three columns, so the four start at 7, 10, 13 and 16, and ref_hash follows
  // at 19.
  c.figures.drift = ReadFigure(row, 7);
  c.figures.noise = ReadFigure(row, 10);
  c.figures.rsdRetentionTime = ReadFigure(row, 13);
  c.figures.rsdArea = ReadFigure(row, 16);
  c.refHash = row.IsNull(19) ? std::string() : row.Text(19);
  c.reportSha256 = row.IsNull(20) ? std::string() : row.Text(20);
  c.prevHash = row.Text(21);
  e.hash = row.Text(22);
  // Entries listed without payload arrive here with NULL and get an empty text.
  e.payload = row.IsNull(23) ? std::string() : row.Text(23);
  return e;
}

std::string SqlStore::SelectEntries() { return std::string(kSelect) + kFull; }

namespace {

void BindNumber(Statement& s, int index, double value) {
  // BindDouble takes finite numbers only; NaN and infinities are stored as NULL, which ReadFigure
  // turns into kNoValue.
  if (std::isfinite(value)) {
    s.BindDouble(index, value);
  } else {
    s.BindNull(index);
  }
}

// A figure is three columns; an absent figure has a null verdict, a present one a value that
// is null when it is not a number.
void BindFigure(Statement& s, int first, const Figure& f) {
  if (!f.present) {
    s.BindNull(first);
    s.BindNull(first + 1);
    s.BindNull(first + 2);
    return;
  }
  BindNumber(s, first, f.value);
  BindNumber(s, first + 1, f.limit);
  // notJudged is tested first: a figure with both flags set is stored as 2 and reads back with
  // failed false.
  s.BindInt(first + 2, f.notJudged ? 2 : f.failed ? 1 : 0);
}

// Stores an empty text as NULL, and ReadEntry turns NULL back into an empty text, so the hashes
// bound this way survive the round trip.
void BindOptionalText(Statement& s, int index, const std::string& text) {
  if (text.empty()) {
    s.BindNull(index);
  } else {
    s.BindText(index, text);
  }
}

// Binds serial_number .. payload of the entry as ?1 .. ?23.
void BindEntry(Statement& s, const StoredEntry& e) {
  const EntryColumns& c = e.columns;
  // Parameters count from 1 and columns from 0, but the select list has id in front, so each
  // number here equals the column number in ReadEntry.
  s.BindText(1, c.serialNumber);
  s.BindInt(2, c.seq);
  s.BindText(3, KindText(c.kind));
  s.BindText(4, c.recordedUtc);
  s.BindText(5, c.user);
  s.BindText(6, c.host);
  BindFigure(s, 7, c.figures.drift);
  BindFigure(s, 10, c.figures.noise);
  BindFigure(s, 13, c.figures.rsdRetentionTime);
  BindFigure(s, 16, c.figures.rsdArea);
  BindOptionalText(s, 19, c.refHash);
  BindOptionalText(s, 20, c.reportSha256);
  s.BindText(21, c.prevHash);
  s.BindText(22, e.hash);
  // The library may read the payload in place, so the entry must outlive the statement and its
  // payload must not change until then. AppendChained ensures this by declaring the entry outside
  // the statement's block.
  s.BindKeptText(23, e.payload);
}

}  // namespace

StoredEntry SqlStore::AppendChained(const std::string& serialNumber, const BuildPayload& build) {
  // Stands outside the try, so a transaction that fails to begin is not rolled back.
  BeginAppend();
  try {
    {
      // Gives a new chain a head row with seq 0 and the genesis hash, so that the locking read
      // below has a row to lock even for the first entry. An existing head is left as it is.
      auto s = Prepare(
          "INSERT INTO valdix_chain_head (serial_number, seq, hash) VALUES (?1, 0, ?2)"
          " ON CONFLICT (serial_number) DO NOTHING");
      s->BindText(1, serialNumber);
      s->BindText(2, kGenesisHash);
      s->Step(sql::kWritten);
    }
    std::int64_t seq = 0;
    std::string prev = kGenesisHash;
    {
      auto s =
          Prepare(std::string("SELECT seq, hash FROM valdix_chain_head WHERE serial_number = ?1") +
                  dialect_.headLock);
      s->BindText(1, serialNumber);
      if (s->Step()) {
        seq = s->Int(0);
        prev = s->Text(1);
      }
    }
    // The head must be read under the lock before this call, because the text includes its place
    // in the chain. With a head at seq 6, build gets 7 and the hash of entry 6.
    EntryText text = build(seq + 1, prev);
    // Must be read before text is moved into EntryOf on the next line.
    const bool columnsGiven = text.columns.has_value();
    StoredEntry entry = EntryOf(std::move(text));
    // Columns the text's writer gave are read back from it beside the insert, before the commit.
    std::future<bool> columnsChecked;
    if (columnsGiven) columnsChecked = CheckColumns(entry);
    {
      auto s = Prepare(
          std::string(
              "INSERT INTO valdix_history (serial_number, seq, kind, recorded_utc,"
              " user_name, host_name, drift, drift_limit, drift_failed, noise, noise_limit,"
              " noise_failed, rsd_rt, rsd_rt_limit, rsd_rt_failed, rsd_area, rsd_area_limit,"
              " rsd_area_failed, ref_hash, report_sha256, prev_hash, hash, payload)"
              " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17,"
              " ?18, ?19, ?20, ?21, ?22, ?23)") +
          dialect_.returningId);
      BindEntry(*s, entry);
      // With a returning clause the insert yields a row holding the id; without one Step returns
      // false and the id is asked for separately.
      entry.id = s->Step(sql::kWritten) ? s->Int(0) : LastInsertId();
    }
    {
      auto s = Prepare("UPDATE valdix_chain_head SET seq = ?1, hash = ?2 WHERE serial_number = ?3");
      // Moves the head to the new entry in the same transaction as the insert. If only one of the
      // two were kept, the next append would link to the wrong entry.
      s->BindInt(1, entry.columns.seq);
      s->BindText(2, entry.hash);
      s->BindText(3, serialNumber);
      s->Step(sql::kWritten);
    }
    // The future is valid only when the writer gave columns. get waits for the check, and a false
    // result throws, so that neither the entry nor the new head is committed.
    if (columnsChecked.valid() && !columnsChecked.get()) throw NotCanonical();
    CommitAppend();
    return entry;
  } catch (...) {
    Rollback();
    throw;
  }
}

void SqlStore::MigrateSchema(const std::function<void()>& begin,
                             const std::function<std::int64_t()>& version,
                             std::span<const char* const> firstSchema) {
  const auto exec = [this](const char* text) {
    auto s = Prepare(text);
    // Steps until no row is left, since a schema statement may return rows that nobody needs.
    while (s->Step()) {
    }
  };
  begin();
  try {
    // Read after begin, inside the transaction, so that the version cannot be taken before the
    // migration lock that the callback may acquire.
    const std::int64_t from = version();
    if (from > kSchemaVersion) {
      throw HistoryError(Translated("valdix-history-newer",
                                    "The history at %1 was written by a newer version of the "
                                    "program",
                                    {Where().Describe()}));
    }
    // A store at version 0 runs every step from 1 on, and one already at kSchemaVersion runs none.
    // Each step adds its own row to valdix_schema.
    for (std::int64_t step = from + 1; step <= kSchemaVersion; ++step) {
      if (step == 1) {
        for (const char* text : firstSchema) exec(text);
      }
      auto s = Prepare("INSERT INTO valdix_schema (version) VALUES (?1)");
      s->BindInt(1, step);
      s->Step();
    }
    // Inside the try, so a refused commit is rolled back like any failed step.
    exec("COMMIT");
  } catch (...) {
    Rollback();
    throw;
  }
}

std::vector<StoredEntry> SqlStore::Select(const std::string& text,
                                          const std::function<void(Statement&)>& bind) {
  auto s = Prepare(text);
  bind(*s);
  std::vector<StoredEntry> out;
  // The first Step runs the statement, and RowsHeld has a meaning only after it. The loop below
  // therefore reads the current row before it steps again, and stops at the first false.
  if (!s->Step()) return out;
  out.reserve(s->RowsHeld());
  do {
    out.push_back(ReadEntry(*s));
  } while (s->Step());
  return out;
}

std::optional<StoredEntry> SqlStore::SelectOne(const std::string& text,
                                               const std::function<void(Statement&)>& bind) {
  std::vector<StoredEntry> found = Select(text, bind);
  // All matches are read and the first in the query's order is kept, so a query that can match
  // several rows needs an ORDER BY to give a definite answer.
  if (found.empty()) return std::nullopt;
  return std::move(found.front());
}

std::vector<StoredEntry> SqlStore::Entries(const Query& q) {
  const std::string payload = q.withPayload ? kFull : kListed;
  const char* const paging =
      " recorded_utc >= ?1 AND (?2 = 0 OR kind = 'run') AND id < ?3 ORDER BY id DESC LIMIT ?4";
  const auto bind = [&](Statement& s) {
    constexpr std::int64_t kAll = std::numeric_limits<std::int64_t>::max();
    s.BindText(1, q.sinceUtc);
    s.BindInt(2, q.runsOnly ? 1 : 0);
    // The bound is exclusive: passing the lowest id of one page gives the next older page. Zero or
    // a negative number means no bound, as it does for the limit.
    s.BindInt(3, q.beforeId > 0 ? q.beforeId : kAll);
    s.BindInt(4, q.limit > 0 ? q.limit : kAll);
    // Parameter ?5 is in the text only when a serial number is given, so it is bound under the
    // same condition.
    if (q.serialNumber) s.BindText(5, *q.serialNumber);
  };
  const std::string where = q.serialNumber ? " WHERE serial_number = ?5 AND" : " WHERE";
  return Select(kSelect + payload + where + paging, bind);
}

std::vector<FigurePoint> SqlStore::FigureSeries(const std::string& serialNumber) {
  auto s = Prepare(
      "SELECT id, drift, drift_limit, drift_failed, noise, noise_limit, noise_failed,"
      " rsd_rt, rsd_rt_limit, rsd_rt_failed, rsd_area, rsd_area_limit, rsd_area_failed"
      " FROM valdix_history WHERE serial_number = ?1 AND kind = 'run' ORDER BY id");
  s->BindText(1, serialNumber);
  std::vector<FigurePoint> out;
  if (!s->Step()) return out;
  out.reserve(s->RowsHeld());
  do {
    // This select has only id before the figures, so they start at 1, 4, 7 and 10 rather than at
    // ReadEntry's positions.
    out.push_back(
        {s->Int(0), {ReadFigure(*s, 1), ReadFigure(*s, 4), ReadFigure(*s, 7), ReadFigure(*s, 10)}});
  } while (s->Step());
  return out;
}

void SqlStore::ForEachTimedFigures(const std::string& serialNumber, std::int64_t fromId,
                                   std::int64_t toId,
                                   const std::function<void(const TimedFigures&)>& visit) {
  auto s = Prepare(
      "SELECT id, seq, recorded_utc, drift, drift_limit, drift_failed, noise, noise_limit,"
      " noise_failed, rsd_rt, rsd_rt_limit, rsd_rt_failed, rsd_area, rsd_area_limit,"
      " rsd_area_failed FROM valdix_history WHERE serial_number = ?1 AND kind = 'run'"
      " AND id >= ?2 AND id < ?3 ORDER BY id");
  s->BindInt(2, fromId);
  // The range includes fromId and excludes toId, so adjoining ranges share no entry; a toId of
  // zero or less leaves the end open.
  s->BindInt(3, toId > 0 ? toId : std::numeric_limits<std::int64_t>::max());
  s->BindText(1, serialNumber);
  // One object is refilled for each row, so a visitor must copy what it wants to keep after it
  // returns.
  TimedFigures row;
  while (s->Step()) {
    row.id = s->Int(0);
    row.seq = s->Int(1);
    row.recordedUtc = s->Text(2);
    row.figures = {ReadFigure(*s, 3), ReadFigure(*s, 6), ReadFigure(*s, 9), ReadFigure(*s, 12)};
    visit(row);
  }
}

std::vector<std::pair<std::string, std::int64_t>> SqlStore::ReportCounts(
    const std::string& serialNumber) {
  // Only runs with at least one report appear, and the pairs come in no promised order, so a
  // caller takes a missing run hash as zero.
  auto s = Prepare(
      "SELECT ref_hash, count(*) FROM valdix_history WHERE serial_number = ?1"
      " AND kind = 'report' GROUP BY ref_hash");
  s->BindText(1, serialNumber);
  std::vector<std::pair<std::string, std::int64_t>> out;
  while (s->Step()) out.emplace_back(s->Text(0), s->Int(1));
  return out;
}

// Returns signature entries as well as reports; a caller that wants only reports must check the
// kind, as WitnessSignatures does.
std::vector<StoredEntry> SqlStore::ReportsWithDigest(const std::string& sha256Hex) {
  return Select(std::string(kSelect) + kFull +
                    " WHERE report_sha256 = ?1 AND kind IN ('report', 'signature') ORDER BY id",
                [&](Statement& s) { s.BindText(1, sha256Hex); });
}

std::vector<StoredEntry> SqlStore::ReportsOfRun(const std::string& runHash) {
  return Select(
      std::string(kSelect) + kFull + " WHERE ref_hash = ?1 AND kind = 'report' ORDER BY id",
      [&](Statement& s) { s.BindText(1, runHash); });
}

std::vector<StoredEntry> SqlStore::SignaturesOfRun(const std::string& runHash) {
  return Select(
      std::string(kSelect) + kFull + " WHERE ref_hash = ?1 AND kind = 'signature' ORDER BY id",
      [&](Statement& s) { s.BindText(1, runHash); });
}

std::optional<StoredEntry> SqlStore::EntryWithHash(const std::string& hash) {
  return SelectOne(std::string(kSelect) + kFull + " WHERE hash = ?1 ORDER BY id",
                   [&](Statement& s) { s.BindText(1, hash); });
}

std::optional<StoredEntry> SqlStore::EntryWithId(std::int64_t id) {
  return SelectOne(std::string(kSelect) + kFull + " WHERE id = ?1",
                   [&](Statement& s) { s.BindInt(1, id); });
}

// Has no ORDER BY and relies on seq being unique within a chain.
std::optional<StoredEntry> SqlStore::EntryAt(const std::string& serialNumber, std::int64_t seq) {
  return SelectOne(std::string(kSelect) + kFull + " WHERE serial_number = ?1 AND seq = ?2",
                   [&](Statement& s) {
                     s.BindText(1, serialNumber);
                     s.BindInt(2, seq);
                   });
}

std::vector<std::string> SqlStore::ChainSerials() {
  // One index step each, put in the order of their bytes here: an ORDER BY in another
  // collation than the index's has PostgreSQL sort the whole table.
  std::vector<std::string> serials;
  for (;;) {
    // Along the (serial_number, seq) index the walk reads the chains by, not the listing's.
    auto s = Prepare(std::string("SELECT serial_number FROM valdix_history") +
                     (serials.empty() ? "" : " WHERE serial_number > ?1") +
                     " ORDER BY serial_number, seq LIMIT 1");
    // Asking for a serial strictly greater than the last one skips the rest of that chain. Two
    // chains of any length take three queries, the last of which finds nothing.
    if (!serials.empty()) s->BindText(1, serials.back());
    if (!s->Step()) break;
    serials.push_back(s->Text(0));
  }
  std::sort(serials.begin(), serials.end());
  return serials;
}

std::vector<ChainHead> SqlStore::ForEachInChainOrder(const std::function<void(Piece&&)>& visit) {
  // Each chain along its (serial_number, seq) index, in pieces; seq is unique within a
  // chain (the database's own checks report it when the constraint is gone), so each piece
  // starts right after the last entry of the one before.
  const std::string piece = kSelect + std::string(kFull) +
                            " WHERE serial_number = ?1 AND seq > ?2 ORDER BY seq, id LIMIT ?3";
  for (const std::string& serial : ChainSerials()) {
    // Starts below every possible seq, so that even an entry with a zero or negative seq is
    // visited.
    std::int64_t afterSeq = std::numeric_limits<std::int64_t>::min();
    for (;;) {
      std::vector<StoredEntry> entries = Select(piece, [&](Statement& s) {
        s.BindText(1, serial);
        s.BindInt(2, afterSeq);
        s.BindInt(3, kPiece);
      });
      // A short piece ends the chain: 12000 entries come as 5000, 5000 and 2000. A chain of
      // exactly 5000 takes one more query, whose empty result is not passed to visit.
      const bool last = static_cast<std::int64_t>(entries.size()) < kPiece;
      // Must be taken before visit, which receives the entries by move.
      if (!entries.empty()) afterSeq = entries.back().columns.seq;
      if (!entries.empty()) visit(std::move(entries));
      if (last) break;
    }
  }
  // The heads are read after the entries, so the two agree only within one snapshot, which the
  // back end's read transaction provides.
  return Heads();
}

// The byteOrder suffix makes the database sort by bytes, the same order in which ChainSerials
// returns the chains.
std::vector<ChainHead> SqlStore::Heads() {
  auto s = Prepare(std::string("SELECT serial_number, seq, hash FROM valdix_chain_head ORDER BY"
                               " serial_number") +
                   dialect_.byteOrder);
  std::vector<ChainHead> heads;
  while (s->Step()) heads.push_back({s->Text(0), s->Int(1), s->Text(2)});
  return heads;
}

}  // namespace valdix::history
