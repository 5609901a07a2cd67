// SPDX-License-Identifier: GPL-3.0-or-later
// The same injections as instrument files and as AIA exchange files give the same figures,
// whatever numeric type, signal unit and time unit the exchange files use, with and without
// a detector delay; and a run's own exports read back to the same samples and description.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "calc/run.h"
#include "chrom/aia_writer.h"
#include "chrom/description.h"
#include "chrom/netcdf_classic.h"
#include "support/chrom_writer.h"
#include "support/temp_dir.h"

namespace valdix {
namespace {

using netcdf::Type;
using testsupport::InstrumentFile;
using testsupport::TempDir;

// Makes synthetic signals, writes them as instrument files and as netCDF exchange files, and
// requires the calculation to give the same figures for both. Injection and Detector supply the
// raw samples; Native and Exchange wrap them in either format; RunFiles runs a set, with
// SilentView collecting messages so that it can insist on none. The first test compares one native
// result with each exchange variant. The second exports an instrument file, reads the export back
// and compares samples and description with the original.
class SilentView : public MainView {
 public:
  std::vector<std::string> messages;
  void ShowMessage(const std::string& text) override { messages.push_back(text); }
};

// Signals are made with this step and both file formats state it, so the time axes agree only
// while all of them use this constant. 3000 scans make 300 s.
constexpr int kScanMs = 100;

// Each vial moves its peaks and changes their size a little, so that spreads over the three
// injections are not trivially zero: vial 1 has peaks at 1.004, 2.004 and 3.004, vial 3 at 1.012,
// 2.012 and 3.012. The seed follows the vial as well.
std::vector<std::int32_t> Injection(int vial) {
  testsupport::SignalShape shape;
  const double shift = 0.004 * vial;
  for (int k = 0; k < 3; ++k) shape.peaks.push_back({1.0 + k + shift, 0.3 - 0.01 * vial, 0.05});
  shape.baseline = 0.01;
  shape.noise = 2e-5;
  shape.seed = static_cast<std::uint32_t>(vial);
  return testsupport::MakeSignal(shape, 3000, kScanMs / 1000.0);
}

// No peaks, just drift and noise on a baseline, over 12000 scans or 1200 s: the signal behind the
// detector run's slope and noise figures.
std::vector<std::int32_t> Detector() {
  testsupport::SignalShape shape;
  shape.drift = 2e-4;
  shape.noise = 3e-5;
  shape.baseline = -0.002;
  return testsupport::MakeSignal(shape, 12000, kScanMs / 1000.0);
}

// A negative vial stands for the detector run, written as file type 7 with vial 0; injections get
// type 1 and their own number. The single channel at 250 is the wavelength RunFiles selects.
InstrumentFile Native(const std::vector<std::int32_t>& signal, int vial) {
  InstrumentFile f;
  f.fileType = vial < 0 ? 7 : 1;
  f.vial = static_cast<std::int16_t>(vial < 0 ? 0 : vial);
  f.wavelengths = {250};
  f.scanPeriodMs = kScanMs;
  f.flow = 1000;
  f.texts.operatorName = "Petrov";
  f.texts.eluentA = "Water";
  f.texts.eluentB = "Acetonitrile";
  f.texts.columnNumber = "17";
  f.scans = testsupport::ScansFromChannels({signal});
  return f;
}

struct Variant {
  Type type;
  const char* unit;  // "AU" or "mAU"
  bool minutes;
  int delayScans;
};

// The signal from delayScans on, written the way variant says, with the description fields the
// template has. The instrument format does not count its last scan, so neither is it written.
std::string Exchange(std::vector<std::int32_t> signal, int vial, const Variant& v) {
  // signal is the function's own copy, so the caller's samples keep their last scan. 3000 samples
  // leave 2999, or 2959 points with a delay of 40 scans.
  signal.pop_back();
  // A raw sample is 1/65536 AU: 16384 is written as 0.25 with AU and as 250 with mAU.
  const double perAU = std::string(v.unit) == "mAU" ? 1000.0 : 1.0;
  const std::size_t first = vial < 0 ? 0 : static_cast<std::size_t>(v.delayScans);
  netcdf::Writer w;
  const std::uint32_t points =
      w.AddDimension("point_number", static_cast<std::uint32_t>(signal.size() - first));
  w.AddGlobalText("operator_name", "Petrov");
  w.AddGlobalText("detector_name", "UV 250nm");
  w.AddGlobalText("detector_unit", v.unit);
  w.AddGlobalText("retention_unit", v.minutes ? "minutes" : "seconds");
  w.AddGlobalNumber("sample_injection_volume", Type::Float, 20);
  if (vial > 0) w.AddGlobalText("autosampler_position", "A" + std::to_string(vial));
  // Interval and delay are in the unit named by retention_unit; 40 scans are 4 s or 0.0667 min.
  // The interval is stored as Float, which holds neither 0.1 nor 1/600 exactly, yet the retention
  // times compared later must match exactly.
  const double interval = v.minutes ? kScanMs / 60000.0 : kScanMs / 1000.0;
  w.AddVariable("actual_sampling_interval", Type::Float, {}, {interval});
  w.AddVariable("actual_delay_time", Type::Double, {}, {static_cast<double>(first) * interval});
  std::vector<double> values;
  for (std::size_t j = first; j < signal.size(); ++j) {
    // Short values are the sample units themselves, scaled back by the file's factor.
    values.push_back(v.type == Type::Short ? signal[j] : signal[j] * perAU / 65536.0);
  }
  // A Short holds whole raw samples, which must fit 16 bits, and needs scale_factor to reach the
  // signal unit. Float and Double already hold the scaled value and get no factor.
  const std::size_t ordinate = w.AddVariable("ordinate_values", v.type, {points}, values);
  if (v.type == Type::Short)
    w.AddVariableNumber(ordinate, "scale_factor", Type::Double, perAU / 65536.0);
  return w.Finish(1);
}

struct Files {
  std::vector<std::string> paths;
  // Index of the detector run in paths. The native set leaves it at -1, so its detector run has to
  // be found from the files themselves.
  int detector = -1;
};

RunResult RunFiles(const Files& files, const RunDescription* description) {
  RunInput input;
  input.files = files.paths;
  input.detectorIndex = files.detector;
  input.description = description;
  AppSettings settings;
  settings.detection.wavelength = 250;
  settings.measureStart = 1;
  SilentView view;
  RunOptions options;
  options.loadThreads = 1;
  RunResult result = RunCalculation(input, settings, view, options);
  // The streamed text is evaluated only when the check fails, so front() is not reached on an
  // empty list.
  EXPECT_TRUE(view.messages.empty()) << view.messages.front();
  return result;
}

// The ASSERT checks guard the indexing and dereferencing that follow, and leave just this function
// when they fail; the caller goes on. Figures are compared exactly, except the peak shapes when
// delayed is set.
void ExpectSameFigures(const RunResult& native, const RunResult& exchange, bool delayed) {
  ASSERT_EQ(native.records.size(), exchange.records.size());
  for (std::size_t i = 0; i < native.records.size(); ++i) {
    SCOPED_TRACE(i);
    const RecordOutcome& a = native.records[i];
    const RecordOutcome& b = exchange.records[i];
    EXPECT_EQ(a.status, b.status);
    EXPECT_EQ(a.vial, b.vial);
    ASSERT_EQ(a.peaks.size(), b.peaks.size());
    for (std::size_t k = 0; k < a.peaks.size(); ++k) {
      EXPECT_EQ(a.peaks[k].retentionTime, b.peaks[k].retentionTime) << k;
      EXPECT_EQ(a.peaks[k].area, b.peaks[k].area) << k;
    }
  }
  ASSERT_TRUE(native.repeatability && exchange.repeatability);
  const RepeatabilityStats& s = native.repeatability->stats;
  const RepeatabilityStats& t = exchange.repeatability->stats;
  // Every slot is compared, filled by a peak or not, so unused ones must hold equal values too; a
  // NaN would fail, being unequal to itself.
  for (int k = 0; k < kMaxStatPeaks; ++k) {
    EXPECT_EQ(s.perPeak[k].meanArea, t.perPeak[k].meanArea);
    EXPECT_EQ(s.perPeak[k].rsdArea, t.perPeak[k].rsdArea);
    EXPECT_EQ(s.perPeak[k].meanRetentionTime, t.perPeak[k].meanRetentionTime);
    EXPECT_EQ(s.perPeak[k].rsdRetentionTime, t.perPeak[k].rsdRetentionTime);
  }
  EXPECT_EQ(s.rsdAreaTotal, t.rsdAreaTotal);
  EXPECT_EQ(s.rsdRetentionTimeTotal, t.rsdRetentionTimeTotal);
  EXPECT_EQ(native.repeatability->notShownReason, exchange.repeatability->notShownReason);
  ASSERT_TRUE(native.detector && exchange.detector);
  EXPECT_EQ(native.detector->fit.slope, exchange.detector->fit.slope);
  EXPECT_EQ(native.detector->fit.residualSD, exchange.detector->fit.residualSD);
  EXPECT_EQ(native.detector->fit.slopeSD, exchange.detector->fit.slopeSD);
  EXPECT_EQ(native.detector->evidence.noisePeakToPeak, exchange.detector->evidence.noisePeakToPeak);
  // The suitability's peak shapes, read from the same samples on the same time axis.
  ASSERT_EQ(native.suitability.peaks.size(), exchange.suitability.peaks.size());
  for (std::size_t k = 0; k < native.suitability.peaks.size(); ++k) {
    const auto& p = native.suitability.peaks[k].shapes;
    const auto& q = exchange.suitability.peaks[k].shapes;
    ASSERT_EQ(p.size(), q.size());
    // The suitability reads the apex from the retention time, which a signal that starts 40
    // scans later gives back in single precision a float ulp apart: equal to rounding then.
    for (std::size_t j = 0; j < p.size(); ++j) {
      // The tolerance is relative: 0.01 for 10000 plates, and none at all for a value of 0.
      const auto same = [delayed](double x, double y) {
        if (delayed) {
          EXPECT_NEAR(x, y, 1e-6 * std::fabs(x));
        } else {
          EXPECT_EQ(x, y);
        }
      };
      same(p[j].halfWidth, q[j].halfWidth);
      same(p[j].plates, q[j].plates);
      same(p[j].symmetry, q[j].symmetry);
      same(p[j].baselineFrom, q[j].baselineFrom);
    }
  }
}

TEST(AiaEquivalence, SameInjectionsGiveTheSameFigures) {
  TempDir dir;
  const std::vector<std::vector<std::int32_t>> injections = {Injection(1), Injection(2),
                                                             Injection(3)};
  const std::vector<std::int32_t> detector = Detector();
  Files native;
  for (int vial = 1; vial <= 3; ++vial) {
    native.paths.push_back(dir.File("vial-" + std::to_string(vial) + ".chr"));
    testsupport::WriteFile(
        native.paths.back(),
        BuildInstrumentFile(Native(injections[static_cast<std::size_t>(vial - 1)], vial)));
  }
  native.paths.push_back(dir.File("zero.det"));
  testsupport::WriteFile(native.paths.back(), BuildInstrumentFile(Native(detector, -1)));
  const RunResult expected = RunFiles(native, nullptr);
  // Four files give three chromatograms: the detector run is not among them.
  ASSERT_EQ(expected.chromatograms.size(), 3U);

  // What the exchange files lack, as the operator gives it.
  RunDescription description;
  description.flowRate = 1000;
  description.eluentA = "Water";
  description.eluentB = "Acetonitrile";
  description.columnNumber = "17";

  const std::vector<Variant> variants = {
      {Type::Double, "AU", false, 0},  {Type::Float, "AU", true, 0},
      {Type::Short, "AU", false, 0},   {Type::Double, "mAU", true, 0},
      {Type::Float, "mAU", false, 0},  {Type::Short, "mAU", true, 0},
      {Type::Double, "AU", false, 40}, {Type::Float, "mAU", true, 40},
      {Type::Short, "AU", true, 40},
  };
  for (const Variant& v : variants) {
    SCOPED_TRACE(std::string(v.unit) + " type " + std::to_string(static_cast<int>(v.type)) +
                 (v.minutes ? " minutes" : " seconds") + " delay " + std::to_string(v.delayScans));
    // With a delay the instrument files hold the same signal from the injection on, and the
    // exchange files start delayScans later.
    Files exchange;
    // The same names are used for each variant, so a file is overwritten on the next pass;
    // RunFiles has returned its result by then.
    for (int vial = 1; vial <= 3; ++vial) {
      exchange.paths.push_back(dir.File("vial-" + std::to_string(vial) + ".cdf"));
      testsupport::WriteFile(exchange.paths.back(),
                             Exchange(injections[static_cast<std::size_t>(vial - 1)], vial, v));
    }
    exchange.paths.push_back(dir.File("zero.cdf"));
    exchange.detector = 3;
    testsupport::WriteFile(exchange.paths.back(), Exchange(detector, -1, v));
    const RunResult got = RunFiles(exchange, &description);
    ExpectSameFigures(expected, got, v.delayScans > 0);
    // Where each field came from.
    const CHROM& first = *got.chromatograms.front();
    // Exchange writes operator_name, so that field comes from the file; flow rate and column
    // number reach the record through description alone.
    EXPECT_EQ(first.Origin(DescriptionField::Operator), FieldOrigin::File);
    EXPECT_EQ(first.Origin(DescriptionField::FlowRate), FieldOrigin::Operator);
    EXPECT_EQ(first.Origin(DescriptionField::ColumnNumber), FieldOrigin::Operator);
  }
}

// A run's exports: valid netCDF, and read back to the same samples, times and description.
TEST(AiaEquivalence, ExportsReadBackToTheSameRecord) {
  TempDir dir;
  InstrumentFile file = Native(Injection(4), 4);
  file.wavelengths = {220, 250};
  // The channel at 220 gets another injection than the one at 250, so an export that took the
  // wrong channel would not match the samples compared below.
  file.scans = testsupport::ScansFromChannels({Injection(5), Injection(4)});
  file.texts.sampleName = "Смесь №4";
  file.date = {14, 3, 2023, 2};
  file.time = {9, 5, 7, 0};
  const std::string path = dir.File("vial-4.chr");
  testsupport::WriteFile(path, BuildInstrumentFile(file));

  CHROM original;
  ASSERT_EQ(ReadChromatogram(original, path, ChannelChoice{}, false), kStatusLoaded);
  std::string cdf;
  // Made-up retention times and areas, not found in the signal; they have to come back from the
  // file as given.
  const std::vector<PeakResult> peaks = {{1.5, 12.25}, {2.5, 13.5}};
  // An empty return is success, and cdf receives the path written: the source's name with the
  // wavelength added.
  ASSERT_EQ(ExportAia(path, 250, nullptr, peaks, dir.path().string(), cdf), "");
  EXPECT_EQ(cdf, dir.File("vial-4_250nm.cdf"));

  DetectionSettings settings;
  settings.wavelength = 250;
  CHROM back;
  ASSERT_EQ(ReadChromatogram(back, cdf, ChannelChoice{}, false), kStatusLoaded);
  EXPECT_EQ(back.format, ChromFormat::Aia);
  const SampleView a = original.Channel(1);
  ASSERT_EQ(back.sampleCount, a.count);
  for (std::int32_t j = 0; j < a.count; ++j)
    ASSERT_EQ(back.samples[static_cast<std::size_t>(j)], a[j]) << j;
  EXPECT_EQ(back.timeStep, original.timeStep);
  EXPECT_EQ(back.startScan, 0.0);
  EXPECT_EQ(back.wavelengths[0], 250);
  EXPECT_EQ(back.vial, 4);
  EXPECT_EQ(back.sampleVolume, original.sampleVolume);
  EXPECT_EQ(back.operatorName, "Petrov");
  EXPECT_EQ(back.sampleName, "Смесь №4");
  EXPECT_EQ(back.runDate.year, 2023);
  EXPECT_EQ(back.runTime.second, 7);
  ASSERT_EQ(back.filePeaks.size(), 2U);
  EXPECT_EQ(back.filePeaks[1].retentionTime, 2.5);
  EXPECT_EQ(back.filePeaks[1].area, 13.5);

  // An export never replaces the file it was made from.
  std::string again;
  EXPECT_NE(ExportAia(cdf, 250, nullptr, peaks, dir.path().string(), again), "");
}

}  // namespace
}  // namespace valdix
