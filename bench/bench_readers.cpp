// SPDX-License-Identifier: GPL-3.0-or-later
// Decoding an instrument file against a plain read of the same file, both from the page
// cache, in the same run. The decode does one pass over the records with a fixed read buffer,
// so it should stay within a small factor of the plain read.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "chrom/chrom.h"
#include "chrom/netcdf_classic.h"
#include "support/chrom_writer.h"
#include "support/temp_dir.h"

namespace {

using valdix::testsupport::InstrumentFile;

constexpr int kChannels = 4;
constexpr int kScansPerSecond = 10;
constexpr std::size_t kChunk = 64 * 1024;

// Four channels at ten scans per second, with peaks on a noisy, drifting baseline and the
// channels recorded 20 ms apart, so that the time-shift correction does real work.
const std::string& FileOfMinutes(int minutes) {
  static valdix::testsupport::TempDir dir;
  static std::map<int, std::string> files;
  auto found = files.find(minutes);
  if (found != files.end()) return found->second;

  const auto scans = static_cast<std::size_t>(minutes) * 60 * kScansPerSecond;
  std::vector<std::vector<std::int32_t>> channels;
  for (int c = 0; c < kChannels; ++c) {
    valdix::testsupport::SignalShape shape;
    for (int k = 1; k < minutes; k += 3) shape.peaks.push_back({k + 0.5, 0.1 + 0.05 * c, 0.05});
    shape.baseline = 0.001;
    shape.drift = 0.0005;
    shape.noise = 0.00005;
    shape.seed = static_cast<std::uint32_t>(c + 1);
    channels.push_back(valdix::testsupport::MakeSignal(shape, scans, 1.0 / kScansPerSecond));
  }
  InstrumentFile file;
  file.wavelengths = {250, 210, 230, 280};
  file.scanPeriodMs = 1000 / kScansPerSecond;
  file.channelLagMs = 20;
  file.scans = valdix::testsupport::ScansFromChannels(channels);
  const std::string path = dir.File("run-" + std::to_string(minutes) + ".chr");
  valdix::testsupport::WriteFile(path, BuildInstrumentFile(file));
  return files.emplace(minutes, path).first->second;
}

std::int64_t FileSize(const std::string& path) {
  return static_cast<std::int64_t>(std::filesystem::file_size(path));
}

// The same file read into a buffer of the reader's size, and nothing else done with it.
void BM_PlainRead(benchmark::State& state) {
  const std::string& path = FileOfMinutes(static_cast<int>(state.range(0)));
  std::vector<char> buffer(kChunk);
  for (auto _ : state) {
    std::ifstream in(path, std::ios::binary);
    std::uint64_t sum = 0;
    while (in.read(buffer.data(), static_cast<std::streamsize>(buffer.size())) || in.gcount() > 0) {
      sum += static_cast<unsigned char>(buffer[0]);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(state.iterations() * FileSize(path));
}

void BM_DecodeInstrument(benchmark::State& state) {
  const std::string& path = FileOfMinutes(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    valdix::CHROM record;
    const valdix::ChromStatus status = valdix::ReadInstrumentChromatogram(record, path);
    if (status != valdix::kStatusLoaded || record.channelCount != kChannels) {
      state.SkipWithError("the file did not load");
      break;
    }
    benchmark::DoNotOptimize(record.samples.data());
  }
  state.SetBytesProcessed(state.iterations() * FileSize(path));
}

// What the run does with each file: one pass that decodes it keeping the one channel it
// reads, searches that channel for peaks and, with the second argument 1, hashes the bytes.
void BM_LoadForRun(benchmark::State& state) {
  const std::string& path = FileOfMinutes(static_cast<int>(state.range(0)));
  valdix::DetectionSettings settings;
  settings.level = 0.02;
  settings.numberOfPeaks = 3;
  settings.minimalArea = 1;
  valdix::LoadOptions options;
  options.oneChannel = true;
  options.digest = state.range(1) != 0;
  // The window a loading thread keeps from file to file.
  std::vector<std::int32_t> window;
  for (auto _ : state) {
    const valdix::CHROM record(path, settings, options, &window);
    if (record.status != valdix::kStatusLoaded || record.keptChannel != 0 ||
        record.sha256Hex.empty() == options.digest) {
      state.SkipWithError("the file did not load as expected");
      break;
    }
    benchmark::DoNotOptimize(record.peaks.data());
  }
  state.SetBytesProcessed(state.iterations() * FileSize(path));
}

// 30 minutes (0.7 MB), 10 hours (14 MB) and 50 hours (72 MB).
BENCHMARK(BM_PlainRead)->Arg(30)->Arg(600)->Arg(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeInstrument)->Arg(30)->Arg(600)->Arg(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadForRun)
    ->Args({30, 0})
    ->Args({30, 1})
    ->Args({3000, 0})
    ->Args({3000, 1})
    ->Unit(benchmark::kMicrosecond);

// One hour at ten scans per second on one channel, as an instrument file and as the AIA file
// an export of the same run gives (float values in AU, seconds), read the way loading reads
// either. The exchange format costs no more than the instrument's.
const std::string& OneHourFile(bool aia) {
  static valdix::testsupport::TempDir dir;
  static std::map<bool, std::string> files;
  if (auto found = files.find(aia); found != files.end()) return found->second;
  valdix::testsupport::SignalShape shape;
  for (int k = 1; k < 60; k += 3) shape.peaks.push_back({k + 0.5, 0.2, 0.05});
  shape.drift = 0.0005;
  shape.noise = 0.00005;
  const std::vector<std::int32_t> signal =
      valdix::testsupport::MakeSignal(shape, 3600 * kScansPerSecond, 1.0 / kScansPerSecond);
  std::string bytes;
  if (aia) {
    using valdix::netcdf::Type;
    valdix::netcdf::Writer w;
    const std::uint32_t points =
        w.AddDimension("point_number", static_cast<std::uint32_t>(signal.size()));
    w.AddGlobalText("detector_name", "UV 250 nm");
    w.AddGlobalText("detector_unit", "AU");
    w.AddGlobalText("retention_unit", "seconds");
    w.AddVariable("actual_sampling_interval", Type::Float, {}, {1.0 / kScansPerSecond});
    std::vector<double> values;
    values.reserve(signal.size());
    for (const std::int32_t v : signal) values.push_back(v / valdix::kSampleUnitsPerAU);
    w.AddVariable("ordinate_values", Type::Float, {points}, std::move(values));
    bytes = w.Finish(1);
  } else {
    InstrumentFile file;
    file.wavelengths = {250};
    file.scanPeriodMs = 1000 / kScansPerSecond;
    file.scans = valdix::testsupport::ScansFromChannels({signal});
    bytes = BuildInstrumentFile(file);
  }
  const std::string path = dir.File(aia ? "hour.cdf" : "hour.chr");
  valdix::testsupport::WriteFile(path, bytes);
  return files.emplace(aia, path).first->second;
}

// Argument 0: the instrument file; 1: the AIA file.
void BM_ReadOneHour(benchmark::State& state) {
  const bool aia = state.range(0) != 0;
  const std::string& path = OneHourFile(aia);
  valdix::ChannelChoice keep;
  keep.all = false;
  keep.wavelength = 250;
  for (auto _ : state) {
    valdix::CHROM record;
    const valdix::ChromStatus status = valdix::ReadChromatogram(record, path, keep, false);
    if (status != valdix::kStatusLoaded || record.sampleCount < 3600 * kScansPerSecond - 1) {
      state.SkipWithError("the file did not load");
      break;
    }
    benchmark::DoNotOptimize(record.samples.data());
  }
  state.SetLabel(aia ? "AIA" : "instrument");
}
BENCHMARK(BM_ReadOneHour)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
