// Peak search on one channel of a loaded record, and the entries it finds.
#pragma once

#include <cstdint>
#include <vector>

namespace valdix {

class CHROM;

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

// The peaks found on one channel, in time order. The table owns its entries by value.
class PEAK_TABLE {
 public:
  explicit PEAK_TABLE(const CHROM* chrom) : chrom_(chrom) {}

  // Runs the search; returns count - 1, or -1 when empty or without a record.
  std::int32_t FindPeaks(std::int32_t channel, std::int32_t threshold, std::int32_t minWidth);

  std::int32_t Count() const { return static_cast<std::int32_t>(entries_.size()); }
  const PeakEntry& At(std::int32_t index) const {
    return entries_[static_cast<std::size_t>(index)];
  }
  void Append(const PeakEntry& entry) { entries_.push_back(entry); }
  void RemoveLast() { entries_.pop_back(); }
  void Clear() { entries_.clear(); }
  void Sort(int (*compare)(const PeakEntry&, const PeakEntry&));

  // Vertex of the parabola through samples i-2, i-1, i of the searched channel.
  PeakPoint FitVertex(std::int32_t i) const;
  // Trapezoid sum from start to end over the searched channel, sample units x intervals.
  double IntegrateArea(const PeakPoint& start, const PeakPoint& end) const;

 private:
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

}  // namespace valdix
