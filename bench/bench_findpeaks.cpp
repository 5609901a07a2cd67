// SPDX-License-Identifier: GPL-3.0-or-later
// Peak search over one channel of a long four-channel record: a noisy baseline just under the
// level with Gaussian peaks of assorted heights and widths, as a long chromatogram has.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <random>

#include "chrom/chrom.h"
#include "chrom/peak.h"

namespace {

constexpr int kChannels = 4;
constexpr int kSearched = 2;
constexpr std::int32_t kThreshold = 6;  // 0.0001 AU
constexpr std::int32_t kMinWidth = 5;

void FillRecord(valdix::CHROM& record, std::int32_t scans) {
  record.channelCount = kChannels;
  record.sampleCount = scans;
  record.timeStep = 0.002;
  record.flowRate = 100;
  record.samples.assign(static_cast<std::size_t>(scans) * kChannels, 0);
  std::mt19937 random(12345);
  std::uniform_int_distribution<int> noise(-2, 2);
  std::uniform_real_distribution<double> height(0.01, 1.0);
  std::uniform_real_distribution<double> sigma(8, 40);
  std::uniform_int_distribution<int> gap(800, 2500);
  std::vector<double> signal(static_cast<std::size_t>(scans), 0.0);
  for (std::int32_t centre = 1000; centre < scans - 1000; centre += gap(random)) {
    const double top = height(random) * 65536;
    const double s = sigma(random);
    for (int j = -static_cast<int>(6 * s); j <= static_cast<int>(6 * s); ++j) {
      signal[static_cast<std::size_t>(centre + j)] += top * std::exp(-0.5 * j * j / (s * s));
    }
  }
  for (std::size_t i = 0; i < signal.size(); ++i) {
    for (int c = 0; c < kChannels; ++c) {
      const double scale = c == kSearched ? 1.0 : 0.5 + 0.2 * c;
      record.samples[i * kChannels + static_cast<std::size_t>(c)] =
          static_cast<std::int32_t>(std::lround(signal[i] * scale)) + noise(random);
    }
  }
}

void BM_FindPeaks(benchmark::State& state) {
  valdix::CHROM record;
  FillRecord(record, static_cast<std::int32_t>(state.range(0)));
  valdix::PEAK_TABLE table(&record);
  std::int32_t last = -1;
  for (auto _ : state) {
    last = table.FindPeaks(kSearched, kThreshold, kMinWidth);
    benchmark::DoNotOptimize(last);
  }
  state.counters["peaks"] = static_cast<double>(last + 1);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
// A typical long run fits in cache; the largest does not.
BENCHMARK(BM_FindPeaks)->Arg(1 << 16)->Arg(1 << 20)->Arg(1 << 23);

}  // namespace
