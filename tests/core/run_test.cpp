// SPDX-License-Identifier: GPL-3.0-or-later
// The calculation run and the page fills against the real report document, with the texts
// the window shows taken from the result as the window takes them.
#include "calc/run.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/format.h"
#include "base/string_table.h"
#include "report/document.h"
#include "report/page_fill.h"
#include "report/run_texts.h"
#include "support/chrom_writer.h"
#include "support/run_files.h"
#include "support/temp_dir.h"

namespace valdix {
namespace {

// Comparisons with NaN are false, so a plain "value > limit" check would let it pass. The verdict
// tests feed it in to prove that an undefined figure fails.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A verdict as the window's label shows it: the word, and the verdict its colour follows.
using Shown = std::pair<std::string, Verdict>;
Shown ShownOf(Verdict verdict) { return {VerdictWord(verdict), verdict}; }
const Shown kOk{"OK!", Verdict::Passed};
const Shown kFailed{"FAILED!", Verdict::Failed};

// Records the messages the run shows.
class RecordingView : public MainView {
 public:
  std::vector<std::string> messages;
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
};

// The real document, so that every memo name a fill writes is checked against the design.
class CheckedReport : public MemoWriter {
 public:
  ReportDocument document = ReportDocument::FromDesign();
  std::vector<std::string> unknownNames;
  // Counts writes made by the test itself too, so a test that expects 0 must not set a memo first.
  int writes = 0;

  void SetMemoText(std::string_view name, std::string_view text) override {
    // An unknown name is noted rather than failed on the spot; RunTest::TearDown turns the list
    // into a failure, so the check covers each test of the fixture without a line in its body.
    if (document.FindMemo(name) == nullptr) unknownNames.emplace_back(name);
    document.SetMemoText(name, text);
    ++writes;
  }
  // An unknown name yields a visible marker instead of an empty string, so a misspelt name in a
  // test cannot match an expected "".
  std::string Text(std::string_view name) const {
    const Memo* memo = document.FindMemo(name);
    return memo ? memo->text : "<no memo " + std::string(name) + ">";
  }
};

// A grid cell's text, or "<unset>" for a cell the run does not set.
std::string Cell(const GridTexts& grid, int row, int column) {
  for (const GridCellText& cell : grid.cells) {
    if (cell.row == row && cell.column == column) return cell.text;
  }
  return "<unset>";
}

// Built in memory without samples, so nothing can be fitted from it: tests using it set
// calc.noiseDriftResult themselves.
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
  // The size must be taken before the next line moves the vector away, or the count would no
  // longer match the peaks.
  r->peakCount = static_cast<std::int32_t>(peaks.size());
  r->peaks = std::move(peaks);
  return r;
}

class RunTest : public ::testing::Test {
 protected:
  CheckedReport report;
  AppSettings settings;
  char separator = '.';
  RunResult result;

  // The streamed unknownNames[0] is evaluated only when the expectation fails, that is when the
  // list has an element, so the index is valid.
  void TearDown() override { EXPECT_TRUE(report.unknownNames.empty()) << report.unknownNames[0]; }

  PageContext Context() const {
    return {separator, "SN-42", Str(StrId::Version),
            [](const std::string&) { return std::string("20.04.2016 09:05"); }};
  }
  PagesShown Pages() const { return PagesOf(result, settings); }
  GridTexts Grid() const { return ResultsGridTexts(result, separator); }

