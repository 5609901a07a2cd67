// SPDX-License-Identifier: GPL-3.0-or-later
// One loaded chromatogram or detector record and the two file readers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

#include "base/typed_text.h"

namespace valdix {

// Outcome of loading a record. Negative values are failures.
using ChromStatus = std::int32_t;
inline constexpr ChromStatus kStatusLoaded = 0;
inline constexpr ChromStatus kStatusCannotOpen = -1;
inline constexpr ChromStatus kStatusReadError = -2;
inline constexpr ChromStatus kStatusCloseFailed = -3;
inline constexpr ChromStatus kStatusNoMemory = -4;
inline constexpr ChromStatus kStatusUnknownFormat = -5;
// The file is in a known format but cannot be used as it stands (a variant that is not
// supported, a unit that is no absorbance, a run description that contradicts it);
// CHROM::statusDetail says why.
inline constexpr ChromStatus kStatusRefused = -6;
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
class CHROM;
struct RunDescription;

// The format a record was read from.
enum class ChromFormat : std::uint8_t { None, Archive, Instrument, Aia };

// Where a description field of a record came from.
enum class FieldOrigin : std::uint8_t { None, File, Operator };

// The fields of the run description an operator may supply for a file that lacks them.
enum class DescriptionField : std::uint8_t {
  FlowRate,
  Wavelength,
  SampleVolume,
  Operator,
  SampleName,
  EluentA,
  EluentB,
  ColumnNumber,
  ColumnDescription,
  Temperature,
  Pressure,
  MeasureTime,
  TwoBeam,
  LowerCell,
  Linearity,
  Gradient,
  SignalFactor,
};
inline constexpr std::size_t kDescriptionFieldCount = 17;

// One peak of the peak table an exchange file brought along; shown for comparison only.
struct FilePeak {
  double retentionTime = 0;  // min
  double area = 0;           // in the file's own area unit
};

// The peak selection step of construction: record, channel index at the wavelength, settings.
// It runs while the record still holds its samples, on the thread that loads the record.
using PeakSelector = std::function<void(CHROM&, int, const DetectionSettings&)>;

// What loading keeps and computes beyond the record's fields.
struct LoadOptions {
  // Keep only the samples of the channel that loading reads at the settings' wavelength
  // (LoadingChannel), instead of every channel.
  bool oneChannel = false;
  // The SHA-256 of the file's bytes, computed while they are read (CHROM::sha256Hex).
  bool digest = false;
  // The operator's description of the run, applied where the file is silent; none: the file
  // alone.
  const RunDescription* description = nullptr;
  // The file is the detector's zero-signal record, whatever its format says (vial -1).
  bool detector = false;
  // In place of SelectPeaks, when set (it must call SelectPeaks itself). A later layer
  // measures the signal here and keeps what it found itself.
  PeakSelector select;
};

// Which samples a reader keeps: every channel, or only LoadingChannel(record, ..., wavelength).
struct ChannelChoice {
  bool all = true;
  std::int32_t wavelength = 0;
  // With one channel kept: the window over the last scans, which a loading thread keeps for
  // its next file (sparing the allocation and its first touch); none, a window of its own.
  std::vector<std::int32_t>* window = nullptr;
};

// One channel's samples: count values, stride apart. Empty (count 0) when not held.
struct SampleView {
  const std::int32_t* first = nullptr;
  std::ptrdiff_t stride = 0;
  std::int32_t count = 0;
  std::int32_t operator[](std::ptrdiff_t i) const { return first[i * stride]; }
};

class CHROM {
 public:
  // A record in its initial state; nothing is read. The readers and tests start from this.
  CHROM();
  // Loads the file at path (UTF-8) and, for a chromatogram, selects its peaks. Never throws
  // for a bad file: every problem ends up in status.
  // window: see ChannelChoice.
  CHROM(const std::string& path, const DetectionSettings& settings, const LoadOptions& options = {},
        std::vector<std::int32_t>* window = nullptr);
  ~CHROM();
  CHROM(const CHROM&) = delete;
  CHROM& operator=(const CHROM&) = delete;

  // Detector measurement time in seconds.
  double MeasurementTime() const;
  bool HasCompleteDescription() const;

