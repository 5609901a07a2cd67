// SPDX-License-Identifier: GPL-3.0-or-later
// The calculation run against a recording main window and the real report document.
#include "calc/run.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/format.h"
#include "base/string_table.h"
#include "report/document.h"
#include "support/chrom_writer.h"
#include "support/run_files.h"
#include "support/temp_dir.h"

namespace valdix {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

struct Verdict {
  std::string text;
  std::uint32_t colour = 0;
  bool operator==(const Verdict&) const = default;
};

// Records everything the run shows; answers the few questions it asks.
class RecordingView : public MainView {
 public:
  std::vector<std::string> files;
  std::string serial = "SN-42";
  char separator = '.';
  std::string fileTime = "20.04.2016 09:05";

  std::vector<std::string> messages;
  std::string noiseFile, driftRtf, noiseRtf, usedChrs;
  Verdict drift, noise, time, signal;
  std::map<std::pair<int, int>, std::string> cells;
  std::vector<std::pair<int, ChromStatus>> loaded;
  int calls = 0;

  std::string Cell(int row, int column) const {
    const auto it = cells.find({row, column});
    return it == cells.end() ? "<unset>" : it->second;
  }

  int FileCount() const override { return static_cast<int>(files.size()); }
  std::string FileAt(int i) const override { return files[static_cast<std::size_t>(i)]; }
  std::string SerialNumber() const override { return serial; }
  char DecimalSeparator() const override { return separator; }
  std::string FileTimeText(const std::string&) const override { return fileTime; }
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
  void SetNoiseFileLabel(const std::string& t) override { Touch(noiseFile, t); }
  void SetDriftRtf(const std::string& t) override { Touch(driftRtf, t); }
  void SetNoiseRtf(const std::string& t) override { Touch(noiseRtf, t); }
  void SetDriftResult(const std::string& t, std::uint32_t c) override { Touch(drift, {t, c}); }
  void SetNoiseResult(const std::string& t, std::uint32_t c) override { Touch(noise, {t, c}); }
  void SetResultCell(int r, int c, const std::string& t) override { Touch(cells[{r, c}], t); }
  void SetUsedChrs(const std::string& t) override { Touch(usedChrs, t); }
  void SetTimeResult(const std::string& t, std::uint32_t c) override { Touch(time, {t, c}); }
  void SetSignalResult(const std::string& t, std::uint32_t c) override { Touch(signal, {t, c}); }
  void RecordLoaded(int i, const CHROM& r) override { loaded.emplace_back(i, r.status); }
  int BlankIndex() const override { return blank; }
  int blank = -1;

 private:
  template <class T>
  void Touch(T& field, T value) {
    field = std::move(value);
    ++calls;
  }
};

// The real document, so that every memo name the run writes is checked against the design.
class CheckedReport : public MemoWriter {
 public:
  ReportDocument document = ReportDocument::FromDesign();
  std::vector<std::string> unknownNames;
  int writes = 0;

  void SetMemoText(std::string_view name, std::string_view text) override {
    if (document.FindMemo(name) == nullptr) unknownNames.emplace_back(name);
    document.SetMemoText(name, text);
    ++writes;
  }
  std::string Text(std::string_view name) const {
    const Memo* memo = document.FindMemo(name);
    return memo ? memo->text : "<no memo " + std::string(name) + ">";
  }
};

std::unique_ptr<CHROM> Detector(const std::string& path) {
  auto r = std::make_unique<CHROM>();
  r->fileName = path;
  r->vial = -1;
  r->operatorName = "Ivanova";
  r->twoBeam = 1;
  r->linearityMode = 1;  // with code 0: 0.28 s
  return r;
}

// A chromatogram with a complete description and the given peaks (retention time, area).
std::unique_ptr<CHROM> Chromatogram(int vial, std::vector<PeakResult> peaks) {
  auto r = std::make_unique<CHROM>();
  r->fileName = "C:\\data\\v" + std::to_string(vial) + ".chr";
  r->vial = vial;
  r->operatorName = "Petrov";
  r->eluents = "Water\nAcetonitrile";
  r->columnNumber = "17";
  r->peakCount = static_cast<std::int32_t>(peaks.size());
  r->peaks = std::move(peaks);
  return r;
}

class RunTest : public ::testing::Test {
 protected:
  RecordingView view;
  CheckedReport report;
  AppSettings settings;
  Calculation calc{view, report, settings};

  void TearDown() override { EXPECT_TRUE(report.unknownNames.empty()) << report.unknownNames[0]; }

