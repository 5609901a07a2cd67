// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/stats.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "chrom/chrom.h"

namespace valdix {
namespace {

// A detector record whose channel 1 (280 nm) carries `signal`; channel 0 (254 nm) carries
// sample index times 7, a ramp that is easy to tell apart.
void FillDetector(CHROM& record, const std::vector<std::int32_t>& signal, double timeStep = 0.125) {
  record.vial = -1;
  record.channelCount = 2;
  record.wavelengths[0] = 254;
  record.wavelengths[1] = 280;
  // The count comes from `signal` alone, so `samples` ends up holding twice as many values, one
  // for each of the two channels.
  record.sampleCount = static_cast<std::int32_t>(signal.size());
  record.timeStep = timeStep;
  // Tests refill the same record, so the old samples must go first; otherwise the new ones would
  // be appended behind them.
  record.samples.clear();
  // The channels are interleaved: sample i of channel c sits at index 2 * i + c. Sample 3
  // therefore puts 21 at index 6 and signal[3] at index 7.
  for (std::size_t i = 0; i < signal.size(); ++i) {
    record.samples.push_back(static_cast<std::int32_t>(i) * 7);
    record.samples.push_back(signal[i]);
  }
}

// Sample i is offset + i * step, so Ramp(1000, 3, -500) runs from -500 to 2497. A count of 0 gives
// an empty vector; a negative one must not be passed, as the cast would turn it into a huge
// reservation.
std::vector<std::int32_t> Ramp(int count, int step, int offset = 0) {
  std::vector<std::int32_t> samples;
  samples.reserve(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) samples.push_back(offset + i * step);
  return samples;
}

TEST(ComputeNoiseDrift, RampGivesItsSlopeAndNoNoise) {
  CHROM record;
  FillDetector(record, Ramp(1000, 3, -500));
  NoiseDriftResult result;
  ComputeNoiseDrift(result, record, 0, 280);
  EXPECT_EQ(result.wavelength, 280);
  // A step of 3 per 0.125 min is 1440 per hour, and 1440 / 65536 is about 0.022. The offset of
  // -500 must not show in the slope.
  EXPECT_NEAR(result.slope, 3 * 60 / (65536 * 0.125), 1e-9);
  // Zero up to the round-off of the running sums.
  EXPECT_NEAR(result.residualSD, 0, 1e-8);
  EXPECT_NEAR(result.slopeSD, 0, 1e-8);

  FillDetector(record, std::vector<std::int32_t>(1000, 1234));
  ComputeNoiseDrift(result, record, 0, 280);
  EXPECT_NEAR(result.slope, 0, 1e-12);
  EXPECT_NEAR(result.residualSD, 0, 1e-8);
}

TEST(ComputeNoiseDrift, FitsFromMeasureStartToSixthLastSample) {
  // 2 min at 0.125 min per sample: the fit starts at sample 16. Everything outside the fit
  // is wild, so any sample read from there would spoil the line.
  std::vector<std::int32_t> signal = Ramp(100, 5);
  // Samples 0 to 15 lie before the start, as 2 / 0.125 = 16. The value 1 << 30 still fits in 32
  // bits.
  for (int i = 0; i < 16; ++i) signal[static_cast<std::size_t>(i)] = 1 << 30;
  // Samples 95 to 99 are the last five, so the fit ends at sample 94 and covers 79 points. The
  // opposite sign keeps the two wild ends from cancelling out.
  for (int i = 95; i < 100; ++i) signal[static_cast<std::size_t>(i)] = -(1 << 30);
  CHROM record;
  FillDetector(record, signal);
  NoiseDriftResult result;
  ComputeNoiseDrift(result, record, 2, 280);
  EXPECT_NEAR(result.slope, 5 * 60 / (65536 * 0.125), 1e-9);
  EXPECT_NEAR(result.residualSD, 0, 1e-8);

  // A start before the record is its first sample.
  FillDetector(record, Ramp(100, 5));
  ComputeNoiseDrift(result, record, -3, 280);
  EXPECT_NEAR(result.slope, 5 * 60 / (65536 * 0.125), 1e-9);
}

TEST(ComputeNoiseDrift, FallsBackToChannelZero) {
  CHROM record;
  FillDetector(record, Ramp(100, 5));
  NoiseDriftResult result;
  // 300 matches neither 254 nor 280. The reported wavelength is that of the channel really used,
  // and the slope follows the step of 7 from channel 0, not the 5 of `signal`.
  ComputeNoiseDrift(result, record, 0, 300);
  EXPECT_EQ(result.wavelength, 254);
  EXPECT_NEAR(result.slope, 7 * 60 / (65536 * 0.125), 1e-9);
}

TEST(ComputeNoiseDrift, NoSoundFitGivesNaN) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    int samples;
    double timeStep;
    double measureStart;
  } cases[] = {
      {7, 0.125, 0},         // n = 2
      {100, 0.125, 11.625},  // start 93, n = 2
      {100, 0.125, 1e300},   // start saturates
      {100, 0.125, inf},     //
      {100, 0.125, NAN},     //
      {100, 0, 0},           //
      {100, -0.125, 0},      //
      {100, NAN, 0},         //
      {100, inf, 0},         //
      {0, 0.125, 0},         //
  };
  for (const auto& c : cases) {
    CHROM record;
    // Record and result are new for each case, so a NaN left by one case cannot make the next one
    // pass.
    FillDetector(record, Ramp(c.samples, 5), c.timeStep);
    NoiseDriftResult result;
    ComputeNoiseDrift(result, record, c.measureStart, 280);
    EXPECT_TRUE(std::isnan(result.slope))
        << c.samples << " " << c.timeStep << " " << c.measureStart;
    EXPECT_TRUE(std::isnan(result.residualSD)) << c.samples << " " << c.measureStart;
    EXPECT_TRUE(std::isnan(result.slopeSD)) << c.samples << " " << c.measureStart;
  }
  // Three samples are enough; a vector shorter than the counts claim is never read.
  CHROM record;
  // With 8 samples the fit covers samples 0 to 2, one point more than the failing case of 7.
  FillDetector(record, Ramp(8, 5));
  NoiseDriftResult result;
  ComputeNoiseDrift(result, record, 0, 280);
  EXPECT_TRUE(std::isfinite(result.slope));
  // The record still claims 8 samples of 2 channels, which is 16 values. The three points of the
  // fit are among the 10 left, yet the result must be NaN: the size is judged for the whole
  // record, not for the fitted part.
  record.samples.resize(10);
  ComputeNoiseDrift(result, record, 0, 280);
  EXPECT_TRUE(std::isnan(result.slope));
}

