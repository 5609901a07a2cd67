// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/chrom_writer.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <fstream>
#include <limits>
#include <numbers>
#include <random>
#include <stdexcept>

#include "base/cp1251.h"
#include "base/file_io.h"

namespace valdix::testsupport {
namespace {

// Builds instrument and archive files in memory, byte by byte, from plain descriptions, and makes
// synthetic signals to put in them. MakeSignal gives one channel, ScansFromChannels regroups
// channels into scans, and the two Build functions lay those scans out behind the headers and
// return a string that WriteFile can store. Both builders write through Bytes, which shares the
// output string with them. Counts and lengths are stored as given, even when they disagree with
// the data. Finish runs last, so patches and truncation can damage an otherwise complete file.
constexpr std::size_t kBlockSize = 1240;
constexpr std::size_t kTextArea = 200;
constexpr std::size_t kMethodOffset = 58;
constexpr std::size_t kTextRecordSize = 66;
// Samples are signed 24-bit numbers, -8388608 to 8388607, so that the shift by eight in
// RawFromSample loses no bits.
constexpr std::int32_t kMaxSample = (1 << 23) - 1;
constexpr std::int32_t kMinSample = -(1 << 23);

// Little-endian writes into a byte string that grows as needed.
class Bytes {
 public:
  explicit Bytes(std::string& out) : out_(out) {}

  // Grows the string when the write ends past it, filling any gap with zero bytes, and otherwise
  // overwrites in place. Callers holding a std::string must convert it to a string_view first, or
  // the template below would be the better match and fail to compile.
  void Put(std::size_t offset, std::string_view bytes) {
    if (out_.size() < offset + bytes.size()) out_.resize(offset + bytes.size(), '\0');
    std::copy(bytes.begin(), bytes.end(), out_.begin() + static_cast<std::ptrdiff_t>(offset));
  }

  // Takes the lowest byte first, whatever the byte order of the host: the 16-bit value 0x1234 is
  // stored as 34 12. It takes integers only, because make_unsigned_t rejects double; PutDouble
  // passes the bit pattern instead.
  template <typename T>
  void Put(std::size_t offset, T value) {
    using Bits = std::make_unsigned_t<T>;
    auto bits = static_cast<Bits>(value);
    char raw[sizeof(T)];
    for (std::size_t k = 0; k < sizeof(T); ++k) {
      raw[k] = static_cast<char>(static_cast<unsigned char>(bits & 0xFFu));
      bits = static_cast<Bits>(bits >> 4 >> 4);
    }
    Put(offset, std::string_view(raw, sizeof raw));
  }

  void PutDouble(std::size_t offset, double value) {
    Put(offset, std::bit_cast<std::uint64_t>(value));
  }

 private:
  // Held by reference: the string must outlive this object, but its owner may resize it between
  // writes because no pointer into it is kept.
  std::string& out_;
};

// Rounds to the nearest tenth, so 12.34 becomes 123. The result must fit 16 bits, which limits the
// input to about 3276 either way.
std::int16_t Tenths(double value) { return static_cast<std::int16_t>(std::lround(value * 10)); }

// Encoded text in a slot of the given size, cut so that a zero byte still fits.
std::string SlotBytes(std::string_view utf8, std::size_t slot) {
  std::string encoded = EncodeCp1251(utf8);
  // The cut comes after encoding, where one character is one byte, so no character is split. A
  // slot of 8 takes at most 7 bytes; the closing zero is not added here but comes from the
  // zero-filled block.
  if (encoded.size() >= slot) encoded.resize(slot - 1);
  return encoded;
}

// Patches go first and in order, so a later one wins where two overlap, and one past the end
// lengthens the file. Truncation then applies to that patched length; a limit at or beyond the end
// changes nothing.
void Finish(std::string& out, const std::vector<std::pair<std::size_t, std::string>>& patches,
            const std::optional<std::size_t>& truncateAt) {
  Bytes bytes(out);
  for (const auto& [offset, data] : patches) bytes.Put(offset, std::string_view(data));
  if (truncateAt && *truncateAt < out.size()) out.resize(*truncateAt);
}

}  // namespace

// Puts the sample in the upper 24 bits and lowBits in the lowest byte: 1 with low bits 0 gives
// 256, and -1 gives -256. The shift is done unsigned so that negative samples keep their bit
// pattern.
std::int32_t RawFromSample(std::int32_t value, std::uint8_t lowBits) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(value) << 8 | lowBits);
}

