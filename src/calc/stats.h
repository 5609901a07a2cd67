// SPDX-License-Identifier: GPL-3.0-or-later
// Detector drift and noise, and the repeatability statistics of the chromatograms.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace valdix {

class CHROM;

struct NoiseDriftResult {
  double slope = 0;             // AU/h
  double residualSD = 0;        // AU
  double slopeSD = 0;           // AU/h
  std::int32_t wavelength = 0;  // nm, of the channel actually used
};

// Least-squares line through one channel of the detector record from measureStart (min) to
// the sixth-last sample. The channel is the one loading reads (LoadingChannel). A
// negative start is taken as 0. When no sound fit exists - fewer than three samples, a time
// step that is not a positive number, a measure start that is not a number, or a channel or
// sample vector the record does not really have - slope, residualSD and slopeSD are NaN, so
// that no limit check can pass on them.
void ComputeNoiseDrift(NoiseDriftResult& result, const CHROM& detector, double measureStart,
                       std::int32_t wavelength);

// The fixed factor that scales drift, its uncertainty and noise wherever they are shown or
// judged.
inline constexpr double kSignalScaleFactor = 0.153;

// Verdict rule of every limit: fails on a value strictly greater than the limit, and on any
// value or limit that is not a finite number.
bool ExceedsLimit(double value, double limit);

// The detector figures as the window, the report, the command-line tool and the detector
// evidence show them: drift = slope, its uncertainty = 2 slopeSD, noise = 4 residualSD, all
// times kSignalScaleFactor; drift is judged by its magnitude.
struct DetectorFigures {
  double drift = 0;             // AU/h
  double driftUncertainty = 0;  // AU/h
  double noise = 0;             // AU
  bool driftPassed = false;
  bool noisePassed = false;
};
DetectorFigures ComputeDetectorFigures(const NoiseDriftResult& fit, double driftLimit,
                                       double noiseLimit);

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
// count is taken as 0. A record that lacks one of the peaks (fewer entries in peaks or a
// smaller peakCount) does not contribute at all, so every peak is taken over the same
// records; null records and those past records.size() are ignored. Returns the number of
// contributing records (n), or 0 when there are no peaks; below 2 nothing was computed.
// Every call overwrites the whole of stats: entries not computed, and the totals when
// nothing was computed, are 0. A mean of zero gives a non-finite relative SD.
int ComputeRepeatability(RepeatabilityStats& stats, int numberOfPeaks,
                         const std::vector<std::unique_ptr<CHROM>>& records, int recordCount);
// Whether the record is one of those ComputeRepeatability takes for numberOfPeaks peaks.
bool ContributesToRepeatability(const CHROM& record, int numberOfPeaks);

// The sums ComputeRepeatability forms, taken record by record as they come (a run adds each
// record as loading hands it over), so that no pass over the records is left after the last.
class RepeatabilitySums {
 public:
  explicit RepeatabilitySums(int numberOfPeaks);
  // Adds the record when it contributes (ContributesToRepeatability); returns whether it did.
  bool Add(const CHROM& record);
  // The statistics over the records added, as ComputeRepeatability gives them over the same
  // records in the same order; returns the number of contributing records.
  int Finish(RepeatabilityStats& stats) const;

 private:
  int peakTotal_ = 0;
  int contributors_ = 0;
  std::vector<double> sumA_, sumAA_, sumT_, sumTT_;  // per peak
};

}  // namespace valdix