  // Statistics as the run leaves them after computing three peaks.
  void SetStatistics(const RepeatabilityStats& stats, int rows = 3) {
    calc.repeatabilityStats = stats;
    calc.statisticsComputed = true;
    calc.statisticsPeakRows = rows;
  }
};

// ---- Detector: main window and page "DR" ---------------------------------------------------

TEST_F(RunTest, DetectorWorkedExampleInBothSeparators) {
  calc.detectorRecord = Detector("D:\\K-TRACE\\Data\\zero.det");
  calc.noiseDriftResult = {0.001, 0.00005, 0.0002, 254};

  calc.ShowNoiseDrift();
  calc.FillDetectorPage();
  EXPECT_TRUE(calc.showDetectorPage);
  EXPECT_EQ(view.noiseFile, "D:\\K-TRACE\\Data\\zero.det");
  EXPECT_EQ(view.driftRtf,
            "{\\rtf 1.53*10\\super -4\\nosupersub \xB1"
            "6.12*10\\super -5\\nosupersub  \\par}");
  EXPECT_EQ(view.noiseRtf, "{\\rtf 3.06*10\\super -5\\nosupersub  \\par}");
  EXPECT_EQ(view.drift, (Verdict{"FAILED!", kColourRed}));  // default limit 5e-5
  EXPECT_EQ(view.noise, (Verdict{"OK!", kColourGreen}));
  EXPECT_EQ(report.Text("rptDrift"), "1.53*10<sup>-4</sup> \xC2\xB1 6.12*10<sup>-5</sup>");
  EXPECT_EQ(report.Text("rptNoise"), "3.06*10<sup>-5</sup>");
  EXPECT_EQ(report.Text("rptDriftResult"), "FAILED!");
  EXPECT_EQ(report.Text("rptNoiseResult"), "OK!");
  EXPECT_EQ(report.Text("Conclusion"), "Using of the Detector is prohibited");
  EXPECT_EQ(report.Text("rptDriftFile"), "D:\\K-TRACE\\Data\\zero.det  got: 20.04.2016 09:05");
  EXPECT_EQ(report.Text("rptPerson"), "Ivanova");
  EXPECT_EQ(report.Text("rptDriftWave"), "254");
  EXPECT_EQ(report.Text("rptMeasurementTime"), "0.28");
  EXPECT_EQ(report.Text("rptDetectorRegime"), "Two-beams ");
  EXPECT_EQ(report.Text("dp1"), "HPLC 'Brelvatron K-17'");
  EXPECT_EQ(report.Text("dp27"), "The report created by the program Valdix, ver. 1.2.0.1");
  EXPECT_EQ(report.Text("dp29"), "Page 1/1");

  view.separator = ',';
  calc.ShowNoiseDrift();
  calc.FillDetectorPage();
  EXPECT_EQ(view.noiseRtf, "{\\rtf 3,06*10\\super -5\\nosupersub  \\par}");
  EXPECT_EQ(report.Text("rptDrift"), "1,53*10<sup>-4</sup> \xC2\xB1 6,12*10<sup>-5</sup>");
  EXPECT_EQ(report.Text("rptMeasurementTime"), "0,28");
}

// The requirement memos state the limits in force, in the design string's own form.
TEST_F(RunTest, RequirementTextsFollowTheLimits) {
  struct Case {
    double drift, noise, time, signal;
    char separator;
    std::string dp19, adr22;
  };
  const Case cases[] = {
      {0.00005, 0.0001, 1, 1, '.',
       "Drift<5*10<sup>-5</sup>, Noise<1*10<sup>-4</sup> Both in double beam mode.",
       "Fixed technical requirements: </b> SDT<1%,  SDS<1%"},
      {0.000125, 0.00025, 0.5, 2.25, ',',
       "Drift<1,25*10<sup>-4</sup>, Noise<2,5*10<sup>-4</sup> Both in double beam mode.",
       "Fixed technical requirements: </b> SDT<0,5%,  SDS<2,25%"},
      {3, 12, 10, 0.001, '.',
       "Drift<3*10<sup>0</sup>, Noise<1.2*10<sup>1</sup> Both in double beam mode.",
       "Fixed technical requirements: </b> SDT<10%,  SDS<0.001%"},
  };
  calc.detectorRecord = Detector("D:\\zero.det");
  calc.chromatograms.push_back(Chromatogram(5, {}));
  calc.chromatograms.push_back(Chromatogram(7, {}));
  SetStatistics(RepeatabilityStats{});
  for (const Case& c : cases) {
    settings.driftLimit = c.drift;
    settings.noiseLimit = c.noise;
    settings.timeLimit = c.time;
    settings.signalLimit = c.signal;
    view.separator = c.separator;
    calc.FillDetectorPage();
    calc.FillSystemPage();
    EXPECT_EQ(report.Text("dp19"), c.dp19);
    EXPECT_EQ(report.Text("adr22"), c.adr22);
  }
}

// Drift is judged by its absolute value, noise as it is; equal passes, anything above or not
// a number fails, on the window and on the page alike.
TEST_F(RunTest, DetectorVerdictsAroundTheLimits) {
  const double slope = 0.001;
  const double residualSD = 0.00005;
  // The limits are the shown figures themselves (1.53E-4 and 3.06E-5), bit for bit.
  const DetectorFigures atLimit = ComputeDetectorFigures({slope, residualSD, 0, 250}, 0, 0);
  settings.driftLimit = atLimit.drift;
  settings.noiseLimit = atLimit.noise;
  const double above = 1 + 1e-9;
  struct Case {
    const char* what;
    double slope, residualSD;
    bool driftOk, noiseOk;
  };
  const Case cases[] = {
      {"both equal", slope, residualSD, true, true},
      {"negative drift equal", -slope, 0, true, true},
      {"drift above", slope * above, 0, false, true},
      {"negative drift above", -slope * above, 0, false, true},
      {"noise above", 0, residualSD * above, true, false},
      {"NaN", kNaN, kNaN, false, false},
      {"infinite", -kInf, kInf, false, false},
  };
  calc.detectorRecord = Detector("z.det");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    calc.noiseDriftResult = {c.slope, c.residualSD, 0, 250};
    calc.ShowNoiseDrift();
    calc.FillDetectorPage();
    EXPECT_EQ(view.drift,
              c.driftOk ? (Verdict{"OK!", kColourGreen}) : (Verdict{"FAILED!", kColourRed}));
    EXPECT_EQ(view.noise,
              c.noiseOk ? (Verdict{"OK!", kColourGreen}) : (Verdict{"FAILED!", kColourRed}));
    EXPECT_EQ(report.Text("rptDriftResult"), c.driftOk ? "OK!" : "FAILED!");
    EXPECT_EQ(report.Text("rptNoiseResult"), c.noiseOk ? "OK!" : "FAILED!");
    EXPECT_EQ(report.Text("Conclusion"), c.driftOk && c.noiseOk
                                             ? "The Detector is ready for use"
                                             : "Using of the Detector is prohibited");
  }
  EXPECT_TRUE(ExceedsLimit(1, kNaN)) << "an undefined limit passes nothing";
}