struct Peaks {
  int vial;
  std::vector<PeakResult> peaks;  // {retentionTime, area}
};

std::vector<std::unique_ptr<CHROM>> Records(const std::vector<Peaks>& list) {
  std::vector<std::unique_ptr<CHROM>> records;
  for (const Peaks& p : list) {
    auto record = std::make_unique<CHROM>();
    record->vial = p.vial;
    record->peaks = p.peaks;
    // The count is stored apart from the vector and has to agree with it.
    record->peakCount = static_cast<std::int32_t>(p.peaks.size());
    records.push_back(std::move(record));
  }
  return records;
}

int Compute(RepeatabilityStats& stats, int numberOfPeaks,
            const std::vector<std::unique_ptr<CHROM>>& records) {
  return ComputeRepeatability(stats, numberOfPeaks, records, static_cast<int>(records.size()));
}

// The figures every output shows, by hand: 0.001 AU/h x 0.153, 2 x 0.0002 x 0.153 and
// 4 x 0.00005 x 0.153; drift is judged by its magnitude.
TEST(ComputeDetectorFigures, ScaledFiguresAndVerdicts) {
  // The second value feeds the noise and the third the drift uncertainty. They differ, so a swap
  // would show: the noise would become 1.224e-4 instead of 3.06e-5.
  const NoiseDriftResult fit{-0.001, 0.00005, 0.0002, 250};
  // Both limits lie just above the figures, 1.53e-4 and 3.06e-5. Drift passes although drift plus
  // uncertainty would exceed 1.6e-4, so the uncertainty takes no part in the verdict.
  DetectorFigures f = ComputeDetectorFigures(fit, 1.6e-4, 3.1e-5);
  EXPECT_DOUBLE_EQ(f.drift, -1.53e-4);
  EXPECT_DOUBLE_EQ(f.driftUncertainty, 6.12e-5);
  EXPECT_DOUBLE_EQ(f.noise, 3.06e-5);
  EXPECT_TRUE(f.driftPassed);
  EXPECT_TRUE(f.noisePassed);
  f = ComputeDetectorFigures(fit, 1.5e-4, 3.0e-5);
  // A signed comparison would let -1.53e-4 pass under 1.5e-4; only the magnitude fails it.
  EXPECT_FALSE(f.driftPassed);
  EXPECT_FALSE(f.noisePassed);
}

