// SPDX-License-Identifier: GPL-3.0-or-later
// Preparing a report whose memos need the whole fitting rule: long paths broken inside,
// shrunk and, for the used files, cut to a count. The preview prepares again on every print
// command, so this stays well below what an operator notices. Text is measured by the
// fixed-cell stand-in; the desktop program's measurer is slower per call and caches fonts.
#include <benchmark/benchmark.h>

#include <string>

#include "report/export.h"
#include "support/long_texts.h"
#include "support/text_measurer.h"

namespace {

namespace ts = valdix::testsupport;

void BM_PrepareReportWithLongTexts(benchmark::State& state) {
  valdix::ReportDocument document = ts::LongTextDocument();
  std::string used;
  for (int i = 1; i <= state.range(0); ++i) {
    used += ts::LongPath("vial-" + std::to_string(i) + ".chr") + "\n";
  }
  document.SetMemoText("UsedFiles", used);
  const ts::CellMeasurer measurer;
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        valdix::PrepareReport(document, "4/20/2016", ts::kLongTimeText, measurer));
  }
}
BENCHMARK(BM_PrepareReportWithLongTexts)->Arg(15)->Arg(500)->Unit(benchmark::kMillisecond);

}  // namespace