TEST_F(RunTest, NoDetectorHidesThePageAndTouchesNothing) {
  calc.FillDetectorPage();
  calc.ShowNoiseDrift();
  EXPECT_FALSE(calc.showDetectorPage);
  EXPECT_EQ(report.writes, 0);
  EXPECT_EQ(view.calls, 0);
}

// ---- Results grid ---------------------------------------------------------------------------

RepeatabilityStats SampleStats() {
  RepeatabilityStats s;
  s.perPeak[0] = {46.97, 0.2, 0.40534, 2.29612, 0.001, 0.40534};
  s.perPeak[1] = {50, 0.5, 12.3456, 3.5, 0.002, 0.2};
  s.perPeak[2] = {12.5, 0.1, 0.5, 4.75, 0.003, 0.3};
  s.rsdAreaTotal = 1;
  s.rsdRetentionTimeTotal = 1;
  return s;
}

TEST_F(RunTest, GridCellsAndVerdicts) {
  calc.chromatograms.push_back(Chromatogram(1, {}));
  calc.chromatograms.push_back(Chromatogram(2, {}));
  SetStatistics(SampleStats());
  view.separator = ',';
  calc.FillResultsTable();
  EXPECT_EQ(view.Cell(1, 1), "2,296");
  EXPECT_EQ(view.Cell(1, 2), "0,405");
  EXPECT_EQ(view.Cell(1, 3), "46,970");
  EXPECT_EQ(view.Cell(2, 4), "12,300");
  EXPECT_EQ(view.Cell(4, 2), "1,000");
  EXPECT_EQ(view.Cell(4, 3), "S: 109,470");
  EXPECT_EQ(view.Cell(4, 4), "1,000");
  EXPECT_EQ(view.Cell(4, 1), "<unset>");
  EXPECT_EQ(view.usedChrs, "2");
  // Totals equal to the limits pass.
  EXPECT_EQ(view.time, (Verdict{"Retention time standard deviation test completed successfully!",
                                kColourGreen}));
  EXPECT_EQ(view.signal,
            (Verdict{"Signal standard deviation test completed successfully!", kColourGreen}));
  EXPECT_EQ(report.Text("SD_conclusion"), "Device is READY to use");

  struct Case {
    double time, area;
    bool timeOk, areaOk;
  };
  for (const Case& c : {Case{1.0000001, 1, false, true}, Case{1, 1.0000001, true, false},
                        Case{kNaN, 0.5, false, true}, Case{0.5, kInf, true, false}}) {
    calc.repeatabilityStats.rsdRetentionTimeTotal = c.time;
    calc.repeatabilityStats.rsdAreaTotal = c.area;
    calc.FillResultsTable();
    calc.FillSystemPage();
    EXPECT_EQ(view.time.colour, c.timeOk ? kColourGreen : kColourRed) << c.time;
    EXPECT_EQ(view.signal.colour, c.areaOk ? kColourGreen : kColourRed) << c.area;
    EXPECT_EQ(report.Text("rptSKOTimeResult"), Str(c.timeOk ? 11 : 10));
    EXPECT_EQ(report.Text("rptSKOAreaResult"), Str(c.areaOk ? 12 : 13));
    EXPECT_EQ(report.Text("SD_conclusion"), "The use of device is prohibited");
  }
}