  // The method block's gradient table. The stored count is clamped to 0..22, the number of
  // steps the block has room for, so no caller reads past it.
  int GradientStepCount() const;
  GradientStep GradientStepAt(int k) const;  // k in [0, GradientStepCount())

  // The sampleCount values of a channel; empty when the record does not hold them all (no
  // samples, another kept channel, or fewer values than the counts claim).
  SampleView Channel(std::int32_t channel) const;
  // Sample j of channel c, where Channel(c) is not empty and j < sampleCount.
  std::int32_t Sample(std::int32_t scan, std::int32_t channel) const {
    if (keptChannel >= 0) return samples[static_cast<std::size_t>(scan)];
    return samples[static_cast<std::size_t>(scan) * static_cast<std::size_t>(channelCount) +
                   static_cast<std::size_t>(channel)];
  }

  // Identity and outcome.
  std::string fileName;  // full path, UTF-8, never cut
  std::int32_t vial = 0;
  ChromStatus status = kStatusLoaded;
  // Why the file was refused (kStatusRefused); empty otherwise.
  TypedText statusDetail;
  ChromFormat format = ChromFormat::None;
  // Where each description field came from, indexed by DescriptionField.
  std::array<FieldOrigin, kDescriptionFieldCount> origins{};
  FieldOrigin Origin(DescriptionField field) const {
    return origins[static_cast<std::size_t>(field)];
  }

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
  double timeStep = 0;  // min; finite after reading, possibly 0 or negative
  // Scans between the injection and the first sample (a detector delay): scan j lies at
  // (j + startScan) * timeStep. 0 for the native formats.
  double startScan = 0;
  // Channel-interleaved, or with keptChannel >= 0 that channel's values alone, one per scan.
  // Empty when there are none.
  std::vector<std::int32_t> samples;
  std::int32_t keptChannel = -1;

  // The file's SHA-256 (64 hex digits) and size, from the very bytes that loading read; empty
  // when no digest was asked for or the file was not read whole without error.
  std::string sha256Hex;
  std::uint64_t sizeBytes = 0;

  // The method the file names (exchange files); empty otherwise.
  std::string methodName;
  // The file's own peak table, never used for a figure.
  std::vector<FilePeak> filePeaks;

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
ChromStatus ReadInstrumentChromatogram(CHROM& record, const std::string& path,
                                       const ChannelChoice& keep = {});
ChromStatus ReadInstrumentChromatogram(CHROM& record, std::istream& in, std::uint64_t fileSize,
                                       const ChannelChoice& keep = {});

// Reads the file at path (UTF-8) the way loading does: the archive reader, and for a file not
// in its format the instrument reader, in one open and one pass over the file. keep says
// which samples the instrument reader keeps; with digest, sha256Hex and sizeBytes are filled
// for a file that loaded. Returns the status of the reader that took the file.
ChromStatus ReadChromatogram(CHROM& record, const std::string& path, const ChannelChoice& keep,
                             bool digest, const RunDescription* description = nullptr);

// The AIA/ANDI chromatography exchange format (netCDF classic), from the file's bytes.
// signalFactor: AU per file unit for a signal that is not an absorbance (the run
// description's SignalFactor); 0 when none was given.
ChromStatus ReadAiaChromatogram(CHROM& record, const unsigned char* data, std::size_t size,
                                double signalFactor = 0);

// The channel of the record that loading and every step after it read at wavelength, of its
// first channelCount channels (at most kMaxChannels): the first recorded at exactly that
// wavelength; without one, channel 0 for a record with a negative vial (the detector's fit
// takes it) and -1 for a chromatogram, which then lacks the wavelength. -1 without channels.
int LoadingChannel(const CHROM& record, std::int32_t channelCount, std::int32_t wavelength);
// The same of the record's own channelCount channels.
inline int LoadingChannel(const CHROM& record, std::int32_t wavelength) {
  return LoadingChannel(record, record.channelCount, wavelength);
}

// Peak selection step of construction (chrom/peak.cpp).
void SelectPeaks(CHROM& record, int channel, const DetectionSettings& settings);

}  // namespace valdix
