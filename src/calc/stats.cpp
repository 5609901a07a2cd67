// SPDX-License-Identifier: GPL-3.0-or-later
// Drift and noise of the detector's zero signal; repeatability over the chromatograms.
#include "calc/stats.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "chrom/chrom.h"
#include "chrom/peak.h"

namespace valdix {
namespace {

// Fits a straight line to the detector signal and turns its slope and scatter into drift and noise
// figures with verdicts, and works out how far peak areas and retention times spread between
// records. ComputeNoiseDrift fills the fit that ComputeDetectorFigures scales and judges; a fit
// that cannot be made travels on as NaN and ends as a failed verdict. For repeatability,
// RepeatabilitySums gathers running sums through Add and Finish derives the statistics from them,
// so the records need not be kept.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Leaves wavelength alone, so a result without a fit still tells which channel was chosen.
void SetUndefinedFit(NoiseDriftResult& result) {
  result.slope = kNaN;
  result.residualSD = kNaN;
  result.slopeSD = kNaN;
}

// Sample standard deviation (divisor n - 1) from running sums; the absolute value keeps
// round-off from making the variance negative.
double SampleSD(double sum, double sumOfSquares, double n) {
  // For 1, 2, 3 the sums are 6 and 14: (14 - 36 / 3) / 2 = 1. One value would give 0 / 0, so
  // callers need n of at least 2.
  return std::sqrt(std::fabs(sumOfSquares - sum * sum / n) / (n - 1));
}

}  // namespace

bool ExceedsLimit(double value, double limit) {
  // Written so that a NaN on either side fails: a verdict is only "passed" when it is decided.
  return !std::isfinite(value) || !(value <= limit);
}

DetectorFigures ComputeDetectorFigures(const NoiseDriftResult& fit, double driftLimit,
                                       double noiseLimit) {
  DetectorFigures f;
  f.drift = fit.slope * kSignalScaleFactor;
  f.driftUncertainty = 2 * fit.slopeSD * kSignalScaleFactor;
  f.noise = 4 * fit.residualSD * kSignalScaleFactor;
  // The limits apply to the scaled figures: a slope of 0.001 becomes a drift of 0.000153, which
  // fails a limit of 0.00005.
  f.driftPassed = !ExceedsLimit(std::fabs(f.drift), driftLimit);
  f.noisePassed = !ExceedsLimit(f.noise, noiseLimit);
  return f;
}

void ComputeNoiseDrift(NoiseDriftResult& result, const CHROM& detector, double measureStart,
                       std::int32_t wavelength) {
  const int channel = LoadingChannel(detector, wavelength);
  result.wavelength = channel >= 0 ? detector.wavelengths[static_cast<std::size_t>(channel)] : 0;

  const double timeStep = detector.timeStep;
  // Negating the comparison rejects a NaN time step along with zero and negative ones, before it
  // is used as a divisor.
  if (!(timeStep > 0) || !std::isfinite(timeStep) || std::isnan(measureStart) ||
      detector.Channel(channel).count == 0) {
    SetUndefinedFit(result);
    return;
  }
  // A start before the record begins is its first sample; one past its end saturates and
  // leaves too few samples.
  const std::int64_t start = std::max(TruncateToInt32(measureStart / timeStep), 0);
  // With 1000 samples and start 200, count is 795 and the last index read is 994. A late start
  // makes count negative, which the next test catches.
  const std::int64_t count = detector.sampleCount - 5 - start;
  if (count < 3) {
    SetUndefinedFit(result);
    return;
  }

  double sumT = 0;
  double sumY = 0;
  double sumTT = 0;
  double sumTY = 0;
  double sumYY = 0;
  const SampleView signal = detector.Channel(channel);
  for (std::int64_t i = 0; i < count; ++i) {
    const double y = signal[static_cast<std::ptrdiff_t>(start + i)] / kSampleUnitsPerAU;
    // Time counts from the first fitted sample and in hours, which makes the slope come out in
    // AU/h.
    const double t = static_cast<double>(i) * timeStep / 60;  // hours since the first sample
    sumT += t;
    sumY += y;
    sumTT += t * t;
    sumTY += t * y;
    sumYY += y * y;
  }
  const auto n = static_cast<double>(count);
  const double d = n * sumTT - sumT * sumT;
  const double b = (n * sumTY - sumT * sumY) / d;
  const double a = (sumY - b * sumT) / n;
  // Two fitted parameters leave n - 2 degrees of freedom, hence the minimum of three samples. For
  // t = 0, 1, 2 and y = 0, 1, 3: d = 6, b = 1.5, a = -1/6 and the variance is 1/6. On a nearly
  // perfect line round-off can turn it slightly negative, so the roots below take its absolute
  // value.
  const double residualVariance = (sumYY - a * sumY - b * sumTY) / (n - 2);
  result.slope = b;
  result.residualSD = std::sqrt(std::fabs(residualVariance));
  result.slopeSD = std::sqrt(std::fabs(n * residualVariance / d));
}

bool ContributesToRepeatability(const CHROM& record, int numberOfPeaks) {
  if (record.vial <= 0) return false;
  // The smaller of the two counts decides: five entries with a peakCount of 2 hold two peaks.
  // Clamping before the cast keeps a negative count from becoming a huge unsigned one.
  const std::size_t held =
      std::min(record.peaks.size(), static_cast<std::size_t>(std::max(record.peakCount, 0)));
  return held >= static_cast<std::size_t>(std::max(numberOfPeaks, 0));
}

// The vectors take their size from peakTotal_, so it must stay declared before them in the class.
RepeatabilitySums::RepeatabilitySums(int numberOfPeaks)
    : peakTotal_(std::max(numberOfPeaks, 0)),
      sumA_(static_cast<std::size_t>(peakTotal_)),
      sumAA_(static_cast<std::size_t>(peakTotal_)),
      sumT_(static_cast<std::size_t>(peakTotal_)),
      sumTT_(static_cast<std::size_t>(peakTotal_)) {}

bool RepeatabilitySums::Add(const CHROM& record) {
  // Passing this test guarantees that peaks has an entry for every index the loop reads.
  if (peakTotal_ == 0 || !ContributesToRepeatability(record, peakTotal_)) return false;
  ++contributors_;
  for (std::size_t k = 0; k < sumA_.size(); ++k) {
    const PeakResult& peak = record.peaks[k];
    sumA_[k] += peak.area;
    sumAA_[k] += peak.area * peak.area;
    sumT_[k] += peak.retentionTime;
    sumTT_[k] += peak.retentionTime * peak.retentionTime;
  }
  return true;
}

int RepeatabilitySums::Finish(RepeatabilityStats& stats) const {
  // Clearing first means an early return leaves zeros, not figures from a previous call.
  stats = RepeatabilityStats{};
  if (peakTotal_ == 0) return 0;
  if (contributors_ < 2) return contributors_;

  const auto n = static_cast<double>(contributors_);
  double sumRsdArea2 = 0;
  double sumRsdTime2 = 0;
  for (int k = 0; k < peakTotal_; ++k) {
    const auto at = static_cast<std::size_t>(k);
    PeakStats peak;
    peak.sdArea = SampleSD(sumA_[at], sumAA_[at], n);
    peak.meanArea = sumA_[at] / n;
    peak.rsdArea = peak.sdArea / peak.meanArea * 100;
    peak.sdRetentionTime = SampleSD(sumT_[at], sumTT_[at], n);
    peak.meanRetentionTime = sumT_[at] / n;
    peak.rsdRetentionTime = peak.sdRetentionTime / peak.meanRetentionTime * 100;
    sumRsdArea2 += peak.rsdArea * peak.rsdArea;
    sumRsdTime2 += peak.rsdRetentionTime * peak.rsdRetentionTime;
    // A fourth peak and later ones count in the totals but have no slot in perPeak.
    if (k < kMaxStatPeaks) stats.perPeak[k] = peak;
  }
  // Root mean square over the peaks: relative SDs of 1 and 3 % give sqrt(10 / 2), about 2.24 %.
  // One non-finite value makes the total non-finite.
  stats.rsdAreaTotal = std::sqrt(sumRsdArea2 / peakTotal_);
  stats.rsdRetentionTimeTotal = std::sqrt(sumRsdTime2 / peakTotal_);
  return contributors_;
}

int ComputeRepeatability(RepeatabilityStats& stats, int numberOfPeaks,
                         const std::vector<std::unique_ptr<CHROM>>& records, int recordCount) {
  RepeatabilitySums sums(numberOfPeaks);
  const std::size_t available =
      std::min(records.size(), static_cast<std::size_t>(std::max(recordCount, 0)));
  for (std::size_t r = 0; r < available; ++r) {
    if (records[r] != nullptr) sums.Add(*records[r]);
  }
  return sums.Finish(stats);
}

}  // namespace valdix