TEST(ComputeRepeatability, MeanSdAndRsdOfOnePeak) {
  const auto records = Records({{1, {{1.0, 100}}}, {2, {{1.1, 102}}}, {3, {{0.9, 98}}}});
  RepeatabilityStats stats;
  EXPECT_EQ(Compute(stats, 1, records), 3);
  const PeakStats& p = stats.perPeak[0];
  EXPECT_NEAR(p.meanArea, 100, 1e-12);
  // The deviations 0, 2 and -2 have squares summing to 8; divided by n - 1 = 2 that is 4, whose
  // root is 2. Relative SDs are in percent of the mean.
  EXPECT_NEAR(p.sdArea, 2, 1e-12);
  EXPECT_NEAR(p.rsdArea, 2, 1e-12);
  EXPECT_NEAR(p.meanRetentionTime, 1.0, 1e-12);
  EXPECT_NEAR(p.sdRetentionTime, 0.1, 1e-12);
  EXPECT_NEAR(p.rsdRetentionTime, 10, 1e-10);
  EXPECT_NEAR(stats.rsdAreaTotal, 2, 1e-12);
  EXPECT_NEAR(stats.rsdRetentionTimeTotal, 10, 1e-10);

  // Two records: the variance divisor is 1.
  RepeatabilityStats two;
  EXPECT_EQ(Compute(two, 1, Records({{1, {{1.0, 10}}}, {2, {{1.0, 12}}}})), 2);
  // The areas 10 and 12 deviate from 11 by 1 each, so the variance is 2 / 1. A divisor of n would
  // give an SD of 1.
  EXPECT_NEAR(two.perPeak[0].sdArea, std::sqrt(2.0), 1e-12);
  EXPECT_NEAR(two.perPeak[0].sdRetentionTime, 0, 1e-12);
}

TEST(ComputeRepeatability, TotalIsQuadraticMeanOverAllPeaks) {
  // Relative SDs of the areas 1, 2 and 2 %.
  const auto records = Records({{1, {{1, 99}, {2, 98}, {3, 98}}},
                                {2, {{1, 100}, {2, 100}, {3, 100}}},
                                {3, {{1, 101}, {2, 102}, {3, 102}}}});
  RepeatabilityStats stats;
  EXPECT_EQ(Compute(stats, 3, records), 3);
  EXPECT_NEAR(stats.perPeak[0].rsdArea, 1, 1e-12);
  // sqrt((1 + 4 + 4) / 3) is about 1.732, whereas a plain mean of 1, 2 and 2 would be 1.667.
  EXPECT_NEAR(stats.rsdAreaTotal, std::sqrt(3.0), 1e-12);
  EXPECT_NEAR(stats.rsdRetentionTimeTotal, 0, 1e-12);

  // Five peaks: three entries, totals over all five (rsd 1, 2, 2, 4, 0).
  const auto five = Records({{1, {{1, 99}, {2, 98}, {3, 98}, {4, 96}, {5, 7}}},
                             {2, {{1, 100}, {2, 100}, {3, 100}, {4, 100}, {5, 7}}},
                             {3, {{1, 101}, {2, 102}, {3, 102}, {4, 104}, {5, 7}}}});
  EXPECT_EQ(Compute(stats, 5, five), 3);
  EXPECT_NEAR(stats.perPeak[2].rsdArea, 2, 1e-12);
  // The squares 1, 4, 4, 16 and 0 sum to 25. Totals over the three stored entries alone would give
  // sqrt(3) instead of sqrt(5).
  EXPECT_NEAR(stats.rsdAreaTotal, std::sqrt(25.0 / 5), 1e-12);
}

