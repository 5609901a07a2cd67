// SPDX-License-Identifier: GPL-3.0-or-later
// A qualification history as a laboratory builds it over years: runs of a few serial numbers
// with drifting figures, some failed, a report saved from every tenth. Built once per
// benchmark program, without syncing every append (that is what the append benchmark times).
#pragma once

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "history/store.h"
#include "support/temp_dir.h"

namespace valdix::benchhistory {

inline history::RunRecord Run(const std::string& serial, long long i) {
  history::RunRecord r;
  const long long day = i / 24;
  r.context = {"20" + std::to_string(10 + day / 365 % 80) + "-0" + std::to_string(1 + day % 9) +
                   "-1" + std::to_string(day % 10) + "T0" + std::to_string(i % 10) + ":00:00.000Z",
               180, "Оператор лаборатории " + std::to_string(i % 7),
               "LAB-PC-0" + std::to_string(i % 4), "1.2.0.1"};
  r.serialNumber = serial;
  r.settings = {{"Detection/Wavelength", "250"},
                {"Detection/Level", "0.01"},
                {"Detection/Width", "2"},
                {"Detection/MinimalArea", "20"},
                {"Detection/ZeroStart", "0.9"},
                {"Detection/ZeroEnd", "1.1"},
                {"Detection/NumberOfPeaks", "3"},
                {"Drift/MeasureStart", "0"},
                {"Limits/Signal", "1"},
                {"Limits/Time", "1"},
                {"Limits/Noise", "0.0001"},
                {"Limits/Drift", "5E-5"},
                {"Path/Path", "C:\\Данные\\Квалификация\\" + serial},
                {"SN", serial}};
  for (int f = 0; f < 6; ++f) {
    r.files.push_back(
        {"C:\\Данные\\Квалификация\\" + serial + "\\проба " + std::to_string(f) + ".chr", true,
         61374, std::string(64, static_cast<char>('a' + f)), 0, f + 1});
  }
  r.files.back().vial = -1;
  const double wave = std::sin(static_cast<double>(i) / 500.0);
  const double drift = 3e-5 * wave + (i % 97 == 0 ? 8e-5 : 0);
  r.figures.drift = {true, drift, 5e-5, std::fabs(drift) > 5e-5};
  r.figures.noise = {true, 4e-5 + 1e-5 * wave, 1e-4, false};
  r.figures.rsdRetentionTime = {true, 0.2 + 0.1 * wave, 1, false};
  const double area = 0.6 + 0.3 * wave + (i % 151 == 0 ? 0.5 : 0);
  r.figures.rsdArea = {true, area, 1, area > 1};
  for (int k = 0; k < 3; ++k) r.perPeak.push_back({1.0 + k, 0.001, 0.1, 60.0 + k, 0.2, 0.3});
  r.driftUncertainty = 2e-6;
  r.wavelength = 250;
  return r;
}

// Appends runs of serial until there are count of them (a report saved from every tenth).
inline void Fill(const history::Location& where, const std::string& serial, long long count) {
  history::StoreOptions fast;
  fast.durable = false;
  auto store = history::OpenStore(where, fast);
  history::Query q;
  q.serialNumber = serial;
  long long have = 0;
  for (const history::StoredEntry& e : store->Entries(q)) {
    have += e.columns.kind == history::EntryKind::Run ? 1 : 0;
  }
  for (long long i = have; i < count; ++i) {
    const history::RunRecord record = Run(serial, i);
    const history::StoredEntry run = store->AppendRun(record);
    if (i % 10 != 0) continue;
    history::ReportRecord report;
    report.context = record.context;
    report.serialNumber = serial;
    report.runHash = run.hash;
    report.runSeq = run.columns.seq;
    report.path = "C:\\Отчёты\\" + serial + "-" + std::to_string(i) + ".pdf";
    report.format = "pdf";
    report.sizeBytes = 120000;
    report.sha256Hex = std::string(63, 'f') + std::to_string(i % 10);
    store->AppendReport(report);
  }
}

// The runs and serial number of the kept store both history benchmarks read.
inline constexpr long long kRuns = 100000;
inline const std::string kSerial = "ХРОМ-2026/0042";

// The SQLite store of kRuns runs, filled once per program: in VALDIX_BENCH_HISTORY_DIR when set
// (kept between programs), in a temporary folder otherwise.
inline history::Location KeptSqliteStore() {
  static testsupport::TempDir temp;
  static const history::Location where = [] {
    const char* keep = std::getenv("VALDIX_BENCH_HISTORY_DIR");
    const std::filesystem::path dir = keep ? std::filesystem::path(keep) : temp.path();
    std::filesystem::create_directories(dir);
    history::Location l{history::Location::Kind::Sqlite, (dir / "history.sqlite").string()};
    Fill(l, kSerial, kRuns);
    return l;
  }();
  return where;
}

}  // namespace valdix::benchhistory
