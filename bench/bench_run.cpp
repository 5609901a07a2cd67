// SPDX-License-Identifier: GPL-3.0-or-later
// A whole calculation run as an operator makes it: one detector record of an hour and ten
// chromatograms of half an hour, instrument format, four channels, ten scans per second.
//
// VALDIX_BENCH_DIR=<folder> writes the files there and keeps them (bench/compare_python.sh
// runs valdix-cli and the Python equivalent over the same files); otherwise they live in a
// temporary folder for the length of the run.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "calc/run.h"
#include "report/document.h"
#include "report/page_fill.h"
#include "support/chrom_writer.h"
#include "support/temp_dir.h"

#if defined(__unix__) || defined(__APPLE__)
#include <sys/resource.h>
#endif

namespace {

namespace ts = valdix::testsupport;

constexpr std::int32_t kScanPeriodMs = 100;        // ten scans per second
constexpr std::size_t kDetectorScans = 36000;      // 1 h
constexpr std::size_t kChromatogramScans = 18000;  // 30 min
constexpr int kChromatograms = 10;
const std::vector<int> kWavelengths = {220, 250, 280, 300};

// The settings a laboratory would use on these files; compare_python.sh passes the same.
valdix::AppSettings BenchSettings() {
  valdix::AppSettings s;
  s.detection.wavelength = 250;
  s.detection.numberOfPeaks = 3;
  s.detection.level = 0.005;
  s.detection.width = 3;
  s.detection.minimalArea = 20;
  return s;
}

// Three peaks of a test mixture, a little different in every injection, on all four channels
// with channel-dependent heights, over a noisy baseline.
ts::InstrumentFile Chromatogram(int injection) {
  ts::InstrumentFile f;
  f.vial = static_cast<std::int16_t>(injection + 1);
  f.wavelengths = kWavelengths;
  f.scanPeriodMs = kScanPeriodMs;
  f.channelLagMs = 20;
  f.flow = 1000;
  f.texts.operatorName = "Bench";
  f.texts.eluentA = "Water";
  f.texts.eluentB = "Acetonitrile";
  f.texts.columnNumber = "1";
  std::vector<std::vector<std::int32_t>> channels;
  for (std::size_t c = 0; c < kWavelengths.size(); ++c) {
    ts::SignalShape shape;
    const double scale = 0.4 + 0.2 * static_cast<double>(c);
    const double jitter = 0.002 * injection;
    shape.peaks = {{5.0 + jitter, 0.30 * scale, 0.08},
                   {12.0 + jitter, 0.50 * scale, 0.10},
                   {20.0 + jitter, 0.20 * scale, 0.12}};
    // Noise well below one sample unit at the apex: a broad peak's flat top with more noise
    // splits into two halves in the peak search and the file would drop out (-11).
    shape.noise = 3e-6;
    shape.seed = static_cast<std::uint32_t>(100 * static_cast<std::size_t>(injection) + c + 1);
    channels.push_back(ts::MakeSignal(shape, kChromatogramScans, kScanPeriodMs / 1000.0));
  }
  f.scans = ts::ScansFromChannels(channels);
  return f;
}

ts::InstrumentFile Detector() {
  ts::InstrumentFile f;
  f.fileType = 7;
  f.wavelengths = kWavelengths;
  f.scanPeriodMs = kScanPeriodMs;
  f.channelLagMs = 20;
  f.twoBeam = 1;
  std::vector<std::vector<std::int32_t>> channels;
  for (std::size_t c = 0; c < kWavelengths.size(); ++c) {
    ts::SignalShape shape;
    shape.baseline = 0.001;
    shape.drift = 3e-5;
    shape.noise = 1e-5;
    shape.seed = static_cast<std::uint32_t>(7 + c);
    channels.push_back(ts::MakeSignal(shape, kDetectorScans, kScanPeriodMs / 1000.0));
  }
  f.scans = ts::ScansFromChannels(channels);
  return f;
}

// The files, written once per process.
class SampleSet {
 public:
  static const SampleSet& Get() {
    static const SampleSet set;
    return set;
  }
  const std::vector<std::string>& Files() const { return files_; }

