// SPDX-License-Identifier: GPL-3.0-or-later
// The History window over 100 000 and 1 000 000 recorded runs of one serial number:
// - first draw: from the command to the window drawn with its table's first page (target at a
//   million runs: under 300 ms);
// - charts: until every run's figures and time are read on the window's thread and the
//   window is drawn again (target at 100 000 runs: under 200 ms);
// - scroll: jumps to random places of the table, each a scroll and a redraw on the UI thread;
//   the counter "worst_ms" is the longest the UI thread was busy (target: under 100 ms);
// - redraw: one drawing of the whole window.
// The counter "window_mb" is the resident memory the open window adds (Linux).
//
// VALDIX_BENCH_HISTORY_DIR=<folder> keeps the stores between runs, as bench_history does; the
// million-run store takes a few minutes to build the first time.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QScrollBar>
#include <QTableView>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>

#include "history_fixture.h"
#include "ui/history_window.h"

namespace {

namespace vh = valdix::history;

using valdix::benchhistory::kSerial;

vh::Location Store(long long runs) {
  if (runs == valdix::benchhistory::kRuns) return valdix::benchhistory::KeptSqliteStore();
  static valdix::testsupport::TempDir temp;
  const char* keep = std::getenv("VALDIX_BENCH_HISTORY_DIR");
  const std::filesystem::path dir =
      (keep ? std::filesystem::path(keep) : temp.path()) / ("runs-" + std::to_string(runs));
  std::filesystem::create_directories(dir);
  vh::Location l{vh::Location::Kind::Sqlite, (dir / "history.sqlite").string()};
  valdix::benchhistory::Fill(l, kSerial, runs);
  return l;
}

const vh::Location& StoreOf(long long runs) {
  static std::map<long long, vh::Location> stores;
  auto it = stores.find(runs);
  if (it == stores.end()) it = stores.emplace(runs, Store(runs)).first;
  return it->second;
}

// The resident memory in MB where the system shows it (Linux), else 0.
double ResidentMb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
  }
  return 0;
}

// Processes events until the table shows its first run.
void UntilFirstRows(valdix::THistory& window) {
  auto* model = window.findChild<QTableView*>("historyRuns")->model();
  while (model->rowCount() == 0 || model->data(model->index(0, 0)).toString() == "…") {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
  }
}

void BM_HistoryWindowFirstDraw(benchmark::State& state) {
  const vh::Location& where = StoreOf(state.range(0));
  for (auto _ : state) {
    valdix::THistory window;
    window.resize(1100, 660);
    window.load(where, QString::fromStdString(kSerial));
    UntilFirstRows(window);
    const QPixmap drawn = window.grab();
    benchmark::DoNotOptimize(drawn.cacheKey());
    state.PauseTiming();
    window.waitForReads(600000);  // the rest is not timed here
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HistoryWindowFirstDraw)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_HistoryWindowCharts(benchmark::State& state) {
  const vh::Location& where = StoreOf(state.range(0));
  const double before = ResidentMb();
  for (auto _ : state) {
    valdix::THistory window;
    window.resize(1100, 660);
    window.load(where, QString::fromStdString(kSerial));
    while (!window.loaded()) QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
    const QPixmap drawn = window.grab();
    benchmark::DoNotOptimize(drawn.cacheKey());
    state.counters["runs"] = window.runCount();
    state.PauseTiming();
    window.waitForReads(600000);
    // What the open window holds beyond the program before it.
    state.counters["window_mb"] = ResidentMb() - before;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HistoryWindowCharts)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

void BM_HistoryWindowScroll(benchmark::State& state) {
  valdix::THistory window;
  window.resize(1100, 660);
  window.load(StoreOf(state.range(0)), QString::fromStdString(kSerial));
  window.waitForReads(600000);
  window.show();
  QScrollBar* bar = window.findChild<QTableView*>("historyRuns")->verticalScrollBar();
  std::mt19937 random(7);
  double worst = 0;
  for (auto _ : state) {
    // One jump and the UI thread's share of it: the scroll, the redraw, and the rows that
    // arrive; the reads run on the window's thread.
    QElapsedTimer busy;
    busy.start();
    bar->setValue(static_cast<int>(random() % static_cast<unsigned>(bar->maximum() + 1)));
    const QPixmap drawn = window.grab();
    worst = std::max(worst, static_cast<double>(busy.nsecsElapsed()) / 1e6);
    benchmark::DoNotOptimize(drawn.cacheKey());
    while (!window.waitForReads(0)) {
      QElapsedTimer step;
      step.start();
      QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
      worst = std::max(worst, static_cast<double>(step.nsecsElapsed()) / 1e6);
    }
    QElapsedTimer last;
    last.start();
    const QPixmap filled = window.grab();
    worst = std::max(worst, static_cast<double>(last.nsecsElapsed()) / 1e6);
    benchmark::DoNotOptimize(filled.cacheKey());
  }
  state.counters["worst_ms"] = worst;
}
BENCHMARK(BM_HistoryWindowScroll)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

// The read behind the charts alone, and the index-only read of the figures beside it.
void BM_HistoryRunSeries(benchmark::State& state) {
  auto store = vh::OpenStore(StoreOf(state.range(0)), vh::OpenMode::ReadOnly);
  for (auto _ : state) benchmark::DoNotOptimize(vh::ReadRunSeries(*store, kSerial).size());
}
BENCHMARK(BM_HistoryRunSeries)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_HistoryFigureSeries(benchmark::State& state) {
  auto store = vh::OpenStore(StoreOf(state.range(0)), vh::OpenMode::ReadOnly);
  for (auto _ : state) benchmark::DoNotOptimize(store->FigureSeries(kSerial).size());
}
BENCHMARK(BM_HistoryFigureSeries)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

void BM_HistoryWindowRedraw(benchmark::State& state) {
  valdix::THistory window;
  window.resize(1100, 660);
  window.load(StoreOf(state.range(0)), QString::fromStdString(kSerial));
  window.waitForReads(600000);
  for (auto _ : state) {
    const QPixmap drawn = window.grab();
    benchmark::DoNotOptimize(drawn.cacheKey());
  }
}
BENCHMARK(BM_HistoryWindowRedraw)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