TEST(ComputeRepeatability, OnlyRecordsWithAllPeaksAndPositiveVial) {
  const auto records = Records({{1, {{1.0, 10}, {2, 20}}},
                                {0, {{9.0, 1000}, {9, 1000}}},  // vial 0
                                {-3, {}},                       // no peaks at all
                                {4, {{9.0, 1000}}},             // lacks the second peak
                                {2, {{1.0, 12}, {2, 20}}}});
  RepeatabilityStats stats;
  EXPECT_EQ(Compute(stats, 2, records), 2);
  // Vials 1 and 2 give (10 + 12) / 2. The skipped records carry areas of 1000, so letting even one
  // in would move the mean far from 11.
  EXPECT_NEAR(stats.perPeak[0].meanArea, 11, 1e-12);
  EXPECT_NEAR(stats.perPeak[1].meanArea, 20, 1e-12);

  // A count larger than the list, and an empty slot, are harmless.
  auto withGap = Records({{1, {{1.0, 10}}}, {2, {{1.0, 12}}}});
  withGap.push_back(nullptr);
  // Called directly, because the helper would pass the true size of 3 rather than 10.
  EXPECT_EQ(ComputeRepeatability(stats, 1, withGap, 10), 2);
}

TEST(ComputeRepeatability, FewerThanTwoComputesNothing) {
  RepeatabilityStats stats;
  const auto records = Records({{1, {{1.0, 10}}}, {2, {{1.1, 12}}}});
  // The later checks for zero mean something only if this call has filled `stats`, hence ASSERT.
  ASSERT_EQ(Compute(stats, 1, records), 2);

  // Stale values from an earlier call do not survive.
  EXPECT_EQ(Compute(stats, 1, Records({{1, {{1.0, 10}}}, {0, {{1.1, 12}}}})), 1);
  EXPECT_EQ(stats.rsdAreaTotal, 0);
  EXPECT_EQ(stats.rsdRetentionTimeTotal, 0);
  EXPECT_EQ(stats.perPeak[0].meanArea, 0);

  for (int numberOfPeaks : {0, -1}) {
    // Filled again on each pass, so that every peak count has old values to clear.
    ASSERT_EQ(Compute(stats, 1, records), 2);
    // The result is 0 although both records are usable, unlike the single usable record above,
    // which is still counted as 1.
    EXPECT_EQ(Compute(stats, numberOfPeaks, records), 0) << numberOfPeaks;
    EXPECT_EQ(stats.rsdAreaTotal, 0);
    EXPECT_EQ(stats.perPeak[0].meanArea, 0);
  }
}

TEST(ComputeRepeatability, ZeroMeanGivesNonFiniteRsd) {
  RepeatabilityStats stats;
  // The areas 1 and -1 have mean 0 but SD sqrt(2), so the relative SD divides by zero. Both
  // records still count, and the non-finite value carries through to the total.
  EXPECT_EQ(Compute(stats, 1, Records({{1, {{0, 1}}}, {2, {{0, -1}}}})), 2);
  EXPECT_FALSE(std::isfinite(stats.perPeak[0].rsdArea));
  EXPECT_FALSE(std::isfinite(stats.rsdAreaTotal));
  EXPECT_FALSE(std::isfinite(stats.rsdRetentionTimeTotal));  // 0 / 0
}

}  // namespace
}  // namespace valdix