namespace {

// Hands every data record of the scans to visit, in file order; the records of a long file
// are not held twice.
template <typename Visit>
void ForEachScanRecord(const InstrumentFile& file, Visit&& visit) {
  for (std::size_t j = 0; j < file.scans.size(); ++j) {
    // Times are summed in 64 bits and narrowed only when stored. With start 0, a scan period of
    // 100 and a channel lag of 10, channel 1 of scan 2 gets 210.
    const auto scanStart =
        static_cast<std::int64_t>(file.startMs) + static_cast<std::int64_t>(j) * file.scanPeriodMs;
    for (std::size_t c = 0; c < file.scans[j].size(); ++c) {
      DataRecord record;
      record.tag = static_cast<std::int16_t>(c);
      record.raw = RawFromSample(file.scans[j][c]);
      record.timeMs =
          static_cast<std::int32_t>(scanStart + static_cast<std::int64_t>(c) * file.channelLagMs);
      visit(record);
    }
  }
}

}  // namespace

// Gives only the records made from the scans; leading and extra records, patches and truncation
// are not reflected.
std::vector<DataRecord> ScanRecords(const InstrumentFile& file) {
  std::vector<DataRecord> records;
  ForEachScanRecord(file, [&records](const DataRecord& record) { records.push_back(record); });
  return records;
}

std::string BuildInstrumentFile(const InstrumentFile& file) {
  std::string out;
  Bytes bytes(out);
  const auto headerLength = static_cast<std::size_t>(std::max<int>(file.headerLength, 0));
  // Reserves the whole block as zeros, so fields not written below read as zero. A negative header
  // length counts as 0 for placement, while the header field keeps the negative value.
  out.resize(std::max(kInstrumentHeaderSize, headerLength + kBlockSize), '\0');

  bytes.Put<std::int16_t>(0, file.headerLength);
  bytes.Put<std::int16_t>(2, file.fileType);
  std::string signature = file.signature;
  signature.resize(12, '\0');
  bytes.Put(6, std::string_view(signature));

  const std::size_t b = headerLength;
  bytes.Put<std::int16_t>(b + 0, file.blockLength);
  bytes.Put<std::int16_t>(b + 4, file.vial);
  bytes.Put<std::int16_t>(b + 6, file.sampleVolume);
  std::vector<std::int16_t> codes = file.wavelengthCodes;
  // Explicit codes take precedence over wavelengths. Otherwise the code falls by one for every 2
  // nm: 360 gives 0 and 254 gives 53.
  if (codes.empty()) {
    for (const int nm : file.wavelengths)
      codes.push_back(static_cast<std::int16_t>((360 - nm) / 2));
  }
  // Sixteen codes fill offsets 16 to 47; a seventeenth would run into the field at 48. The channel
  // count below is not capped with them.
  for (std::size_t k = 0; k < std::min<std::size_t>(codes.size(), 16); ++k) {
    bytes.Put<std::int16_t>(b + 16 + 2 * k, codes[k]);
  }
  bytes.Put<std::int16_t>(b + 48, file.measureTimeCode);
  bytes.Put<std::int16_t>(b + 50, file.twoBeam);
  bytes.Put<std::int16_t>(b + 52, file.linearityMode);
  bytes.Put<std::int16_t>(b + 54, file.lowerCell);
  bytes.Put<std::int16_t>(b + 56, file.channelCount.value_or(static_cast<std::int16_t>(
                                      file.wavelengthCodes.empty() ? file.wavelengths.size()
                                                                   : file.wavelengthCodes.size())));

  const std::size_t m = b + kMethodOffset;
  bytes.Put<std::int16_t>(m + 4, Tenths(file.pressure));
  bytes.Put<std::int16_t>(
      m + 8, file.gradientStepCount.value_or(static_cast<std::int16_t>(file.gradient.size())));
  for (std::size_t k = 0; k < std::min<std::size_t>(file.gradient.size(), kMaxGradientSteps); ++k) {
    bytes.Put<std::int16_t>(m + 10 + 6 * k, file.gradient[k].volume);
    bytes.Put<std::int16_t>(m + 12 + 6 * k, file.gradient[k].percentB);
    bytes.Put<std::int16_t>(m + 14 + 6 * k, file.gradient[k].flow);
  }
  // This is also the place of the first gradient step's flow, so coming after the loop, file.flow
  // is the value that stays.
  bytes.Put<std::int16_t>(m + 14, file.flow);

  const std::size_t t = b + kTextArea;
  const InstrumentTexts& texts = file.texts;
  // Offset and size pairs, each starting where the previous one ends; the last ends at 1024, where
  // the temperature follows. The values array must keep the same order.
  const std::pair<std::size_t, std::size_t> slots[] = {{0, 256},   {256, 80}, {336, 16}, {352, 8},
                                                       {360, 8},   {368, 8},  {376, 8},  {384, 128},
                                                       {512, 256}, {768, 256}};
  const std::string* values[] = {&texts.operatorName,   &texts.columnText,   &texts.columnNumber,
                                 &texts.columnDiameter, &texts.columnLength, &texts.particleSize,
                                 &texts.columnVolume,   &texts.eluentA,      &texts.eluentB,
                                 &texts.sampleName};
  for (std::size_t k = 0; k < std::size(slots); ++k) {
    bytes.Put(t + slots[k].first, std::string_view(SlotBytes(*values[k], slots[k].second)));
  }
  // Raw text goes in after the slots, neither encoded nor cut, so it can replace a text or its
  // closing zero. The numeric fields written next win where they overlap it.
  for (const auto& [offset, data] : file.rawText) bytes.Put(t + offset, std::string_view(data));
  bytes.Put<std::int16_t>(t + 1024, Tenths(file.temperature));
  bytes.Put<std::uint8_t>(t + 1030, file.date.day);
  bytes.Put<std::uint8_t>(t + 1031, file.date.month);
  bytes.Put<std::uint16_t>(t + 1032, file.date.year);
  bytes.Put<std::uint8_t>(t + 1034, file.date.weekday);
  bytes.Put<std::uint8_t>(t + 1036, file.time.hour);
  bytes.Put<std::uint8_t>(t + 1037, file.time.minute);
  bytes.Put<std::uint8_t>(t + 1038, file.time.second);
  bytes.Put<std::uint8_t>(t + 1039, file.time.hundredths);

  // Records go where the reader looks for them, even when that overlaps the block.
  const std::int64_t dataStart = std::int64_t{file.headerLength} + file.blockLength;
  // A negative start has no place in the file, so the records are then appended after the block.
  std::size_t at = dataStart >= 0 ? static_cast<std::size_t>(dataStart) : out.size();
  if (out.size() < at) out.resize(at, '\0');
  std::size_t recordCount = file.leadingRecords.size() + file.extraRecords.size();
  for (const Scan& scan : file.scans) recordCount += scan.size();
  out.reserve(at + 10 * recordCount + file.trailingBytes.size());
  const auto put = [&](const DataRecord& record) {
    bytes.Put<std::int16_t>(at, record.tag);
    bytes.Put<std::int32_t>(at + 2, record.raw);
    bytes.Put<std::int32_t>(at + 6, record.timeMs);
    at += 10;
  };
  for (const DataRecord& record : file.leadingRecords) put(record);
  ForEachScanRecord(file, put);
  for (const DataRecord& record : file.extraRecords) put(record);
  // Ends the file right after the last record, which also drops the rest of the block when the
  // records overlap it and stop earlier.
  out.resize(at);
  out += file.trailingBytes;

  Finish(out, file.patches, file.truncateAt);
  return out;
}