// An incomplete description is not judged: the labels and the conclusion of an earlier run
// are cleared instead of staying beside these figures.
TEST_F(RunTest, IncompleteDescriptionClearsVerdicts) {
  calc.chromatograms.push_back(Chromatogram(1, {}));
  calc.chromatograms.push_back(Chromatogram(2, {}));
  SetStatistics(SampleStats());
  calc.FillResultsTable();
  ASSERT_EQ(report.Text("SD_conclusion"), "Device is READY to use");

  calc.chromatograms.front()->eluents = "Water\nNNNNNN";
  calc.FillResultsTable();
  EXPECT_EQ(view.Cell(4, 3), "S: 109.470");
  EXPECT_EQ(view.time.text, "");
  EXPECT_EQ(view.signal.text, "");
  EXPECT_EQ(report.Text("SD_conclusion"), "");
  // The page writes its own verdicts regardless of the description.
  calc.FillSystemPage();
  EXPECT_EQ(report.Text("rptSKOTimeResult"), Str(11));
}

// With fewer computed peaks than three rows, the missing rows stay blank and the sums cover
// what was computed.
TEST_F(RunTest, RowsOfPeaksNotComputedStayBlank) {
  calc.chromatograms.push_back(Chromatogram(1, {}));
  calc.chromatograms.push_back(Chromatogram(2, {}));
  // An earlier computation left figures in every row.
  SetStatistics(SampleStats(), 1);
  calc.FillResultsTable();
  calc.FillSystemPage();
  EXPECT_EQ(view.Cell(1, 3), "46.970");
  EXPECT_EQ(view.Cell(2, 3), "");
  EXPECT_EQ(view.Cell(3, 1), "");
  EXPECT_EQ(view.Cell(4, 3), "S: 46.970");
  EXPECT_EQ(report.Text("rptArea1"), "46.970");
  EXPECT_EQ(report.Text("rptT2"), "");
  EXPECT_EQ(report.Text("rptSKOArea3"), "");
  EXPECT_EQ(report.Text("rptArea"), "46.970");
}

// ---- Page "ADR" -----------------------------------------------------------------------------

TEST_F(RunTest, SystemPageWorkedExamples) {
  auto first = Chromatogram(5, {});
  first->runDate = {20, 4, 2016, 3};
  first->runTime = {9, 5, 30, 0};
  first->temperature = 40;
  first->pressure = 12.5;
  first->sampleVolume = 20;
  first->sampleName = "Mix <b>A</b>";
  first->eluents = "Water\nnnnnnn";
  first->columnDescription = "C18 150x4.6";
  first->twoBeam = 1;
  first->linearityMode = 1;
  // Two gradient steps in the method block: count at 8, steps at 10 + 6k.
  first->methodBlock[8] = 2;
  const std::int16_t steps[2][3] = {{0, 5, 100}, {500, -20, 150}};
  for (int k = 0; k < 2; ++k) {
    for (int j = 0; j < 3; ++j) {
      const auto v = static_cast<std::uint16_t>(steps[k][j]);
      const auto at = static_cast<std::size_t>(10 + 6 * k + 2 * j);
      first->methodBlock[at] = static_cast<std::uint8_t>(v & 0xFF);
      first->methodBlock[at + 1] = static_cast<std::uint8_t>(v >> 8);
    }
  }
  calc.chromatograms.push_back(std::move(first));
  calc.chromatograms.push_back(Chromatogram(7, {}));
  view.files = {"D:\\x\\run1.DET", "D:\\x\\a.chr", "D:\\x\\unreadable.chr", "D:\\x\\b.chr"};
  RepeatabilityStats s;
  s.perPeak[0].meanArea = 46.97;
  s.perPeak[1].meanArea = 47.1;
  s.perPeak[2].meanArea = 12.003;
  SetStatistics(s);
  report.SetMemoText("gt2V", "999");  // an earlier run's third step

  calc.FillSystemPage();
  EXPECT_TRUE(calc.showSystemPage);
  EXPECT_EQ(report.Text("ad_eval_date"), "2016/4/20 9:5");
  EXPECT_EQ(report.Text("rptTemperature"), "40<sup>o</sup>C");
  EXPECT_EQ(report.Text("rptPressure"), "12.5");
  EXPECT_EQ(report.Text("rptSampleVolume"), "20ul");
  EXPECT_EQ(report.Text("rptSampleName"), "Mix <b>A</b>");
  EXPECT_EQ(report.Text("Probe"), "Mix <b>A</b>");
  EXPECT_EQ(report.Text("adr35"), ", meas.Time: 0.28 s");
  EXPECT_EQ(report.Text("rptEluentName"), "Water\nNot specified");
  EXPECT_EQ(report.Text("rptColumn"), "C18 150x4.6");
  EXPECT_EQ(report.Text("rptPerson1"), "Petrov");
  // The records the statistics took, not the file list: the unreadable file is not "used".
  EXPECT_EQ(report.Text("UsedFiles"), "C:\\data\\v5.chr\nC:\\data\\v7.chr\n");
  EXPECT_EQ(report.Text("rptUsedChrs"), "2");
  EXPECT_EQ(report.Text("rptWaveCalc"), "250");
  EXPECT_EQ(report.Text("SN1"), "SN-42");
  EXPECT_EQ(report.Text("gt0F"), "100");
  EXPECT_EQ(report.Text("gt1V"), "500");
  EXPECT_EQ(report.Text("gt1B"), "-20");
  EXPECT_EQ(report.Text("gt2V"), "");
  EXPECT_EQ(report.Text("gt2F"), "");
  EXPECT_EQ(report.Text("rptArea1"), "46.970");
  EXPECT_EQ(report.Text("rptArea2"), "47.100");
  EXPECT_EQ(report.Text("rptArea3"), "12.003");
  EXPECT_EQ(report.Text("rptArea"), "106.073");
  EXPECT_EQ(report.Text("adr1"), "HPLC 'Brelvatron K-17'");
  EXPECT_EQ(report.Text("adr31"), "The report created by the program Valdix, ver. 1.2.0.1");
  EXPECT_EQ(report.Text("adr40"), "Page 1/1");

  calc.chromatograms.front()->temperature = 25.25;
  view.separator = ',';
  calc.FillSystemPage();
  EXPECT_EQ(report.Text("rptTemperature"), "25,25<sup>o</sup>C");
  EXPECT_EQ(report.Text("adr35"), ", meas.Time: 0,28 s");
}

