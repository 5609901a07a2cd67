// SPDX-License-Identifier: GPL-3.0-or-later
// Peak search on one channel of a loaded record, and the entries it finds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace valdix {

class CHROM;
struct DetectionSettings;

struct PeakPoint {
  float value = 0;     // sample units
  float position = 0;  // fractional sample index
};

struct PeakEntry {
  float startValue = 0;
  float startPosition = 0;
  float endValue = 0;
  float endPosition = 0;
  float height = 0;         // AU
  float retentionTime = 0;  // min
  float area = 0;           // AU*ul
};

// Three-way comparisons for PEAK_TABLE::Sort: positive places first after second.
int CompareByHeight(const PeakEntry& first, const PeakEntry& second);
int CompareByRetentionTime(const PeakEntry& first, const PeakEntry& second);

// Truncation toward zero that stays defined for every double: values beyond the int32 range
// saturate, NaN gives nanResult.
std::int32_t TruncateToInt32(double value, std::int32_t nanResult = 0);

// The detection settings in sample terms. The minimal width (s) becomes whole samples, at
// least 5; a width that has no finite sample count (time step 0) saturates to INT32_MAX, so
// no candidate is wide enough. The level (AU) becomes sample units; a level that is not a
// number gives INT32_MAX, so nothing is detected.
std::int32_t MinimalWidthInSamples(double width, double timeStep);
std::int32_t ThresholdInSampleUnits(double level);

// The peaks found on one channel, in time order. The table owns its entries by value.
class PEAK_TABLE {
 public:
  explicit PEAK_TABLE(const CHROM* chrom) : chrom_(chrom) {}

  // Runs the search; returns count - 1, or -1 when empty or without a record. A channel
  // outside the record, or a record whose sample vector is shorter than its counts claim,
  // is searched as if it had no samples.
  std::int32_t FindPeaks(std::int32_t channel, std::int32_t threshold, std::int32_t minWidth);

  std::int32_t Count() const { return static_cast<std::int32_t>(entries_.size()); }
  const PeakEntry& At(std::int32_t index) const {
    return entries_[static_cast<std::size_t>(index)];
  }
  void Append(const PeakEntry& entry) { entries_.push_back(entry); }
  void RemoveLast() { entries_.pop_back(); }
  void Clear() { entries_.clear(); }
  // Stable, so entries with equal keys keep their time order.
  void Sort(int (*compare)(const PeakEntry&, const PeakEntry&));

  // Vertex of the parabola through samples i-2, i-1, i of the searched channel. For i = 1 it
  // is sample 0 at position 0; an i outside the channel gives a zero point.
  PeakPoint FitVertex(std::int32_t i) const;
  // Trapezoid sum from start to end over the searched channel, sample units x intervals.
  // Samples outside the channel count as 0.
  double IntegrateArea(const PeakPoint& start, const PeakPoint& end) const;

 private:
  // The searched channel as a strided view; count 0 when there is nothing safe to read.
  struct ChannelView {
    const std::int32_t* first = nullptr;
    std::ptrdiff_t stride = 0;
    std::int32_t count = 0;
    std::int32_t operator[](std::ptrdiff_t i) const { return first[i * stride]; }
  };
  ChannelView View() const;
  PeakPoint FitVertex(const ChannelView& view, std::ptrdiff_t i) const;
  PeakPoint Crossing(std::ptrdiff_t i, std::int32_t previous, std::int32_t current) const;
  // Closes the current candidate; false when its entry could not be stored.
  bool CloseCandidate();

  const CHROM* chrom_;
  std::vector<PeakEntry> entries_;
  PeakPoint startPoint_;
  PeakPoint apexPoint_;
  PeakPoint endPoint_;
  std::int32_t channel_ = 0;
  std::int32_t state_ = 1;
  std::int32_t valley_ = 0;
  std::int32_t minWidth_ = 0;
  std::int32_t threshold_ = 0;
};

// The search as loading runs it on a table bound to record: the settings in sample terms, and
// no search at all (an empty table) when the record's time step is not a positive number,
// since every retention time and area would then be meaningless.
void FindPeaksWithSettings(PEAK_TABLE& table, const CHROM& record, std::int32_t channel,
                           const DetectionSettings& settings);

// Which entries of a finished search (the table in time order) loading keeps. `highest` holds
// the indices of the numberOfPeaks highest entries, in retention-time order; `selected` those
// of them whose area is strictly above minimalArea, in the same order: the peaks loading
// stores. A small peak among the highest keeps its place in `highest` and is only left out of
// `selected`. A negative count is taken as 0.
struct PeakSelection {
  std::vector<std::int32_t> highest;
  std::vector<std::int32_t> selected;
};
PeakSelection ChoosePeaks(const PEAK_TABLE& table, std::int32_t numberOfPeaks, double minimalArea);

// SelectPeaks that also shows the finished search and its choice to observe, before the
// table is cut down to the highest peaks. The record's samples are still there then.
using PeakSearchObserver = std::function<void(const PEAK_TABLE& all, const PeakSelection& choice)>;
void SelectPeaks(CHROM& record, int channel, const DetectionSettings& settings,
                 const PeakSearchObserver& observe);

}  // namespace valdix