std::string BuildArchiveFile(const ArchiveFile& file) {
  std::string out;
  Bytes bytes(out);
  std::string signature = file.signature;
  signature.resize(kArchiveSignatureSize, '\0');
  bytes.Put(0, std::string_view(signature));
  bytes.Put<std::int16_t>(20, file.flowRate);
  const auto channels =
      file.channelCount.value_or(static_cast<std::int16_t>(file.wavelengths.size()));
  bytes.Put<std::int16_t>(22, channels);
  bytes.Put<std::int16_t>(24, file.arrayLength);
  std::size_t at = 26;
  for (const std::int16_t wavelength : file.wavelengths) {
    bytes.Put<std::int16_t>(at, wavelength);
    at += 2;
  }
  // The skipped parts carry a pattern, so that a reader that does not skip them exactly
  // reads nonsense.
  const auto filler = [&](std::size_t count) {
    bytes.Put(at, std::string_view(std::string(count, '\x77')));
    at += count;
  };
  const auto n = static_cast<std::size_t>(std::max<int>(file.arrayLength, 0));
  filler(4 * n + 2);
  for (const std::string* text : {&file.text1, &file.text2, &file.text3, &file.text4}) {
    // Unlike the instrument slots, this text is not encoded, and a full 66 bytes leave no closing
    // zero.
    std::string slot = text->substr(0, kTextRecordSize);
    slot.resize(kTextRecordSize, '\0');
    bytes.Put(at, std::string_view(slot));
    at += kTextRecordSize;
  }
  bytes.PutDouble(at, file.timeStep);
  at += 8;
  std::vector<std::int32_t> samples;
  for (const Scan& scan : file.scans) samples.insert(samples.end(), scan.begin(), scan.end());
  bytes.Put<std::int16_t>(at, file.valueCount.value_or(static_cast<std::int16_t>(samples.size())));
  bytes.Put<std::int16_t>(at + 2,
                          file.scanCount.value_or(static_cast<std::int16_t>(file.scans.size())));
  bytes.Put<std::int16_t>(at + 4, 0x5555);
  bytes.Put<std::int16_t>(at + 6, 0x5555);
  bytes.Put<std::int16_t>(at + 8, 0x5555);
  bytes.Put<std::int16_t>(at + 10, file.blockSize);
  at += 12;
  const auto m = static_cast<std::size_t>(std::max<int>(file.blockSize, 0));
  // The size follows the declared channel count, not the number of wavelengths, so that it agrees
  // with the header. A block size of 2 with 3 channels gives 24 + 8 = 32 bytes.
  filler(4 * m * static_cast<std::size_t>(std::max<int>(channels, 0)) + 2 * m * m);
  // Samples are stored scan by scan as plain 32-bit values, without the shift used for instrument
  // records.
  for (const std::int32_t value : samples) {
    bytes.Put<std::int32_t>(at, value);
    at += 4;
  }
  Finish(out, file.patches, file.truncateAt);
  return out;
}

