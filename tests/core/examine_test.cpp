// SPDX-License-Identifier: GPL-3.0-or-later
// Inspecting a file for the chromatogram view: the same peaks, the same selection and the
// same detector fit as loading gives, and one channel of signal.
#include "calc/examine.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "chrom/chrom.h"
#include "chrom/peak.h"
#include "support/chrom_writer.h"
#include "support/temp_dir.h"

namespace valdix {
namespace {

namespace ts = testsupport;

DetectionSettings Settings() {
  DetectionSettings settings;
  settings.wavelength = 250;
  settings.numberOfPeaks = 3;
  settings.level = 0.01;
  settings.width = 5;
  settings.minimalArea = 50;
  return settings;
}

// 20 minutes at one scan per second on the second of two channels.
std::vector<std::int32_t> Signal(const std::vector<ts::GaussianPeak>& peaks) {
  ts::SignalShape shape;
  shape.peaks = peaks;
  shape.baseline = 0.002;
  shape.noise = 0.0001;
  return ts::MakeSignal(shape, 1200, 1.0);
}

ts::InstrumentFile Instrument(const std::vector<std::int32_t>& signal) {
  ts::InstrumentFile file;
  file.wavelengths = {254, 250};
  file.scanPeriodMs = 1000;
  file.scans = ts::ScansFromChannels({std::vector<std::int32_t>(signal.size(), 40), signal});
  return file;
}

class Inspection : public testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    std::string path = dir_.File(name);
    ts::WriteFile(path, bytes);
    return path;
  }
  ts::TempDir dir_;
};

