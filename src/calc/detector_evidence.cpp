// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/detector_evidence.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "calc/run.h"
#include "chrom/chrom.h"
#include "chrom/peak.h"

namespace valdix {
namespace {

// Index of the first sample of segment k (window-relative). The small allowance keeps a
// segment length that is a whole number of samples in exact arithmetic (0.5 min at 1 s is
// 30.000000000000004 samples in doubles) from losing a sample to round-off.
std::int64_t SegmentBoundary(std::int64_t k, double samplesPerSegment) {
  return static_cast<std::int64_t>(std::ceil(static_cast<double>(k) * samplesPerSegment - 1e-7));
}

}  // namespace

DetectorEvidence ComputeDetectorEvidence(const CHROM& detector, double measureStart,
                                         std::int32_t wavelength) {
  DetectorEvidence evidence;
  const double scale = kSignalScaleFactor;
  const double timeStep = detector.timeStep;

  ComputeNoiseDrift(evidence.fit, detector, measureStart, wavelength);
  const int channel = LoadingChannel(detector, wavelength);
  evidence.channel = channel;

  if (timeStep > 0 && std::isfinite(timeStep)) {
    evidence.durationMinutes = std::max(detector.sampleCount, 0) * timeStep;
  }
  evidence.shorterThanOneHour = !(evidence.durationMinutes >= kDriftSpanMinutes);

  // The same window as the fit; a fit that came out undefined leaves everything else NaN.
  if (!std::isfinite(evidence.fit.slope) || !std::isfinite(evidence.fit.residualSD) ||
      evidence.channel < 0) {
    return evidence;
  }
  const std::int64_t start = std::max(TruncateToInt32(measureStart / timeStep), 0);
  const std::int64_t count = detector.sampleCount - 5 - start;
  const SampleView signal = detector.Channel(channel);
  if (count < 3 || signal.count == 0) return evidence;

  const auto sampleAt = [&](std::int64_t i) {
    return signal[static_cast<std::ptrdiff_t>(start + i)] / kSampleUnitsPerAU;
  };
  const auto hoursAt = [timeStep](std::int64_t i) {
    return static_cast<double>(i) * timeStep / 60;
  };

  // The intercept from the same sums, in the same order, as the fit's.
  double sumT = 0;
  double sumY = 0;
  for (std::int64_t i = 0; i < count; ++i) {
    sumT += hoursAt(i);
    sumY += sampleAt(i);
  }
  const auto n = static_cast<double>(count);
  const double slope = evidence.fit.slope;
  const double intercept = (sumY - slope * sumT) / n;

  // Residuals in one pass: their squares for the RMS, and max - min per whole segment.
  // A peak-to-peak needs two samples, and a segment longer than the fitted window is never
  // whole. Bounding the length by the window also keeps every boundary below 2^32, so the
  // conversion to an integer is defined for any time step the file may declare.
  const double samplesPerSegment = kNoiseSegmentMinutes / timeStep;
  const bool segmentsUsable =
      samplesPerSegment >= 2 && samplesPerSegment <= static_cast<double>(count);
  double sumSquares = 0;
  double sumPeakToPeak = 0;
  std::int64_t segments = 0;
  std::int64_t segmentEnd = segmentsUsable ? SegmentBoundary(1, samplesPerSegment) : 0;
  double low = 0;
  double high = 0;
  bool segmentOpen = false;
  std::int64_t runStart = 0;
  std::int64_t longestStart = 0;
  std::int64_t longestCount = 1;
  for (std::int64_t i = 0; i < count; ++i) {
    if (i > 0 && signal[static_cast<std::ptrdiff_t>(start + i)] !=
                     signal[static_cast<std::ptrdiff_t>(start + i - 1)]) {
      runStart = i;
    } else if (i + 1 - runStart > longestCount) {
      longestStart = runStart;
      longestCount = i + 1 - runStart;
    }
    const double residual = sampleAt(i) - (intercept + slope * hoursAt(i));
    sumSquares += residual * residual;
    if (!segmentsUsable) continue;
    if (!segmentOpen) {
      low = high = residual;
      segmentOpen = true;
    } else {
      low = std::min(low, residual);
      high = std::max(high, residual);
    }
    if (i + 1 == segmentEnd) {  // the segment is whole only when its last sample is fitted
      sumPeakToPeak += high - low;
      ++segments;
      segmentOpen = false;
      segmentEnd = SegmentBoundary(segments + 1, samplesPerSegment);
    }
  }

  evidence.fitDefined = true;
  evidence.fitStart = static_cast<std::int32_t>(start);
  evidence.fitCount = static_cast<std::int32_t>(count);
  evidence.intercept = intercept;
  evidence.fitMinutes = n * timeStep;
  // The drift and the judged noise are exactly the figures the run shows.
  const DetectorFigures shown = ComputeDetectorFigures(evidence.fit, 0, 0);
  evidence.drift = shown.drift;
  evidence.noise4SD = shown.noise;
  evidence.noise6SD = 6 * evidence.fit.residualSD * scale;
  evidence.noiseRMS = std::sqrt(sumSquares / n) * scale;
  evidence.segmentCount = static_cast<std::int32_t>(segments);
  evidence.constantStart = static_cast<std::int32_t>(start + longestStart);
  evidence.constantCount = static_cast<std::int32_t>(longestCount);
  evidence.constantMinutes = static_cast<double>(longestCount) * timeStep;
  evidence.constantFromMinutes = static_cast<double>(start + longestStart) * timeStep;
  evidence.flatWarning =
      longestCount >= kFlatStretchSamples && evidence.constantMinutes >= kFlatStretchMinutes;
  if (segments > 0) {
    evidence.noisePeakToPeak = sumPeakToPeak / static_cast<double>(segments) * scale;
  }
  return evidence;
}

}  // namespace valdix
