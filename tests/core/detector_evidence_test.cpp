// SPDX-License-Identifier: GPL-3.0-or-later
// The detector evidence: the line the fit draws and the noise figures beside the judged one,
// on signals whose answers are known by hand.
#include "calc/detector_evidence.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "calc/run.h"
#include "calc/stats.h"
#include "chrom/chrom.h"

namespace valdix {
namespace {

constexpr double kScale = kSignalScaleFactor;
constexpr double kAU = 65536.0;

// A detector record with the signal on channel 1 (250 nm) and a constant on channel 0.
void FillDetector(CHROM& record, const std::vector<std::int32_t>& signal, double timeStep) {
  record.vial = -1;
  record.channelCount = 2;
  record.wavelengths[0] = 210;
  record.wavelengths[1] = 250;
  record.sampleCount = static_cast<std::int32_t>(signal.size());
  record.timeStep = timeStep;
  record.samples.clear();
  for (const std::int32_t v : signal) {
    record.samples.push_back(777);
    record.samples.push_back(v);
  }
}

// base + step per sample, plus a square wave +a, -a, -a, +a. Over whole groups of four the
// wave is orthogonal to both a constant and time, so the fit recovers the line exactly and
// every residual is +a or -a.
std::vector<std::int32_t> LineWithSquareWave(int count, int base, int step, int a) {
  static constexpr int kWave[4] = {1, -1, -1, 1};
  std::vector<std::int32_t> out;
  out.reserve(static_cast<std::size_t>(count));
  for (int j = 0; j < count; ++j) out.push_back(base + step * j + a * kWave[j % 4]);
  return out;
}

TEST(DetectorEvidence, KnownLineAndSquareWaveNoise) {
  // One scan per second; 3600 fitted samples (the last five are never fitted): 120 whole
  // half-minute segments of 30 samples each, every one holding both +a and -a.
  const int base = 1000;
  const int step = 2;
  const int a = 50;
  CHROM record;
  FillDetector(record, LineWithSquareWave(3605, base, step, a), 1.0 / 60);

  const DetectorEvidence e = ComputeDetectorEvidence(record, 0, 250);
  NoiseDriftResult run;
  ComputeNoiseDrift(run, record, 0, 250);

  ASSERT_TRUE(e.fitDefined);
  EXPECT_EQ(e.channel, 1);
  EXPECT_EQ(e.fit.wavelength, 250);
  EXPECT_EQ(e.fitStart, 0);
  EXPECT_EQ(e.fitCount, 3600);
  // The judged figures are the run's own, bit for bit.
  EXPECT_EQ(e.fit.slope, run.slope);
  EXPECT_EQ(e.fit.residualSD, run.residualSD);
  EXPECT_EQ(e.noise4SD, 4 * run.residualSD * kScale);
  EXPECT_EQ(e.drift, run.slope * kScale);

  const double amplitude = a / kAU;
  EXPECT_NEAR(e.intercept, base / kAU, 1e-12);
  EXPECT_NEAR(e.fit.slope, step / kAU * 3600, 1e-9);  // per sample -> per hour
  // The residual SD divides by n - 2, the RMS by n.
  EXPECT_NEAR(e.fit.residualSD, amplitude * std::sqrt(3600.0 / 3598), 1e-12);
  EXPECT_NEAR(e.noise6SD, 6 * amplitude * std::sqrt(3600.0 / 3598) * kScale, 1e-12);
  EXPECT_NEAR(e.noiseRMS, amplitude * kScale, 1e-12);
  EXPECT_EQ(e.segmentCount, 120);
  EXPECT_NEAR(e.noisePeakToPeak, 2 * amplitude * kScale, 1e-12);

  EXPECT_DOUBLE_EQ(e.durationMinutes, 3605.0 / 60);
  EXPECT_DOUBLE_EQ(e.fitMinutes, 60);
  EXPECT_FALSE(e.shorterThanOneHour);
}

TEST(DetectorEvidence, WindowFromMeasureStartAndWholeSegmentsOnly) {
  // 0.125 min per scan: 4 samples per segment. From 2 min the fit starts at sample 16.
  struct Case {
    int samples;
    double measureStart;
    int fitStart;
    int fitCount;
    int segments;
  };
  const Case cases[] = {
      {421, 0, 0, 416, 104},   // 416 = 104 whole segments
      {437, 2, 16, 416, 104},  // the same window, later
      {423, 0, 0, 418, 104},   // two samples over: no part segment
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.samples);
    CHROM record;
    // The wave starts with the window, so the residuals are exactly +-40 there.
    std::vector<std::int32_t> signal(static_cast<std::size_t>(c.fitStart), 5000);
    for (const std::int32_t v : LineWithSquareWave(c.samples - c.fitStart, 300, -1, 40)) {
      signal.push_back(v);
    }
    FillDetector(record, signal, 0.125);
    const DetectorEvidence e = ComputeDetectorEvidence(record, c.measureStart, 250);
    ASSERT_TRUE(e.fitDefined);
    EXPECT_EQ(e.fitStart, c.fitStart);
    EXPECT_EQ(e.fitCount, c.fitCount);
    EXPECT_EQ(e.segmentCount, c.segments);
    EXPECT_NEAR(e.intercept, 300 / kAU, 1e-5);  // not the 5000 before the window
    // The recording is far shorter than an hour.
    EXPECT_DOUBLE_EQ(e.durationMinutes, c.samples * 0.125);
    EXPECT_TRUE(e.shorterThanOneHour);
    if (c.fitCount % 4 == 0) {
      EXPECT_NEAR(e.noisePeakToPeak, 80 / kAU * kScale, 1e-12);
      EXPECT_NEAR(e.noiseRMS, 40 / kAU * kScale, 1e-12);
    }
  }
}

TEST(DetectorEvidence, OneHourBoundary) {
  // sampleCount x timeStep: 3600 scans of one second are one hour, one scan fewer is not.
  for (const int samples : {3599, 3600}) {
    CHROM record;
    FillDetector(record, std::vector<std::int32_t>(static_cast<std::size_t>(samples), 10),
                 1.0 / 60);
    const DetectorEvidence e = ComputeDetectorEvidence(record, 0, 250);
    EXPECT_EQ(e.shorterThanOneHour, samples < 3600) << samples;
    // A constant signal: every noise figure is zero.
    EXPECT_NEAR(e.noiseRMS, 0, 1e-15);
    EXPECT_NEAR(e.noisePeakToPeak, 0, 1e-15);
  }
}

TEST(DetectorEvidence, NoSoundFitGivesNaNFigures) {
  struct Case {
    const char* what;
    int samples;
    double timeStep;
    double measureStart;
    bool durationKnown;
  };
  const Case cases[] = {
      {"two samples fitted", 7, 0.125, 0, true},
      {"no samples", 0, 0.125, 0, true},
      {"start past the end", 100, 0.125, 1e6, true},
      {"start not a number", 100, 0.125, std::nan(""), true},
      {"time step zero", 100, 0, 0, false},
      {"time step not a number", 100, std::nan(""), 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CHROM record;
    FillDetector(record, std::vector<std::int32_t>(static_cast<std::size_t>(c.samples), 3),
                 c.timeStep);
    const DetectorEvidence e = ComputeDetectorEvidence(record, c.measureStart, 250);
    EXPECT_FALSE(e.fitDefined);
    for (const double figure :
         {e.intercept, e.drift, e.noise4SD, e.noise6SD, e.noiseRMS, e.noisePeakToPeak}) {
      EXPECT_TRUE(std::isnan(figure));
    }
    EXPECT_EQ(e.segmentCount, 0);
    EXPECT_EQ(std::isnan(e.durationMinutes), !c.durationKnown);
    EXPECT_TRUE(e.shorterThanOneHour);
  }

  // A record whose sample vector is shorter than its counts claim is not read at all.
  CHROM lying;
  FillDetector(lying, std::vector<std::int32_t>(100, 3), 0.125);
  lying.samples.resize(50);
  EXPECT_FALSE(ComputeDetectorEvidence(lying, 0, 250).fitDefined);
}

TEST(DetectorEvidence, SegmentsTooShortForAPeakToPeak) {
  // One scan per 0.3 min: a half-minute segment holds one sample, so there is no
  // peak-to-peak; the other figures stand.
  CHROM record;
  FillDetector(record, LineWithSquareWave(405, 0, 1, 8), 0.3);
  const DetectorEvidence e = ComputeDetectorEvidence(record, 0, 250);
  ASSERT_TRUE(e.fitDefined);
  EXPECT_EQ(e.segmentCount, 0);
  EXPECT_TRUE(std::isnan(e.noisePeakToPeak));
  EXPECT_NEAR(e.noiseRMS, 8 / kAU * kScale, 1e-12);
  EXPECT_FALSE(e.shorterThanOneHour);  // 405 x 0.3 = 121.5 min
}

TEST(DetectorEvidence, SegmentsLongerThanTheWindow) {
  // A segment longer than the fitted window is never whole. With a time step of 1e-100 min
  // the segment length in samples (5e99) is beyond every integer type; it must not be
  // converted to one.
  for (const double timeStep : {0.5 / 150, 1e-100, 1e-300}) {
    SCOPED_TRACE(timeStep);
    CHROM record;
    FillDetector(record, LineWithSquareWave(105, 0, 1, 8), timeStep);
    const DetectorEvidence e = ComputeDetectorEvidence(record, 0, 250);
    EXPECT_EQ(e.segmentCount, 0);
    EXPECT_TRUE(std::isnan(e.noisePeakToPeak));
    if (e.fitDefined) {
      EXPECT_EQ(e.fitCount, 100);
    }
  }
}

TEST(DetectorEvidence, ChannelZeroWhenTheWavelengthIsAbsent) {
  CHROM record;
  FillDetector(record, LineWithSquareWave(105, 0, 1, 8), 0.125);
  const DetectorEvidence e = ComputeDetectorEvidence(record, 0, 254);
  EXPECT_EQ(e.channel, 0);
  EXPECT_EQ(e.fit.wavelength, 210);
  EXPECT_NEAR(e.intercept, 777 / kAU, 1e-12);  // channel 0 is the constant
  EXPECT_NEAR(e.noiseRMS, 0, 1e-15);
}

// A long run of one value warns of a flat record, whatever the verdict: it must last
// kFlatStretchMinutes and kFlatStretchSamples. Noise elsewhere keeps the fit defined.
TEST(DetectorEvidence, FlatStretchWarning) {
  struct Case {
    const char* name;
    int count;        // samples in the record
    double timeStep;  // min
    int flatFrom;     // first sample of the constant run
    int flatCount;    // its length
    bool warns;
  };
  const Case cases[] = {
      // A tenth of a minute per scan: 100 scans are exactly ten minutes.
      {"ten minutes of zeros at the end", 1000, 0.1, 895, 100, true},
      {"one scan short of ten minutes", 1000, 0.1, 896, 99, false},
      // Slow scans reach the time with few samples: the count still has to be there.
      {"ten minutes of only 20 scans", 200, 0.5, 50, 20, false},
      {"a flat start", 3000, 1.0 / 60, 0, 1500, true},
      {"no flat stretch", 3000, 1.0 / 60, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::int32_t> signal = LineWithSquareWave(c.count, 1000, 0, 40);
    for (int j = c.flatFrom; j < c.flatFrom + c.flatCount; ++j)
      signal[static_cast<std::size_t>(j)] = 0;
    CHROM record;
    FillDetector(record, signal, c.timeStep);
    const DetectorEvidence e = ComputeDetectorEvidence(record, 0, 250);
    ASSERT_TRUE(e.fitDefined);
    EXPECT_EQ(e.flatWarning, c.warns);
    if (c.flatCount > 2) {
      // The fit window ends five samples before the record does.
      const int fitted = std::min(c.flatFrom + c.flatCount, c.count - 5) - c.flatFrom;
      EXPECT_EQ(e.constantStart, c.flatFrom);
      EXPECT_EQ(e.constantCount, fitted);
      EXPECT_DOUBLE_EQ(e.constantMinutes, fitted * c.timeStep);
      EXPECT_DOUBLE_EQ(e.constantFromMinutes, c.flatFrom * c.timeStep);
    } else {
      EXPECT_EQ(e.constantCount, 2);  // the square wave holds each value for two samples
    }
  }
}

}  // namespace
}  // namespace valdix