 private:
  SampleSet() {
    std::filesystem::path folder;
    if (const char* keep = std::getenv("VALDIX_BENCH_DIR"); keep != nullptr && *keep != '\0') {
      folder = keep;
      std::filesystem::create_directories(folder);
    } else {
      temp_ = std::make_unique<ts::TempDir>();
      folder = temp_->path();
    }
    const auto write = [&](const std::string& name, const ts::InstrumentFile& file) {
      const std::string path = (folder / name).string();
      ts::WriteFile(path, ts::BuildInstrumentFile(file));
      files_.push_back(path);
    };
    write("zero.det", Detector());
    for (int i = 0; i < kChromatograms; ++i) {
      write("inj" + std::to_string(i + 1) + ".chr", Chromatogram(i));
    }
  }

  std::unique_ptr<ts::TempDir> temp_;
  std::vector<std::string> files_;
};

// The main window as the run sees it: it only counts the messages.
class BenchView : public valdix::MainView {
 public:
  std::size_t messages = 0;
  void ShowMessage(const std::string&) override { ++messages; }
};

double PeakResidentMiB() {
#if defined(__unix__) || defined(__APPLE__)
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
#if defined(__APPLE__)
  return static_cast<double>(usage.ru_maxrss) / (1024.0 * 1024.0);
#else
  return static_cast<double>(usage.ru_maxrss) / 1024.0;
#endif
#else
  return 0;
#endif
}

void BM_WholeRun(benchmark::State& state) {
  const std::vector<std::string>& files = SampleSet::Get().Files();
  const valdix::AppSettings settings = BenchSettings();
  valdix::ReportDocument document = valdix::ReportDocument::FromDesign();
  BenchView view;
  valdix::RunInput input;
  input.files = files;
  const valdix::PageContext context{
      '.', "bench", "1", [](const std::string&) { return std::string("01.01.2024 12:00"); }};
  valdix::RunResult run;
  for (auto _ : state) {
    // The records of the run before go first, as in the program.
    run = valdix::RunResult();
    run = valdix::RunCalculation(input, settings, view);
    valdix::FillReport(document, run, settings, context);
    benchmark::DoNotOptimize(run.repeatability);
  }
  if (view.messages != 0 || !run.repeatability || !run.detector) {
    state.SkipWithError("the synthetic files did not load as intended");
    return;
  }
  // Chromatograms drop their samples once their peaks are selected, the detector record once
  // its fit is made.
  std::size_t keptChromatogramSamples = 0;
  for (const auto& r : run.chromatograms) keptChromatogramSamples += r->samples.size();
  std::uint64_t bytes = 0;
  for (const std::string& f : files) bytes += std::filesystem::file_size(f);
  state.SetBytesProcessed(static_cast<std::int64_t>(bytes) * state.iterations());
  state.counters["files"] = static_cast<double>(files.size());
  state.counters["peakRSS_MiB"] = PeakResidentMiB();
  state.counters["detectorSamples"] = static_cast<double>(run.detector->record->samples.size());
  state.counters["keptChromSamples"] = static_cast<double>(keptChromatogramSamples);
}
BENCHMARK(BM_WholeRun)->Unit(benchmark::kMillisecond);

// One chromatogram of the set alone: reading, peak search and selection.
void BM_LoadChromatogram(benchmark::State& state) {
  const std::string& path = SampleSet::Get().Files()[1];
  const valdix::AppSettings settings = BenchSettings();
  for (auto _ : state) {
    valdix::CHROM record(path, settings.detection);
    benchmark::DoNotOptimize(record.peaks.data());
    if (record.status != valdix::kStatusLoaded) state.SkipWithError("did not load");
  }
}
BENCHMARK(BM_LoadChromatogram)->Unit(benchmark::kMillisecond);

}  // namespace