  // The detector outcome as the run leaves it after fitting `fit`.
  DetectorOutcome& SetDetector(const std::string& path, const NoiseDriftResult& fit) {
    DetectorOutcome& d = result.detector.emplace();
    d.record = Detector(path);
    d.fileName = path;
    d.fit = fit;
    JudgeDetector(d, settings);
    return d;
  }
  // The repeatability as the run leaves it after computing `rows` peaks of the chromatograms.
  RepeatabilityOutcome& SetStatistics(const RepeatabilityStats& stats, int rows = 3) {
    RepeatabilityOutcome& r = result.repeatability.emplace();
    r.stats = stats;
    r.peakRows = rows;
    JudgeRepeatability(r, result.chromatograms, settings);
    return r;
  }
};

// ---- Detector: main window and page "DR" ---------------------------------------------------

TEST_F(RunTest, DetectorWorkedExampleInBothSeparators) {
  const DetectorOutcome& d =
      SetDetector("D:\\K-TRACE\\Data\\zero.det", {0.001, 0.00005, 0.0002, 254});

  FillDetectorPage(report, result, settings, Context());
  EXPECT_TRUE(Pages().detector);
  EXPECT_EQ(d.fileName, "D:\\K-TRACE\\Data\\zero.det");
  EXPECT_EQ(ShownOf(d.drift), kFailed);  // default limit 5e-5
  EXPECT_EQ(ShownOf(d.noise), kOk);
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

  separator = ',';
  FillDetectorPage(report, result, settings, Context());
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
      // Zero is 0 in either form; a value the general form writes with an exponent gets
      // the superscript as well.
      {0, -0.0, 0, 0, '.', "Drift<0, Noise<0 Both in double beam mode.",
       "Fixed technical requirements: </b> SDT<0%,  SDS<0%"},
      {1e-20, -1.5e20, 1e15, 0.00005, '.',
       "Drift<1*10<sup>-20</sup>, Noise<-1.5*10<sup>20</sup> Both in double beam mode.",
       "Fixed technical requirements: </b> SDT<1*10<sup>15</sup>%,  SDS<5*10<sup>-5</sup>%"},
      {0.0001, 0.00001, -0.000025, 0.0001, ',',
       "Drift<1*10<sup>-4</sup>, Noise<1*10<sup>-5</sup> Both in double beam mode.",
       "Fixed technical requirements: </b> SDT<-2,5*10<sup>-5</sup>%,  SDS<0,0001%"},
  };
  SetDetector("D:\\zero.det", {});
  result.chromatograms.push_back(Chromatogram(5, {}));
  result.chromatograms.push_back(Chromatogram(7, {}));
  SetStatistics(RepeatabilityStats{});
  for (const Case& c : cases) {
    settings.driftLimit = c.drift;
    settings.noiseLimit = c.noise;
    settings.timeLimit = c.time;
    settings.signalLimit = c.signal;
    separator = c.separator;
    FillDetectorPage(report, result, settings, Context());
    FillSystemPage(report, result, settings, Context());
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
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const DetectorOutcome& d = SetDetector("z.det", {c.slope, c.residualSD, 0, 250});
    FillDetectorPage(report, result, settings, Context());
    EXPECT_EQ(ShownOf(d.drift), c.driftOk ? kOk : kFailed);
    EXPECT_EQ(ShownOf(d.noise), c.noiseOk ? kOk : kFailed);
    EXPECT_EQ(report.Text("rptDriftResult"), c.driftOk ? "OK!" : "FAILED!");
    EXPECT_EQ(report.Text("rptNoiseResult"), c.noiseOk ? "OK!" : "FAILED!");
    EXPECT_EQ(report.Text("Conclusion"), c.driftOk && c.noiseOk
                                             ? "The Detector is ready for use"
                                             : "Using of the Detector is prohibited");
  }
  EXPECT_TRUE(ExceedsLimit(1, kNaN)) << "an undefined limit passes nothing";
}

TEST_F(RunTest, NoDetectorHidesThePageAndTouchesNothing) {
  FillDetectorPage(report, result, settings, Context());
  EXPECT_FALSE(Pages().detector);
  EXPECT_EQ(report.writes, 0);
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
  result.chromatograms.push_back(Chromatogram(1, {}));
  result.chromatograms.push_back(Chromatogram(2, {}));
  RepeatabilityOutcome& r = SetStatistics(SampleStats());
  separator = ',';
  FillReport(report, result, settings, Context());
  const GridTexts grid = Grid();
  EXPECT_EQ(Cell(grid, 1, 1), "2,296");
  EXPECT_EQ(Cell(grid, 1, 2), "0,405");
  EXPECT_EQ(Cell(grid, 1, 3), "46,970");
  EXPECT_EQ(Cell(grid, 2, 4), "12,300");
  EXPECT_EQ(Cell(grid, 4, 2), "1,000");
  EXPECT_EQ(Cell(grid, 4, 3), "S: 109,470");
  EXPECT_EQ(Cell(grid, 4, 4), "1,000");
  EXPECT_EQ(Cell(grid, 4, 1), "<unset>");
  EXPECT_EQ(grid.usedChrs, "2");
  // Totals equal to the limits pass.
  EXPECT_EQ(grid.timeResult, "Retention time standard deviation test completed successfully!");
  EXPECT_EQ(r.time, Verdict::Passed);
  EXPECT_EQ(grid.signalResult, "Signal standard deviation test completed successfully!");
  EXPECT_EQ(r.signal, Verdict::Passed);
  EXPECT_EQ(report.Text("SD_conclusion"), "Device is READY to use");

  struct Case {
    double time, area;
    bool timeOk, areaOk;
  };
  for (const Case& c : {Case{1.0000001, 1, false, true}, Case{1, 1.0000001, true, false},
                        Case{kNaN, 0.5, false, true}, Case{0.5, kInf, true, false}}) {
    r.stats.rsdRetentionTimeTotal = c.time;
    r.stats.rsdAreaTotal = c.area;
    JudgeRepeatability(r, result.chromatograms, settings);
    FillReport(report, result, settings, Context());
    EXPECT_EQ(r.time, c.timeOk ? Verdict::Passed : Verdict::Failed) << c.time;
    EXPECT_EQ(r.signal, c.areaOk ? Verdict::Passed : Verdict::Failed) << c.area;
    EXPECT_EQ(report.Text("rptSKOTimeResult"), Str(c.timeOk ? 11 : 10));
    EXPECT_EQ(report.Text("rptSKOAreaResult"), Str(c.areaOk ? 12 : 13));
    EXPECT_EQ(report.Text("SD_conclusion"), "The use of device is prohibited");
  }
}

