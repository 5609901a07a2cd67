// SPDX-License-Identifier: GPL-3.0-or-later
// The archive format: a 20-byte signature, a few counted arrays, four 66-byte text records
// of which two carry run values, the time step and the samples.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <fstream>
#include <istream>
#include <limits>
#include <new>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "base/byte_cursor.h"
#include "base/file_io.h"
#include "chrom/chrom.h"

namespace valdix {
namespace {

constexpr std::string_view kSignature = "CHROM version 01.04";
constexpr std::size_t kSignatureField = 20;
constexpr std::size_t kTextRecordSize = 66;
constexpr std::size_t kExtraRoom = 20;

// Reads up to count bytes; fewer only at the end of the stream or on an error.
std::size_t ReadUpTo(std::istream& in, unsigned char* out, std::size_t count) {
  in.read(reinterpret_cast<char*>(out), static_cast<std::streamsize>(count));
  return static_cast<std::size_t>(in.gcount());
}

bool SkipExactly(std::istream& in, std::uint64_t count) {
  if (count == 0) return true;
  in.ignore(static_cast<std::streamsize>(count));
  return static_cast<std::uint64_t>(in.gcount()) == count;
}

// The text of a record: up to its terminating zero, or all of it when there is none.
std::string_view RecordText(std::string_view record) {
  return record.substr(0, std::min(record.find('\0'), record.size()));
}

bool IsBlank(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads an optionally signed decimal integer after leading blanks, stopping at the first
// character that cannot belong to it. Values beyond int32 saturate.
bool ParseInteger(std::string_view text, std::int32_t& out) {
  std::size_t pos = 0;
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
  if (pos >= text.size() || !IsDigit(text[pos])) return false;
  constexpr std::int64_t kLimit = std::int64_t{std::numeric_limits<std::int32_t>::max()} + 1;
  std::int64_t magnitude = 0;
  for (; pos < text.size() && IsDigit(text[pos]); ++pos) {
    magnitude = std::min(magnitude * 10 + (text[pos] - '0'), kLimit);
  }
  const std::int64_t value = negative ? -magnitude : magnitude;
  out = static_cast<std::int32_t>(std::clamp<std::int64_t>(
      value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
  return true;
}

// Reads an optionally signed decimal real ("." as the point, optional exponent) after leading
// blanks. Independent of the locale. A value out of the double range counts as no number.
bool ParseReal(std::string_view text, double& out) {
  std::size_t pos = 0;
  while (pos < text.size() && IsBlank(text[pos])) ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
  // from_chars would also take "inf" and "nan", which are no decimal numbers.
  const bool digitFirst = pos < text.size() && IsDigit(text[pos]);
  const bool pointFirst = pos + 1 < text.size() && text[pos] == '.' && IsDigit(text[pos + 1]);
  if (!digitFirst && !pointFirst) return false;
  double value = 0;
  const auto [end, error] = std::from_chars(text.data() + pos, text.data() + text.size(), value,
                                            std::chars_format::general);
  (void)end;
  if (error != std::errc()) return false;
  out = negative ? -value : value;
  return true;
}

// The two values of a text record, each written after an "=". A value that is missing or
// does not parse leaves its field unchanged.
template <typename T, typename Parse>
void ParseTwoValues(std::string_view record, T& first, T& second, Parse parse) {
  const std::string_view text = RecordText(record);
  const std::size_t equals1 = text.find('=');
  if (equals1 == std::string_view::npos) return;
  parse(text.substr(equals1 + 1), first);
  const std::size_t equals2 = text.find('=', equals1 + 1);
  if (equals2 == std::string_view::npos) return;
  parse(text.substr(equals2 + 1), second);
}

class ArchiveReader {
 public:
  ArchiveReader(CHROM& record, std::istream& in) : record_(record), in_(in) {}

  ChromStatus Read() {
    unsigned char signature[kSignatureField];
    const std::size_t got = ReadUpTo(in_, signature, sizeof signature);
    if (in_.bad()) return kStatusReadError;
    if (got < kSignature.size() ||
        std::memcmp(signature, kSignature.data(), kSignature.size()) != 0) {
      return kStatusUnknownFormat;
    }
    const ChromStatus status = ReadBody();
    Normalise();
    if (in_.bad()) return kStatusReadError;
    return status;
  }

 private:
  // A file that ends before its sample data is cut short: its description cannot be
  // trusted, so it is a read error. The fields read up to the cut stay, as for any read error.
  ChromStatus ReadBody() {
    unsigned char front[6];
    detail::ByteCursor head(front, ReadUpTo(in_, front, sizeof front));
    std::int16_t flow = 0;
    std::int16_t channels = 0;
    std::int16_t arrayLength = 0;
    if (!head.Read(flow)) return kStatusReadError;
    record_.flowRate = flow;
    if (!head.Read(channels)) return kStatusReadError;
    declaredChannels_ = std::max<int>(channels, 0);
    record_.channelCount = std::min(declaredChannels_, kMaxChannels);
    if (!head.Read(arrayLength)) return kStatusReadError;

    // Every wavelength is read so that the layout stays right; only kMaxChannels fit.
    std::vector<unsigned char> codes(2 * static_cast<std::size_t>(declaredChannels_));
    detail::ByteCursor waves(codes.data(), ReadUpTo(in_, codes.data(), codes.size()));
    for (int c = 0; c < declaredChannels_; ++c) {
      std::int16_t wavelength = 0;
      if (!waves.Read(wavelength)) return kStatusReadError;
      if (c < kMaxChannels) record_.wavelengths[static_cast<std::size_t>(c)] = wavelength;
    }
    const auto arrays = static_cast<std::uint64_t>(std::max<int>(arrayLength, 0));
    if (!SkipExactly(in_, 4 * arrays + 2)) return kStatusReadError;

    unsigned char fields[4 * kTextRecordSize + 8 + 6 * sizeof(std::int16_t)];
    detail::ByteCursor run(fields, ReadUpTo(in_, fields, sizeof fields));
    std::string_view text;
    if (!run.Skip(kTextRecordSize)) return kStatusReadError;
    if (!run.ReadBytes(kTextRecordSize, text)) return kStatusReadError;
    ParseTwoValues(text, record_.sampleVolume, record_.vial, ParseInteger);
    if (!run.Skip(kTextRecordSize)) return kStatusReadError;
    if (!run.ReadBytes(kTextRecordSize, text)) return kStatusReadError;
    ParseTwoValues(text, record_.pressure, record_.temperature, ParseReal);
    double timeStep = 0;
    if (!run.Read(timeStep)) return kStatusReadError;
    // Later steps divide by the time step and turn quotients into integers; a value that is
    // not finite would make that undefined, and the zero they already guard against is kept.
    record_.timeStep = std::isfinite(timeStep) ? timeStep : 0.0;
    std::int16_t valueCount = 0;
    std::int16_t scanCount = 0;
    std::int16_t blockSize = 0;
    if (!run.Read(valueCount)) return kStatusReadError;
    if (!run.Read(scanCount)) return kStatusReadError;
    record_.sampleCount = scanCount;
    if (!run.Skip(6)) return kStatusReadError;
    if (!run.Read(blockSize)) return kStatusReadError;

    const auto m = static_cast<std::uint64_t>(std::max<int>(blockSize, 0));
    const auto c = static_cast<std::uint64_t>(declaredChannels_);
    if (!SkipExactly(in_, 4 * m * c + 2 * m * m)) return kStatusReadError;

    if (valueCount < 2) return kStatusLoaded;
    return ReadSamples(static_cast<std::size_t>(valueCount));
  }

  // The end of the file inside the samples is no error: what is there is kept.
  ChromStatus ReadSamples(std::size_t valueCount) {
    std::vector<std::int32_t> values;
    std::vector<unsigned char> bytes;
    try {
      values.reserve(valueCount + kExtraRoom);
      bytes.resize(4 * valueCount);
    } catch (const std::bad_alloc&) {
      return kStatusNoMemory;
    }
    const std::size_t got = ReadUpTo(in_, bytes.data(), bytes.size()) / 4;
    for (std::size_t k = 0; k < got; ++k) {
      values.push_back(detail::LoadLittleEndian<std::int32_t>(bytes.data() + 4 * k));
    }
    record_.samples = std::move(values);
    return kStatusLoaded;
  }

  // Brings the record to what every later step relies on: at most kMaxChannels channels, and
  // sampleCount no larger than the whole scans actually stored.
  void Normalise() {
    std::vector<std::int32_t>& samples = record_.samples;
    if (declaredChannels_ > kMaxChannels) {
      // Channels beyond the room for wavelengths are dropped from every scan.
      const auto stride = static_cast<std::size_t>(declaredChannels_);
      const std::size_t scans = samples.size() / stride;
      for (std::size_t j = 0; j < scans; ++j) {
        std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(j * stride), kMaxChannels,
                    samples.begin() + static_cast<std::ptrdiff_t>(j * kMaxChannels));
      }
      samples.resize(scans * kMaxChannels);
    }
    if (record_.sampleCount <= 0) return;
    if (record_.channelCount <= 0) {
      record_.sampleCount = 0;
      return;
    }
    const std::size_t whole = samples.size() / static_cast<std::size_t>(record_.channelCount);
    if (static_cast<std::size_t>(record_.sampleCount) > whole) {
      record_.sampleCount = static_cast<std::int32_t>(whole);
    }
  }

  CHROM& record_;
  std::istream& in_;
  int declaredChannels_ = 0;
};

}  // namespace

ChromStatus ReadArchiveChromatogram(CHROM& record, std::istream& in) {
  return ArchiveReader(record, in).Read();
}

ChromStatus ReadArchiveChromatogram(CHROM& record, const std::string& path) {
  std::ifstream file;
  std::filesystem::path filePath;
  if (!TryPathFromUtf8(path, filePath) || !OpenForReading(filePath, file)) return kStatusCannotOpen;
  ChromStatus status = ReadArchiveChromatogram(record, file);
  // The end of the file leaves failbit set; only the close itself should count here.
  file.clear();
  file.close();
  if (file.fail() && status != kStatusUnknownFormat) status = kStatusCloseFailed;
  return status;
}

}  // namespace valdix