TEST_F(RunTest, SystemPageNeedsComputedStatistics) {
  calc.chromatograms.push_back(Chromatogram(1, {}));
  calc.FillSystemPage();
  EXPECT_FALSE(calc.showSystemPage);

  calc.chromatograms.push_back(Chromatogram(2, {}));
  calc.statisticsComputed = false;  // e.g. fewer than two records with a vial above 0
  calc.FillSystemPage();
  EXPECT_FALSE(calc.showSystemPage);
  EXPECT_EQ(report.writes, 0);
}

// ---- Whole runs over files ------------------------------------------------------------------

namespace ts = testsupport;

ts::InstrumentFile ChromatogramFile(int vial, double shift = 0, int peakCount = 3) {
  return ts::RunChromatogramFile(vial, shift, peakCount);
}

ts::InstrumentFile DetectorFile(double driftPerHour, std::size_t scans = 6000) {
  return ts::RunDetectorFile(driftPerHour, scans);
}

class WholeRunTest : public RunTest {
 protected:
  ts::TempDir dir;

  std::string Write(const std::string& name, const ts::InstrumentFile& file) {
    const std::string path = dir.File(name);
    ts::WriteFile(path, ts::BuildInstrumentFile(file));
    return path;
  }
  std::string Message(int lead, const std::string& path) {
    return (lead ? Str(lead) : std::string()) + path + Str(5);
  }
  // Every memo text and everything the window shows, to compare two runs.
  std::string Snapshot() const {
    std::string out;
    for (const ReportPage& page : report.document.Pages()) {
      const bool shown = page.name == "DR" ? calc.showDetectorPage : calc.showSystemPage;
      out += page.name + (shown ? " shown\n" : " hidden\n");
      for (const Memo& memo : page.memos) out += memo.name + "=" + memo.text + "\n";
    }
    for (const auto& [cell, text] : view.cells) out += text + "|";
    return out + view.noiseFile + view.driftRtf + view.noiseRtf + view.drift.text +
           view.noise.text + view.time.text + view.signal.text + view.usedChrs;
  }
};