// An incomplete description is not judged: the labels and the conclusion of an earlier run
// are cleared instead of staying beside these figures.
TEST_F(RunTest, IncompleteDescriptionClearsVerdicts) {
  result.chromatograms.push_back(Chromatogram(1, {}));
  result.chromatograms.push_back(Chromatogram(2, {}));
  RepeatabilityOutcome& r = SetStatistics(SampleStats());
  FillReport(report, result, settings, Context());
  ASSERT_EQ(report.Text("SD_conclusion"), "Device is READY to use");

  result.chromatograms.front()->eluents = "Water\nNNNNNN";
  JudgeRepeatability(r, result.chromatograms, settings);
  FillReport(report, result, settings, Context());
  const GridTexts grid = Grid();
  EXPECT_EQ(Cell(grid, 4, 3), "S: 109.470");
  EXPECT_FALSE(grid.verdictsShown);
  EXPECT_EQ(grid.timeResult, "");
  EXPECT_EQ(grid.signalResult, "");
  EXPECT_EQ(report.Text("SD_conclusion"), "");
  // The page writes its own verdicts regardless of the description.
  EXPECT_EQ(report.Text("rptSKOTimeResult"), Str(11));
}

// With fewer computed peaks than three rows, the missing rows stay blank and the sums cover
// what was computed.
TEST_F(RunTest, RowsOfPeaksNotComputedStayBlank) {
  result.chromatograms.push_back(Chromatogram(1, {}));
  result.chromatograms.push_back(Chromatogram(2, {}));
  // Figures in every row, of which only the first was computed.
  SetStatistics(SampleStats(), 1);
  FillSystemPage(report, result, settings, Context());
  const GridTexts grid = Grid();
  EXPECT_EQ(Cell(grid, 1, 3), "46.970");
  EXPECT_EQ(Cell(grid, 2, 3), "");
  EXPECT_EQ(Cell(grid, 3, 1), "");
  EXPECT_EQ(Cell(grid, 4, 3), "S: 46.970");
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
      const std::size_t at = 10 + 6 * static_cast<std::size_t>(k) + 2 * static_cast<std::size_t>(j);
      first->methodBlock[at] = static_cast<std::uint8_t>(v & 0xFF);
      first->methodBlock[at + 1] = static_cast<std::uint8_t>(v >> 8);
    }
  }
  result.chromatograms.push_back(std::move(first));
  result.chromatograms.push_back(Chromatogram(7, {}));
  RepeatabilityStats s;
  s.perPeak[0].meanArea = 46.97;
  s.perPeak[1].meanArea = 47.1;
  s.perPeak[2].meanArea = 12.003;
  SetStatistics(s);
  report.SetMemoText("gt2V", "999");  // an earlier run's third step

  FillSystemPage(report, result, settings, Context());
  EXPECT_TRUE(Pages().system);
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
  // The records the statistics took.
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

  result.chromatograms.front()->temperature = 25.25;
  separator = ',';
  FillSystemPage(report, result, settings, Context());
  EXPECT_EQ(report.Text("rptTemperature"), "25,25<sup>o</sup>C");
  EXPECT_EQ(report.Text("adr35"), ", meas.Time: 0,28 s");
}

