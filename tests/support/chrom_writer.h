// SPDX-License-Identifier: GPL-3.0-or-later
// Builds chromatogram files of both formats from a description, so that a test states what a
// file holds instead of carrying an opaque blob. Used by the tests, the fuzz seeds, the
// benchmarks and the sample generator.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "chrom/chrom.h"

namespace valdix::testsupport {

// One scan: one value per channel, in sample units (65536 per AU).
using Scan = std::vector<std::int32_t>;

// One 10-byte data record of the instrument format, as stored.
struct DataRecord {
  std::int16_t tag = 0;  // 0 first record of a scan, > 0 further, < 0 ignored
  std::int32_t raw = 0;  // the sample in the upper 24 bits (see RawFromSample)
  std::int32_t timeMs = 0;
};

// The raw record value the detector stores for a sample value: the value in the upper 24
// bits, lowBits below.
std::int32_t RawFromSample(std::int32_t value, std::uint8_t lowBits = 0);

// Texts of the instrument format's text area, as UTF-8; the writer encodes them to
// Windows-1251 and zero-terminates them within their slots (a text that fills its slot is
// cut to leave room for the zero; use InstrumentFile::rawText for a slot without one).
struct InstrumentTexts {
  std::string operatorName;
  std::string columnText;  // shown without a label
  std::string columnNumber;
  std::string columnDiameter;
  std::string columnLength;
  std::string particleSize;
  std::string columnVolume;
  std::string eluentA;
  std::string eluentB;
  std::string sampleName;
};

// Text-area offsets of the slots, for rawText.
inline constexpr std::size_t kOperatorSlot = 0;
inline constexpr std::size_t kColumnTextSlot = 256;
inline constexpr std::size_t kColumnNumberSlot = 336;
inline constexpr std::size_t kEluentASlot = 384;
inline constexpr std::size_t kEluentBSlot = 512;
inline constexpr std::size_t kSampleNameSlot = 768;

// The header of the instrument format (length, file type, signature) and the signature field
// that opens the archive format.
inline constexpr std::size_t kInstrumentHeaderSize = 134;
inline constexpr std::size_t kArchiveSignatureSize = 20;

struct InstrumentFile {
  // Header.
  std::int16_t headerLength = 134;
  std::int16_t fileType = 1;               // 1, 2 chromatogram; 7 detector record
  std::string signature = "Qaldor-Scope";  // first 12 bytes written, zero-padded

  // Parameter block.
  std::int16_t blockLength = 1240;
  std::int16_t vial = 1;
  std::int16_t sampleVolume = 20;  // ul
  // Codes as stored (wavelength = 360 - 2 * code). When empty they come from wavelengths.
  std::vector<std::int16_t> wavelengthCodes;
  std::vector<int> wavelengths = {250};      // nm, at most 16
  std::optional<std::int16_t> channelCount;  // block field; default: number of wavelengths
  std::int16_t measureTimeCode = 3;
  std::int16_t twoBeam = 0;
  std::int16_t linearityMode = 0;
  std::int16_t lowerCell = 0;
  double pressure = 12.5;     // MPa, stored x 10
  double temperature = 30.0;  // degrees C, stored x 10
  std::int16_t flow = 1000;   // ul/min, the flow of gradient step 0 (overrides gradient[0])
  std::vector<GradientStep> gradient;             // at most 22 are written
  std::optional<std::int16_t> gradientStepCount;  // default: gradient.size()
  InstrumentTexts texts;
  // Bytes placed verbatim at text-area offsets after the texts, e.g. a slot without a zero.
  std::vector<std::pair<std::size_t, std::string>> rawText;
  RunDate date{14, 3, 2023, 2};
  RunTime time{10, 30, 15, 0};

  // Data records: the scans, each scan starting at startMs + j * scanPeriodMs and channel c
  // recorded channelLagMs * c after its scan's start. A scan may hold any number of values.
  std::vector<Scan> scans;
  std::int32_t startMs = 0;
  std::int32_t scanPeriodMs = 1000;
  std::int32_t channelLagMs = 0;
  std::vector<DataRecord> leadingRecords;  // before the first scan
  std::vector<DataRecord> extraRecords;    // after the last scan
  std::string trailingBytes;               // after all records, e.g. a short fragment

  // Bytes overwritten in the finished file (offset from its start), then the cut.
  std::vector<std::pair<std::size_t, std::string>> patches;
  std::optional<std::size_t> truncateAt;
};

// The data records InstrumentFile::scans turn into (without leading or extra records).
std::vector<DataRecord> ScanRecords(const InstrumentFile& file);
std::string BuildInstrumentFile(const InstrumentFile& file);

struct ArchiveFile {
  std::string signature = "CHROM version 01.04";  // written into 20 bytes, zero-padded
  std::int16_t flowRate = 1000;                   // ul/min
  std::vector<std::int16_t> wavelengths = {250};  // nm
  std::optional<std::int16_t> channelCount;       // C; default: number of wavelengths
  std::int16_t arrayLength = 0;                   // N, sizes two skipped arrays
  // Text records, raw bytes in 66-byte slots: shorter texts are zero-padded, a text of 66
  // bytes or more fills the slot without a zero.
  std::string text1 = "archive record";
  std::string text2 = "volume=20 ul; vial=1";
  std::string text3;
  std::string text4 = "P=12.5; T=30";
  double timeStep = 1.0 / 60.0;            // min
  std::vector<Scan> scans;                 // stored channel-interleaved
  std::optional<std::int16_t> valueCount;  // V; default: all values of scans
  std::optional<std::int16_t> scanCount;   // default: scans.size()
  std::int16_t blockSize = 0;              // M, sizes two skipped blocks
  std::vector<std::pair<std::size_t, std::string>> patches;
  std::optional<std::size_t> truncateAt;
};

std::string BuildArchiveFile(const ArchiveFile& file);

// Writes bytes to the file at path (UTF-8); throws std::runtime_error on failure.
void WriteFile(const std::string& path, std::string_view bytes);

// A synthetic detector signal: Gaussian peaks on a drifting, noisy baseline.
struct GaussianPeak {
  double time = 0;    // min, apex
  double height = 0;  // AU
  double sigma = 0;   // min, standard deviation of the peak
};
struct SignalShape {
  std::vector<GaussianPeak> peaks;
  double baseline = 0;  // AU at time 0
  double drift = 0;     // AU per hour
  double noise = 0;     // AU, standard deviation of white noise
  std::uint32_t seed = 1;
};

// Samples at t = j * scanPeriodSeconds, in sample units, rounded and held to the 24 bits the
// format stores. The noise is reproducible on every platform for a given seed.
std::vector<std::int32_t> MakeSignal(const SignalShape& shape, std::size_t scanCount,
                                     double scanPeriodSeconds);

// Channels (each a run of values) to scans; the shortest channel sets the scan count.
std::vector<Scan> ScansFromChannels(const std::vector<std::vector<std::int32_t>>& channels);

}  // namespace valdix::testsupport
