// SPDX-License-Identifier: GPL-3.0-or-later
// System suitability by the pharmacopoeias' harmonised definitions (USP <621>, 2022, and
// Ph. Eur. 2.2.46): per selected peak and injection the retention time, height, width at half
// height, plate number, symmetry factor, resolution and signal-to-noise ratio, then their means
// and RSDs over the injections, the maximum permitted RSD and the verdicts.
//
// These figures stand beside the designed results and never feed them. The shape of each peak
// is measured while loading still holds the samples (MeasureInjection); everything after that
// works on the measurements alone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "base/typed_text.h"
#include "calc/suitability_settings.h"

namespace valdix {

class CHROM;
class PEAK_TABLE;
struct PeakEntry;

inline constexpr const char* kSuitabilityReference =
    "USP <621> Chromatography (2022); Ph. Eur. 2.2.46 Chromatographic separation techniques";
// How the peak height is taken; the same text goes into every output.
inline constexpr const char* kSuitabilityBaseline =
    "straight line between the peak's feet: from the peak search's start and end points down "
    "each flank to its lowest sample, a valley between two peaks being its own foot";

// Where the noise range h of a peak was taken.
enum class NoiseSource { None, Blank, SameChromatogram };
const char* NoiseSourceName(NoiseSource source);  // "blank", "same chromatogram", "none"

// One channel of a record as a strided view of its samples; count 0 when nothing may be read.
struct ChannelSignal {
  const std::int32_t* first = nullptr;
  std::int64_t stride = 1;
  std::int64_t count = 0;
  double timeStep = 0;   // min
  double startScan = 0;  // scans before the first sample (CHROM::startScan)
  double operator[](std::int64_t i) const { return static_cast<double>(first[i * stride]); }
};
// The channel of a loaded record; empty when the record's samples do not cover it or its time
// step is not a positive number.
ChannelSignal ChannelOf(const CHROM& record, int channel);

// A copy of one channel, kept from loading for a blank run.
struct SignalTrace {
  std::vector<std::int32_t> values;
  double timeStep = 0;  // min
  double startScan = 0;
  ChannelSignal View() const;
};

// The figures of one peak in one injection. Times in minutes, heights in AU; NaN where a
// figure cannot be formed (see `problem`).
struct PeakShape {
  static constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