TEST_F(RunTest, SystemPageNeedsComputedStatistics) {
  result.chromatograms.push_back(Chromatogram(1, {}));
  FillSystemPage(report, result, settings, Context());
  EXPECT_FALSE(Pages().system);

  // Two chromatograms without statistics, e.g. fewer than two records with a vial above 0.
  result.chromatograms.push_back(Chromatogram(2, {}));
  FillSystemPage(report, result, settings, Context());
  EXPECT_FALSE(Pages().system);
  EXPECT_EQ(report.writes, 0);
}

// ---- Whole runs over files ------------------------------------------------------------------

namespace ts = testsupport;

// Tests give repeat injections a small shift, such as 0.001, so that they are close but not
// identical. A peakCount of 2 makes a file that can be read but has too few peaks for the default
// settings.
ts::InstrumentFile ChromatogramFile(int vial, double shift = 0, int peakCount = 3) {
  return ts::RunChromatogramFile(vial, shift, peakCount);
}

// The scan count is a parameter because the fit depends on it: 6000 scans are plenty, 6 are too
// few for a defined result.
ts::InstrumentFile DetectorFile(double driftPerHour, std::size_t scans = 6000) {
  return ts::RunDetectorFile(driftPerHour, scans);
}

class WholeRunTest : public RunTest {
 protected:
  ts::TempDir dir;
  RecordingView view;
  RunInput input;
  RunOptions options;

  std::string Write(const std::string& name, const ts::InstrumentFile& file) {
    std::string path = dir.File(name);
    ts::WriteFile(path, ts::BuildInstrumentFile(file));
    return path;
  }
  std::string Message(int lead, const std::string& path) {
    return (lead ? Str(lead) : std::string()) + path + Str(5);
  }
  // Runs over input and fills the report with the result, as the window does.
  const RunResult& Run() {
    view.messages.clear();
    result = RunCalculation(input, settings, view, options);
    EXPECT_EQ(view.messages, RenderAll(result.messages)) << "every message shown, in order";
    FillReport(report, result, settings, Context());
    return result;
  }
  // Every memo text, the pages shown and every text the window shows, to compare two runs.
  std::string Snapshot() const {
    std::string out;
    const auto visibility = PageVisibility(Pages());
    for (const ReportPage& page : report.document.Pages()) {
      bool shown = false;
      for (const auto& [name, visible] : visibility) shown |= name == page.name && visible;
      out += page.name + (shown ? " shown\n" : " hidden\n");
      for (const Memo& memo : page.memos) out += memo.name + "=" + memo.text + "\n";
    }
    const GridTexts grid = Grid();
    for (const GridCellText& cell : grid.cells) out += cell.text + "|";
    if (result.detector) {
      const DetectorOutcome& d = *result.detector;
      out += d.fileName + DetectorFigureText(d.figures.drift, separator) +
             DetectorFigureText(d.figures.driftUncertainty, separator) +
             DetectorFigureText(d.figures.noise, separator) + VerdictWord(d.drift) +
             VerdictWord(d.noise);
    }
    return out + grid.timeResult + grid.signalResult + grid.usedChrs;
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
  input.files = {det, a, b, c, blank};

  Run();
  const std::string unmarked = Snapshot();
  const std::vector<std::string> messages = EnglishAll(result.messages);
  ASSERT_TRUE(result.suitability.computed);
  EXPECT_EQ(result.suitability.peaks[0].noiseSource[0], NoiseSource::SameChromatogram);
  EXPECT_TRUE(result.suitability.detector.present);

  // Marked as the blank: the same designed texts and messages (it has no peaks, so the run
  // reports it as ever), and the suitability reads its noise.
  input.blankIndex = 4;
  Run();
  EXPECT_EQ(Snapshot(), unmarked);
  EXPECT_EQ(EnglishAll(result.messages), messages);
  const SuitabilityResult& r = result.suitability;
  EXPECT_EQ(r.blankPath, blank);
  EXPECT_TRUE(r.blankProblem.empty()) << r.blankProblem.English();
  ASSERT_EQ(r.injections.size(), 3u);
  for (const PeakSuitability& p : r.peaks) {
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(p.noiseSource[i], NoiseSource::Blank);
      EXPECT_GT(p.noiseRange[i], 2e-4);  // several SDs of a 1E-4 AU noise
      EXPECT_LT(p.noiseRange[i], 2e-3);
    }
  }

