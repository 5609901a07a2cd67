// SPDX-License-Identifier: GPL-3.0-or-later
#include "chrom/chrom.h"

#include <algorithm>
#include <istream>
#include <limits>
#include <new>

#include "base/byte_cursor.h"
#include "chrom/description.h"
#include "chrom/file_source.h"
#include "chrom/netcdf_classic.h"
#include "chrom/peak.h"

namespace valdix {
namespace {

constexpr std::size_t kStepCountOffset = 8;
constexpr std::size_t kStepsOffset = 10;
constexpr std::size_t kStepSize = 6;

}  // namespace

CHROM::CHROM() = default;

CHROM::CHROM(const std::string& path, const DetectionSettings& settings, const LoadOptions& options,
             std::vector<std::int32_t>* window) {
  // Loading reports every problem through status; nothing may escape to the caller.
  try {
    ChannelChoice keep;
    keep.all = !options.oneChannel;
    keep.wavelength = settings.wavelength;
    keep.window = window;
    status = ReadChromatogram(*this, path, keep, options.digest, options.description);
    fileName = path;
    if (status != kStatusLoaded) return;
    if (!ApplyDescription(*this, options.description)) return;
    if (options.detector) vial = -1;
    if (vial < 0) return;

    const int channel = LoadingChannel(*this, settings.wavelength);
    if (channel < 0) {
      status = kStatusWavelengthAbsent;
      return;
    }
    if (options.select) {
      options.select(*this, channel, settings);
    } else {
      SelectPeaks(*this, channel, settings);
    }
    // Only the selected peaks are needed from here on; a run over many files keeps no signal.
    std::vector<std::int32_t>().swap(samples);
    if (peakTable) peakTable->Clear();
  } catch (const std::bad_alloc&) {
    status = kStatusNoMemory;
    if (fileName.empty()) {
      try {
        fileName = path;
      } catch (const std::bad_alloc&) {
      }
    }
  }
}

CHROM::~CHROM() = default;

namespace {

// An exchange file is decoded from all its bytes at once: its variables lie anywhere after the
// header. Only a file whose first bytes are netCDF's is read so.
ChromStatus ReadWholeAia(CHROM& record, std::istream& in, std::uint64_t size,
                         const RunDescription* description) {
  // Not cleared first: every byte is overwritten by the read, or the read fails.
  std::unique_ptr<unsigned char[]> bytes;
  try {
    if (size > std::uint64_t{std::numeric_limits<std::ptrdiff_t>::max()}) return kStatusNoMemory;
    bytes = std::make_unique_for_overwrite<unsigned char[]>(static_cast<std::size_t>(size));
  } catch (const std::bad_alloc&) {
    return kStatusNoMemory;
  }
  in.read(reinterpret_cast<char*>(bytes.get()), static_cast<std::streamsize>(size));
  if (in.bad() || static_cast<std::uint64_t>(in.gcount()) != size) return kStatusReadError;
  const double factor =
      description != nullptr && description->signalFactor ? *description->signalFactor : 0.0;
  return ReadAiaChromatogram(record, bytes.get(), static_cast<std::size_t>(size), factor);
}

}  // namespace

ChromStatus ReadChromatogram(CHROM& record, const std::string& path, const ChannelChoice& keep,
                             bool digest, const RunDescription* description) {
  // One open and one pass for both readers: the archive reader looks at the front, which
  // stays in memory for the instrument reader.
  FileSource source(path, digest);
  if (!source.isOpen()) return kStatusCannotOpen;
  std::istream in(&source);
  ChromStatus result = ReadArchiveChromatogram(record, in);
  const bool archive = result != kStatusUnknownFormat;
  if (archive) record.format = ChromFormat::Archive;
  if (!archive) {
    in.clear();
    in.seekg(0);
    if (!source.sizeKnown()) return kStatusReadError;
    unsigned char magic[4] = {};
    in.read(reinterpret_cast<char*>(magic), sizeof magic);
    const bool netcdf = in.gcount() == sizeof magic && netcdf::LooksLikeNetcdf(magic, sizeof magic);
    in.clear();
    in.seekg(0);
    if (netcdf) {
      result = ReadWholeAia(record, in, source.size(), description);
    } else {
      result = ReadInstrumentChromatogram(record, in, source.size(), keep);
      if (result != kStatusUnknownFormat) record.format = ChromFormat::Instrument;
    }
  }
  // Only a file that loaded needs its digest; one refused by its header is not read further.
  if (digest && result == kStatusLoaded) {
    record.sha256Hex = source.FinishDigest();
    if (!record.sha256Hex.empty()) record.sizeBytes = source.bytesRead();
  }
  // A failure to close counts only for the archive format.
  if (!source.Close() && archive) result = kStatusCloseFailed;
  return result;
}

SampleView CHROM::Channel(std::int32_t channel) const {
  if (sampleCount <= 0 || channel < 0 || channel >= channelCount) return {};
  const auto scans = static_cast<std::uint64_t>(sampleCount);
  if (keptChannel >= 0) {
    if (channel != keptChannel || samples.size() < scans) return {};
    return {samples.data(), 1, sampleCount};
  }
  if (samples.size() < scans * static_cast<std::uint64_t>(channelCount)) return {};
  return {samples.data() + channel, channelCount, sampleCount};
}

int LoadingChannel(const CHROM& record, std::int32_t channelCount, std::int32_t wavelength) {
  const int count = std::clamp(channelCount, 0, kMaxChannels);
  for (int c = 0; c < count; ++c) {
    if (record.wavelengths[static_cast<std::size_t>(c)] == wavelength) return c;
  }
  return record.vial < 0 && count > 0 ? 0 : -1;
}

double CHROM::MeasurementTime() const {
  // The code is an exponent; the file may hold any int16. Taking it into 0..31 (also for
  // negative codes) and computing in 64 bits keeps every code defined and gives the same
  // result as 32-bit arithmetic wherever that does not overflow.
  const std::int64_t k = ((measureTimeCode % 32) + 32) % 32;
  std::int64_t multiplier = 1;
  if (twoBeam != 0) multiplier *= 2;
  if (linearityMode != 0) multiplier *= 2;
  const std::int64_t base = twoBeam != 0 ? 200 : (linearityMode != 0 ? 20 : 10);
  const std::int64_t units = 20 * (std::int64_t{1} << k) * multiplier + base;
  return static_cast<double>(units) * 0.001;
}

bool CHROM::HasCompleteDescription() const {
  return !operatorName.empty() && eluents.find("NNNNNN") == std::string::npos &&
         !columnNumber.empty();
}

int CHROM::GradientStepCount() const {
  const auto stored = detail::LoadLittleEndian<std::int16_t>(methodBlock.data() + kStepCountOffset);
  return std::clamp<int>(stored, 0, kMaxGradientSteps);
}

GradientStep CHROM::GradientStepAt(int k) const {
  if (k < 0 || k >= kMaxGradientSteps) return {};
  const unsigned char* step =
      methodBlock.data() + kStepsOffset + static_cast<std::size_t>(k) * kStepSize;
  GradientStep result;
  result.volume = detail::LoadLittleEndian<std::int16_t>(step);
  result.percentB = detail::LoadLittleEndian<std::int16_t>(step + 2);
  result.flow = detail::LoadLittleEndian<std::int16_t>(step + 4);
  return result;
}

}  // namespace valdix
