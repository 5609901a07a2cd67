// SPDX-License-Identifier: GPL-3.0-or-later
// What both fuzz targets check on a record after reading: every query answers without
// reading outside the record, over the whole range the record claims.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "chrom/chrom.h"

namespace valdix::fuzz {

inline void Check(bool condition) {
  if (!condition) __builtin_trap();
}

inline void ExerciseRecord(const CHROM& record) {
  Check(record.channelCount >= 0 && record.channelCount <= kMaxChannels);
  Check(std::isfinite(record.timeStep));
  if (record.sampleCount > 0) {
    Check(record.channelCount >= 1);
    Check(record.samples.size() >= static_cast<std::size_t>(record.sampleCount) *
                                       static_cast<std::size_t>(record.channelCount));
  }
  volatile std::int64_t sink = 0;
  for (int c = 0; c < kMaxChannels; ++c) {
    sink = sink + LoadingChannel(record, record.wavelengths[static_cast<std::size_t>(c)]);
  }
  sink = sink + LoadingChannel(record, 250);
  volatile double seconds = record.MeasurementTime();
  (void)seconds;
  const int steps = record.GradientStepCount();
  Check(steps >= 0 && steps <= kMaxGradientSteps);
  for (int k = 0; k < steps; ++k) sink = sink + record.GradientStepAt(k).flow;
  std::int64_t sum = 0;
  for (std::int32_t j = 0; j < record.sampleCount; ++j) {
    for (std::int32_t c = 0; c < record.channelCount; ++c) sum += record.Sample(j, c);
  }
  sink = sink + sum + static_cast<std::int64_t>(record.HasCompleteDescription());
}

}  // namespace valdix::fuzz
