// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/listing.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <utility>

#include "base/format.h"
#include "base/string_table.h"
#include "base/utf8.h"

namespace valdix::history {
namespace {

std::string CsvField(const std::string& text, char field = ',') {
  if (text.find_first_of("\"\r\n") == std::string::npos && text.find(field) == std::string::npos) {
    return text;
  }
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string CsvNumber(double value, bool present, char decimal) {
  return present && std::isfinite(value) ? FormatGeneral(value, decimal) : std::string();
}

// Days since 1970-01-01 of a date of the proleptic Gregorian calendar.
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  y -= m <= 2 ? 1 : 0;
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

// "2026-12-20T06:30:03.123Z" as "2026-12-20 06:30:03Z".
std::string ShortUtc(const std::string& utc) {
  // 19 characters reach to the end of the seconds. Anything shorter is returned unchanged, which
  // also keeps out[10] in range.
  if (utc.size() < 19) return utc;
  std::string out = utc.substr(0, 19);
  out[10] = ' ';
  return out + "Z";
}

}  // namespace

std::vector<RunRow> GroupRuns(std::vector<StoredEntry> entries) {
  std::vector<RunRow> rows;
  rows.reserve(entries.size());
  std::unordered_map<std::string, std::size_t> byHash;
  byHash.reserve(entries.size());
  for (StoredEntry& e : entries) {
    if (e.columns.kind != EntryKind::Run) continue;
    byHash.emplace(e.hash, rows.size());
    rows.push_back({std::move(e), {}, {}});
  }
  // Newest first in, oldest first out per run.
  for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
    if (it->columns.kind != EntryKind::Report && it->columns.kind != EntryKind::Signature) continue;
    const auto run = byHash.find(it->columns.refHash);
    if (run == byHash.end()) continue;
    RunRow& row = rows[run->second];
    (it->columns.kind == EntryKind::Report ? row.reports : row.signatures)
        .push_back(std::move(*it));
  }
  return rows;
}

std::string VerdictText(const Figure& f) {
  if (!f.present) return std::string();
  if (f.notJudged) return Translated("valdix-history-not-judged", "not judged");
  return f.failed ? Str(StrId::Failed) : Str(StrId::Ok);
}

std::string FigureValueText(double value, bool exponent, char separator) {
  return exponent ? FormatExponent(value, 3, 1, separator) : FormatFixed(value, 4, 3, separator);
}

std::string RunsText(const std::vector<RunRow>& rows, char separator) {
  std::string out;
  const std::string names[] = {Translated("valdix-history-list-drift", "drift"),
                               Translated("valdix-history-list-noise", "noise"),
                               Translated("valdix-history-list-rsd-time", "RSD t"),
                               Translated("valdix-history-list-rsd-area", "RSD S")};
  for (const RunRow& row : rows) {
    const EntryColumns& c = row.run.columns;
    out += ShortUtc(c.recordedUtc) + "  " + VisibleControls(c.serialNumber) + "  #" +
           FormatInteger(c.seq) + "  " + VisibleControls(c.user) + "@" + VisibleControls(c.host);
    const struct {
      const std::string& name;
      const Figure& figure;
      bool exponent;
    } figures[] = {{names[0], c.figures.drift, true},
                   {names[1], c.figures.noise, true},
                   {names[2], c.figures.rsdRetentionTime, false},
                   {names[3], c.figures.rsdArea, false}};
    for (const auto& f : figures) {
      if (!f.figure.present) continue;
      out += "  " + f.name + " " + FigureValueText(f.figure.value, f.exponent, separator) + " " +
             VerdictText(f.figure);
    }
    if (!row.reports.empty()) {
      out += "  " + Translated("valdix-history-list-reports", "reports %1",
                               {FormatInteger(static_cast<long long>(row.reports.size()))});
    }
    if (!row.signatures.empty()) {
      out += "  " + Translated("valdix-history-list-signatures", "signatures %1",
                               {FormatInteger(static_cast<long long>(row.signatures.size()))});
    }
    out += "\n";
  }
  return out;
}

std::string RunsCsv(const std::vector<RunRow>& rows, bool withHeader) {
  return RunsCsv(rows, CsvForm{}, withHeader);
}

std::string RunsCsv(const std::vector<RunRow>& rows, const CsvForm& form, bool withHeader) {
  if (form.field == form.decimal) {
    throw std::invalid_argument("the CSV field separator cannot be the decimal separator");
  }
  const std::string sep(1, form.field);
  const char* const names[] = {"recorded_utc",
                               "serial_number",
                               "seq",
                               "user",
                               "host",
                               "drift_au_per_h",
                               "drift_limit",
                               "drift_verdict",
                               "noise_au",
                               "noise_limit",
                               "noise_verdict",
                               "rsd_retention_time_percent",
                               "rsd_retention_time_limit",
                               "rsd_retention_time_verdict",
                               "rsd_area_percent",
                               "rsd_area_limit",
                               "rsd_area_verdict",
                               "report_sha256",
                               "hash"};
  // Of a signature's row only, after the runs' columns: its row leaves the figures empty, and
  // its report_sha256 is the signed file's.
  const char* const signatureNames[] = {"signed_run_hash", "unsigned_sha256", "before_sha256",
                                        "meaning",         "signer_subject",  "cert_sha256",
                                        "signing_time"};
  std::string out;
  if (withHeader) {
    for (const char* name : names) {
      if (!out.empty()) out += sep;
      out += name;
    }
    for (const char* name : signatureNames) out.append(sep).append(name);
    out += "\r\n";
  }
  for (const RunRow& row : rows) {
    const EntryColumns& c = row.run.columns;
    std::string reports;
    for (const StoredEntry& r : row.reports) {
      if (!reports.empty()) reports += ' ';
      reports += r.columns.reportSha256;
    }
    const std::string fields[] = {CsvField(c.recordedUtc, form.field),
                                  CsvField(c.serialNumber, form.field), FormatInteger(c.seq),
                                  CsvField(c.user, form.field), CsvField(c.host, form.field)};
    for (std::size_t i = 0; i < std::size(fields); ++i) {
      if (i > 0) out += sep;
      out += fields[i];
    }
    for (const Figure* f :
         {&c.figures.drift, &c.figures.noise, &c.figures.rsdRetentionTime, &c.figures.rsdArea}) {
      out.append(sep).append(CsvNumber(f->value, f->present, form.decimal));
      out.append(sep).append(CsvNumber(f->limit, f->present, form.decimal));
      out.append(sep).append(f->present ? (f->notJudged ? "not judged"
                                           : f->failed  ? "failed"
                                                        : "passed")
                                        : "");
    }
    out.append(sep).append(reports).append(sep).append(row.run.hash).append("\r\n");
    // Each signature on a row of its own after its run's, oldest first; a run's own row keeps
    // its fields.
    for (const StoredEntry& e : row.signatures) {
      const EntryColumns& s = e.columns;
      const std::optional<SignatureRecord> r = SignatureOfPayload(e.payload);
      const auto field = [&](const std::string SignatureRecord::*member) {
        return r ? CsvField((*r).*member, form.field) : std::string();
      };
      out.append(CsvField(s.recordedUtc, form.field)).append(sep);
      out.append(CsvField(s.serialNumber, form.field)).append(sep).append(FormatInteger(s.seq));
      out.append(sep).append(CsvField(s.user, form.field));
      out.append(sep).append(CsvField(s.host, form.field));
      out.append(12, form.field);
      out.append(sep).append(s.reportSha256).append(sep).append(e.hash);
      out.append(sep).append(s.refHash);
      for (const auto member : {&SignatureRecord::unsignedSha256, &SignatureRecord::beforeSha256,
                                &SignatureRecord::meaning, &SignatureRecord::signerSubject,
                                &SignatureRecord::certSha256, &SignatureRecord::signingTime}) {
        out.append(sep).append(field(member));
      }
      out.append("\r\n");
    }
  }
  return out;
}

std::optional<double> UtcMilliseconds(const std::string& utc) {
  // YYYY-MM-DDTHH:MM:SS[.fff]Z
  if (utc.size() < 20 || utc[4] != '-' || utc[7] != '-' || utc[10] != 'T' || utc[13] != ':' ||
      utc[16] != ':' || utc.back() != 'Z') {
    return std::nullopt;
  }
  const auto digits = [&](std::size_t at, std::size_t count, long long& value) {
    value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
      if (utc[i] < '0' || utc[i] > '9') return false;
      value = value * 10 + (utc[i] - '0');
    }
    return true;
  };
  long long y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0, ms = 0;
  if (!digits(0, 4, y) || !digits(5, 2, mo) || !digits(8, 2, d) || !digits(11, 2, h) ||
      !digits(14, 2, mi) || !digits(17, 2, sec) || mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 ||
      mi > 59 || sec > 60) {
    return std::nullopt;
  }
  if (utc.size() > 20) {
    if (utc[19] != '.' || utc.size() > 24) return std::nullopt;
    long long fraction = 0;
    const std::size_t count = utc.size() - 21;
    if (count == 0 || !digits(20, count, fraction)) return std::nullopt;
    for (std::size_t i = count; i < 3; ++i) fraction *= 10;
    ms = fraction;
  }
  const long long days = DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d));
  return static_cast<double>(((days * 24 + h) * 60 + mi) * 60 + sec) * 1000.0 +
         static_cast<double>(ms);
}

