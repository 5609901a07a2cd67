// SPDX-License-Identifier: GPL-3.0-or-later
// The run's progress reports, in order among everything else the run tells its window and
// writes into the report.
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
  std::vector<std::string> files;
  std::vector<std::string> log;

  int FileCount() const override { return static_cast<int>(files.size()); }
  std::string FileAt(int i) const override { return files[static_cast<std::size_t>(i)]; }
  std::string SerialNumber() const override { return "SN-1"; }
  char DecimalSeparator() const override { return '.'; }
  std::string FileTimeText(const std::string&) const override { return "20.04.2016 09:05"; }
  void ShowMessage(const std::string&) override { log.push_back("message"); }
  void SetNoiseFileLabel(const std::string&) override { log.push_back("noise file"); }
  void SetDriftRtf(const std::string&) override {}
  void SetNoiseRtf(const std::string&) override {}
  void SetDriftResult(const std::string&, std::uint32_t) override {}
  void SetNoiseResult(const std::string&, std::uint32_t) override {}
  void SetResultCell(int, int, const std::string&) override {}
  void SetUsedChrs(const std::string&) override { log.push_back("used"); }
  void SetTimeResult(const std::string&, std::uint32_t) override {}
  void SetSignalResult(const std::string&, std::uint32_t) override {}
  void RecordLoaded(int i, const CHROM&) override { log.push_back("loaded " + FormatInteger(i)); }
  void Progress(int done, int total) override {
    log.push_back("progress " + FormatInteger(done) + "/" + FormatInteger(total));
  }
};

class LoggingReport : public MemoWriter {
 public:
  explicit LoggingReport(std::vector<std::string>& log) : log_(log) {}
  void SetMemoText(std::string_view name, std::string_view) override {
    if (name == "SN" || name == "SN1") log_.push_back("memo " + std::string(name));
  }

 private:
  std::vector<std::string>& log_;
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

TEST(RunProgress, BeforeEveryFileAndOnceTheWholeRunIsDone) {
  ts::TempDir dir;
  auto write = [&dir](const std::string& name, const ts::InstrumentFile& f) {
    ts::WriteFile(dir.File(name), ts::BuildInstrumentFile(f));
    return dir.File(name);
  };
  LoggingView view;
  LoggingReport report(view.log);
  AppSettings settings;
  Calculation calc(view, report, settings);
  view.files = {write("zero.det", Detector()), write("a.chr", Chromatogram(5, 0)),
                dir.File("missing.chr"), write("b.chr", Chromatogram(7, 0.001))};

  const std::vector<std::string> expected = {
      "progress 0/4", "loaded 0", "progress 1/4", "loaded 1",    "progress 2/4",
      "loaded 2",     "message",  "progress 3/4", "loaded 3",    "noise file",
      "memo SN",      "used",     "memo SN1",     "progress 4/4"};
  calc.RunCalculation();
  EXPECT_EQ(view.log, expected);
  ASSERT_TRUE(calc.statisticsComputed);

  // A second run counts from the start again.
  view.log.clear();
  calc.RunCalculation();
  EXPECT_EQ(view.log, expected);

  // Nothing listed: the run still says it is done.
  view.files.clear();
  view.log.clear();
  calc.RunCalculation();
  EXPECT_EQ(view.log, (std::vector<std::string>{"memo SN", "progress 0/0"}));
}

}  // namespace
}  // namespace valdix