TEST_F(WholeRunTest, TheBlankMarkChangesNothingDesigned) {
  const std::string det = Write("zero.det", DetectorFile(0));
  const std::string a = Write("a.chr", ChromatogramFile(5));
  const std::string b = Write("b.chr", ChromatogramFile(7, 0.001));
  const std::string c = Write("c.chr", ChromatogramFile(8, 0.002));
  ts::InstrumentFile blankFile = ChromatogramFile(9, 0, 0);
  ts::SignalShape noise;
  noise.noise = 1e-4;
  const auto signal = ts::MakeSignal(noise, 3000, 0.1);
  blankFile.scans = ts::ScansFromChannels({signal, signal});
  const std::string blank = Write("blank.chr", blankFile);
  view.files = {det, a, b, c, blank};

  calc.RunCalculation();
  const std::string unmarked = Snapshot();
  const std::vector<std::string> messages = view.messages;
  ASSERT_TRUE(calc.suitability.computed);
  EXPECT_EQ(calc.suitability.peaks[0].noiseSource[0], NoiseSource::None);  // no long stretch
  EXPECT_TRUE(calc.suitability.detector.present);

  // Marked as the blank: the same designed texts and messages (it has no peaks, so the run
  // reports it as ever), and the suitability reads its noise.
  view.blank = 4;
  view.messages.clear();
  calc.RunCalculation();
  EXPECT_EQ(Snapshot(), unmarked);
  EXPECT_EQ(view.messages, messages);
  const SuitabilityResult& r = calc.suitability;
  EXPECT_EQ(r.blankPath, blank);
  EXPECT_TRUE(r.blankProblem.empty()) << r.blankProblem;
  ASSERT_EQ(r.injections.size(), 3u);
  for (const PeakSuitability& p : r.peaks) {
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(p.noiseSource[i], NoiseSource::Blank);
      EXPECT_GT(p.noiseRange[i], 2e-4);  // several SDs of a 1E-4 AU noise
      EXPECT_LT(p.noiseRange[i], 2e-3);
    }
  }
  EXPECT_FALSE(calc.blankTrace->values.empty());
  calc.ReleaseRecords();
  EXPECT_FALSE(calc.blankTrace.has_value());

  // A marked file that yields the peaks still counts on the designed pages; the suitability
  // leaves it out of the injections and says so.
  view.blank = 3;
  calc.RunCalculation();
  EXPECT_EQ(Snapshot(), unmarked);
  ASSERT_EQ(calc.suitability.injections.size(), 2u);
  EXPECT_EQ(calc.suitability.injections[1].path, b);
  EXPECT_NE(calc.suitability.blankProblem.find("not used as the blank"), std::string::npos);
  EXPECT_TRUE(calc.suitability.blankPath.empty());
  EXPECT_NE(calc.suitability.peaks[0].noiseSource[0], NoiseSource::Blank);
}

TEST_F(WholeRunTest, FilesThatFailAreReportedAndTheRestIsCalculated) {
  const std::string det = Write("zero.det", DetectorFile(0));
  const std::string a = Write("a.chr", ChromatogramFile(5));
  const std::string missing = dir.File("missing.chr");
  const std::string b = Write("b.chr", ChromatogramFile(7, 0.001));
  const std::string few = Write("few.chr", ChromatogramFile(8, 0, 2));
  ts::InstrumentFile otherWave = ChromatogramFile(9);
  otherWave.wavelengths = {254, 300};
  const std::string wave = Write("wave.chr", otherWave);
  const std::string junk = dir.File("junk.chr");
  ts::WriteFile(junk, "not a chromatogram at all");
  view.files = {det, a, missing, b, few, wave, junk};

  calc.RunCalculation();
  EXPECT_EQ(view.messages, (std::vector<std::string>{Message(1, missing), Message(4, few),
                                                     Message(3, wave), Message(0, junk)}));
  EXPECT_EQ(view.messages[1], "Peak for calculation not found\n" + few +
                                  "Chromatogram have been deleted from list\n");
  ASSERT_EQ(view.loaded.size(), 7u);
  EXPECT_EQ(view.loaded[2].second, kStatusCannotOpen);
  ASSERT_NE(calc.detectorRecord, nullptr);
  ASSERT_EQ(calc.chromatograms.size(), 2u);
  // The fit and its evidence are computed; nothing later needs the detector's signal.
  ASSERT_TRUE(calc.detectorEvidence.has_value());
  EXPECT_TRUE(calc.detectorEvidence->fitDefined);
  EXPECT_EQ(calc.detectorEvidence->fit.slope, calc.noiseDriftResult.slope);
  EXPECT_TRUE(calc.detectorRecord->samples.empty());
  EXPECT_TRUE(calc.chromatograms[0]->samples.empty()) << "samples are dropped after selection";

  // Vials of records that were read, failed or not; none for the file that never opened.
  EXPECT_EQ(report.Text("vials"), "5,7,8,9");
  EXPECT_EQ(report.Text("Mode"), "Two-beams ");  // from the detector record, listed first
  EXPECT_EQ(report.Text("Cell"), "Lower cell");
  EXPECT_EQ(report.Text("SN"), "SN-42");
  EXPECT_EQ(view.noiseFile, det);
  EXPECT_EQ(view.drift, (Verdict{"OK!", kColourGreen}));
  EXPECT_TRUE(calc.showDetectorPage);
  EXPECT_TRUE(calc.showSystemPage);
  EXPECT_TRUE(calc.statisticsComputed);

  const RepeatabilityStats& s = calc.repeatabilityStats;
  EXPECT_GT(s.perPeak[2].meanArea, 20);
  EXPECT_EQ(view.Cell(1, 1), FormatFixed(s.perPeak[0].meanRetentionTime, 5, 3));
  EXPECT_EQ(report.Text("rptT1"), view.Cell(1, 1));
  EXPECT_EQ(view.usedChrs, "2");
  EXPECT_EQ(report.Text("rptUsedChrs"), "2");
  // Only the files whose records the statistics used; the count above agrees.
  EXPECT_EQ(report.Text("UsedFiles"), a + "\n" + b + "\n");
  EXPECT_EQ(report.Text("ad_eval_date"), "2016/4/20 9:5");
  EXPECT_EQ(report.Text("rptEluentName"), "Water\nAcetonitrile");
  EXPECT_EQ(report.Text("SD_conclusion"), "Device is READY to use");
  EXPECT_EQ(view.time.colour, kColourGreen);
}

