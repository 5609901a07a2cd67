// One loaded chromatogram or detector record and the two file readers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace valdix {

// Outcome of loading a record. Negative values are failures.
using ChromStatus = std::int32_t;
inline constexpr ChromStatus kStatusLoaded = 0;
inline constexpr ChromStatus kStatusCannotOpen = -1;
inline constexpr ChromStatus kStatusReadError = -2;
inline constexpr ChromStatus kStatusCloseFailed = -3;
inline constexpr ChromStatus kStatusNoMemory = -4;
inline constexpr ChromStatus kStatusUnknownFormat = -5;
inline constexpr ChromStatus kStatusWavelengthAbsent = -10;
inline constexpr ChromStatus kStatusTooFewPeaks = -11;

// What loading a chromatogram needs of the settings; read only.
struct DetectionSettings {
  std::int32_t wavelength = 250;   // nm
  std::int32_t numberOfPeaks = 3;  // peaks each chromatogram must yield
  double level = 0;                // AU, detection threshold
  double width = 0;                // s, minimal peak width
  double minimalArea = 20;         // AU*ul
};

struct PeakResult {
  double retentionTime = 0;  // min
  double area = 0;           // AU*ul
};

struct RunDate {
  std::uint8_t day = 0;
  std::uint8_t month = 0;
  std::uint16_t year = 0;
  std::uint8_t weekday = 0;
};

struct RunTime {
  std::uint8_t hour = 0;
  std::uint8_t minute = 0;
  std::uint8_t second = 0;
  std::uint8_t hundredths = 0;
};

struct GradientStep {
  std::int16_t volume = 0;    // ul
  std::int16_t percentB = 0;  // % of eluent B
  std::int16_t flow = 0;      // ul/min
};

// Sample values are signed integers; this many of them make one absorbance unit (AU).
inline constexpr double kSampleUnitsPerAU = 65536.0;

inline constexpr int kMaxChannels = 8;
inline constexpr std::size_t kMethodBlockSize = 142;
inline constexpr int kMaxGradientSteps = 22;

class PEAK_TABLE;

class CHROM {
 public:
  // A record in its initial state; nothing is read. The readers and tests start from this.
  CHROM();
  // Loads the file at path (UTF-8) and, for a chromatogram, selects its peaks. Never throws
  // for a bad file: every problem ends up in status.
  CHROM(const std::string& path, const DetectionSettings& settings);
  ~CHROM();
  CHROM(const CHROM&) = delete;
  CHROM& operator=(const CHROM&) = delete;

  // Index of the first of the first channelCount channels recorded at exactly this
  // wavelength, or -1.
  int FindChannel(std::int32_t wavelength) const;
  // Detector measurement time in seconds.
  double MeasurementTime() const;
  bool HasCompleteDescription() const;

  // The method block's gradient table. The stored count is clamped to 0..22, the number of
  // steps the block has room for, so no caller reads past it.
  int GradientStepCount() const;
  GradientStep GradientStepAt(int k) const;  // k in [0, GradientStepCount())

  // Sample j of channel c; the caller keeps j < sampleCount and c < channelCount. The readers
  // guarantee samples.size() >= sampleCount * channelCount whenever sampleCount > 0.
  std::int32_t Sample(std::int32_t scan, std::int32_t channel) const {
    return samples[static_cast<std::size_t>(scan) * static_cast<std::size_t>(channelCount) +
                   static_cast<std::size_t>(channel)];
  }

  // Identity and outcome.
  std::string fileName;  // full path, UTF-8, never cut
  std::int32_t vial = 0;
  ChromStatus status = kStatusLoaded;

  // Description of the run; texts are UTF-8 (decoded from Windows-1251).
  std::string sampleName;
  std::int32_t sampleVolume = 0;  // ul
  std::string operatorName;
  std::string eluents;  // A "\n" B, "NNNNNN" for a missing name
  std::string columnNumber;
  std::string columnDescription;
  double pressure = 0;        // MPa
  double temperature = 0;     // degrees C
  std::int32_t flowRate = 0;  // ul/min
  RunDate runDate;
  RunTime runTime;
  std::array<std::uint8_t, kMethodBlockSize> methodBlock{};

  // Detector settings of the run.
  std::int32_t measureTimeCode = 0;
  std::int32_t twoBeam = 0;
  std::int32_t linearityMode = 0;
  std::int32_t lowerCell = 0;

  // Signal.
  // After reading, channelCount lies in 0..kMaxChannels (channels beyond the room for
  // wavelengths are dropped) and is at least 1 whenever sampleCount > 0.
  std::int32_t channelCount = 0;
  std::array<std::int32_t, kMaxChannels> wavelengths{};
  std::int32_t sampleCount = 0;
  double timeStep = 0;                // min; finite after reading, possibly 0 or negative
  std::vector<std::int32_t> samples;  // channel-interleaved; empty when there are none

  // Peaks.
  std::unique_ptr<PEAK_TABLE> peakTable;
  std::vector<PeakResult> peaks;
  std::int32_t peakCount = 0;
};

// The readers fill the record from the file at path (UTF-8) and return a status; -5 means the
// file is not in that reader's format. The stream overloads read from an already opened
// stream (tests use them to reach the read-error paths); fileSize is the size the file
// system reports.
ChromStatus ReadArchiveChromatogram(CHROM& record, const std::string& path);
ChromStatus ReadArchiveChromatogram(CHROM& record, std::istream& in);
ChromStatus ReadInstrumentChromatogram(CHROM& record, const std::string& path);
ChromStatus ReadInstrumentChromatogram(CHROM& record, std::istream& in, std::uint64_t fileSize);

// Peak selection step of construction (chrom/peak.cpp).
void SelectPeaks(CHROM& record, int channel, const DetectionSettings& settings);

}  // namespace valdix
