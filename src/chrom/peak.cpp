// SPDX-License-Identifier: GPL-3.0-or-later
// Peak search, peak selection and the two orderings of the peak table.
#include "chrom/peak.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <new>
#include <utility>

#include "chrom/chrom.h"

namespace valdix {
namespace {

// Entries are single precision. A double beyond the float range would be undefined to convert,
// so it becomes an infinity of its sign, which is what IEEE rounding gives anyway.
float NarrowToFloat(double value) {
  constexpr double kRoundsToInfinity = 0x1.ffffffp127;  // FLT_MAX plus half an ulp
  if (std::fabs(value) < kRoundsToInfinity || std::isnan(value)) {
    return static_cast<float>(value);
  }
  return std::copysign(std::numeric_limits<float>::infinity(), static_cast<float>(value));
}

}  // namespace

std::int32_t TruncateToInt32(double value, std::int32_t nanResult) {
  if (std::isnan(value)) return nanResult;
  if (value >= 2147483648.0) return std::numeric_limits<std::int32_t>::max();
  if (value <= -2147483649.0) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

std::int32_t MinimalWidthInSamples(double width, double timeStep) {
  double w = width / timeStep / 60;
  if (!(w >= 5)) w = 5;  // also catches NaN (0 / 0)
  return TruncateToInt32(w);
}

std::int32_t ThresholdInSampleUnits(double level) {
  return TruncateToInt32(level * kSampleUnitsPerAU, std::numeric_limits<std::int32_t>::max());
}

int CompareByHeight(const PeakEntry& first, const PeakEntry& second) {
  if (second.height > first.height) return 1;
  if (second.height < first.height) return -1;
  return 0;
}

int CompareByRetentionTime(const PeakEntry& first, const PeakEntry& second) {
  if (first.retentionTime > second.retentionTime) return 1;
  if (first.retentionTime < second.retentionTime) return -1;
  return 0;
}

void PEAK_TABLE::Sort(int (*compare)(const PeakEntry&, const PeakEntry&)) {
  if (compare == nullptr) return;
  std::stable_sort(entries_.begin(), entries_.end(),
                   [compare](const PeakEntry& a, const PeakEntry& b) { return compare(a, b) < 0; });
}

PEAK_TABLE::ChannelView PEAK_TABLE::View() const {
  if (chrom_ == nullptr) return {};
  const SampleView view = chrom_->Channel(channel_);
  return {view.first, view.stride, view.count};
}

PeakPoint PEAK_TABLE::FitVertex(std::int32_t i) const { return FitVertex(View(), i); }

PeakPoint PEAK_TABLE::FitVertex(const ChannelView& view, std::ptrdiff_t i) const {
  if (i < 1 || i >= view.count) return {};
  if (i < 2) return {static_cast<float>(view[0]), 0.0f};  // apex on the first sample
  const double y0 = view[i - 2];
  const double y1 = view[i - 1];
  const double y2 = view[i];
  const double b = (y2 - y0) * 0.5;
  const double a = ((y0 + y2) - 2 * y1) * 0.5;
  const double d = -b / (2 * a);
  return {NarrowToFloat(y1 - a * d * d), NarrowToFloat(static_cast<double>(i) + d - 1)};
}

PeakPoint PEAK_TABLE::Crossing(std::ptrdiff_t i, std::int32_t previous,
                               std::int32_t current) const {
  // In 64 bits: the differences of two int32 may not fit in one.
  const auto rise = static_cast<std::int64_t>(current) - previous;
  const auto toLevel = static_cast<std::int64_t>(threshold_) - current;
  const double position =
      static_cast<double>(i) + static_cast<double>(toLevel) / static_cast<double>(rise);
  return {static_cast<float>(threshold_), NarrowToFloat(position)};
}

double PEAK_TABLE::IntegrateArea(const PeakPoint& start, const PeakPoint& end) const {
  const ChannelView view = View();
  const double startPosition = start.position;
  const double endPosition = end.position;
  const std::int64_t a = TruncateToInt32(startPosition + 1);
  const std::int64_t e = TruncateToInt32(endPosition);
  const auto sample = [&view](std::int64_t j) -> double {
    return j >= 0 && j < view.count ? view[static_cast<std::ptrdiff_t>(j)] : 0.0;
  };
  const double startWeight = static_cast<double>(a) - startPosition;
  const double endWeight = endPosition - static_cast<double>(e);
  double sum = (startWeight * start.value + endWeight * end.value) * 0.5;
  sum += sample(a) * 0.5 * (startWeight + 1);
  sum += sample(e) * 0.5 * (endWeight + 1);
  const std::int64_t last = std::min<std::int64_t>(e, view.count);
  for (std::int64_t j = std::max<std::int64_t>(a + 1, 0); j < last; ++j) {
    sum += view[static_cast<std::ptrdiff_t>(j)];
  }
  return sum;
}

bool PEAK_TABLE::CloseCandidate() {
  const double span =
      static_cast<double>(endPoint_.position) - static_cast<double>(startPoint_.position);
  if (TruncateToInt32(span) > minWidth_) {
    const CHROM& record = *chrom_;
    const double area = IntegrateArea(startPoint_, endPoint_) * record.flowRate * record.timeStep /
                        kSampleUnitsPerAU;
    const PeakEntry entry{
        startPoint_.value,
        startPoint_.position,
        endPoint_.value,
        endPoint_.position,
        NarrowToFloat(apexPoint_.value / kSampleUnitsPerAU),
        NarrowToFloat((static_cast<double>(apexPoint_.position) + record.startScan) *
                      record.timeStep),
        NarrowToFloat(area),
    };
    try {
      entries_.push_back(entry);
    } catch (const std::bad_alloc&) {
      return false;  // keep what was found so far
    }
  }
  if (valley_ == 1) {
    // The next candidate rises out of this valley. Handing the valley sample to state 2
    // again would change nothing: it is above the level and above its predecessor.
    startPoint_ = endPoint_;
    state_ = 2;
    valley_ = 0;
  }
  return true;
}

std::int32_t PEAK_TABLE::FindPeaks(std::int32_t channel, std::int32_t threshold,
                                   std::int32_t minWidth) {
  if (chrom_ == nullptr) return -1;
  entries_.clear();
  channel_ = channel;
  threshold_ = threshold;
  minWidth_ = minWidth;
  state_ = 1;
  valley_ = 0;

  const ChannelView v = View();
  const std::ptrdiff_t n = v.count;
  const std::int32_t level = threshold;
  for (std::ptrdiff_t i = 0; i < n; ++i) {
    if (state_ == 1) {
      // Below the level, where most of a chromatogram lies: nothing but the scan, without the
      // stride where the samples lie next to each other.
      if (v.stride == 1) {
        while (i < n && v.first[i] <= level) ++i;
      } else {
        while (i < n && v[i] <= level) ++i;
      }
      if (i == n) break;
      const std::int32_t current = v[i];
      valley_ = 0;
      state_ = 2;
      startPoint_ =
          i == 0 ? PeakPoint{static_cast<float>(current), 0.0f} : Crossing(i, v[i - 1], current);
      continue;
    }
    // States 2 and 3 are entered only after a sample has been handed, so i >= 1 here.
    const std::int32_t current = v[i];
    const std::int32_t previous = v[i - 1];
    if (state_ == 2) {
      if (current <= level) {
        state_ = 1;  // dropped before it reached an apex
      } else if (current < previous) {
        apexPoint_ = FitVertex(v, i);
        state_ = 3;
      }
      continue;
    }
    bool stored = true;
    if (current > level) {
      if (i < n - 1) {
        if (current > previous) {
          endPoint_ = FitVertex(v, i);  // the valley's lowest point
          valley_ = 1;
          stored = CloseCandidate();
        }
      } else {
        endPoint_ = {static_cast<float>(current), static_cast<float>(i)};
        stored = CloseCandidate();
      }
    } else {
      state_ = 1;
      endPoint_ = Crossing(i, previous, current);
      stored = CloseCandidate();
    }
    if (!stored) break;
  }
  return Count() - 1;
}

void FindPeaksWithSettings(PEAK_TABLE& table, const CHROM& record, std::int32_t channel,
                           const DetectionSettings& settings) {
  if (std::isfinite(record.timeStep) && record.timeStep > 0) {
    table.FindPeaks(channel, ThresholdInSampleUnits(settings.level),
                    MinimalWidthInSamples(settings.width, record.timeStep));
  } else {
    table.Clear();
  }
}

PeakSelection ChoosePeaks(const PEAK_TABLE& table, std::int32_t numberOfPeaks, double minimalArea) {
  const std::int32_t wanted = std::max(numberOfPeaks, 0);
  std::vector<std::int32_t> order(static_cast<std::size_t>(table.Count()));
  for (std::size_t k = 0; k < order.size(); ++k) order[k] = static_cast<std::int32_t>(k);
  // The same stable sorts as PEAK_TABLE::Sort, on indices, so ties resolve identically.
  const auto by = [&table](int (*compare)(const PeakEntry&, const PeakEntry&)) {
    return [&table, compare](std::int32_t a, std::int32_t b) {
      return compare(table.At(a), table.At(b)) < 0;
    };
  };
  std::stable_sort(order.begin(), order.end(), by(CompareByHeight));
  if (order.size() > static_cast<std::size_t>(wanted)) {
    order.resize(static_cast<std::size_t>(wanted));
  }
  std::stable_sort(order.begin(), order.end(), by(CompareByRetentionTime));

  PeakSelection selection;
  selection.selected.reserve(order.size());
  for (const std::int32_t k : order) {
    if (static_cast<double>(table.At(k).area) > minimalArea) selection.selected.push_back(k);
  }
  selection.highest = std::move(order);
  return selection;
}

void SelectPeaks(CHROM& record, int channel, const DetectionSettings& settings) {
  SelectPeaks(record, channel, settings, {});
}

void SelectPeaks(CHROM& record, int channel, const DetectionSettings& settings,
                 const PeakSearchObserver& observe) {
  record.peakTable = std::make_unique<PEAK_TABLE>(&record);
  PEAK_TABLE& table = *record.peakTable;
  const int wanted = std::max(settings.numberOfPeaks, 0);

  FindPeaksWithSettings(table, record, channel, settings);
  const PeakSelection selection = ChoosePeaks(table, wanted, settings.minimalArea);
  if (observe) observe(table, selection);

  record.peaks.clear();
  record.peaks.reserve(selection.selected.size());
  // A small peak among the highest still takes its place: it is skipped, not replaced.
  for (const std::int32_t k : selection.selected) {
    const PeakEntry& entry = table.At(k);
    record.peaks.push_back(
        {static_cast<double>(entry.retentionTime), static_cast<double>(entry.area)});
  }
  // The table is left as the sort and cut leave it: the highest peaks, in time order.
  std::vector<PeakEntry> highest;
  highest.reserve(selection.highest.size());
  for (const std::int32_t k : selection.highest) highest.push_back(table.At(k));
  table.Clear();
  for (const PeakEntry& entry : highest) table.Append(entry);

  const int kept = static_cast<int>(record.peaks.size());
  if (kept != wanted) record.status = kStatusTooFewPeaks;
  record.peakCount = kept;
}

}  // namespace valdix