  double retentionTime = kNaN;                    // t_R, the designed apex time
  double area = kNaN;                             // AU*ul, the designed area
  double height = kNaN;                           // H above the baseline at the apex
  double halfWidth = kNaN;                        // W½
  double width5 = kNaN;                           // W0.05, at 5 % of the height
  double frontDistance5 = kNaN;                   // d: leading edge at 5 % to the apex
  double plates = kNaN;                           // N = 5.54 (t_R / W½)²
  double symmetry = kNaN;                         // As = W0.05 / (2 d)
  double baselineFrom = kNaN, baselineTo = kNaN;  // min, the feet the baseline runs between
  // Positions (fractional samples) of the apex and of the four crossings.
  double apexPosition = kNaN;
  double leadHalf = kNaN, trailHalf = kNaN, lead5 = kNaN, trail5 = kNaN;
  // Noise from the same chromatogram: the nearest stretch of noiseWindowFactor × W½ that no
  // detected peak comes within one of its widths of. NaN range when there is none.
  double ownNoiseRange = kNaN;                    // AU
  double ownNoiseFrom = kNaN, ownNoiseTo = kNaN;  // min
  TypedText problem;  // why a figure is missing; empty when all were formed
};

// Measures one peak of the designed search on its channel. The baseline is the straight line
// between the peak's two feet: from the search's start and end points, which lie at the
// detection level, down each flank to its lowest sample (a start or end shared with a
// neighbouring peak is a valley and is its own foot; the neighbours bound the walk).
// Crossings by linear interpolation between neighbouring samples, the feet counting as
// samples of height 0, searched outward from the apex. previous and next are the detected
// peaks before and after entry, or null.
PeakShape MeasurePeak(const ChannelSignal& signal, const PeakEntry& entry,
                      const PeakEntry* previous = nullptr, const PeakEntry* next = nullptr);

// Range (max - min) of the samples whose positions lie in [from, to], AU; NaN with fewer than
// two samples there. The window is cut to the record; `cut` says whether that happened.
double NoiseRange(const ChannelSignal& signal, double fromPosition, double toPosition,
                  bool* cut = nullptr);

// What loading keeps of one record for the suitability: the selected peaks' shapes and, for
// the run marked as the blank, its channel.
struct InjectionMeasure {
  bool measured = false;  // loading reached the peak selection
  std::vector<PeakShape> peaks;
  std::optional<SignalTrace> blank;
};

// The loading step, run right after the peak selection while the samples are there. `all` is
// the finished search (every detected peak, time order), `selected` the indices of the
// selected peaks in `all`, in time order (the record's peaks). With keepSignal the channel is
// copied for use as the blank.
InjectionMeasure MeasureInjection(const CHROM& record, int channel, const PEAK_TABLE& all,
                                  const std::vector<std::int32_t>& selected, int noiseWindowFactor,
                                  bool keepSignal);

// Ph. Eur. 2.2.46: RSDmax = K · B · √n / t(90 %, n - 1), K = 0.349, for 3 <= n <= 6.
// Returns NaN outside that range or for a B that is not a finite positive number; why goes
// into reason.
double MaximumPermittedRsd(double assayUpperLimit, int n, TypedText* reason = nullptr);

// Verdict of one figure against an optional limit. NotDetermined: a limit is set, but the
// figure could not be determined (it is no finite number), so it neither passes nor fails.
enum class Verdict { NotJudged, Passed, Failed, NotDetermined };
// "not judged", "passed", "failed", "not determined"
const char* VerdictName(Verdict verdict);
// At most / at least a limit; a value equal to its limit passes. A value that is not a finite
// number is not determined: the designed rule that it fails would make a missing noise
// stretch read as a measured failure.
Verdict JudgeAtMost(double value, const std::optional<double>& limit);
Verdict JudgeAtLeast(double value, const std::optional<double>& limit);
Verdict JudgeRange(double value, const std::optional<double>& low,
                   const std::optional<double>& high);

struct FigureSummary {
  double mean = PeakShape::kNaN;
  double sd = PeakShape::kNaN;
  double rsd = PeakShape::kNaN;  // %
};
// Sample statistics over all values; one value that is not a finite number makes them NaN.
FigureSummary Summarise(const std::vector<double>& values);

// One selected peak over the injections.
struct PeakSuitability {
  // Per injection, in the order of SuitabilityResult::injections.
  std::vector<PeakShape> shapes;
  std::vector<double> resolution;     // Rs to the next selected peak; empty for the last peak
  std::vector<double> signalToNoise;  // S/N = 2H/h
  std::vector<double> noiseRange;     // h, AU
  // Why the S/N of an injection is not determined; empty where it is.
  std::vector<TypedText> signalToNoiseProblem;
  std::vector<NoiseSource> noiseSource;
  std::vector<bool> noiseCut;              // the blank's window ran past its record
  std::vector<double> noiseFrom, noiseTo;  // min, the window h was read in
  std::vector<Verdict> platesVerdict, symmetryVerdict, resolutionVerdict, signalToNoiseVerdict;

