// SPDX-License-Identifier: GPL-3.0-or-later
// The system-suitability measurement on whatever the instrument reader makes of arbitrary
// bytes: the peak search on every channel, the shapes of the peaks it selects, the noise
// windows, and the figures over the record taken as its own injection and blank.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "calc/suitability.h"
#include "chrom/chrom.h"
#include "chrom/peak.h"
#include "fuzz_common.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace valdix;
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  CHROM record;
  ReadInstrumentChromatogram(record, in, size);
  fuzz::ExerciseRecord(record);

  DetectionSettings detection;
  detection.level = 0.0005;
  detection.minimalArea = 0;
  SuitabilitySettings limits;
  limits.minPlates = limits.minSymmetry = limits.maxSymmetry = limits.minResolution = 1;
  limits.minSignalToNoise = limits.maxRsdTime = limits.maxRsdArea = limits.assayUpperLimit = 1;
  for (int channel = 0; channel < record.channelCount; ++channel) {
    PEAK_TABLE table(&record);
    FindPeaksWithSettings(table, record, channel, detection);
    const PeakSelection choice = ChoosePeaks(table, detection.numberOfPeaks, 0);
    for (const int factor : {20, 5}) {
      const InjectionMeasure measure =
          MeasureInjection(record, channel, table, choice.selected, factor, true);
      fuzz::Check(measure.peaks.size() == choice.selected.size());
      limits.noiseWindowFactor = factor;
      const std::vector<SuitabilityInjection> injections(3, {{"fuzz", 1}, &measure});
      const auto peaks = static_cast<int>(choice.selected.size());
      const SuitabilityResult own = ComputeSuitability(injections, peaks, nullptr, "", limits);
      const SuitabilityResult blank = ComputeSuitability(
          injections, peaks, measure.blank ? &*measure.blank : nullptr, "blank", limits);
      fuzz::Check(own.peaks.size() == blank.peaks.size());
    }
  }
  return 0;
}
