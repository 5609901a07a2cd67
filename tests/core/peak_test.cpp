// SPDX-License-Identifier: GPL-3.0-or-later
#include "chrom/peak.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "chrom/chrom.h"

namespace valdix {
namespace {

// The limits serve both as extreme samples and as the results to which the settings conversions
// saturate.
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();

// Puts the signal into channel `channel` of a record with `channels` channels; the other
// channels hold a large constant, so that a wrong stride shows up as spurious peaks.
void Fill(CHROM& record, const std::vector<std::int32_t>& signal, int channels = 1,
          int channel = 0) {
  record.channelCount = channels;
  record.sampleCount = static_cast<std::int32_t>(signal.size());
  record.timeStep = 0.125;
  record.flowRate = 100;
  // Samples are interleaved: those of all channels for one instant lie together, so sample i of a
  // channel is at i * channels + channel.
  record.samples.assign(signal.size() * static_cast<std::size_t>(channels), 1000000);
  for (std::size_t i = 0; i < signal.size(); ++i) {
    record.samples[i * static_cast<std::size_t>(channels) + static_cast<std::size_t>(channel)] =
        signal[i];
  }
}

// Sample units x intervals to the AU*ul of an entry of a record made by Fill.
float AreaOf(double sum) { return static_cast<float>(sum * 100 * 0.125 / 65536); }

// FindPeaks returns the index of the last entry, so 0 means one peak and -1 none. The borders are
// interpolated where the signal crosses the level: between 0 and 10 the level 5 is met at 0.5. The
// area reaches down to zero, not to the level: 480 between samples 1 and 13 plus 3.75 at each end
// gives 487.5.
TEST(FindPeaks, SymmetricPeakOnSecondChannel) {
  CHROM record;
  Fill(record, {0, 10, 20, 30, 40, 50, 60, 70, 60, 50, 40, 30, 20, 10, 0}, 2, 1);
  PEAK_TABLE table(&record);
  ASSERT_EQ(table.FindPeaks(1, 5, 5), 0);
  const PeakEntry& e = table.At(0);
  EXPECT_EQ(e.startPosition, 0.5f);
  EXPECT_EQ(e.startValue, 5.0f);
  EXPECT_EQ(e.endPosition, 13.5f);
  EXPECT_EQ(e.endValue, 5.0f);
  EXPECT_EQ(e.height, 70.0f / 65536);
  EXPECT_EQ(e.retentionTime, 7 * 0.125f);
  EXPECT_EQ(e.area, AreaOf(487.5));

  // The argument 8 gives the parabola through samples 6, 7 and 8 (60, 70, 60), whose vertex lies
  // on the middle one.
  const PeakPoint apex = table.FitVertex(8);
  EXPECT_EQ(apex.position, 7.0f);
  EXPECT_EQ(apex.value, 70.0f);
  // A point is given as value first, then position. The result is still in sample units times
  // intervals, before the scaling that AreaOf applies.
  EXPECT_EQ(table.IntegrateArea({5, 0.5f}, {5, 13.5f}), 487.5);

  // A second search releases the first one's entries and finds the same.
  ASSERT_EQ(table.FindPeaks(1, 5, 5), 0);
  EXPECT_EQ(table.At(0).area, e.area);
}

TEST(FindPeaks, FlatTopPutsApexBetweenEqualSamples) {
  CHROM record;
  Fill(record, {0, 1, 2, 3, 4, 5, 5, 3, 2, 1, 0});
  PEAK_TABLE table(&record);
  ASSERT_EQ(table.FindPeaks(0, 0, 5), 0);
  // Samples 5, 5, 3: a = -1, b = -1, d = -0.5.
  EXPECT_EQ(table.At(0).retentionTime, 5.5f * 0.125f);
  // The apex comes from the parabola, not from the largest sample: the vertex is half an interval
  // before the middle sample at 6, and its value is 5 + b * d / 2 = 5.25.
  EXPECT_EQ(table.At(0).height, 5.25f / 65536);
}

TEST(FindPeaks, ValleyAboveLevelJoinsTwoPeaks) {
  CHROM record;
  Fill(record, {0, 10, 20, 30, 40, 50, 40, 30, 20, 30, 40, 50, 60, 50, 40, 30, 20, 10, 0});
  PEAK_TABLE table(&record);
  // The valley at 20 never falls to the level 5, so the two peaks share its vertex as end and
  // start, leaving neither a gap nor an overlap between their areas.
  ASSERT_EQ(table.FindPeaks(0, 5, 5), 1);
  const PeakEntry& first = table.At(0);
  const PeakEntry& second = table.At(1);
  EXPECT_EQ(first.startPosition, 0.5f);
  EXPECT_EQ(first.endPosition, 8.0f);  // vertex of 30, 20, 30
  EXPECT_EQ(first.endValue, 20.0f);
  EXPECT_EQ(second.startPosition, first.endPosition);
  EXPECT_EQ(second.startValue, first.endValue);
  EXPECT_EQ(second.endPosition, 17.5f);
  EXPECT_EQ(second.retentionTime, 12 * 0.125f);
  // 0.5 x (0.5 x 5) + 10 x 0.75 + 20 x 0.5 + (20 + ... + 30)
  EXPECT_EQ(first.area, AreaOf(1.25 + 7.5 + 10 + 210));
}

TEST(FindPeaks, NarrowPeakBeforeValleyIsDroppedButNextStartsThere) {
  CHROM record;
  Fill(record, {0, 30, 50, 40, 30, 40, 50, 60, 70, 60, 50, 40, 30, 20, 10, 0});
  PEAK_TABLE table(&record);
  // The first peak spans from about 0.17 to the valley at 4, less than the width 5. Its entry is
  // not kept, so the surviving peak gets index 0, but its border still serves as that peak's
  // start.
  ASSERT_EQ(table.FindPeaks(0, 5, 5), 0);
  EXPECT_EQ(table.At(0).startPosition, 4.0f);  // vertex of 40, 30, 40
  EXPECT_EQ(table.At(0).startValue, 30.0f);
  EXPECT_EQ(table.At(0).endPosition, 14.5f);
}

TEST(FindPeaks, WidthMustExceedMinimalWidth) {
  // Crossings at 1 - t/200 and 7 - t/200: a span of 6.0 for level 100, 5.99 for 101.
  CHROM record;
  Fill(record, {0, 200, 300, 400, 300, 200, 200, 0});
  PEAK_TABLE table(&record);
  // Level 100 is crossed at 0.5 and 6.5, level 101 at 0.505 and 6.495. The span 5.99 fails
  // although it is above 5, and 6.0 fails against 6: the results match a span cut to whole
  // intervals that must be strictly greater than the minimum.
  EXPECT_EQ(table.FindPeaks(0, 100, 5), 0);
  EXPECT_EQ(table.FindPeaks(0, 101, 5), -1);
  EXPECT_EQ(table.FindPeaks(0, 100, 6), -1);
}

TEST(FindPeaks, LastSample) {
  struct Case {
    std::vector<std::int32_t> signal;
    std::int32_t expected;
    float endPosition;
    float endValue;
  };
  // A record that ends above the level closes its peak on the last sample, with that sample's own
  // value. This needs an apex found earlier; a signal that turns down only with its last sample
  // yields no entry. The end columns are not used where -1 is expected.
  const Case cases[] = {
      {{0, 10, 20, 30, 40, 50, 40, 30, 20, 15}, 0, 9, 15},  // still falling
      {{0, 10, 20, 30, 40, 50, 40, 30, 20, 25}, 0, 9, 25},  // rising again, but no valley
      {{0, 10, 20, 30, 40, 50, 60, 70, 80, 90}, -1, 0, 0},  // still rising: dropped
      {{0, 10, 20, 30, 40, 50, 60, 70, 80, 70}, -1, 0, 0},  // apex on the last sample
  };
  for (const Case& c : cases) {
    CHROM record;
    Fill(record, c.signal);
    PEAK_TABLE table(&record);
    ASSERT_EQ(table.FindPeaks(0, 5, 5), c.expected) << c.signal.back();
    if (c.expected == 0) {
      EXPECT_EQ(table.At(0).endPosition, c.endPosition);
      EXPECT_EQ(table.At(0).endValue, c.endValue);
    }
  }
}

TEST(FindPeaks, FirstSampleAboveLevelIsStartAndApex) {
  CHROM record;
  Fill(record, {50, 40, 30, 20, 10, 8, 6, 0});
  PEAK_TABLE table(&record);
  // There is no crossing to interpolate before sample 0 and no left neighbour for a parabola, so
  // the first sample itself supplies the start and the apex.
  ASSERT_EQ(table.FindPeaks(0, 5, 5), 0);
  EXPECT_EQ(table.At(0).startPosition, 0.0f);
  EXPECT_EQ(table.At(0).startValue, 50.0f);
  EXPECT_EQ(table.At(0).retentionTime, 0.0f);
  EXPECT_EQ(table.At(0).height, 50.0f / 65536);
}

TEST(FindPeaks, NothingToSearch) {
  CHROM record;
  Fill(record, {0, 5, 3, 5, 5, 0, 1, 2, 5, 4, 0});
  PEAK_TABLE table(&record);
  // The highest samples equal the level 5, and a sample must be above the level to begin a peak.
  EXPECT_EQ(table.FindPeaks(0, 5, 5), -1);  // at or below the level throughout
  EXPECT_EQ(table.FindPeaks(1, 0, 5), -1);  // no such channel
  EXPECT_EQ(table.FindPeaks(-1, 0, 5), -1);
  EXPECT_EQ(PEAK_TABLE(nullptr).FindPeaks(0, 0, 5), -1);

  // The table reads the record through its pointer at each search, so refilling or shrinking the
  // record takes effect without a new table.
  Fill(record, {0, 10, 20, 30, 40, 50, 60, 70, 60, 50, 40, 30, 20, 10, 0});
  ASSERT_EQ(table.FindPeaks(0, 5, 5), 0);
  record.samples.resize(10);  // shorter than its counts claim: not read at all
  EXPECT_EQ(table.FindPeaks(0, 5, 5), -1);
  record.samples.clear();
  EXPECT_EQ(table.FindPeaks(0, 5, 5), -1);
  EXPECT_EQ(table.FitVertex(8).value, 0.0f);
  // Each end point contributes its value times half the distance to the nearest sample position: 5
  // * 0.25, twice, gives 2.5.
  EXPECT_EQ(table.IntegrateArea({5, 0.5f}, {5, 13.5f}), 2.5);  // the end points alone
}

TEST(FindPeaks, ExtremeSamplesDoNotOverflow) {
  CHROM record;
  // The step from kMin to kMax is 4294967295, too large for 32 bits, as is the sum of neighbouring
  // samples. Computed in a wider type, the zero crossings fall almost exactly midway between
  // samples, hence the small tolerance.
  Fill(record, {kMin, kMax, kMax, kMax, kMax - 1, kMax - 2, kMax - 3, kMax - 4, kMin});
  PEAK_TABLE table(&record);
  ASSERT_EQ(table.FindPeaks(0, 0, 5), 0);
  EXPECT_NEAR(table.At(0).startPosition, 0.5, 1e-6);
  EXPECT_NEAR(table.At(0).endPosition, 7.5, 1e-6);
}

// Triangles of the given heights (AU) and half widths (samples) on a zero baseline.
void FillPeaks(CHROM& record, const std::vector<std::pair<double, int>>& peaks) {
  // Ten zeros before, between and after the triangles bring the signal below the level, so that
  // neighbouring peaks are separate entries and not joined at a valley.
  std::vector<std::int32_t> signal(10, 0);
  for (const auto& [height, half] : peaks) {
    const auto top = static_cast<std::int32_t>(height * 65536);
    // Integer arithmetic gives exactly top at j = 0 and exactly 0 at both ends.
    for (int j = -half; j <= half; ++j) signal.push_back(top - top * std::abs(j) / half);
    signal.insert(signal.end(), 10, 0);
  }
  // The signal goes into the last of three channels, so the tests must search channel 2.
  Fill(record, signal, 3, 2);
}

// As the conversion tests below show, level 0.0001 becomes 6 sample units and width 0 becomes the
// minimum of 5 samples.
DetectionSettings Settings(int numberOfPeaks) {
  DetectionSettings s;
  s.numberOfPeaks = numberOfPeaks;
  s.level = 0.0001;
  s.width = 0;
  s.minimalArea = 20;
  return s;
}

// The three highest of four peaks are chosen, then listed by time and not by height: 0.9, 0.5,
// 0.7. The table is reduced to the chosen peaks as well, so here its indices match those of
// record.peaks.
TEST(SelectPeaks, KeepsHighestInTimeOrder) {
  CHROM record;
  FillPeaks(record, {{0.9, 20}, {0.5, 20}, {0.7, 20}, {0.2, 20}});
  SelectPeaks(record, 2, Settings(3));
  EXPECT_EQ(record.status, kStatusLoaded);
  ASSERT_EQ(record.peakCount, 3);
  ASSERT_EQ(record.peaks.size(), 3u);
  ASSERT_EQ(record.peakTable->Count(), 3);
  const double heights[] = {0.9, 0.5, 0.7};
  for (int k = 0; k < 3; ++k) {
    EXPECT_NEAR(record.peakTable->At(k).height, heights[k], 1e-4);
    EXPECT_EQ(record.peaks[static_cast<std::size_t>(k)].retentionTime,
              record.peakTable->At(k).retentionTime);
    EXPECT_EQ(record.peaks[static_cast<std::size_t>(k)].area, record.peakTable->At(k).area);
  }
  EXPECT_LT(record.peaks[0].retentionTime, record.peaks[1].retentionTime);
  EXPECT_LT(record.peaks[1].retentionTime, record.peaks[2].retentionTime);
}

TEST(SelectPeaks, SmallPeakAmongHighestStillUsesItsPlace) {
  // The narrow 0.3 AU peak has an area of about 15: skipped, though the wide 0.1 AU peak
  // after it would have qualified.
  CHROM record;
  // A triangle's area is about height * half width * 100 * 0.125, so 0.3 AU with half width 4
  // gives 15, below the minimal area 20.
  FillPeaks(record, {{0.9, 20}, {0.3, 4}, {0.5, 20}, {0.1, 40}});
  SelectPeaks(record, 2, Settings(3));
  EXPECT_EQ(record.status, kStatusTooFewPeaks);
  ASSERT_EQ(record.peakCount, 2);
  EXPECT_EQ(record.peaks[0].retentionTime, record.peakTable->At(0).retentionTime);
  // The table keeps all three chosen peaks, including the small one at index 1, while record.peaks
  // holds only those that qualify. The two must therefore not be indexed alike when the status is
  // kStatusTooFewPeaks.
  EXPECT_EQ(record.peaks[1].retentionTime, record.peakTable->At(2).retentionTime);

  // An area equal to the minimal area does not qualify either.
  CHROM equal;
  FillPeaks(equal, {{0.9, 20}});
  DetectionSettings s = Settings(1);
  SelectPeaks(equal, 2, s);
  ASSERT_EQ(equal.peakCount, 1);
  // The first run supplies the exact computed area, so the second compares equal values without
  // rounding trouble. It also has to replace the first run's peak, leaving a count of 0.
  s.minimalArea = equal.peaks[0].area;
  SelectPeaks(equal, 2, s);
  EXPECT_EQ(equal.peakCount, 0);
  EXPECT_EQ(equal.status, kStatusTooFewPeaks);
}

TEST(SelectPeaks, NumberOfPeaks) {
  struct Case {
    int numberOfPeaks;
    ChromStatus status;
    int count;
  };
  // Zero or a negative number asks for no peaks and counts as success. Asking for more than exist
  // keeps the two that were found but sets kStatusTooFewPeaks, even for the largest int.
  const Case cases[] = {
      {0, kStatusLoaded, 0},         {-1, kStatusLoaded, 0},     {kMin, kStatusLoaded, 0},
      {2, kStatusLoaded, 2},         {3, kStatusTooFewPeaks, 2}, {1, kStatusLoaded, 1},
      {kMax, kStatusTooFewPeaks, 2},
  };
  for (const Case& c : cases) {
    CHROM record;
    FillPeaks(record, {{0.9, 20}, {0.5, 20}});
    SelectPeaks(record, 2, Settings(c.numberOfPeaks));
    EXPECT_EQ(record.status, c.status) << c.numberOfPeaks;
    EXPECT_EQ(record.peakCount, c.count) << c.numberOfPeaks;
    EXPECT_EQ(record.peaks.size(), static_cast<std::size_t>(c.count)) << c.numberOfPeaks;
  }
}

TEST(SelectPeaks, NoUsableSignal) {
  CHROM flat;
  // The constant 3 lies below the threshold of 6 sample units, so no peak starts.
  Fill(flat, std::vector<std::int32_t>(100, 3), 3, 2);
  SelectPeaks(flat, 2, Settings(3));
  EXPECT_EQ(flat.status, kStatusTooFewPeaks);
  EXPECT_EQ(flat.peakCount, 0);

  // Without a positive time step retention times and areas mean nothing.
  for (double step : {0.0, -0.125, std::nan("")}) {
    CHROM record;
    FillPeaks(record, {{0.9, 20}});
    record.timeStep = step;
    SelectPeaks(record, 2, Settings(1));
    EXPECT_EQ(record.status, kStatusTooFewPeaks) << step;
    EXPECT_EQ(record.peakCount, 0) << step;
  }
}

// The width is in seconds and the time step in minutes: 60 s at 0.125 min is 1 / 0.125 = 8
// samples, and 61.5 s is 8.2, taken as 8. Results below 5, negative ones and NaN become 5;
// infinite ones become kMax.
TEST(DetectionSettings, MinimalWidthInSamples) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double width;
    double timeStep;
    std::int32_t expected;
  } cases[] = {
      {0, 0.125, 5},   {60, 0.125, 8},     {30, 0.125, 5},        {61.5, 0.125, 8},
      {NAN, 0.125, 5}, {-60, 0.125, 5},    {60, 0, kMax},         {0, 0, 5},
      {60, -0.125, 5}, {inf, 0.125, kMax}, {1e300, 1e-300, kMax}, {60, NAN, 5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(MinimalWidthInSamples(c.width, c.timeStep), c.expected)
        << c.width << " s at " << c.timeStep << " min";
  }
}

// One AU is 65536 sample units, and fractions are cut toward zero: 0.0001 gives 6.5536, taken as
// 6, and the negative level gives -6, not -7. Values out of range stop at the limits. NaN becomes
// kMax, which no sample can exceed, so such a level finds no peaks.
TEST(DetectionSettings, ThresholdInSampleUnits) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double level;
    std::int32_t expected;
  } cases[] = {
      {0.0001, 6},   {-0.0001, -6}, {0, 0},       {1, 65536},  {1e10, kMax},
      {-1e10, kMin}, {inf, kMax},   {-inf, kMin}, {NAN, kMax},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ThresholdInSampleUnits(c.level), c.expected) << c.level;
  }
}

}  // namespace
}  // namespace valdix