// The view's numbered peaks are the run's peaks, bit for bit, whatever the selection does.
TEST_F(Inspection, NumberedPeaksAreTheRunsPeaks) {
  // Four peaks, the lowest of which is cut; a pair joined by a valley above the level.
  const auto four = Signal({{2.0, 0.9, 0.1}, {6.0, 0.5, 0.08}, {6.4, 0.7, 0.08}, {12, 0.2, 0.2}});
  // The three highest include a narrow one at or below the minimal area: it keeps its place
  // and the record fails with two peaks, although a lower fourth peak is large.
  const auto small = Signal({{2.0, 0.9, 0.1}, {5.0, 0.5, 0.03}, {9.0, 0.7, 0.1}, {14, 0.2, 0.3}});
  ts::ArchiveFile archive;
  archive.wavelengths = {250};
  archive.timeStep = 1.0 / 60;
  for (const std::int32_t v : four) archive.scans.push_back({v});

  struct Case {
    const char* name;
    std::string bytes;
    ChromStatus status;
    int selected;
  };
  const Case cases[] = {
      {"four.chr", BuildInstrumentFile(Instrument(four)), kStatusLoaded, 3},
      {"small.chr", BuildInstrumentFile(Instrument(small)), kStatusTooFewPeaks, 2},
      {"archive.chr", BuildArchiveFile(archive), kStatusLoaded, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Write(c.name, c.bytes);
    const CHROM run(path, Settings());
    const ChromatogramInspection view = InspectChromatogram(path, Settings(), 0);

    EXPECT_EQ(view.status, run.status);
    EXPECT_EQ(view.status, c.status);
    EXPECT_TRUE(view.peaksSearched);
    EXPECT_FALSE(view.isDetector);
    EXPECT_EQ(view.wavelength, 250);
    ASSERT_EQ(view.selectedCount, c.selected);
    ASSERT_EQ(run.peakCount, c.selected);
    int highest = 0;
    int next = 1;
    for (const InspectedPeak& peak : view.peaks) {
      highest += peak.highest ? 1 : 0;
      if (peak.number == 0) continue;
      EXPECT_TRUE(peak.highest);
      ASSERT_EQ(peak.number, next);  // numbered in time order, as the grid lists them
      const PeakResult& stored = run.peaks[static_cast<std::size_t>(next - 1)];
      EXPECT_EQ(static_cast<double>(peak.entry.retentionTime), stored.retentionTime);
      EXPECT_EQ(static_cast<double>(peak.entry.area), stored.area);
      ++next;
    }
    EXPECT_EQ(next - 1, c.selected);
    EXPECT_EQ(highest, 3);
    EXPECT_EQ(view.peaks.size(), 4u);  // every peak of the search, before the height cut
  }
}

TEST_F(Inspection, EveryEntryOfTheSearchAndOneChannelOfSignal) {
  const auto signal = Signal({{3.0, 0.5, 0.1}, {8.0, 0.8, 0.12}, {14.0, 0.3, 0.15}});
  const std::string path = Write("run.chr", BuildInstrumentFile(Instrument(signal)));
  DetectionSettings settings = Settings();
  settings.numberOfPeaks = 1;  // the other two are only shown
  const ChromatogramInspection view = InspectChromatogram(path, settings, 0);

  CHROM record;
  ASSERT_EQ(ReadInstrumentChromatogram(record, path), kStatusLoaded);
  PEAK_TABLE table(&record);
  table.FindPeaks(1, ThresholdInSampleUnits(0.01), MinimalWidthInSamples(5, record.timeStep));

  EXPECT_EQ(view.channel, 1);
  EXPECT_EQ(view.threshold, 655);
  EXPECT_EQ(view.minWidth, 5);
  EXPECT_EQ(view.timeStep, record.timeStep);
  ASSERT_EQ(view.peaks.size(), static_cast<std::size_t>(table.Count()));
  for (std::int32_t k = 0; k < table.Count(); ++k) {
    const PeakEntry& a = view.peaks[static_cast<std::size_t>(k)].entry;
    const PeakEntry& b = table.At(k);
    EXPECT_EQ(a.startPosition, b.startPosition);
    EXPECT_EQ(a.endPosition, b.endPosition);
    EXPECT_EQ(a.height, b.height);
    EXPECT_EQ(a.area, b.area);
  }
  // Only the highest, the middle one, is numbered.
  ASSERT_EQ(view.peaks.size(), 3u);
  EXPECT_EQ(view.peaks[0].number, 0);
  EXPECT_EQ(view.peaks[1].number, 1);
  EXPECT_EQ(view.peaks[2].number, 0);

  // The instrument record holds one scan fewer than the file; the channel is copied as read.
  ASSERT_EQ(view.sampleCount, record.sampleCount);
  ASSERT_EQ(view.samples.size(), signal.size() - 1);
  EXPECT_EQ(view.samples, std::vector<std::int32_t>(signal.begin(), signal.end() - 1));
}

TEST_F(Inspection, DetectorRecordGetsTheRunsFitAndNoPeaks) {
  ts::InstrumentFile file;
  file.fileType = 7;
  file.wavelengths = {230};  // not the configured 250: the fit falls back to channel 0
  file.scanPeriodMs = 1000;
  ts::SignalShape shape;
  shape.baseline = 0.01;
  shape.drift = 0.0004;
  shape.noise = 0.00002;
  file.scans = ts::ScansFromChannels({ts::MakeSignal(shape, 1200, 1.0)});
  const std::string path = Write("zero.det", BuildInstrumentFile(file));

  const CHROM run(path, Settings());
  ASSERT_EQ(run.vial, -1);
  const DetectorEvidence expected = ComputeDetectorEvidence(run, 1.5, 250);
  const ChromatogramInspection view = InspectChromatogram(path, Settings(), 1.5);

  EXPECT_EQ(view.status, kStatusLoaded);
  EXPECT_TRUE(view.isDetector);
  EXPECT_FALSE(view.peaksSearched);
  EXPECT_TRUE(view.peaks.empty());
  EXPECT_EQ(view.channel, 0);
  EXPECT_EQ(view.wavelength, 230);
  EXPECT_EQ(view.samples.size(), static_cast<std::size_t>(run.sampleCount));
  const DetectorEvidence& e = view.evidence;
  ASSERT_TRUE(e.fitDefined);
  EXPECT_EQ(e.fitStart, 90);
  EXPECT_EQ(e.fitCount, expected.fitCount);
  EXPECT_EQ(e.fit.slope, expected.fit.slope);
  EXPECT_EQ(e.noise4SD, expected.noise4SD);
  EXPECT_EQ(e.noisePeakToPeak, expected.noisePeakToPeak);
  EXPECT_EQ(e.intercept, expected.intercept);
  EXPECT_TRUE(e.shorterThanOneHour);  // 20 minutes
  EXPECT_NEAR(e.fit.slope, 0.0004, 0.0002);
}

TEST_F(Inspection, FailuresAndRecordsWithoutASearch) {
  const auto signal = Signal({{3.0, 0.5, 0.1}});
  ts::InstrumentFile other = Instrument(signal);
  other.wavelengths = {254, 210};
  ts::InstrumentFile negative = Instrument(signal);
  negative.vial = -3;

  struct Case {
    const char* name;
    std::string bytes;  // empty name: no file at all
    ChromStatus status;
    bool signal;
  };
  const Case cases[] = {
      {"absent.chr", {}, kStatusCannotOpen, false},
      {"text.chr", "neither format, but long enough to be read as the header of either",
       kStatusUnknownFormat, false},
      {"other.chr", BuildInstrumentFile(other), kStatusWavelengthAbsent, false},
      // Loading runs no search on a vial below -1; the view still has its signal.
      {"negative.chr", BuildInstrumentFile(negative), kStatusLoaded, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = c.bytes.empty() ? dir_.File(c.name) : Write(c.name, c.bytes);
    const ChromatogramInspection view = InspectChromatogram(path, Settings(), 0);
    EXPECT_EQ(view.status, c.status);
    EXPECT_EQ(view.status, CHROM(path, Settings()).status);
    EXPECT_EQ(view.fileName, path);
    EXPECT_EQ(!view.samples.empty(), c.signal);
    EXPECT_FALSE(view.peaksSearched);
    EXPECT_FALSE(view.isDetector);
    EXPECT_TRUE(view.peaks.empty());
    EXPECT_FALSE(view.evidence.fitDefined);
  }
}

}  // namespace
}  // namespace valdix
