// SPDX-License-Identifier: GPL-3.0-or-later
// The run's progress reports, in order among the messages it shows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/format.h"
#include "calc/run.h"
#include "support/chrom_writer.h"
#include "support/temp_dir.h"

namespace valdix {
namespace {

namespace ts = testsupport;

// One line per call, in the order of the calls.
class LoggingView : public MainView {
 public:
  // Both callbacks append to this one list, which is what makes their relative order testable.
  std::vector<std::string> log;

  // The text is dropped on purpose: only the message's place among the reports is compared.
  void ShowMessage(const std::string&) override { log.push_back("message"); }
  void Progress(int done, int total) override {
    log.push_back("progress " + FormatInteger(done) + "/" + FormatInteger(total));
  }
};

ts::InstrumentFile Chromatogram(int vial, double shift) {
  ts::InstrumentFile f;
  f.vial = static_cast<std::int16_t>(vial);
  f.wavelengths = {250};
  f.scanPeriodMs = 100;
  f.texts.operatorName = "Petrov";
  f.texts.eluentA = "Water";
  f.texts.columnNumber = "17";
  ts::SignalShape shape;
  // Peaks fall at 1, 2 and 3, each moved by shift: 0.001 gives 1.001, 2.001 and 3.001, so two
  // files differ slightly.
  for (int k = 0; k < 3; ++k) shape.peaks.push_back({1.0 + k + shift, 0.5, 0.05});
  f.scans = ts::ScansFromChannels({ts::MakeSignal(shape, 3000, 0.1)});
  return f;
}

ts::InstrumentFile Detector() {
  ts::InstrumentFile f;
  f.fileType = 7;
  f.wavelengths = {250};
  f.scanPeriodMs = 100;
  ts::SignalShape shape;
  shape.noise = 1e-6;
  f.scans = ts::ScansFromChannels({ts::MakeSignal(shape, 3000, 0.1)});
  return f;
}

// Each report carries the number of files already dealt with, so it comes before the next file is
// taken up, and the closing one has done equal to total.
TEST(RunProgress, BeforeEveryFileAndOnceTheWholeRunIsDone) {
  ts::TempDir dir;
  auto write = [&dir](const std::string& name, const ts::InstrumentFile& f) {
    ts::WriteFile(dir.File(name), ts::BuildInstrumentFile(f));
    return dir.File(name);
  };
  LoggingView view;
  AppSettings settings;
  RunInput input;
  // missing.chr is named but never written, so it cannot be opened. It still counts towards the
  // total of 4.
  input.files = {write("zero.det", Detector()), write("a.chr", Chromatogram(5, 0)),
                 dir.File("missing.chr"), write("b.chr", Chromatogram(7, 0.001))};

  // The message about the missing third file falls between 2/4, reported before it, and 3/4,
  // reported before the next file.
  const std::vector<std::string> expected = {"progress 0/4", "progress 1/4", "progress 2/4",
                                             "message",      "progress 3/4", "progress 4/4"};
  const RunResult first = RunCalculation(input, settings, view);
  EXPECT_EQ(view.log, expected);
  // Shows that the run went on past the failed file and computed statistics from the two
  // chromatograms left.
  ASSERT_TRUE(first.repeatability.has_value());

  // A second run counts from the start again.
  view.log.clear();
  RunCalculation(input, settings, view);
  EXPECT_EQ(view.log, expected);

  // Nothing listed: the run still says it is done.
  input.files.clear();
  view.log.clear();
  // With no files there are no reports before a file, just the closing one, as 0/0; code that
  // divides by total must expect zero.
  RunCalculation(input, settings, view);
  EXPECT_EQ(view.log, (std::vector<std::string>{"progress 0/0"}));
}

}  // namespace
}  // namespace valdix