  FigureSummary retentionTime, area, height, halfWidth, plates, symmetry, resolutionSummary,
      signalToNoiseSummary;
  Verdict rsdTimeVerdict = Verdict::NotJudged;  // against maxRsdTime
  Verdict rsdAreaVerdict = Verdict::NotJudged;  // against maxRsdArea
  double rsdMax = PeakShape::kNaN;              // %, for the injections' count
  // RSDmax limits the repeatability of the response: the area's RSD is judged against it, the
  // retention time's is only shown beside it.
  Verdict rsdAreaMaxVerdict = Verdict::NotJudged;
};

// The requirements of the section Suitability, for saying which could not be judged.
enum class Requirement { Plates, Symmetry, Resolution, SignalToNoise, RsdTime, RsdArea, RsdMax };

// A requirement that is set but could not be judged for a peak, and why.
struct UnjudgedRequirement {
  Requirement requirement = Requirement::Plates;
  std::size_t peak = 0;  // index in SuitabilityResult::peaks
  // The injections whose figure is not determined; empty when it is a figure of the run.
  std::vector<std::size_t> injections;
  TypedText reason;
};

// The conclusion over every requirement that is set: not met when one failed; otherwise not
// all judged when one could not be judged; met when all were judged and passed; no limits
// when none is set.
enum class SuitabilityVerdict { NoLimits, Met, NotMet, NotAllJudged };
// The CLI's "verdict": "not judged", "passed", "failed", "not all judged".
const char* SuitabilityVerdictName(SuitabilityVerdict verdict);

struct InjectionInfo {
  std::string path;
  std::int32_t vial = 0;
};

// The detector's figures beside the designed ones (from the detector evidence), scaled.
struct DetectorSuitability {
  bool present = false;
  double shortTermNoise = PeakShape::kNaN;  // AU, mean peak-to-peak over 0.5-min segments
  std::int32_t segmentCount = 0;
  double drift = PeakShape::kNaN;  // AU/h over the fitted record
  double durationMinutes = PeakShape::kNaN;
  bool shorterThanOneHour = true;
};

struct SuitabilityResult {
  bool computed = false;
  TypedText reason;  // why nothing was computed
  std::vector<InjectionInfo> injections;
  std::vector<PeakSuitability> peaks;
  std::string blankPath;  // empty: no blank was marked, or it could not be used
  TypedText blankProblem;
  // Set when some peak got no h at all: neither a blank nor a long enough peak-free stretch.
  TypedText noiseProblem;
  int noiseWindowFactor = kDefaultNoiseWindowFactor;
  TypedText rsdMaxReason;  // why there is no RSDmax; empty when there is one
  SuitabilitySettings settings;
  DetectorSuitability detector;
  SuitabilityVerdict verdict = SuitabilityVerdict::NoLimits;
  std::vector<UnjudgedRequirement> unjudged;  // in the order of the peaks
};

// Why path cannot be marked as the blank run: a detector record (*.det) holds no chromatogram
// to read the noise at a peak's place in. Empty when it can be marked.
std::string BlankMarkRefusal(const std::string& path);

// Why a marked blank that loaded with the selected peaks is not the blank: it stays an
// injection, here as on the designed pages.
TypedText BlankWithPeaksProblem(const std::string& blankPath);

// The injections as loading hands the records over: the records the repeatability uses
// (vial above 0) whose measures hold all numberOfPeaks peaks, their shapes kept peak by peak.
// Gathered while the later files still load, a long run's shapes need not be copied after.
// With the settings given (a run with no blank marked), each injection's own figures are
// formed as it is added, with the noise from its own chromatogram.
class SuitabilityInjections {
 public:
  explicit SuitabilityInjections(int numberOfPeaks,
                                 std::optional<SuitabilitySettings> withoutBlank = std::nullopt);
  void Reserve(std::size_t records);
  // A measure that lacks one of the peaks is no injection and is dropped.
  void Add(InjectionInfo info, InjectionMeasure&& measure);

 private:
  friend SuitabilityResult ComputeSuitability(SuitabilityInjections&& injections,
                                              const SignalTrace* blank,
                                              const std::string& blankPath,
                                              const SuitabilitySettings& settings);
  std::size_t peakCount_ = 0;
  std::optional<SuitabilitySettings> withoutBlank_;
  std::vector<InjectionInfo> infos_;
  std::vector<PeakSuitability> peaks_;  // the shapes, and the figures when formed
};

// Everything after loading: the injections, the blank's trace if one was kept, the settings.
SuitabilityResult ComputeSuitability(SuitabilityInjections&& injections, const SignalTrace* blank,
                                     const std::string& blankPath,
                                     const SuitabilitySettings& settings);

// The same over measures kept elsewhere (null: not measured), which are copied.
struct SuitabilityInjection {
  InjectionInfo info;
  const InjectionMeasure* measure = nullptr;
};
SuitabilityResult ComputeSuitability(const std::vector<SuitabilityInjection>& injections,
                                     int numberOfPeaks, const SignalTrace* blank,
                                     const std::string& blankPath,
                                     const SuitabilitySettings& settings);

}  // namespace valdix