TEST_F(WholeRunTest, TwoRunsGiveTheSameTexts) {
  view.files = {Write("zero.det", DetectorFile(2e-3)), Write("a.chr", ChromatogramFile(5)),
                Write("b.chr", ChromatogramFile(7, 0.002))};
  calc.RunCalculation();
  const std::string first = Snapshot();
  EXPECT_EQ(view.drift, (Verdict{"FAILED!", kColourRed}));
  EXPECT_EQ(report.Text("vials"), "5,7");
  EXPECT_EQ(report.Text("Conclusion"), "Using of the Detector is prohibited");

  calc.RunCalculation();
  EXPECT_EQ(Snapshot(), first);
  EXPECT_EQ(calc.chromatograms.size(), 2u);
  EXPECT_NE(calc.detectorRecord.get(), nullptr);

  calc.ReleaseRecords();
  EXPECT_TRUE(calc.chromatograms.empty());
  EXPECT_EQ(calc.detectorRecord, nullptr);
}

TEST_F(WholeRunTest, EmptyListAndDetectorOnly) {
  report.SetMemoText("vials", "earlier");
  calc.RunCalculation();
  EXPECT_TRUE(view.messages.empty());
  EXPECT_EQ(view.calls, 0) << "the window keeps its texts";
  EXPECT_FALSE(calc.showDetectorPage);
  EXPECT_FALSE(calc.showSystemPage);
  EXPECT_EQ(report.Text("SN"), "SN-42");

  view.files = {Write("zero.det", DetectorFile(0))};
  calc.RunCalculation();
  EXPECT_TRUE(calc.showDetectorPage);
  EXPECT_FALSE(calc.showSystemPage);
  EXPECT_EQ(report.Text("vials"), "earlier");
  EXPECT_EQ(report.Text("rptDriftWave"), "250");
  EXPECT_TRUE(view.cells.empty());
}

// A second detector record replaces the first; a chromatogram with a vial below -1 has no
// peaks to give and is reported instead of being counted as used.
TEST_F(WholeRunTest, LaterDetectorWinsAndNegativeVialIsReported) {
  ts::InstrumentFile negative = ChromatogramFile(-3);
  const std::string first = Write("one.det", DetectorFile(0));
  const std::string second = Write("two.chr", DetectorFile(0));
  const std::string neg = Write("neg.chr", negative);
  view.files = {first, Write("a.chr", ChromatogramFile(5)), second, neg,
                Write("b.chr", ChromatogramFile(6))};
  calc.RunCalculation();
  ASSERT_NE(calc.detectorRecord, nullptr);
  EXPECT_EQ(calc.detectorRecord->fileName, second);
  EXPECT_EQ(view.noiseFile, second);
  // The reason first, as a lead text: the path and string 5 alone would not say why.
  EXPECT_EQ(view.messages,
            std::vector<std::string>{"Vial -3 is below -1: the record holds no chromatogram the "
                                     "calculation can use\n" +
                                     neg + Str(5)});
  EXPECT_EQ(calc.chromatograms.size(), 2u);
  EXPECT_EQ(report.Text("rptUsedChrs"), "2");
  EXPECT_EQ(report.Text("vials"), "5,-3,6");
}