  // A marked file that yields the peaks stays an injection, on the designed pages and in the
  // suitability alike (one run, one set of injections), and the suitability says why it is
  // not the blank.
  input.blankIndex = 3;
  Run();
  EXPECT_EQ(Snapshot(), unmarked);
  ASSERT_EQ(result.suitability.injections.size(), 3u);
  EXPECT_EQ(result.suitability.injections[2].path, c);
  const std::string problem = result.suitability.blankProblem.English();
  EXPECT_NE(problem.find(c + " has the selected peaks"), std::string::npos);
  EXPECT_NE(problem.find("not used as the blank"), std::string::npos);
  EXPECT_TRUE(result.suitability.blankPath.empty());
  EXPECT_NE(result.suitability.peaks[0].noiseSource[0], NoiseSource::Blank);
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
  input.files = {det, a, missing, b, few, wave, junk};

  Run();
  EXPECT_EQ(EnglishAll(result.messages),
            (std::vector<std::string>{Message(1, missing), Message(4, few), Message(3, wave),
                                      Message(0, junk)}));
  EXPECT_EQ(result.messages[1].English(), "Peak for calculation not found\n" + few +
                                              "Chromatogram have been deleted from list\n");
  ASSERT_EQ(result.records.size(), 7u);
  EXPECT_EQ(result.records[2].status, kStatusCannotOpen);
  ASSERT_TRUE(result.detector.has_value());
  ASSERT_NE(result.detector->record, nullptr);
  ASSERT_EQ(result.chromatograms.size(), 2u);
  // The fit and its evidence are computed; nothing later needs the detector's signal.
  const DetectorOutcome& d = *result.detector;
  EXPECT_TRUE(d.evidence.fitDefined);
  EXPECT_EQ(d.evidence.fit.slope, d.fit.slope);
  EXPECT_TRUE(d.record->samples.empty());
  EXPECT_TRUE(result.chromatograms[0]->samples.empty()) << "samples are dropped after selection";

  // Vials of records that were read, failed or not; none for the file that never opened.
  EXPECT_EQ(report.Text("vials"), "5,7,8,9");
  EXPECT_EQ(report.Text("Mode"), "Two-beams ");  // from the detector record, listed first
  EXPECT_EQ(report.Text("Cell"), "Lower cell");
  EXPECT_EQ(report.Text("SN"), "SN-42");
  EXPECT_EQ(d.fileName, det);
  EXPECT_EQ(ShownOf(d.drift), kOk);
  EXPECT_TRUE(Pages().detector);
  EXPECT_TRUE(Pages().system);
  ASSERT_TRUE(result.repeatability.has_value());

  const RepeatabilityStats& s = result.repeatability->stats;
  const GridTexts grid = Grid();
  EXPECT_GT(s.perPeak[2].meanArea, 20);
  EXPECT_EQ(Cell(grid, 1, 1), FormatFixed(s.perPeak[0].meanRetentionTime, 5, 3));
  EXPECT_EQ(report.Text("rptT1"), Cell(grid, 1, 1));
  EXPECT_EQ(grid.usedChrs, "2");
  EXPECT_EQ(report.Text("rptUsedChrs"), "2");
  // Only the files whose records the statistics used; the count above agrees.
  EXPECT_EQ(report.Text("UsedFiles"), a + "\n" + b + "\n");
  EXPECT_EQ(report.Text("ad_eval_date"), "2016/4/20 9:5");
  EXPECT_EQ(report.Text("rptEluentName"), "Water\nAcetonitrile");
  EXPECT_EQ(report.Text("SD_conclusion"), "Device is READY to use");
  EXPECT_EQ(result.repeatability->time, Verdict::Passed);
}

TEST_F(WholeRunTest, TwoRunsGiveTheSameTexts) {
  input.files = {Write("zero.det", DetectorFile(2e-3)), Write("a.chr", ChromatogramFile(5)),
                 Write("b.chr", ChromatogramFile(7, 0.002))};
  Run();
  const std::string first = Snapshot();
  ASSERT_TRUE(result.detector.has_value());
  EXPECT_EQ(ShownOf(result.detector->drift), kFailed);
  EXPECT_EQ(report.Text("vials"), "5,7");
  EXPECT_EQ(report.Text("Conclusion"), "Using of the Detector is prohibited");

  Run();
  EXPECT_EQ(Snapshot(), first);
  EXPECT_EQ(result.chromatograms.size(), 2u);
  ASSERT_TRUE(result.detector.has_value());
  EXPECT_NE(result.detector->record.get(), nullptr);

  result.ReleaseRecords();
  EXPECT_TRUE(result.chromatograms.empty());
  EXPECT_EQ(result.detector->record, nullptr);
}

