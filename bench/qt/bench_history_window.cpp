// SPDX-License-Identifier: GPL-3.0-or-later
// The History window over 100 000 recorded runs of one serial number: from the command to
// the window drawn, table and four trend charts (target: under 200 ms), and one redraw.
//
// VALDIX_BENCH_HISTORY_DIR=<folder> keeps the store between runs, as bench_history does.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <cstdlib>

#include "history_fixture.h"
#include "ui/history_window.h"

namespace {

namespace vh = valdix::history;

using valdix::benchhistory::kSerial;

void BM_HistoryWindowOpenAndDraw(benchmark::State& state) {
  const vh::Location where = valdix::benchhistory::KeptSqliteStore();
  for (auto _ : state) {
    valdix::THistory window;
    window.resize(1100, 760);
    window.load(where, QString::fromStdString(kSerial));
    // Drawing everything once, as showing the window does.
    const QPixmap drawn = window.grab();
    benchmark::DoNotOptimize(drawn.cacheKey());
    state.counters["runs"] = window.runCount();
  }
}
BENCHMARK(BM_HistoryWindowOpenAndDraw)->Unit(benchmark::kMillisecond);

void BM_HistoryWindowRedraw(benchmark::State& state) {
  valdix::THistory window;
  window.resize(1100, 760);
  window.load(valdix::benchhistory::KeptSqliteStore(), QString::fromStdString(kSerial));
  for (auto _ : state) {
    const QPixmap drawn = window.grab();
    benchmark::DoNotOptimize(drawn.cacheKey());
  }
}
BENCHMARK(BM_HistoryWindowRedraw)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
