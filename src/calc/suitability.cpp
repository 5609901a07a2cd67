// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/suitability.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <functional>

#include "base/format.h"
#include "base/string_table.h"
#include "calc/file_list.h"
#include "calc/stats.h"
#include "chrom/chrom.h"
#include "chrom/peak.h"

namespace valdix {
namespace {

// Turns detected chromatogram peaks into system suitability figures and judges them against
// limits. MeasureInjection reads one record, measures each selected peak through MeasurePeak and
// finds a quiet stretch for its noise. SuitabilityInjections gathers these measures so that entry
// i of a peak's vectors belongs to injection i, and ComputeSuitability then forms the noise,
// resolution, statistics, verdicts and reasons. NaN stands for a figure that could not be
// determined: it passes through the arithmetic, becomes Verdict::NotDetermined when a limit is
// set, and is explained by a text in the list of unjudged requirements.
constexpr double kNaN = PeakShape::kNaN;
// 5.54 as both pharmacopoeias print it (8 ln 2 = 5.545...).
constexpr double kPlateFactor = 5.54;
// Resolution from half-height widths. Retention times 5.0 and 6.0 with both widths 0.1 give 1.18 *
// 1.0 / 0.2 = 5.9.
constexpr double kResolutionFactor = 1.18;
constexpr double kRsdMaxK = 0.349;

// Positions are fractional sample indexes, not times; they become times only through startScan and
// timeStep.
struct Point {
  double x;  // position
  double y;  // height above the baseline, sample units
};

// x where the line from `outer` (at or below level) to `inner` (above it) crosses level.
double Crossing(const Point& outer, const Point& inner, double level) {
  // Equal heights would divide by zero below. Otherwise the crossing is linear: outer (10, 2),
  // inner (12, 6) and level 5 give 10 + 3/4 * 2 = 11.5.
  if (inner.y == outer.y) return outer.x;
  return outer.x + (level - outer.y) / (inner.y - outer.y) * (inner.x - outer.x);
}

// Walks from the apex outward over `flank` (nearest to the apex first, the peak's start or
// end point last) and returns the innermost crossing of level.
double FlankCrossing(const std::vector<Point>& flank, const Point& apex, double level) {
  // Starting from the apex lets the first flank point already at or below the level be
  // interpolated against the apex itself.
  Point inner = apex;
  for (const Point& p : flank) {
    // The first point not above the level ends the walk, so a later rise further out, such as a
    // shoulder or noise, cannot widen the peak.
    if (!(p.y > level)) return Crossing(p, inner, level);
    inner = p;
  }
  // Reached only when no point falls to the level. MeasurePeak ends each flank with a foot of
  // height 0 and asks for positive levels, so its walks end inside the loop.
  return kNaN;
}

// How many samples in a row without a new minimum end the walk down a flank: enough to pass
// a little noise on the flank, few enough to stop soon on the baseline.
constexpr int kFootPatience = 5;

// Where a peak meets its baseline on one side. From the search's start or end point (a level
// crossing) the walk goes outward, direction -1 or +1, down the flank to its lowest sample,
// and stops after kFootPatience samples without a lower one, at limit or after maxWalk
// samples. A valley, or a walk that finds nothing lower, keeps the point itself. Values in
// sample units.
Point Foot(const ChannelSignal& signal, Point point, int direction, double limit, double maxWalk,
           bool valley) {
  if (valley) return point;
  // The first whole sample at the point or outward of it: 12.4 starts at 12 when walking left and
  // at 13 when walking right.
  const double first = direction < 0 ? std::floor(point.x) : std::ceil(point.x);
  // The limit is rounded back towards the peak so that no sample beyond it is read: a left limit
  // of 3.2 allows samples down to 4.
  const double bound = direction < 0 ? std::ceil(limit) : std::floor(limit);
  // The one extra sample of distance makes up for rounding the fractional start to a whole sample.
  const auto inside = [&](double j) {
    return (direction < 0 ? j >= bound : j <= bound) && std::fabs(j - point.x) <= maxWalk + 1;
  };
  // This test must come before the first read of the signal. It also keeps the point when the
  // neighbour's limit already lies on the near side of it.
  if (!inside(first)) return point;
  auto best = static_cast<std::int64_t>(first);
  double bestValue = signal[best];
  int misses = 0;
  for (auto j = best + direction; inside(static_cast<double>(j)); j += direction) {
    // Only a strictly lower sample counts as progress, so a flat baseline uses up the patience.
    // After 10, 8 the values 9, 9, 7 cost two misses and then reset the count; five samples in a
    // row at 7 or more end the walk at that 7.
    if (signal[j] < bestValue) {
      best = j;
      bestValue = signal[j];
      misses = 0;
    } else if (++misses >= kFootPatience) {
      break;
    }
  }
  // The lowest sample replaces the point only when it is really below it; otherwise the fractional
  // position and value of the search stay in use.
  if (!(bestValue < point.y)) return point;
  return {static_cast<double>(best), bestValue};
}

Verdict Judge(bool failed) { return failed ? Verdict::Failed : Verdict::Passed; }

TypedText NotDetermined() {
  return TypedText::Translated("valdix-sst-not-determined", "not determined");
}
TypedText NoSignalToNoise() { return TypedText::Translated("valdix-sst-no-sn", "no S/N"); }
TypedText NoHeight() {
  return TypedText::Translated("valdix-sst-no-height", "no height above the baseline");
}

// Why a figure formed from two shapes could not be formed: the first one's problem.
TypedText ProblemOf(const PeakShape& a, const PeakShape& b) {
  // The order matters to callers: for a resolution the peak itself is passed first and the next
  // peak second, so the peak's own problem is reported before its neighbour's.
  if (!a.problem.empty()) return a.problem;
  if (!b.problem.empty()) return b.problem;
  return NotDetermined();
}

// Why the S/N of one injection is not determined; empty when it is.
TypedText SignalToNoiseProblem(const PeakShape& shape, NoiseSource source, double h,
                               double signalToNoise, int windowFactor) {
  // The tests run from the cause furthest upstream to the nearest: a missing height, then a
  // missing noise source, then a noise value that is missing or zero. Changing the order would
  // report a consequence in place of its cause.
  if (std::isfinite(signalToNoise)) return {};
  if (!std::isfinite(shape.height) || !(shape.height > 0)) {
    return shape.problem.empty() ? NoHeight() : shape.problem;
  }
  const std::string window = FormatInteger(windowFactor) + " x W1/2";
  // No source means that there was no usable blank and that MeasureInjection found no noise
  // stretch, either because the window had no length or because no free stretch could hold it.
  if (source == NoiseSource::None) {
    return !std::isfinite(shape.halfWidth)
               ? TypedText::Translated("valdix-sst-no-half-width-window",
                                       "no W1/2 to size the noise window")
               : TypedText::Translated("valdix-sst-no-stretch",
                                       "no peak-free stretch of %1 in the chromatogram and no "
                                       "blank run",
                                       {window});
  }
  if (source == NoiseSource::Blank && !std::isfinite(h)) {
    return TypedText::Translated("valdix-sst-blank-short",
                                 "the blank run does not cover the window of %1 at the peak",
                                 {window});
  }
  // A perfectly flat window makes 2 * height / h infinite, which the finite test at the top lets
  // through to here.
  if (h == 0) {
    return TypedText::Translated("valdix-sst-h-zero", "h is 0: the window of %1 holds no noise",
                                 {window});
  }
  return NoSignalToNoise();
}

// The injections whose verdict is not determined, grouped by their reasons, as unjudged
// requirements of one peak.
void AddUnjudged(std::vector<UnjudgedRequirement>& out, Requirement requirement, std::size_t peak,
                 const std::vector<Verdict>& verdicts,
                 const std::function<TypedText(std::size_t)>& reasonOf) {
  // Marks where this call's entries begin, so that equal reasons are merged only within one
  // requirement of one peak and never with entries of earlier calls.
  const std::size_t first = out.size();
  for (std::size_t i = 0; i < verdicts.size(); ++i) {
    if (verdicts[i] != Verdict::NotDetermined) continue;
    const TypedText reason = reasonOf(i);
    auto same = std::find_if(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                             [&](const UnjudgedRequirement& u) { return u.reason == reason; });
    // A new reason opens a new entry. The iterator is taken afresh because push_back may move the
    // vector's storage. Injections 0 and 2 with the same reason end up as one entry listing 0 and
    // 2.
    if (same == out.end()) {
      out.push_back({requirement, peak, {}, reason});
      same = out.end() - 1;
    }
    same->injections.push_back(i);
  }
}

// The whole run's figure (an RSD), not determined.
void AddUnjudged(std::vector<UnjudgedRequirement>& out, Requirement requirement, std::size_t peak,
                 Verdict verdict, const TypedText& reason) {
  // The empty injection list marks a reason that concerns the run as a whole and not single
  // injections.
  if (verdict == Verdict::NotDetermined) out.push_back({requirement, peak, {}, reason});
}

// Why an RSD over the injections is not determined.
TypedText RsdProblem(std::size_t injections, bool area) {
  // A standard deviation needs two values, so the count is checked before a missing area or time
  // is blamed.
  if (injections < 2)
    return TypedText::Translated("valdix-sst-one-injection", "one injection: no RSD");
  return area ? TypedText::Translated("valdix-sst-area-undetermined",
                                      "the area of an injection is not determined")
              : TypedText::Translated("valdix-sst-time-undetermined",
                                      "the retention time of an injection is not determined");
}

// The statistics of one figure of the shapes, as Summarise forms them; values is room for
// the figure's column, reused from figure to figure.
FigureSummary SummariseOf(const std::vector<PeakShape>& shapes, double PeakShape::*figure,
                          std::vector<double>& values) {
  // Clearing keeps the capacity, so the column reserved once by ComputeSuitability serves all
  // figures without new allocations.
  values.clear();
  for (const PeakShape& shape : shapes) values.push_back(shape.*figure);
  return Summarise(values);
}

// Only sets capacity; the vectors stay empty for AddInjectionFigures to append to. The last peak
// has no next one, so its resolution vectors are never filled.
void ReserveFigures(PeakSuitability& p, std::size_t n, bool hasNext) {
  for (std::vector<double>* v : {&p.signalToNoise, &p.noiseRange, &p.noiseFrom, &p.noiseTo}) {
    v->reserve(n);
  }
  p.signalToNoiseProblem.reserve(n);
  p.noiseSource.reserve(n);
  p.noiseCut.reserve(n);
  for (std::vector<Verdict>* v : {&p.platesVerdict, &p.symmetryVerdict, &p.signalToNoiseVerdict}) {
    v->reserve(n);
  }
  if (hasNext) {
    p.resolution.reserve(n);
    p.resolutionVerdict.reserve(n);
  }
}

// Appends the figures of one injection of peak p that depend on that injection alone: shape
// is its shape of the peak, next its shape of the next selected peak (null for the last). h
// comes from the blank at the place of this peak when there is one, else from this
// injection's own chromatogram.
void AddInjectionFigures(PeakSuitability& p, const PeakShape& shape, const PeakShape* next,
                         const ChannelSignal& blankSignal, const SuitabilitySettings& settings) {
  // These starting values describe an injection without any noise: h stays NaN, so the
  // signal-to-noise ratio becomes NaN and is reported as not determined.
  double h = kNaN;
  NoiseSource source = NoiseSource::None;
  bool cut = false;
  double from = kNaN;
  double to = kNaN;
  // A usable blank takes precedence even when its window yields no noise; there is no falling back
  // to the injection's own chromatogram, so the noise of all injections comes from the same kind
  // of source.
  if (blankSignal.count > 0) {
    // Half of the window on each side of the retention time: a factor of 20 and a half width of
    // 0.1 give 1.0 on each side, 20 half widths in all.
    const double half = settings.noiseWindowFactor * shape.halfWidth / 2;
    from = shape.retentionTime - half;
    to = shape.retentionTime + half;
    // The window is turned from time into sample positions with the blank's own time step and
    // start, which may differ from the injection's. Time 4.0 with step 0.01 and startScan 100 is
    // position 300.
    h = NoiseRange(blankSignal, from / blankSignal.timeStep - blankSignal.startScan,
                   to / blankSignal.timeStep - blankSignal.startScan, &cut);
    source = NoiseSource::Blank;
  } else if (std::isfinite(shape.ownNoiseRange)) {
    h = shape.ownNoiseRange;
    source = NoiseSource::SameChromatogram;
    from = shape.ownNoiseFrom;
    to = shape.ownNoiseTo;
  }
  // Each call appends exactly one entry to every vector here, whether or not noise was found;
  // skipping one would shift all later injections against their shapes.
  p.noiseFrom.push_back(from);
  p.noiseTo.push_back(to);
  p.noiseRange.push_back(h);
  p.noiseSource.push_back(source);
  p.noiseCut.push_back(cut);
  // Signal-to-noise is 2H/h, both in the same unit: height 0.05 over a noise range of 0.001 gives
  // 100. The value must be appended before the next statement and the verdict below read it with
  // back().
  p.signalToNoise.push_back(2 * shape.height / h);
  p.signalToNoiseProblem.push_back(
      SignalToNoiseProblem(shape, source, h, p.signalToNoise.back(), settings.noiseWindowFactor));
  // The resolution is stored with the earlier peak of the pair, so a run with three peaks has
  // resolutions under the first two. A NaN half width of either peak makes it NaN.
  if (next) {
    p.resolution.push_back(kResolutionFactor * (next->retentionTime - shape.retentionTime) /
                           (shape.halfWidth + next->halfWidth));
  }
  p.platesVerdict.push_back(JudgeAtLeast(shape.plates, settings.minPlates));
  p.symmetryVerdict.push_back(
      JudgeRange(shape.symmetry, settings.minSymmetry, settings.maxSymmetry));
  p.signalToNoiseVerdict.push_back(JudgeAtLeast(p.signalToNoise.back(), settings.minSignalToNoise));
  if (next)
    p.resolutionVerdict.push_back(JudgeAtLeast(p.resolution.back(), settings.minResolution));
}

}  // namespace

const char* NoiseSourceName(NoiseSource source) {
  switch (source) {
    case NoiseSource::Blank:
      return "blank";
    case NoiseSource::SameChromatogram:
      return "same chromatogram";
    case NoiseSource::None:
      break;
  }
  return "none";
}

const char* VerdictName(Verdict verdict) {
  switch (verdict) {
    case Verdict::Passed:
      return "passed";
    case Verdict::Failed:
      return "failed";
    case Verdict::NotDetermined:
      return "not determined";
    case Verdict::NotJudged:
      break;
  }
  return "not judged";
}

// Met and NotMet use the same words as a single requirement's passed and failed, so a reader of
// the text alone cannot tell the two enumerations apart.
const char* SuitabilityVerdictName(SuitabilityVerdict verdict) {
  switch (verdict) {
    case SuitabilityVerdict::Met:
      return "passed";
    case SuitabilityVerdict::NotMet:
      return "failed";
    case SuitabilityVerdict::NotAllJudged:
      return "not all judged";
    case SuitabilityVerdict::NoLimits:
      break;
  }
  return "not judged";
}

// Without samples, or with a time step that is not finite and positive, the default signal is
// returned. Callers recognise it by count <= 0 and therefore never divide by a bad time step.
ChannelSignal ChannelOf(const CHROM& record, int channel) {
  ChannelSignal s;
  const SampleView view = record.Channel(channel);
  if (view.count <= 0 || !(std::isfinite(record.timeStep) && record.timeStep > 0)) return s;
  s.first = view.first;
  s.stride = view.stride;
  s.count = view.count;
  s.timeStep = record.timeStep;
  s.startScan = record.startScan;
  return s;
}

// The view points into values and copies nothing, so the trace must outlive it and must not be
// resized while it is in use.
ChannelSignal SignalTrace::View() const {
  ChannelSignal s;
  if (values.empty() || !(std::isfinite(timeStep) && timeStep > 0)) return s;
  s.first = values.data();
  s.stride = 1;
  s.count = static_cast<std::int64_t>(values.size());
  s.timeStep = timeStep;
  s.startScan = startScan;
  return s;
}

// Previous and next are the neighbours in the whole peak table, null at its ends. The feet are
// found first, then the baseline between them, the apex above it, and the crossings at 50 % and 5
// % of the height. On an early return the figures not yet reached keep their defaults and problem
// says why.
PeakShape MeasurePeak(const ChannelSignal& signal, const PeakEntry& entry,
                      const PeakEntry* previous, const PeakEntry* next) {
  PeakShape shape;
  shape.retentionTime = static_cast<double>(entry.retentionTime);
  shape.area = static_cast<double>(entry.area);
  // Retention time and area come from the peak table and are already set, so they remain usable
  // without a signal.
  if (signal.count <= 0) {
    shape.problem = TypedText::Translated("valdix-sst-no-signal", "no signal");
    return shape;
  }
  const double x0 = entry.startPosition;
  const double x1 = entry.endPosition;
  const double apexX =
      static_cast<double>(entry.retentionTime) / signal.timeStep - signal.startScan;
  const double apexValue = static_cast<double>(entry.height) * kSampleUnitsPerAU;
  const double last = static_cast<double>(signal.count - 1);
  // Written as a negated conjunction so that a NaN fails it too. Past this point the peak lies
  // within 0 .. last and the apex within the peak, which the sample reads below rely on.
  if (!(std::isfinite(x0) && std::isfinite(x1) && std::isfinite(apexX) && x0 < x1 && x0 >= 0 &&
        x1 <= last && apexX >= x0 && apexX <= x1 && std::isfinite(apexValue))) {
    shape.problem = TypedText::Translated("valdix-sst-peak-outside", "peak outside the signal");
    return shape;
  }
  // The neighbours bound the walk; a start or end shared with one is a valley, where the
  // baseline is dropped to the valley point itself.
  const double leftLimit = previous ? std::max(0.0, double{previous->endPosition}) : 0.0;
  const double rightLimit = next ? std::min(last, double{next->startPosition}) : last;
  // Exact equality is meant: only a boundary that both table entries share counts as a valley.
  const bool valleyStart = previous && previous->endPosition == entry.startPosition;
  const bool valleyEnd = next && next->startPosition == entry.endPosition;
  // Each foot may lie at most about one peak width outside the peak's own start or end.
  const double span = x1 - x0;
  const Point lead0 = Foot(signal, {x0, entry.startValue}, -1, leftLimit, span, valleyStart);
  const Point trail0 = Foot(signal, {x1, entry.endValue}, +1, rightLimit, span, valleyEnd);
  // The inverse of the step from time to position: position 480 with startScan 20 and step 0.01 is
  // time 5.0.
  shape.baselineFrom = (lead0.x + signal.startScan) * signal.timeStep;
  shape.baselineTo = (trail0.x + signal.startScan) * signal.timeStep;
  // The straight line between the feet. The feet only move outward from x0 < x1, so the divisor is
  // positive. Feet at (100, 10) and (120, 30) put the baseline at 20 for position 110.
  const auto baseline = [&](double x) {
    return lead0.y + (trail0.y - lead0.y) * (x - lead0.x) / (trail0.x - lead0.x);
  };
  const Point apex{apexX, apexValue - baseline(apexX)};
  shape.apexPosition = apexX;
  shape.height = apex.y / kSampleUnitsPerAU;
  // The crossing levels are fractions of this height, so a height that is zero, negative or NaN
  // ends the measurement here.
  if (!(apex.y > 0)) {
    shape.problem = NoHeight();
    return shape;
  }

  // The whole samples strictly between the apex and each foot, then the foot itself, which
  // lies on the baseline.
  std::vector<Point> lead;
  std::vector<Point> trail;
  // The foot itself is left out because it is appended separately: a left foot at 100 or at 100.4
  // gives 101 as the first sample, and a right foot at 120 gives 119 as the last.
  const auto firstAfterFoot = static_cast<std::int64_t>(std::floor(lead0.x)) + 1;
  const auto lastBeforeFoot = static_cast<std::int64_t>(std::ceil(trail0.x)) - 1;
  // Walks downward from the apex because FlankCrossing expects the nearest sample first.
  for (auto j = static_cast<std::int64_t>(std::floor(apexX)); j >= firstAfterFoot; --j) {
    // The apex is already the starting point of the crossing search, with its height from the
    // table; a sample at the same position would be a second point with a different height.
    if (static_cast<double>(j) == apexX) continue;
    lead.push_back({static_cast<double>(j), signal[j] - baseline(static_cast<double>(j))});
  }
  // The foot lies on the baseline, so its height is 0 by definition. It guarantees that both
  // levels are crossed, even when every sample of the flank stays above them.
  lead.push_back({lead0.x, 0});
  for (auto j = static_cast<std::int64_t>(std::ceil(apexX)); j <= lastBeforeFoot; ++j) {
    if (static_cast<double>(j) == apexX) continue;
    trail.push_back({static_cast<double>(j), signal[j] - baseline(static_cast<double>(j))});
  }
  trail.push_back({trail0.x, 0});

  shape.leadHalf = FlankCrossing(lead, apex, 0.5 * apex.y);
  shape.trailHalf = FlankCrossing(trail, apex, 0.5 * apex.y);
  shape.lead5 = FlankCrossing(lead, apex, 0.05 * apex.y);
  shape.trail5 = FlankCrossing(trail, apex, 0.05 * apex.y);
  const double dt = signal.timeStep;
  shape.halfWidth = (shape.trailHalf - shape.leadHalf) * dt;
  shape.width5 = (shape.trail5 - shape.lead5) * dt;
  shape.frontDistance5 = (apexX - shape.lead5) * dt;
  // A NaN width fails this test as well. Retention time 5.0 with half width 0.1 gives 5.54 * 50 *
  // 50 = 13850 plates.
  if (shape.halfWidth > 0) {
    const double ratio = shape.retentionTime / shape.halfWidth;
    shape.plates = kPlateFactor * ratio * ratio;
  } else {
    shape.problem = TypedText::Translated("valdix-sst-no-half-width", "no width at half height");
  }
  // Symmetry is the whole width at 5 % over twice its front part: width 0.25 with a front of 0.1
  // gives 1.25, a tailing peak. A missing leading edge is noted only when no earlier problem
  // stands.
  if (shape.frontDistance5 > 0) {
    shape.symmetry = shape.width5 / (2 * shape.frontDistance5);
  } else if (shape.problem.empty()) {
    shape.problem =
        TypedText::Translated("valdix-sst-no-leading-edge", "no leading edge at 5 % of the height");
  }
  return shape;
}

// Returns highest minus lowest sample in the window, in the same unit as the peak height. The
// window is given in sample positions, and cut may be null.
double NoiseRange(const ChannelSignal& signal, double fromPosition, double toPosition, bool* cut) {
  if (cut) *cut = false;
  if (signal.count <= 0 || !(fromPosition <= toPosition)) return kNaN;
  const double last = static_cast<double>(signal.count - 1);
  // A window reaching past the signal is still measured on the part inside; the flag only tells
  // the caller that it was shortened.
  if (fromPosition < 0 || toPosition > last) {
    if (cut) *cut = true;
  }
  // Rounding inward keeps to samples inside the window: 10.3 to 14.8 reads samples 11 to 14.
  const double from = std::ceil(std::max(fromPosition, 0.0));
  const double to = std::floor(std::min(toPosition, last));
  // At least two samples are needed, since a single one would show a range of 0 and pass for a
  // noiseless signal.
  if (!(to > from)) return kNaN;
  const auto a = static_cast<std::int64_t>(from);
  const auto b = static_cast<std::int64_t>(to);
  double low = signal[a];
  double high = low;
  for (std::int64_t j = a + 1; j <= b; ++j) {
    low = std::min(low, signal[j]);
    high = std::max(high, signal[j]);
  }
  return (high - low) / kSampleUnitsPerAU;
}

InjectionMeasure MeasureInjection(const CHROM& record, int channel, const PEAK_TABLE& all,
                                  const std::vector<std::int32_t>& selected, int noiseWindowFactor,
                                  bool keepSignal) {
  InjectionMeasure measure;
  measure.measured = true;
  const ChannelSignal signal = ChannelOf(record, channel);
  // The trace is a copy with the stride removed, so it can serve as the blank after the record is
  // gone.
  if (keepSignal && signal.count > 0) {
    SignalTrace trace;
    trace.timeStep = signal.timeStep;
    trace.startScan = signal.startScan;
    trace.values.reserve(static_cast<std::size_t>(signal.count));
    for (std::int64_t j = 0; j < signal.count; ++j) {
      trace.values.push_back(signal.first[j * signal.stride]);
    }
    measure.blank = std::move(trace);
  }

  // Stretches no detected peak comes near: each peak's span widened by its own width on both
  // sides, so that the feet below the detection level stay out of the noise too.
  struct Span {
    double from, to;
  };
  std::vector<Span> busy;
  busy.reserve(static_cast<std::size_t>(all.Count()));
  for (std::int32_t k = 0; k < all.Count(); ++k) {
    const PeakEntry& e = all.At(k);
    // A peak from 100 to 120 has w = 20 and keeps 80 to 140 busy.
    const double w = static_cast<double>(e.endPosition) - static_cast<double>(e.startPosition);
    busy.push_back({e.startPosition - w, e.endPosition + w});
  }
  // The sweep below needs the spans ordered by their start; with the cursor it then merges
  // overlapping ones.
  std::sort(busy.begin(), busy.end(), [](const Span& a, const Span& b) { return a.from < b.from; });
  std::vector<Span> free;
  double cursor = 0;
  const double last = static_cast<double>(signal.count - 1);
  for (const Span& s : busy) {
    // Busy spans 80..140, 130..200 and 600..700 in a signal ending at 1000 leave 0..80, 200..600
    // and, after the loop, 700..1000 free.
    if (s.from > cursor) free.push_back({cursor, std::min(s.from, last)});
    cursor = std::max(cursor, s.to);
  }
  if (cursor < last) free.push_back({cursor, last});

  // Shapes are appended in the order of the selection. An index outside the table adds none, which
  // leaves the measure short, and SuitabilityInjections::Add refuses a measure whose peak count
  // does not match.
  for (const std::int32_t k : selected) {
    if (k < 0 || k >= all.Count()) continue;
    PeakShape shape = MeasurePeak(signal, all.At(k), k > 0 ? &all.At(k - 1) : nullptr,
                                  k + 1 < all.Count() ? &all.At(k + 1) : nullptr);
    // The length is in sample positions, unlike halfWidth, because the free stretches are
    // positions too. A NaN crossing makes it NaN and the peak gets no noise of its own.
    const double length = noiseWindowFactor * (shape.trailHalf - shape.leadHalf);
    if (std::isfinite(length) && length > 0) {
      double bestFrom = kNaN;
      double bestDistance = kNaN;
      for (const Span& f : free) {
        if (!(f.to - f.from >= length)) continue;
        // Centres the window on the apex as far as the stretch allows. Apex 110, length 100 and
        // stretch 200..600 clamp the start from 60 to 200, with the centre 140 samples from the
        // apex.
        const double from = std::clamp(shape.apexPosition - length / 2, f.from, f.to - length);
        const double distance = std::fabs(from + length / 2 - shape.apexPosition);
        // The negated comparison also accepts the first candidate, when bestDistance is still NaN.
        // At equal distances the earlier stretch is kept.
        if (!(distance >= bestDistance)) {
          bestDistance = distance;
          bestFrom = from;
        }
      }
      if (std::isfinite(bestFrom)) {
        shape.ownNoiseRange = NoiseRange(signal, bestFrom, bestFrom + length);
        shape.ownNoiseFrom = (bestFrom + signal.startScan) * signal.timeStep;
        shape.ownNoiseTo = (bestFrom + length + signal.startScan) * signal.timeStep;
      }
    }
    measure.peaks.push_back(std::move(shape));
  }
  return measure;
}

// Forms k * B * sqrt(n) / t with B the upper assay limit in percent. B = 1.0 and six injections
// give 0.349 * 2.449 / 2.015, about 0.42. When it returns NaN, reason (if not null) says why.
double MaximumPermittedRsd(double assayUpperLimit, int n, TypedText* reason) {
  // Student's t, two-sided 90 % (one-sided 95 %), for n - 1 = 2 .. 5 degrees of freedom.
  static constexpr double kT90[] = {2.919986, 2.353363, 2.131847, 2.015048};
  if (n < 3 || n > 6) {
    if (reason) {
      *reason = TypedText::Translated("valdix-sst-rsdmax-count",
                                      "RSDmax is defined for 3 to 6 injections; this run has %1",
                                      {FormatInteger(n)});
    }
    return kNaN;
  }
  if (!(std::isfinite(assayUpperLimit) && assayUpperLimit > 0)) {
    if (reason) *reason = TypedText::Translated("valdix-sst-no-b", "no B (Suitability/B) is set");
    return kNaN;
  }
  // Clears whatever text the caller's variable held, so an empty reason reliably means that a
  // limit was formed.
  if (reason) *reason = {};
  // Three injections use the first table entry and six the last; the range check above keeps the
  // index within the four entries.
  return kRsdMaxK * assayUpperLimit * std::sqrt(static_cast<double>(n)) /
         kT90[static_cast<std::size_t>(n - 3)];
}

Verdict JudgeAtMost(double value, const std::optional<double>& limit) {
  // The limit is tested before the value, so a figure that could not be determined counts as
  // unjudged only when somebody set a limit for it.
  if (!limit) return Verdict::NotJudged;
  if (!std::isfinite(value)) return Verdict::NotDetermined;
  return Judge(ExceedsLimit(value, *limit));
}

Verdict JudgeAtLeast(double value, const std::optional<double>& limit) {
  if (!limit) return Verdict::NotJudged;
  if (!std::isfinite(value)) return Verdict::NotDetermined;
  // A minimum is the same rule on the negated value: -value > -limit fails.
  return Judge(ExceedsLimit(-value, -*limit));
}

// A failure on either side decides, then an undetermined side, then a pass. With only one limit
// set the other side is NotJudged and does not affect the outcome; with neither the result is
// NotJudged.
Verdict JudgeRange(double value, const std::optional<double>& low,
                   const std::optional<double>& high) {
  const Verdict a = JudgeAtLeast(value, low);
  const Verdict b = JudgeAtMost(value, high);
  if (a == Verdict::Failed || b == Verdict::Failed) return Verdict::Failed;
  if (a == Verdict::NotDetermined || b == Verdict::NotDetermined) return Verdict::NotDetermined;
  if (a == Verdict::Passed || b == Verdict::Passed) return Verdict::Passed;
  return Verdict::NotJudged;
}

FigureSummary Summarise(const std::vector<double>& values) {
  FigureSummary s;
  if (values.empty()) return s;
  const auto n = static_cast<double>(values.size());
  double sum = 0;
  for (const double v : values) sum += v;
  s.mean = sum / n;
  // The sample standard deviation, with n - 1 as divisor: 10 and 12 have mean 11, sd 1.414 and rsd
  // 12.86 %.
  if (values.size() >= 2) {
    double squares = 0;
    for (const double v : values) squares += (v - s.mean) * (v - s.mean);
    s.sd = std::sqrt(squares / (n - 1));
    s.rsd = s.sd / s.mean * 100;
  }
  // One NaN among the values makes the mean NaN, so a single undetermined injection leaves the
  // whole run's figure undetermined instead of being dropped silently.
  if (!std::isfinite(s.mean)) s.sd = s.rsd = kNaN;
  return s;
}

// An empty text means that the file may be marked as the blank.
std::string BlankMarkRefusal(const std::string& path) {
  if (!IsDetectorFileName(path)) return {};
  return Translated("valdix-sst-blank-detector",
                    "The detector record %1 cannot be the blank run of the system suitability: "
                    "the blank is a chromatogram run without the sample.",
                    {path});
}

TypedText BlankWithPeaksProblem(const std::string& blankPath) {
  return TypedText::Translated("valdix-sst-blank-peaks",
                               "the marked blank %1 has the selected peaks: it is not used as "
                               "the blank and counts as an injection, as on the designed pages",
                               {blankPath});
}

SuitabilityInjections::SuitabilityInjections(int numberOfPeaks,
                                             std::optional<SuitabilitySettings> withoutBlank)
    : peakCount_(static_cast<std::size_t>(std::max(numberOfPeaks, 0))),
      withoutBlank_(withoutBlank),
      peaks_(peakCount_) {}

// The figure vectors are reserved only when Add will fill them, that is when settings for a run
// without a blank were given.
void SuitabilityInjections::Reserve(std::size_t records) {
  infos_.reserve(records);
  for (std::size_t k = 0; k < peakCount_; ++k) {
    peaks_[k].shapes.reserve(records);
    if (withoutBlank_) ReserveFigures(peaks_[k], records, k + 1 < peakCount_);
  }
}

// A measure with a different number of peaks is ignored as a whole. Accepting it in part would
// break the rule that infos_ and every peak's shapes have the same length and order.
void SuitabilityInjections::Add(InjectionInfo info, InjectionMeasure&& measure) {
  if (measure.peaks.size() != peakCount_) return;
  infos_.push_back(std::move(info));
  for (std::size_t k = 0; k < peakCount_; ++k) {
    peaks_[k].shapes.push_back(std::move(measure.peaks[k]));
  }
  if (!withoutBlank_) return;
  // A separate loop, because the resolution of peak k reads this injection's shape of peak k + 1,
  // which must have been appended first.
  for (std::size_t k = 0; k < peakCount_; ++k) {
    AddInjectionFigures(peaks_[k], peaks_[k].shapes.back(),
                        k + 1 < peakCount_ ? &peaks_[k + 1].shapes.back() : nullptr,
                        ChannelSignal{}, *withoutBlank_);
  }
}

SuitabilityResult ComputeSuitability(const std::vector<SuitabilityInjection>& injections,
                                     int numberOfPeaks, const SignalTrace* blank,
                                     const std::string& blankPath,
                                     const SuitabilitySettings& settings) {
  SuitabilityInjections gathered(numberOfPeaks);
  gathered.Reserve(injections.size());
  for (const SuitabilityInjection& injection : injections) {
    // An injection without a measure is left out, so positions in the result count the accepted
    // injections and can differ from positions in the input.
    if (injection.measure == nullptr) continue;
    InjectionMeasure copy;
    // Only the shapes are copied, since the caller's measures are const; a kept signal trace would
    // be copied for nothing.
    copy.peaks = injection.measure->peaks;
    gathered.Add(injection.info, std::move(copy));
  }
  return ComputeSuitability(std::move(gathered), blank, blankPath, settings);
}

// Consumes the gathered injections. It settles the blank, forms the figures of each injection if
// needed, then summarises and judges each peak, and finally draws the single verdict from all
// requirements.
SuitabilityResult ComputeSuitability(SuitabilityInjections&& injections, const SignalTrace* blank,
                                     const std::string& blankPath,
                                     const SuitabilitySettings& settings) {
  SuitabilityResult result;
  result.settings = settings;
  result.noiseWindowFactor = settings.noiseWindowFactor;
  const std::size_t peakCount = injections.peakCount_;
  result.injections = std::move(injections.infos_);
  // Returns with a reason and without setting computed, which happens only at the very end.
  if (peakCount == 0 || result.injections.empty()) {
    result.reason = TypedText::Translated("valdix-sst-no-injection",
                                          "no injection with all selected peaks measured");
    return result;
  }

  ChannelSignal blankSignal;
  // Three cases are told apart: a usable blank, whose path is recorded; a trace without a usable
  // signal; and a path without any trace. With neither trace nor path no blank was asked for and
  // no problem is noted.
  if (blank) {
    blankSignal = blank->View();
    if (blankSignal.count > 0) {
      result.blankPath = blankPath;
    } else {
      result.blankProblem =
          TypedText::Translated("valdix-sst-blank-no-signal", "the blank run has no usable signal");
    }
  } else if (!blankPath.empty()) {
    result.blankProblem = TypedText::Translated(
        "valdix-sst-blank-unread",
        "the blank run could not be read, or has no channel at the configured wavelength");
  }

  const std::size_t n = result.injections.size();
  // Figures formed by Add were judged with the settings handed to SuitabilityInjections, so where
  // they are kept those must agree with the settings passed here.
  result.peaks = std::move(injections.peaks_);
  // The figures formed as the injections were added hold when there is no blank to read the
  // noise in.
  if (!(injections.withoutBlank_ && blankSignal.count <= 0)) {
    // Only the shapes are carried over into a fresh object. Appending to the old vectors would
    // leave two entries for each injection.
    for (std::size_t k = 0; k < peakCount; ++k) {
      PeakSuitability p;
      p.shapes = std::move(result.peaks[k].shapes);
      ReserveFigures(p, n, k + 1 < peakCount);
      result.peaks[k] = std::move(p);
    }
    for (std::size_t k = 0; k < peakCount; ++k) {
      PeakSuitability& p = result.peaks[k];
      const PeakSuitability* next = k + 1 < peakCount ? &result.peaks[k + 1] : nullptr;
      for (std::size_t i = 0; i < n; ++i) {
        AddInjectionFigures(p, p.shapes[i], next ? &next->shapes[i] : nullptr, blankSignal,
                            settings);
      }
    }
  }
  // Keeps the first problem found, by peak and then by injection; the loop condition stops the
  // outer search once there is one.
  for (std::size_t k = 0; k < peakCount && result.noiseProblem.empty(); ++k) {
    for (const TypedText& problem : result.peaks[k].signalToNoiseProblem) {
      if (!problem.empty()) {
        result.noiseProblem = problem + ": " + NoSignalToNoise();
        break;
      }
    }
  }
  std::vector<double> column;
  column.reserve(n);
  for (std::size_t k = 0; k < peakCount; ++k) {
    PeakSuitability& p = result.peaks[k];
    p.retentionTime = SummariseOf(p.shapes, &PeakShape::retentionTime, column);
    p.area = SummariseOf(p.shapes, &PeakShape::area, column);
    p.height = SummariseOf(p.shapes, &PeakShape::height, column);
    p.halfWidth = SummariseOf(p.shapes, &PeakShape::halfWidth, column);
    p.plates = SummariseOf(p.shapes, &PeakShape::plates, column);
    p.symmetry = SummariseOf(p.shapes, &PeakShape::symmetry, column);
    p.resolutionSummary = Summarise(p.resolution);
    p.signalToNoiseSummary = Summarise(p.signalToNoise);
    p.rsdTimeVerdict = JudgeAtMost(p.retentionTime.rsd, settings.maxRsdTime);
    p.rsdAreaVerdict = JudgeAtMost(p.area.rsd, settings.maxRsdArea);
    TypedText reason;
    // An unset B is passed as NaN, which gives a NaN limit and the matching reason. The result
    // depends on B and n alone, so it is the same for every peak and its reason is stored once,
    // for the first.
    p.rsdMax =
        MaximumPermittedRsd(settings.assayUpperLimit.value_or(kNaN), static_cast<int>(n), &reason);
    if (k == 0) result.rsdMaxReason = reason;
    if (std::isfinite(p.rsdMax)) {
      p.rsdAreaMaxVerdict = JudgeAtMost(p.area.rsd, p.rsdMax);
    }

    // A set B with no RSDmax for this run's injections leaves that requirement unjudged.
    if (settings.assayUpperLimit && !std::isfinite(p.rsdMax)) {
      p.rsdAreaMaxVerdict = Verdict::NotDetermined;
    }

    std::vector<UnjudgedRequirement>& unjudged = result.unjudged;
    const auto shapeProblem = [&p](std::size_t i) {
      return p.shapes[i].problem.empty() ? NotDetermined() : p.shapes[i].problem;
    };
    AddUnjudged(unjudged, Requirement::Plates, k, p.platesVerdict, shapeProblem);
    AddUnjudged(unjudged, Requirement::Symmetry, k, p.symmetryVerdict, shapeProblem);
    if (k + 1 < peakCount) {
      // The reason may lie in either peak of the pair, but the entry is listed under the earlier
      // one, where the resolution is stored.
      AddUnjudged(unjudged, Requirement::Resolution, k, p.resolutionVerdict, [&](std::size_t i) {
        return ProblemOf(p.shapes[i], result.peaks[k + 1].shapes[i]);
      });
    } else if (peakCount == 1 && settings.minResolution) {
      // With one peak there is no resolution verdict to collect, so a set minimum would go
      // unnoticed; this entry keeps the run from counting as met.
      unjudged.push_back(
          {Requirement::Resolution,
           k,
           {},
           TypedText::Translated("valdix-sst-one-peak", "one selected peak: no resolution")});
    }
    AddUnjudged(unjudged, Requirement::SignalToNoise, k, p.signalToNoiseVerdict,
                [&p](std::size_t i) { return p.signalToNoiseProblem[i]; });
    AddUnjudged(unjudged, Requirement::RsdTime, k, p.rsdTimeVerdict, RsdProblem(n, false));
    AddUnjudged(unjudged, Requirement::RsdArea, k, p.rsdAreaVerdict, RsdProblem(n, true));
    // A reason from the limit itself, such as seven injections, takes precedence; if the limit
    // exists, only the area's RSD can be what is missing.
    AddUnjudged(unjudged, Requirement::RsdMax, k, p.rsdAreaMaxVerdict,
                reason.empty() ? RsdProblem(n, true) : reason);
  }

  // One rule for every output: a failure decides; short of one, a requirement that could not
  // be judged keeps the requirements from being met.
  bool anyPassed = false;
  bool anyFailed = false;
  // NotJudged and NotDetermined change neither flag; the undetermined ones count through the
  // unjudged list instead.
  const auto account = [&](Verdict v) {
    anyPassed = anyPassed || v == Verdict::Passed;
    anyFailed = anyFailed || v == Verdict::Failed;
  };
  for (const PeakSuitability& p : result.peaks) {
    for (const Verdict v : p.platesVerdict) account(v);
    for (const Verdict v : p.symmetryVerdict) account(v);
    for (const Verdict v : p.signalToNoiseVerdict) account(v);
    for (const Verdict v : p.resolutionVerdict) account(v);
    account(p.rsdTimeVerdict);
    account(p.rsdAreaVerdict);
    account(p.rsdAreaMaxVerdict);
  }
  // One failed plate count beside an undetermined resolution gives NotMet; without the failure it
  // is NotAllJudged. NoLimits remains when nothing failed, passed or was left unjudged.
  result.verdict = anyFailed                  ? SuitabilityVerdict::NotMet
                   : !result.unjudged.empty() ? SuitabilityVerdict::NotAllJudged
                   : anyPassed                ? SuitabilityVerdict::Met
                                              : SuitabilityVerdict::NoLimits;
  result.computed = true;
  return result;
}

}  // namespace valdix
