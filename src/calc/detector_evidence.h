// SPDX-License-Identifier: GPL-3.0-or-later
// What backs the detector's drift and noise verdicts: the fitted line itself and, beside the
// judged noise, the noise figures of the other conventions that laboratories quote.
#pragma once

#include <cstdint>
#include <limits>

#include "calc/stats.h"

namespace valdix {

class CHROM;

// Length of the segments of the peak-to-peak figure, minutes (the ASTM E685 practice).
inline constexpr double kNoiseSegmentMinutes = 0.5;
// Drift is conventionally stated over one hour of recording.
inline constexpr double kDriftSpanMinutes = 60;
// A stretch of the fitted window this long (minutes), and of at least kFlatStretchSamples
// scans, over which every sample has the same value warns that the record may be flat: a
// disconnected, saturated or zero-filled signal, whose line fit understates drift and noise
// alike. A working detector's noise, even a quiet one's, moves the signal by a sample unit
// (1/65536 AU) many times in ten minutes. The verdicts are judged on the figures regardless.
inline constexpr double kFlatStretchMinutes = 10;
inline constexpr std::int32_t kFlatStretchSamples = 100;

struct DetectorEvidence {
  static constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

  // The fit exactly as the run makes it (ComputeNoiseDrift), unscaled: slope AU/h,
  // residualSD AU, and the wavelength of the channel used.
  NoiseDriftResult fit{kNaN, kNaN, kNaN, 0};
  std::int32_t channel = -1;  // channel used; -1 when the record has none
  // False when no line could be fitted; the figures below are then NaN.
  bool fitDefined = false;
  // The fitted samples are fitStart .. fitStart + fitCount - 1 of the channel. The line's
  // value at sample j, in AU before scaling, is
  //   intercept + fit.slope * ((j - fitStart) * timeStep / 60).
  std::int32_t fitStart = 0;
  std::int32_t fitCount = 0;
  double intercept = kNaN;  // AU, at the first fitted sample

  // All of these are scaled by kSignalScaleFactor, as the run shows them (AU).
  double drift = kNaN;            // slope, AU/h
  double noise4SD = kNaN;         // 4 x residual SD: the figure that is judged
  double noise6SD = kNaN;         // 6 x residual SD
  double noiseRMS = kNaN;         // root mean square of the residuals about the line
  double noisePeakToPeak = kNaN;  // mean over the segments of max - min of the residuals
  std::int32_t segmentCount = 0;  // whole 0.5-min segments in the fit window

  // sampleCount x timeStep: every scan stands for one scan period, so 3600 scans at 1 s are
  // one hour. fitMinutes is the same for the fitted samples.
  double durationMinutes = kNaN;
  double fitMinutes = kNaN;
  bool shorterThanOneHour = true;  // also when the duration is unknown

  // The longest run of equal consecutive samples in the fitted window (the first, of equally
  // long ones): its first sample (channel index, as fitStart), its length in scans and in
  // minutes, and the time of its first sample. Zero and NaN when no line was fitted.
  std::int32_t constantStart = 0;
  std::int32_t constantCount = 0;
  double constantMinutes = kNaN;
  double constantFromMinutes = kNaN;
  // That run is at least kFlatStretchMinutes and kFlatStretchSamples long.
  bool flatWarning = false;
};

// The figures for one detector record. Channel, window and fit are those of
// ComputeNoiseDrift(result, detector, measureStart, wavelength): the channel loading reads
// (LoadingChannel); samples from measureStart to the sixth-last. Never throws;
// whatever cannot be computed is NaN (or 0 for the counts).
DetectorEvidence ComputeDetectorEvidence(const CHROM& detector, double measureStart,
                                         std::int32_t wavelength);

}  // namespace valdix
