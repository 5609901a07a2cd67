// The History window over 100 000 recorded runs of one serial number: from the command to
// the window drawn, table and four trend charts (target: under 200 ms), and one redraw.
//
// VALDIX_BENCH_HISTORY_DIR=<folder> keeps the store between runs, as bench_history does.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QPixmap>
#include <cstdlib>
#include <filesystem>

#include "history_fixture.h"
#include "support/temp_dir.h"
#include "ui/history_window.h"

namespace {

namespace vh = valdix::history;

constexpr long long kRuns = 100000;
const std::string kSerial = "ХРОМ-2026/0042";

vh::Location Store() {
  static valdix::testsupport::TempDir temp;
  static const vh::Location where = [] {
    const char* keep = std::getenv("VALDIX_BENCH_HISTORY_DIR");
    const std::filesystem::path dir = keep ? std::filesystem::path(keep) : temp.path();
    std::filesystem::create_directories(dir);
    vh::Location l{vh::Location::Kind::Sqlite, (dir / "history.sqlite").string()};
    valdix::benchhistory::Fill(l, kSerial, kRuns);
    return l;
  }();
  return where;
}

void BM_HistoryWindowOpenAndDraw(benchmark::State& state) {
  const vh::Location where = Store();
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
  window.load(Store(), QString::fromStdString(kSerial));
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