TEST_F(WholeRunTest, EmptyListAndDetectorOnly) {
  report.SetMemoText("vials", "earlier");
  Run();
  EXPECT_TRUE(result.messages.empty());
  // Nothing computed, so the window keeps its texts.
  EXPECT_FALSE(result.detector.has_value());
  EXPECT_FALSE(result.repeatability.has_value());
  EXPECT_FALSE(Pages().detector);
  EXPECT_FALSE(Pages().system);
  EXPECT_EQ(report.Text("SN"), "SN-42");

  input.files = {Write("zero.det", DetectorFile(0))};
  Run();
  EXPECT_TRUE(Pages().detector);
  EXPECT_FALSE(Pages().system);
  EXPECT_EQ(report.Text("vials"), "earlier");
  EXPECT_EQ(report.Text("rptDriftWave"), "250");
  EXPECT_TRUE(Grid().cells.empty());
}

// A second detector record replaces the first; a chromatogram with a vial below -1 has no
// peaks to give and is reported instead of being counted as used.
TEST_F(WholeRunTest, LaterDetectorWinsAndNegativeVialIsReported) {
  ts::InstrumentFile negative = ChromatogramFile(-3);
  const std::string first = Write("one.det", DetectorFile(0));
  const std::string second = Write("two.chr", DetectorFile(0));
  const std::string neg = Write("neg.chr", negative);
  input.files = {first, Write("a.chr", ChromatogramFile(5)), second, neg,
                 Write("b.chr", ChromatogramFile(6))};
  Run();
  ASSERT_TRUE(result.detector.has_value());
  ASSERT_NE(result.detector->record, nullptr);
  EXPECT_EQ(result.detector->record->fileName, second);
  EXPECT_EQ(result.detector->fileName, second);
  // The reason first, as a lead text: the path and string 5 alone would not say why.
  EXPECT_EQ(EnglishAll(result.messages),
            std::vector<std::string>{"Vial -3 is below -1: the record holds no chromatogram the "
                                     "calculation can use\n" +
                                     neg + Str(5)});
  EXPECT_EQ(result.chromatograms.size(), 2u);
  EXPECT_EQ(report.Text("rptUsedChrs"), "2");
  EXPECT_EQ(report.Text("vials"), "5,-3,6");
}

// Vial-0 records are kept but not used: the window, the page and the list count the same
// files, and the others are accounted for.
TEST_F(WholeRunTest, VialZeroRecordsAreNotCountedAsUsed) {
  const std::string run1 = Write("run1.chr", ChromatogramFile(0));
  const std::string run2 = Write("run2.chr", ChromatogramFile(3, 0.001));
  const std::string run3 = Write("run3.chr", ChromatogramFile(0, 0.002));
  const std::string run4 = Write("run4.chr", ChromatogramFile(4, 0.003));
  const std::string run5 = Write("run5.chr", ChromatogramFile(5, 0.004));
  input.files = {run1, run2, run3, run4, run5};
  Run();
  ASSERT_TRUE(result.repeatability.has_value());
  const RepeatabilityOutcome& r = *result.repeatability;
  EXPECT_EQ(r.usedFiles, (std::vector<std::string>{run2, run4, run5}));
  EXPECT_EQ(r.notUsedFiles, (std::vector<std::string>{run1, run3}));
  EXPECT_EQ(r.descriptionFile, run1);
  EXPECT_EQ(Grid().usedChrs, "3");
  EXPECT_EQ(report.Text("rptUsedChrs"), "3");
  EXPECT_EQ(report.Text("NotUsedFiles"),
            "Not in the statistics (vial 0): run1.chr, run3.chr; run description from run1.chr");
  EXPECT_EQ(report.Text("vials"), "0,3,0,4,5");
}

// Runs that compute no statistics never show the system page, whatever an earlier run left.
TEST_F(WholeRunTest, NoStatisticsNoSystemPage) {
  const std::vector<std::string> good = {Write("a.chr", ChromatogramFile(5)),
                                         Write("b.chr", ChromatogramFile(7, 0.002))};
  input.files = good;
  Run();
  ASSERT_TRUE(Pages().system);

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
    input.files = c.files;
    Run();
    EXPECT_FALSE(result.repeatability.has_value());
    EXPECT_FALSE(Pages().system);
    EXPECT_TRUE(Grid().cells.empty()) << "the window's grid is left as it was";
  }
}