void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(PathFromUtf8(path), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Closing flushes the buffer, so the check after it also catches errors that appear only then,
  // as well as a failed open.
  out.close();
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::vector<std::int32_t> MakeSignal(const SignalShape& shape, std::size_t scanCount,
                                     double scanPeriodSeconds) {
  const auto minutesAt = [scanPeriodSeconds](std::size_t j) {
    return static_cast<double>(j) * scanPeriodSeconds / 60.0;
  };
  std::vector<double> au(scanCount);
  for (std::size_t j = 0; j < scanCount; ++j) {
    // Peak times and widths are in minutes, but drift is per hour, hence the second division by
    // 60.
    au[j] = shape.baseline + shape.drift * minutesAt(j) / 60.0;
  }
  // Beyond 12 sigma a peak adds less than 1e-31 of its height, far below one unit, so each
  // peak is evaluated only near its apex.
  constexpr double kReach = 12;
  for (const GaussianPeak& peak : shape.peaks) {
    // Written as negated comparisons so that NaN is skipped along with zero and negative values.
    if (!(peak.sigma > 0) || !(scanPeriodSeconds > 0)) continue;
    const double perScan = scanPeriodSeconds / 60.0;
    const double first = std::max(0.0, std::floor((peak.time - kReach * peak.sigma) / perScan));
    const double last = std::ceil((peak.time + kReach * peak.sigma) / perScan);
    // Must come before the casts to size_t: a peak wholly before the run has a negative last scan,
    // which cannot be converted.
    if (first >= static_cast<double>(scanCount) || last < 0) continue;
    const auto end = std::min(scanCount, static_cast<std::size_t>(last) + 1);
    for (auto j = static_cast<std::size_t>(first); j < end; ++j) {
      const double z = (minutesAt(j) - peak.time) / peak.sigma;
      if (std::abs(z) < kReach) au[j] += peak.height * std::exp(-0.5 * z * z);
    }
  }
  // mt19937 is specified exactly; the standard's distributions are not, so the normal
  // deviates are made here (Box-Muller) to give the same files everywhere.
  std::mt19937 generator(shape.seed);
  const auto uniform = [&generator] {
    // The added half keeps the result strictly between 0 and 1, so the logarithm below never sees
    // zero.
    return (static_cast<double>(generator()) + 0.5) / 4294967296.0;
  };
  std::vector<std::int32_t> signal(scanCount);
  for (std::size_t j = 0; j < scanCount; ++j) {
    double value = au[j];
    if (shape.noise > 0) {
      // Each noisy sample takes two draws, radius first and angle second, in separate statements
      // that fix their order. Changing the order or number of draws changes the signal for a given
      // seed.
      const double r = std::sqrt(-2.0 * std::log(uniform()));
      value += shape.noise * r * std::cos(2.0 * std::numbers::pi * uniform());
    }
    // One unit is 1/65536, so 0.001 becomes 66. Clamping happens while the value is still a
    // double, because converting an out-of-range double to an integer is undefined.
    const double units = std::round(value * 65536.0);
    signal[j] = static_cast<std::int32_t>(
        std::clamp(units, static_cast<double>(kMinSample), static_cast<double>(kMaxSample)));
  }
  return signal;
}

// The shortest channel sets the number of scans and longer ones lose their tails: lengths 5 and 3
// give three scans of two samples. No channels give no scans.
std::vector<Scan> ScansFromChannels(const std::vector<std::vector<std::int32_t>>& channels) {
  std::size_t count = channels.empty() ? 0 : std::numeric_limits<std::size_t>::max();
  for (const auto& channel : channels) count = std::min(count, channel.size());
  std::vector<Scan> scans(count, Scan(channels.size()));
  for (std::size_t c = 0; c < channels.size(); ++c) {
    for (std::size_t j = 0; j < count; ++j) scans[j][c] = channels[c][j];
  }
  return scans;
}

}  // namespace valdix::testsupport