std::vector<StoredEntry> RunsPage(HistoryStore& store, const std::string& serialNumber,
                                  std::int64_t beforeId, std::int64_t limit) {
  Query q;
  q.serialNumber = serialNumber;
  q.runsOnly = true;
  q.beforeId = beforeId;
  q.limit = limit;
  return store.Entries(q);
}

RunSeries ReadRunSeries(HistoryStore& store, const std::string& serialNumber, int parts,
                        std::int64_t entriesPerPart) {
  // The newest run bounds every part: a run recorded meanwhile is in none of them.
  const std::vector<StoredEntry> newest = RunsPage(store, serialNumber, 0, 1);
  if (newest.empty()) return {};
  const std::int64_t end = newest.front().id + 1;
  // A short history is read in one go; opening more connections would cost more than it saves.
  parts = static_cast<int>(std::clamp<std::int64_t>(
      std::min<std::int64_t>(parts, end / std::max<std::int64_t>(1, entriesPerPart)), 1, 8));
  std::vector<RunSeries> pieces(static_cast<std::size_t>(parts));
  std::vector<std::exception_ptr> errors(static_cast<std::size_t>(parts));
  const auto read = [&](int k, HistoryStore& from) {
    const std::int64_t a = end * k / parts, b = end * (k + 1) / parts;
    RunSeries& s = pieces[static_cast<std::size_t>(k)];
    const auto compact = [](const Figure& g) {
      return SeriesFigure{g.value, g.limit, g.present, g.failed, g.notJudged};
    };
    from.ForEachTimedFigures(serialNumber, a, b, [&](const TimedFigures& run) {
      s.ids.push_back(run.id);
      s.seqs.push_back(run.seq);
      s.times.push_back(UtcMilliseconds(run.recordedUtc).value_or(0));
      const RunFigures& f = run.figures;
      s.figures.push_back(
          {compact(f.drift), compact(f.noise), compact(f.rsdRetentionTime), compact(f.rsdArea)});
    });
  };
  // The parts side by side, each on a connection of its own; the first on the caller's.
  std::vector<std::thread> others;
  for (int k = 1; k < parts; ++k) {
    others.emplace_back([&, k] {
      try {
        const std::unique_ptr<HistoryStore> own = OpenStore(store.Where(), OpenMode::ReadOnly);
        read(k, *own);
      } catch (...) {
        errors[static_cast<std::size_t>(k)] = std::current_exception();
      }
    });
  }
  try {
    read(0, store);
  } catch (...) {
    errors[0] = std::current_exception();
  }
  for (std::thread& t : others) t.join();
  for (const std::exception_ptr& e : errors) {
    if (e) std::rethrow_exception(e);
  }
  RunSeries all = std::move(pieces[0]);
  for (std::size_t k = 1; k < pieces.size(); ++k) {
    RunSeries& p = pieces[k];
    all.ids.insert(all.ids.end(), p.ids.begin(), p.ids.end());
    all.seqs.insert(all.seqs.end(), p.seqs.begin(), p.seqs.end());
    all.times.insert(all.times.end(), p.times.begin(), p.times.end());
    all.figures.insert(all.figures.end(), p.figures.begin(), p.figures.end());
    p = {};
  }
  return all;
}

}  // namespace valdix::history
