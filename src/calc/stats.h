// Detector drift and noise, and the repeatability statistics of the chromatograms.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace valdix {

class CHROM;

struct NoiseDriftResult {
  double slope = 0;         // AU/h
  double residualSD = 0;    // AU
  double slopeSD = 0;       // AU/h
  std::int32_t wavelength = 0;  // nm, of the channel actually used
};

// Least-squares line through one channel of the detector record from measureStart (min) to
// the sixth-last sample. A fit with fewer than three samples gives NaN results.
void ComputeNoiseDrift(NoiseDriftResult& result, const CHROM& detector, double measureStart,
                       std::int32_t wavelength);

struct PeakStats {
  double meanArea = 0;
  double sdArea = 0;
  double rsdArea = 0;
  double meanRetentionTime = 0;
  double sdRetentionTime = 0;
  double rsdRetentionTime = 0;
};

inline constexpr int kMaxStatPeaks = 3;

struct RepeatabilityStats {
  PeakStats perPeak[kMaxStatPeaks];
  double rsdAreaTotal = 0;
  double rsdRetentionTimeTotal = 0;
};

// Statistics over the records with a vial above 0. The totals cover all numberOfPeaks peaks;
// only the first three get a perPeak entry, the room the grid and the report have. A negative
// count is taken as 0. Returns the number of contributing records (n); below 2 nothing was
// computed and both totals are 0.
int ComputeRepeatability(RepeatabilityStats& stats, int numberOfPeaks,
                         const std::vector<std::unique_ptr<CHROM>>& records, int recordCount);

}  // namespace valdix
