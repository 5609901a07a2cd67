#include "history/sql_store.h"

#include <cmath>
#include <limits>

namespace valdix::history {
namespace {

using sql::Statement;

// What a listing reads instead of sql::kFull (no previous hash, no payload).
constexpr const char* kListed = " CAST(NULL AS TEXT), hash, CAST(NULL AS TEXT) FROM valdix_history";

// A walk of every entry reads them in pieces of this many, so that a database whose library
// holds a whole result in memory (libpq) never holds a large history.
constexpr std::int64_t kPiece = 5000;

void BindNumber(Statement& s, int index, double value) {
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
  s.BindInt(first + 2, f.failed ? 1 : 0);
}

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
  s.BindText(1, c.serialNumber);
  s.BindInt(2, c.seq);
  s.BindText(3, sql::KindText(c.kind));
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
  s.BindText(23, e.payload);
}

}  // namespace

StoredEntry SqlStore::AppendChained(const std::string& serialNumber, const BuildPayload& build) {
  BeginAppend();
  try {
    {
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
    StoredEntry entry = EntryOf(build(seq + 1, prev));
    {
      auto s = Prepare(
          "INSERT INTO valdix_history (serial_number, seq, kind, recorded_utc,"
          " user_name, host_name, drift, drift_limit, drift_failed, noise, noise_limit,"
          " noise_failed, rsd_rt, rsd_rt_limit, rsd_rt_failed, rsd_area, rsd_area_limit,"
          " rsd_area_failed, ref_hash, report_sha256, prev_hash, hash, payload)"
          " VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17,"
          " ?18, ?19, ?20, ?21, ?22, ?23) RETURNING id");
      BindEntry(*s, entry);
      if (s->Step(sql::kWritten)) entry.id = s->Int(0);
      while (s->Step(sql::kWritten)) {
      }
    }
    {
      auto s = Prepare("UPDATE valdix_chain_head SET seq = ?1, hash = ?2 WHERE serial_number = ?3");
      s->BindInt(1, entry.columns.seq);
      s->BindText(2, entry.hash);
      s->BindText(3, serialNumber);
      s->Step(sql::kWritten);
    }
    CommitAppend();
    return entry;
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
  while (s->Step()) out.push_back(sql::ReadEntry(*s));
  return out;
}

std::optional<StoredEntry> SqlStore::SelectOne(const std::string& text,
                                               const std::function<void(Statement&)>& bind) {
  std::vector<StoredEntry> found = Select(text, bind);
  if (found.empty()) return std::nullopt;
  return std::move(found.front());
}

std::vector<StoredEntry> SqlStore::Entries(const Query& q) {
  const std::string payload = q.withPayload ? sql::kFull : kListed;
  const char* const paging =
      " recorded_utc >= ?1 AND (?2 = 0 OR kind = 'run') AND id < ?3 ORDER BY id DESC LIMIT ?4";
  const auto bind = [&](Statement& s) {
    constexpr std::int64_t kAll = std::numeric_limits<std::int64_t>::max();
    s.BindText(1, q.sinceUtc);
    s.BindInt(2, q.runsOnly ? 1 : 0);
    s.BindInt(3, q.beforeId > 0 ? q.beforeId : kAll);
    s.BindInt(4, q.limit > 0 ? q.limit : kAll);
    if (q.serialNumber) s.BindText(5, *q.serialNumber);
  };
  const std::string where = q.serialNumber ? " WHERE serial_number = ?5 AND" : " WHERE";
  return Select(sql::kSelect + payload + where + paging, bind);
}

std::vector<FigurePoint> SqlStore::FigureSeries(const std::string& serialNumber) {
  auto s = Prepare(
      "SELECT id, drift, drift_limit, drift_failed, noise, noise_limit, noise_failed,"
      " rsd_rt, rsd_rt_limit, rsd_rt_failed, rsd_area, rsd_area_limit, rsd_area_failed"
      " FROM valdix_history WHERE serial_number = ?1 AND kind = 'run' ORDER BY id");
  s->BindText(1, serialNumber);
  std::vector<FigurePoint> out;
  while (s->Step()) {
    out.push_back({s->Int(0),
                   {sql::ReadFigure(*s, 1), sql::ReadFigure(*s, 4), sql::ReadFigure(*s, 7),
                    sql::ReadFigure(*s, 10)}});
  }
  return out;
}

std::vector<std::pair<std::string, std::int64_t>> SqlStore::ReportCounts(
    const std::string& serialNumber) {
  auto s = Prepare(
      "SELECT ref_hash, count(*) FROM valdix_history WHERE serial_number = ?1"
      " AND kind = 'report' GROUP BY ref_hash");
  s->BindText(1, serialNumber);
  std::vector<std::pair<std::string, std::int64_t>> out;
  while (s->Step()) out.emplace_back(s->Text(0), s->Int(1));
  return out;
}

std::vector<StoredEntry> SqlStore::ReportsWithDigest(const std::string& sha256Hex) {
  return Select(std::string(sql::kSelect) + sql::kFull +
                    " WHERE report_sha256 = ?1 AND kind = 'report' ORDER BY id",
                [&](Statement& s) { s.BindText(1, sha256Hex); });
}

std::vector<StoredEntry> SqlStore::ReportsOfRun(const std::string& runHash) {
  return Select(std::string(sql::kSelect) + sql::kFull +
                    " WHERE ref_hash = ?1 AND kind = 'report' ORDER BY id",
                [&](Statement& s) { s.BindText(1, runHash); });
}

std::optional<StoredEntry> SqlStore::EntryWithHash(const std::string& hash) {
  return SelectOne(std::string(sql::kSelect) + sql::kFull + " WHERE hash = ?1 ORDER BY id",
                   [&](Statement& s) { s.BindText(1, hash); });
}

std::optional<StoredEntry> SqlStore::EntryWithId(std::int64_t id) {
  return SelectOne(std::string(sql::kSelect) + sql::kFull + " WHERE id = ?1",
                   [&](Statement& s) { s.BindInt(1, id); });
}

void SqlStore::ForEachInChainOrder(const std::function<void(const StoredEntry&)>& visit) {
  // Serial numbers in the order of their bytes on every database; (serial_number, seq) is
  // unique, so each piece starts right after the last entry of the one before.
  const std::string bytes = dialect_.byteOrder;
  const std::string order = " ORDER BY serial_number" + bytes + ", seq, id";
  const std::string first = sql::kSelect + std::string(sql::kFull) + order + " LIMIT ?1";
  const std::string next = sql::kSelect + std::string(sql::kFull) + " WHERE (serial_number" +
                           bytes + ", seq) > (?1" + bytes + ", ?2)" + order + " LIMIT ?3";
  std::string after;
  std::int64_t afterSeq = 0;
  for (bool start = true;; start = false) {
    auto s = Prepare(start ? first : next);
    if (start) {
      s->BindInt(1, kPiece);
    } else {
      s->BindText(1, after);
      s->BindInt(2, afterSeq);
      s->BindInt(3, kPiece);
    }
    std::int64_t rows = 0;
    while (s->Step()) {
      const StoredEntry e = sql::ReadEntry(*s);
      ++rows;
      after = e.columns.serialNumber;
      afterSeq = e.columns.seq;
      visit(e);
    }
    if (rows < kPiece) return;
  }
}

std::vector<ChainHead> SqlStore::Heads() {
  auto s = Prepare(std::string("SELECT serial_number, seq, hash FROM valdix_chain_head ORDER BY"
                               " serial_number") +
                   dialect_.byteOrder);
  std::vector<ChainHead> heads;
  while (s->Step()) heads.push_back({s->Text(0), s->Int(1), s->Text(2)});
  return heads;
}

}  // namespace valdix::history