// More peaks than the three rows: the totals cover all of them, the rows the first three.
TEST_F(WholeRunTest, MorePeaksThanRows) {
  settings.detection.numberOfPeaks = 4;
  input.files = {Write("a.chr", ChromatogramFile(5, 0, 4)),
                 Write("b.chr", ChromatogramFile(6, 0.002, 4))};
  Run();
  ASSERT_TRUE(result.repeatability.has_value());
  EXPECT_EQ(result.repeatability->peakRows, 3);
  EXPECT_EQ(result.chromatograms[0]->peakCount, 4);
  const RepeatabilityStats& s = result.repeatability->stats;
  EXPECT_EQ(Cell(Grid(), 4, 3), "S: " + FormatFixed(s.perPeak[0].meanArea + s.perPeak[1].meanArea +
                                                        s.perPeak[2].meanArea,
                                                    6, 3));
}

// Loading on several threads hands every record to the run in list order: the same messages,
// records, figures (to the bit) and trace as loading one file after the other.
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
  input.files = files;
  options.digestInputs = true;

  struct Outcome {
    std::string snapshot;
    std::vector<std::string> messages;
    std::vector<std::pair<std::string, ChromStatus>> records;
    std::vector<std::pair<double, double>> peaks;
    std::vector<double> figures;
    std::vector<std::string> trace;
  };
  const auto run = [&](int threads) {
    options.loadThreads = threads;
    Run();
    Outcome o{Snapshot(), EnglishAll(result.messages), {}, {}, {}, {}};
    for (const RecordOutcome& r : result.records) o.records.emplace_back(r.path, r.status);
    for (const auto& c : result.chromatograms) {
      for (const PeakResult& p : c->peaks) o.peaks.emplace_back(p.retentionTime, p.area);
    }
    const RepeatabilityStats& s = result.repeatability->stats;
    const NoiseDriftResult& n = result.detector->fit;
    o.figures = {s.rsdAreaTotal,
                 s.rsdRetentionTimeTotal,
                 s.perPeak[1].meanArea,
                 n.slope,
                 n.residualSD,
                 n.slopeSD,
                 result.detector->evidence.noiseRMS};
    for (const InputFileTrace& t : result.inputTrace) {
      o.trace.push_back(t.path + " " + t.sha256Hex + " " +
                        FormatInteger(static_cast<long long>(t.sizeBytes)));
    }
    return o;
  };
  const Outcome serial = run(1);
  ASSERT_EQ(serial.messages.size(), 5u);
  ASSERT_EQ(result.chromatograms.size(), 15u);
  ASSERT_EQ(serial.trace.size(), files.size());
  // Digests only for the files used: the kept chromatograms and the last detector record.
  for (std::size_t i = 0; i < files.size(); ++i) {
    const bool used = (i >= 3 && i < 17) || i == 19 || i == 20;
    EXPECT_EQ(result.inputTrace[i].sha256Hex.empty(), !used) << files[i];
  }
  EXPECT_EQ(result.detector->fileName, files[20]);
  for (const int threads : {2, 4, 8}) {
    SCOPED_TRACE(threads);
    const Outcome parallel = run(threads);
    EXPECT_EQ(parallel.snapshot, serial.snapshot);
    EXPECT_EQ(parallel.messages, serial.messages);
    EXPECT_EQ(parallel.records, serial.records);
    EXPECT_EQ(parallel.peaks, serial.peaks);
    EXPECT_EQ(parallel.figures, serial.figures);
    EXPECT_EQ(parallel.trace, serial.trace);
  }
}

TEST_F(WholeRunTest, DetectorTooShortForAFitFails) {
  input.files = {Write("short.det", DetectorFile(0, 6))};
  Run();
  ASSERT_TRUE(result.detector.has_value());
  EXPECT_EQ(ShownOf(result.detector->drift), kFailed);
  EXPECT_EQ(ShownOf(result.detector->noise), kFailed);
  EXPECT_EQ(report.Text("rptDrift"), "NAN \xC2\xB1 NAN");
  EXPECT_EQ(report.Text("Conclusion"), "Using of the Detector is prohibited");
}

}  // namespace
}  // namespace valdix