// Runs that compute no statistics never show the system page, whatever an earlier run left.
TEST_F(WholeRunTest, NoStatisticsNoSystemPage) {
  const std::vector<std::string> good = {Write("a.chr", ChromatogramFile(5)),
                                         Write("b.chr", ChromatogramFile(7, 0.002))};
  view.files = good;
  calc.RunCalculation();
  ASSERT_TRUE(calc.showSystemPage);
  const std::string grid = view.Cell(4, 3);

  struct Case {
    const char* what;
    int numberOfPeaks;
    std::vector<std::string> files;
  };
  const Case cases[] = {
      {"no peaks requested", 0, good},
      {"negative number of peaks", -1, good},
      {"only vials 0",
       3,
       {Write("z1.chr", ChromatogramFile(0)), Write("z2.chr", ChromatogramFile(0, 0.002))}},
      {"one chromatogram", 3, {good[0]}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    settings.detection.numberOfPeaks = c.numberOfPeaks;
    view.files = c.files;
    calc.RunCalculation();
    EXPECT_FALSE(calc.statisticsComputed);
    EXPECT_FALSE(calc.showSystemPage);
    EXPECT_EQ(view.Cell(4, 3), grid) << "the window's grid is left as it was";
  }
}

// More peaks than the three rows: the totals cover all of them, the rows the first three.
TEST_F(WholeRunTest, MorePeaksThanRows) {
  settings.detection.numberOfPeaks = 4;
  view.files = {Write("a.chr", ChromatogramFile(5, 0, 4)),
                Write("b.chr", ChromatogramFile(6, 0.002, 4))};
  calc.RunCalculation();
  ASSERT_TRUE(calc.statisticsComputed);
  EXPECT_EQ(calc.statisticsPeakRows, 3);
  EXPECT_EQ(calc.chromatograms[0]->peakCount, 4);
  const RepeatabilityStats& s = calc.repeatabilityStats;
  EXPECT_EQ(view.Cell(4, 3), "S: " + FormatFixed(s.perPeak[0].meanArea + s.perPeak[1].meanArea +
                                                     s.perPeak[2].meanArea,
                                                 6, 3));
}

// Loading on several threads hands every record to the run in list order: the same messages,
// calls, figures (to the bit) and trace as loading one file after the other.
TEST_F(WholeRunTest, ParallelLoadingGivesExactlyTheSerialRun) {
  const std::string junk = dir.File("junk.chr");
  ts::WriteFile(junk, std::string(100000, 'j'));
  ts::InstrumentFile otherWave = ChromatogramFile(9);
  otherWave.wavelengths = {254, 300};
  const std::string firstDetector = Write("first.det", DetectorFile(1e-3));
  std::vector<std::string> files = {firstDetector, dir.File("missing.chr"), junk};
  for (int k = 0; k < 14; ++k) {
    files.push_back(
        Write("inj" + std::to_string(k) + ".chr", ChromatogramFile(10 + k, 0.0005 * k)));
  }
  files.push_back(Write("few.chr", ChromatogramFile(8, 0, 2)));
  files.push_back(Write("wave.chr", otherWave));
  files.push_back(files[4]);  // listed twice: the run takes the list as it is
  files.push_back(Write("zero.chr", DetectorFile(2e-4, 9000)));
  files.push_back(Write("neg.chr", ChromatogramFile(-3)));
  view.files = files;
  calc.digestInputs = true;

  struct Outcome {
    std::string snapshot;
    std::vector<std::string> messages;
    std::vector<std::pair<int, ChromStatus>> loaded;
    std::vector<std::pair<double, double>> peaks;
    std::vector<double> figures;
    std::vector<std::string> trace;
  };
  const auto run = [&](int threads) {
    view.messages.clear();
    view.loaded.clear();
    calc.loadThreads = threads;
    calc.RunCalculation();
    Outcome o{Snapshot(), view.messages, view.loaded, {}, {}, {}};
    for (const auto& c : calc.chromatograms) {
      for (const PeakResult& p : c->peaks) o.peaks.emplace_back(p.retentionTime, p.area);
    }
    const RepeatabilityStats& s = calc.repeatabilityStats;
    const NoiseDriftResult& n = calc.noiseDriftResult;
    o.figures = {s.rsdAreaTotal,
                 s.rsdRetentionTimeTotal,
                 s.perPeak[1].meanArea,
                 n.slope,
                 n.residualSD,
                 n.slopeSD,
                 calc.detectorEvidence->noiseRMS};
    for (const InputFileTrace& t : calc.inputTrace) {
      o.trace.push_back(t.path + " " + t.sha256Hex + " " +
                        FormatInteger(static_cast<long long>(t.sizeBytes)));
    }
    return o;
  };
  const Outcome serial = run(1);
  ASSERT_EQ(serial.messages.size(), 5u);
  ASSERT_EQ(calc.chromatograms.size(), 15u);
  ASSERT_EQ(serial.trace.size(), files.size());
  // Digests only for the files used: the kept chromatograms and the last detector record.
  for (std::size_t i = 0; i < files.size(); ++i) {
    const bool used = (i >= 3 && i < 17) || i == 19 || i == 20;
    EXPECT_EQ(calc.inputTrace[i].sha256Hex.empty(), !used) << files[i];
  }
  EXPECT_EQ(calc.detectorRecord->fileName, files[20]);
  for (const int threads : {2, 4, 8}) {
    SCOPED_TRACE(threads);
    const Outcome parallel = run(threads);
    EXPECT_EQ(parallel.snapshot, serial.snapshot);
    EXPECT_EQ(parallel.messages, serial.messages);
    EXPECT_EQ(parallel.loaded, serial.loaded);
    EXPECT_EQ(parallel.peaks, serial.peaks);
    EXPECT_EQ(parallel.figures, serial.figures);
    EXPECT_EQ(parallel.trace, serial.trace);
  }
}

TEST_F(WholeRunTest, DetectorTooShortForAFitFails) {
  view.files = {Write("short.det", DetectorFile(0, 6))};
  calc.RunCalculation();
  EXPECT_EQ(view.drift, (Verdict{"FAILED!", kColourRed}));
  EXPECT_EQ(view.noise, (Verdict{"FAILED!", kColourRed}));
  EXPECT_EQ(report.Text("rptDrift"), "NAN \xC2\xB1 NAN");
  EXPECT_EQ(report.Text("Conclusion"), "Using of the Detector is prohibited");
}

}  // namespace
}  // namespace valdix
