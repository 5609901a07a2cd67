// SPDX-License-Identifier: GPL-3.0-or-later
// Writes the sample data set for newcomers: make_samples <dir>. Six chromatograms and a
// detector record in the instrument format, two chromatograms in the archive format, three
// of the chromatograms as AIA/ANDI exports with their run description, and the settings under
// which all of them pass. Run it again after changing anything here and commit
// what it writes. The noise comes from a fixed generator, not from the standard library's
// distributions, so the files come out the same everywhere.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

#include "chrom/aia_writer.h"
#include "chrom/chrom.h"
#include "support/chrom_writer.h"

namespace {

using namespace valdix::testsupport;

constexpr int kScanPeriodMs = 500;                // two scans per second
constexpr std::size_t kChromatogramScans = 1200;  // 10 minutes
constexpr std::size_t kDetectorScans = 4200;      // 70 minutes at one scan per second
constexpr double kScanSeconds = kScanPeriodMs / 1000.0;

// The three peaks of the test mixture on the 250 nm channel.
constexpr GaussianPeak kMixture[] = {{2.0, 0.40, 0.040}, {4.5, 0.75, 0.055}, {7.5, 0.30, 0.070}};

// Small run-to-run differences, as a good instrument shows them: retention times within
// about 0.2 %, peak heights within about 0.4 %.
constexpr double kTimeShift[] = {0.0, 0.0015, -0.0010, 0.0020, -0.0018, 0.0006, 0.0012, -0.0005};
constexpr double kHeightShift[] = {0.0, -0.003, 0.004, 0.002, -0.004, 0.001, -0.002, 0.003};

// The signal of one channel of run `run`; the other channels see the same mixture with
// other absorbances.
std::vector<std::int32_t> Channel(std::size_t run, double absorbance, std::uint32_t seed) {
  SignalShape shape;
  for (const GaussianPeak& peak : kMixture) {
    shape.peaks.push_back({peak.time * (1 + kTimeShift[run]),
                           peak.height * absorbance * (1 + kHeightShift[run]), peak.sigma});
  }
  shape.baseline = 0.0008;
  shape.drift = 0.0004;
  shape.noise = 0.00005;
  shape.seed = seed;
  return MakeSignal(shape, kChromatogramScans, kScanSeconds);
}

InstrumentTexts Description() {
  InstrumentTexts texts;
  texts.operatorName = "Иванов И.И.";
  texts.columnText = "C18";
  texts.columnNumber = "12";
  texts.columnDiameter = "4.6";
  texts.columnLength = "150";
  texts.particleSize = "5";
  texts.columnVolume = "2.5";
  texts.eluentA = "Вода";
  texts.eluentB = "Ацетонитрил";
  texts.sampleName = "Смесь 1";
  return texts;
}

std::string Chromatogram(int vial) {
  const auto run = static_cast<std::size_t>(vial - 1);
  InstrumentFile file;
  file.fileType = 1;
  file.vial = static_cast<std::int16_t>(vial);
  file.sampleVolume = 20;
  file.wavelengths = {210, 250, 280};
  file.measureTimeCode = 3;
  file.linearityMode = 1;
  file.pressure = 12.5;
  file.temperature = 30.0;
  file.flow = 1000;
  file.gradient = {{0, 10, 1000}, {8000, 90, 1000}};
  file.texts = Description();
  file.date = {14, 3, 2023, 2};
  file.time = {static_cast<std::uint8_t>(9 + vial / 3), static_cast<std::uint8_t>(vial * 9 % 60), 0,
               0};
  file.scanPeriodMs = kScanPeriodMs;
  file.channelLagMs = 100;
  const auto seed = static_cast<std::uint32_t>(100 * vial);
  file.scans = ScansFromChannels(
      {Channel(run, 1.6, seed + 1), Channel(run, 1.0, seed + 2), Channel(run, 0.4, seed + 3)});
  return BuildInstrumentFile(file);
}

std::string Detector() {
  InstrumentFile file;
  file.fileType = 7;
  file.vial = 0;
  file.wavelengths = {250, 280};
  file.measureTimeCode = 3;
  file.linearityMode = 1;
  file.pressure = 12.0;
  file.temperature = 30.0;
  file.flow = 1000;
  file.texts = Description();
  file.texts.sampleName = "Нулевой сигнал";
  file.date = {14, 3, 2023, 2};
  file.time = {8, 0, 0, 0};
  file.scanPeriodMs = 1000;
  file.channelLagMs = 100;
  std::vector<std::vector<std::int32_t>> channels;
  for (std::uint32_t c = 0; c < 2; ++c) {
    SignalShape zero;
    zero.baseline = 0.0002;
    zero.drift = 0.00015;
    zero.noise = 0.00003;
    zero.seed = 7 + c;
    channels.push_back(MakeSignal(zero, kDetectorScans, 1.0));
  }
  file.scans = ScansFromChannels(channels);
  return BuildInstrumentFile(file);
}

std::string Archive(int vial) {
  const auto run = static_cast<std::size_t>(vial - 1);
  ArchiveFile file;
  file.flowRate = 1000;
  file.wavelengths = {250, 210};
  file.text1 = "archive copy";
  file.text2 = "volume=20 ul; vial=" + std::to_string(vial);
  file.text4 = "P=12.5; T=30";
  file.timeStep = kScanSeconds / 60.0;
  const auto seed = static_cast<std::uint32_t>(100 * vial);
  file.scans = ScansFromChannels({Channel(run, 1.0, seed + 2), Channel(run, 1.6, seed + 1)});
  return BuildArchiveFile(file);
}

// Level, width and minimal area let exactly the three peaks through: the level lies some
// hundred noise deviations above the baseline, each peak is at least 28 scans wide above it
// where Width asks for 10, and the smallest area is about 40 AU*ul (height x sigma x
// sqrt(2 pi) x flow).
constexpr const char* kSettings =
    "[Detection]\n"
    "Wavelength=250\n"
    "Level=0.005\n"
    "Width=5\n"
    "MinimalArea=10\n"
    "ZeroStart=0.9\n"
    "ZeroEnd=1.1\n"
    "NumberOfPeaks=3\n"
    "\n"
    "[Drift]\n"
    "MeasureStart=10\n"
    "\n"
    "[Limits]\n"
    "Signal=1\n"
    "Time=1\n"
    "Noise=0.0001\n"
    "Drift=5E-5\n"
    "\n"
    "[Path]\n"
    "Path=.\n"
    "\n"
    "[General]\n"
    "SN=BT-4417\n";

// What an AIA export lacks of the sample run, as the operator supplies it (valdix-cli
// --description, or the desktop program's dialog).
constexpr const char* kDescription =
    "; The run description of the AIA exports aia-vial-1.cdf ... aia-vial-3.cdf: what the\n"
    "; exchange format does not carry. Values a file holds (operator, sample, volume,\n"
    "; wavelength) come from the file.\n"
    "[Description]\n"
    "FlowRate=1000\n"
    "EluentA=Вода\n"
    "EluentB=Ацетонитрил\n"
    "ColumnNumber=12\n"
    "ColumnDescription=N=12, D(mm)=4.6, L(mm)=150, C18, dP(um)=5, V(ul)=2.5\n"
    "Temperature=30\n"
    "Pressure=12.5\n"
    "TwoBeam=0\n"
    "Linearity=1\n"
    "MeasureTime=0.34\n"
    "Gradient=0:10:1000; 8000:90:1000\n";

// The 250 nm channel of a written sample chromatogram as Valdix exports it, with the peaks
// the sample settings select as its peak table.
std::string Exported(const std::string& path) {
  valdix::DetectionSettings settings;
  settings.wavelength = 250;
  settings.level = 0.005;
  settings.width = 5;
  settings.minimalArea = 10;
  settings.numberOfPeaks = 3;
  const valdix::CHROM selected(path, settings);
  valdix::CHROM record;
  if (valdix::ReadChromatogram(record, path, valdix::ChannelChoice{}, false) !=
          valdix::kStatusLoaded ||
      selected.status != valdix::kStatusLoaded) {
    throw std::runtime_error("cannot read " + path + " back");
  }
  return valdix::BuildAiaFile(record, valdix::LoadingChannel(record, 250), selected.peaks);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_samples <dir>\n");
    return 2;
  }
  const std::string dir = argv[1];
  try {
    for (int vial = 1; vial <= 6; ++vial) {
      WriteFile(dir + "/vial-" + std::to_string(vial) + ".chr", Chromatogram(vial));
    }
    WriteFile(dir + "/detector.det", Detector());
    WriteFile(dir + "/archive-7.chr", Archive(7));
    WriteFile(dir + "/archive-8.chr", Archive(8));
    WriteFile(dir + "/valdix.ini", kSettings);
    for (int vial = 1; vial <= 3; ++vial) {
      WriteFile(dir + "/aia-vial-" + std::to_string(vial) + ".cdf",
                Exported(dir + "/vial-" + std::to_string(vial) + ".chr"));
    }
    WriteFile(dir + "/description.ini", kDescription);
  } catch (const std::exception& error) {
    std::fprintf(stderr, "make_samples: %s\n", error.what());
    return 1;
  }
  return 0;
}
