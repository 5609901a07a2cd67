// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/listing.h"

#include <unordered_map>
#include <utility>

#include "base/format.h"
#include "base/string_table.h"
#include "base/utf8.h"

namespace valdix::history {
namespace {

std::string CsvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (const char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

std::string CsvNumber(double value, bool present) {
  return present && std::isfinite(value) ? FormatGeneral(value, '.') : std::string();
}

// "2026-12-20T06:30:03.123Z" as "2026-12-20 06:30:03Z".
std::string ShortUtc(const std::string& utc) {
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
  if (f.notJudged) return "not judged";
  return f.failed ? Str(StrId::Failed) : Str(StrId::Ok);
}

std::string FigureValueText(double value, bool exponent, char separator) {
  return exponent ? FormatExponent(value, 3, 1, separator) : FormatFixed(value, 4, 3, separator);
}

std::string RunsText(const std::vector<RunRow>& rows, char separator) {
  std::string out;
  for (const RunRow& row : rows) {
    const EntryColumns& c = row.run.columns;
    out += ShortUtc(c.recordedUtc) + "  " + VisibleControls(c.serialNumber) + "  #" +
           FormatInteger(c.seq) + "  " + VisibleControls(c.user) + "@" + VisibleControls(c.host);
    const struct {
      const char* name;
      const Figure& figure;
      bool exponent;
    } figures[] = {{"drift", c.figures.drift, true},
                   {"noise", c.figures.noise, true},
                   {"RSD t", c.figures.rsdRetentionTime, false},
                   {"RSD S", c.figures.rsdArea, false}};
    for (const auto& f : figures) {
      if (!f.figure.present) continue;
      out += std::string("  ") + f.name + " " +
             FigureValueText(f.figure.value, f.exponent, separator) + " " + VerdictText(f.figure);
    }
    if (!row.reports.empty())
      out += "  reports " + FormatInteger(static_cast<long long>(row.reports.size()));
    if (!row.signatures.empty())
      out += "  signatures " + FormatInteger(static_cast<long long>(row.signatures.size()));
    out += "\n";
  }
  return out;
}

std::string RunsCsv(const std::vector<RunRow>& rows) {
  std::string out =
      "recorded_utc,serial_number,seq,user,host,"
      "drift_au_per_h,drift_limit,drift_verdict,noise_au,noise_limit,noise_verdict,"
      "rsd_retention_time_percent,rsd_retention_time_limit,rsd_retention_time_verdict,"
      "rsd_area_percent,rsd_area_limit,rsd_area_verdict,report_sha256,hash\r\n";
  for (const RunRow& row : rows) {
    const EntryColumns& c = row.run.columns;
    std::string reports;
    for (const StoredEntry& r : row.reports) {
      if (!reports.empty()) reports += ' ';
      reports += r.columns.reportSha256;
    }
    out += CsvField(c.recordedUtc) + "," + CsvField(c.serialNumber) + "," + FormatInteger(c.seq) +
           "," + CsvField(c.user) + "," + CsvField(c.host);
    for (const Figure* f :
         {&c.figures.drift, &c.figures.noise, &c.figures.rsdRetentionTime, &c.figures.rsdArea}) {
      out += "," + CsvNumber(f->value, f->present) + "," + CsvNumber(f->limit, f->present) + "," +
             (f->present ? (f->notJudged ? "not judged"
                            : f->failed  ? "failed"
                                         : "passed")
                         : "");
    }
    out += "," + reports + "," + row.run.hash + "\r\n";
  }
  return out;
}

}  // namespace valdix::history
