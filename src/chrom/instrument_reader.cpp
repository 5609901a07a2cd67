// SPDX-License-Identifier: GPL-3.0-or-later
// The instrument format: a header with the signature, a 1240-byte parameter block and a
// stream of 10-byte data records from which the signal is rebuilt.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <istream>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "base/byte_cursor.h"
#include "base/cp1251.h"
#include "chrom/chrom.h"
#include "chrom/file_source.h"

namespace valdix {
namespace {

constexpr std::size_t kHeaderSize = 134;
constexpr std::size_t kBlockSize = 1240;
constexpr std::size_t kRecordSize = 10;
constexpr std::size_t kExtraRoom = 40;
constexpr std::string_view kSignature = "Qaldor-Scope";
constexpr std::size_t kSignatureOffset = 6;
constexpr int kWavelengthCodes = 16;
constexpr std::string_view kMissingEluent = "NNNNNN";
// Whole records per read, so that few records straddle two reads.
constexpr std::size_t kChunkSize = 6553 * kRecordSize;
// Largest window of scans (values) a loading thread keeps between files: one read's worth.
constexpr std::size_t kWindowKeptValues = std::size_t{128} * 1024;

bool SignatureMatches(const unsigned char* field) {
  for (std::size_t k = 0; k < kSignature.size(); ++k) {
    auto c = static_cast<char>(field[k]);
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    auto s = kSignature[k];
    if (s >= 'A' && s <= 'Z') s = static_cast<char>(s - 'A' + 'a');
    if (c != s) return false;
  }
  return true;
}

// A text slot holds its text up to a zero byte; a slot without one is taken whole.
std::string SlotText(std::string_view slot) {
  return DecodeCp1251(slot.substr(0, std::min(slot.find('\0'), slot.size())));
}

// Rebuilds the channel-interleaved signal from the data records, one record at a time, and
// shifts each channel to the time of the scan's last channel.
//
// When only one channel is wanted, the buffer holds just the last scans: after each piece of
// records, the scans that no later record can change any more (all but the last two) give up
// that channel's values and are dropped, so a long record never holds its other channels.
//
// Files that do not keep to the layout stay inside the buffer: records beyond the first
// scan's channel count (and beyond kMaxChannels) belong to no channel and are dropped; a
// scan with fewer records takes the missing channels' values from the scan before; decoding
// stops before a scan that no longer fits the capacity.
class SignalDecoder {
 public:
  // The buffer grows with the decoded data up to capacity values, so that it is filled while
  // it is in the cache rather than cleared all at once beforehand.
  SignalDecoder(std::vector<std::int32_t>& buffer, std::size_t capacity, std::int32_t blockChannels)
      : buffer_(buffer), capacity_(capacity), channels_(blockChannels) {}

  // Keeps only the channel that choose(channelCount) names (-1: none) in kept, instead of
  // every channel in the buffer.
  void KeepOneChannel(std::vector<std::int32_t>& kept, std::function<int(int)> choose) {
    kept_ = &kept;
    choose_ = std::move(choose);
  }

  // Decodes count bytes of whole records; false once the capacity is reached.
  bool Decode(const unsigned char* data, std::size_t count) {
    Grow(count / kRecordSize);
    const unsigned char* r = data;
    const unsigned char* const end = data + count;
    while (r < end) {
      if (steady_) {
        switch (channels_) {
          case 1:
            r = DecodeWholeScans<1>(r, end);
            break;
          case 2:
            r = DecodeWholeScans<2>(r, end);
            break;
          case 3:
            r = DecodeWholeScans<3>(r, end);
            break;
          case 4:
            r = DecodeWholeScans<4>(r, end);
            break;
          case 5:
            r = DecodeWholeScans<5>(r, end);
            break;
          case 6:
            r = DecodeWholeScans<6>(r, end);
            break;
          case 7:
            r = DecodeWholeScans<7>(r, end);
            break;
          default:
            r = DecodeWholeScans<8>(r, end);
            break;
        }
        if (r >= end) break;
      }
      if (!DecodeRecord(r)) return false;
      r += kRecordSize;
    }
    if (kept_ != nullptr) Compact();
    return true;
  }

  // The kept channel's values of every scan written, once decoding is over; the channel, or
  // -1 when none is kept.
  int FinishOneChannel() {
    if (kept_ == nullptr) return -1;
    const int channel = KeptChannel();
    if (channel < 0) return -1;
    const std::size_t end = written();
    const auto c = static_cast<std::size_t>(channels_);
    for (std::size_t j = delivered_; j * c + static_cast<std::size_t>(channel) < end; ++j) {
      kept_->push_back(buffer_[(j - dropped_) * c + static_cast<std::size_t>(channel)]);
    }
    return channel;
  }

  std::int64_t scan() const { return scan_; }
  std::int32_t channels() const { return channels_; }
  bool hasTimeStep() const { return hasTimeStep_; }
  double timeStep() const { return timeStep_; }

  // One past the last element written: every scan before the last is complete.
  std::size_t written() const {
    if (scan_ < 0) return 0;
    return origin_ + base_ + static_cast<std::size_t>(std::min(position_ + 1, limit_));
  }

 private:
  // Room for what the next records can write at most: each may start a scan.
  void Grow(std::size_t records) {
    const std::size_t scans = static_cast<std::size_t>(std::max<std::int64_t>(
                                  scan_ - static_cast<std::int64_t>(dropped_), 0)) +
                              records + 1;
    const std::size_t bound = std::min(capacity_ - origin_, scans * kMaxChannels + kMaxChannels);
    if (buffer_.size() < bound) buffer_.resize(bound);
  }

  int KeptChannel() {
    if (!chosen_) {
      channel_ = choose_ ? choose_(channels_) : -1;
      chosen_ = true;
    }
    return channel_;
  }

  // Room in kept for every scan the file can hold, taken once.
  void Reserve() {
    if (kept_->capacity() == 0) kept_->reserve(capacity_ / static_cast<std::size_t>(channels_) + 1);
  }

  // Hands the kept values of the scans before scan `until` that are still in the buffer over.
  void Deliver(std::size_t until) {
    if (until <= delivered_) return;
    Reserve();
    const auto c = static_cast<std::size_t>(channels_);
    const std::size_t at = kept_->size();
    const std::size_t count = until - delivered_;
    kept_->resize(at + count);
    std::int32_t* to = kept_->data() + at;
    const std::int32_t* from = buffer_.data() + (delivered_ - dropped_) * c + channel_;
    for (std::size_t j = 0; j < count; ++j) to[j] = from[j * c];
    delivered_ = until;
  }

  // Hands the final scans' kept values over and moves the last two scans to the front. From
  // the third scan on the channel count no longer changes.
  void Compact() {
    if (scan_ < 3) return;
    const auto c = static_cast<std::size_t>(channels_);
    const auto keepFrom = static_cast<std::size_t>(scan_ - 1);
    if (keepFrom <= dropped_) return;
    if (KeptChannel() >= 0) Deliver(keepFrom);
    delivered_ = std::max(delivered_, keepFrom);
    const std::size_t from = (keepFrom - dropped_) * c;
    const std::size_t end = std::min(buffer_.size(), base_ + c);
    std::copy(buffer_.begin() + static_cast<std::ptrdiff_t>(from),
              buffer_.begin() + static_cast<std::ptrdiff_t>(end), buffer_.begin());
    base_ -= from;
    origin_ += from;
    dropped_ = keepFrom;
  }

  // A scan the fast paths decode: its first record starts one, each further one carries a lag.
  template <std::size_t kChannels>
  static bool RegularScan(const unsigned char* r) {
    bool regular = detail::LoadLittleEndian<std::int16_t>(r) == 0;
    for (std::size_t k = 1; k < kChannels; ++k) {
      regular &= detail::LoadLittleEndian<std::int16_t>(r + k * kRecordSize) > 0;
    }
    return regular;
  }

  // The common case once the lags are known: scans of exactly channelCount records, each of
  // which shifts the previous scan's value of its channel. Returns where it stopped: at the
  // end, or at the first record that needs the general path.
  template <std::size_t kChannels>
  const unsigned char* DecodeWholeScans(const unsigned char* r, const unsigned char* end) {
    if (kept_ != nullptr) return DecodeKeptScans<kChannels>(r, end);
    constexpr std::size_t kScanBytes = kChannels * kRecordSize;
    std::int32_t* const out = buffer_.data();
    std::size_t base = base_;
    std::int64_t scan = scan_;
    const std::size_t room = std::min(buffer_.size(), capacity_ - origin_);
    const std::int64_t lastScan = std::numeric_limits<std::int32_t>::max();
    std::array<double, kChannels> f;
    std::copy_n(fractions_.begin(), kChannels, f.begin());
    while (static_cast<std::size_t>(end - r) >= kScanBytes) {
      if (!RegularScan<kChannels>(r) || base + 2 * kChannels > room || scan >= lastScan) break;
      base += kChannels;
      ++scan;
      for (std::size_t k = 0; k < kChannels; ++k) {
        // The raw value's upper 24 bits, with its sign.
        const std::int32_t value =
            detail::LoadLittleEndian<std::int32_t>(r + k * kRecordSize + 2) >> 8;
        out[base + k] = value;
        // Both values are 24-bit and the fraction lies in [0, 1], so the result lies between
        // them and the difference cannot overflow. The last channel's fraction is 0.
        std::int32_t& previous = out[base - kChannels + k];
        previous += static_cast<std::int32_t>(static_cast<double>(value - previous) * f[k]);
      }
      r += kScanBytes;
    }
    base_ = base;
    scan_ = scan;
    return r;
  }

  // DecodeWholeScans when one channel is kept: only that channel's values are rebuilt, the
  // others being read by nothing but their own channel, and each is handed to kept as soon as
  // the next scan settles it, rather than stored in the buffer and gathered from it later. The
  // last scan is written to the buffer whole, so that a scan the general path decodes next
  // finds it as DecodeWholeScans would have left it; the scans before it are not needed there.
  template <std::size_t kChannels>
  const unsigned char* DecodeKeptScans(const unsigned char* r, const unsigned char* end) {
    constexpr std::size_t kScanBytes = kChannels * kRecordSize;
    std::int32_t* const out = buffer_.data();
    const std::size_t room = std::min(buffer_.size(), capacity_ - origin_);
    // Each scan needs room for the one after it, as in DecodeWholeScans.
    if (base_ + 2 * kChannels > room) return r;
    std::size_t scans =
        std::min(static_cast<std::size_t>(end - r) / kScanBytes, (room - base_) / kChannels - 1);
    const std::int64_t lastScan = std::numeric_limits<std::int32_t>::max();
    scans = static_cast<std::size_t>(
        std::min<std::int64_t>(static_cast<std::int64_t>(scans), lastScan - scan_));
    // The channel count is settled from the first scan on, and this runs from the third.
    const int channel = KeptChannel();
    const std::size_t c = channel >= 0 ? static_cast<std::size_t>(channel) : 0;
    // Scans the general path settled are handed over first, so that kept stays in scan order.
    if (channel >= 0) Deliver(static_cast<std::size_t>(scan_));
    const double f = fractions_[c];
    // The kept channel's value of the scan before, as it was read.
    std::int32_t previous = out[base_ + c];
    std::size_t done = 0;
    if (channel >= 0) {
      Reserve();
      // Room for every scan that may come, within the capacity reserved; what is not written is
      // taken back below. Written through a pointer: push_back's check of the capacity on every
      // value kept it from being inlined into the loop.
      const std::size_t at = kept_->size();
      kept_->resize(at + scans);
      std::int32_t* const to = kept_->data() + at;
      // Two scans at a time, with one check of both: most scans are regular.
      for (; done + 2 <= scans; done += 2) {
        const unsigned char* s = r + done * kScanBytes;
        bool regular = RegularScan<kChannels>(s);
        regular &= RegularScan<kChannels>(s + kScanBytes);
        if (!regular) break;
        const std::int32_t first =
            detail::LoadLittleEndian<std::int32_t>(s + c * kRecordSize + 2) >> 8;
        const std::int32_t second =
            detail::LoadLittleEndian<std::int32_t>(s + kScanBytes + c * kRecordSize + 2) >> 8;
        to[done] = previous + static_cast<std::int32_t>(static_cast<double>(first - previous) * f);
        to[done + 1] = first + static_cast<std::int32_t>(static_cast<double>(second - first) * f);
        previous = second;
      }
      for (; done < scans; ++done) {
        const unsigned char* s = r + done * kScanBytes;
        if (!RegularScan<kChannels>(s)) break;
        const std::int32_t value =
            detail::LoadLittleEndian<std::int32_t>(s + c * kRecordSize + 2) >> 8;
        to[done] = previous + static_cast<std::int32_t>(static_cast<double>(value - previous) * f);
        previous = value;
      }
      kept_->resize(at + done);
    } else {
      while (done < scans && RegularScan<kChannels>(r + done * kScanBytes)) ++done;
    }
    if (done == 0) return r;
    const unsigned char* const last = r + (done - 1) * kScanBytes;
    base_ += done * kChannels;
    scan_ += static_cast<std::int64_t>(done);
    if (channel >= 0) delivered_ = static_cast<std::size_t>(scan_);
    for (std::size_t k = 0; k < kChannels; ++k) {
      out[base_ + k] = detail::LoadLittleEndian<std::int32_t>(last + k * kRecordSize + 2) >> 8;
    }
    if (channel >= 0) out[base_ + c] = previous;
    return r + done * kScanBytes;
  }

  // One record by the general rules; false once the capacity is reached.
  bool DecodeRecord(const unsigned char* r) {
    const auto tag = detail::LoadLittleEndian<std::int16_t>(r);
    if (tag < 0) return true;
    if (tag == 0) {
      if (!StartScan(detail::LoadLittleEndian<std::int32_t>(r + 6))) return false;
    } else if (scan_ < 0) {
      return true;
    }
    const std::int32_t p = ++position_;
    if (p >= limit_) {
      steady_ = false;
      return true;
    }
    std::int32_t* const out = buffer_.data();
    const std::size_t i = base_ + static_cast<std::size_t>(p);
    const std::int32_t value = detail::LoadLittleEndian<std::int32_t>(r + 2) >> 8;
    out[i] = value;
    if (scan_ <= 1) {
      stamps_[static_cast<std::size_t>(p)] = detail::LoadLittleEndian<std::int32_t>(r + 6);
    } else if (channels_ > 1) {
      std::int32_t& previous = out[i - static_cast<std::size_t>(channels_)];
      previous += static_cast<std::int32_t>(static_cast<double>(value - previous) *
                                            fractions_[static_cast<std::size_t>(p)]);
    }
    // Whole scans go the fast way from the next scan on, once this one is complete.
    steady_ = scan_ >= 2 && p == limit_ - 1;
    return true;
  }

  bool StartScan(std::int32_t stamp) {
    const std::int64_t next = scan_ + 1;
    if (next > std::numeric_limits<std::int32_t>::max()) return false;
    std::int32_t channels = channels_;
    if (next == 1) channels = std::min(position_ + 1, kMaxChannels);
    const std::size_t nextBase =
        static_cast<std::size_t>(next) * static_cast<std::size_t>(channels);
    // The first scan has room anyway (the buffer holds at least kExtraRoom values).
    if (next >= 1 && nextBase + static_cast<std::size_t>(channels) > capacity_) return false;

    if (next >= 2) FillShortScan();
    scan_ = next;
    channels_ = channels;
    base_ = nextBase - origin_;
    if (next == 1 || next == 2) MeasureLags(stamp);
    position_ = -1;
    limit_ = next == 0 ? kMaxChannels : channels_;
    return true;
  }

  // Channels missing from the scan just ended keep the previous scan's values.
  void FillShortScan() {
    const auto channels = static_cast<std::size_t>(channels_);
    for (auto k = static_cast<std::size_t>(position_) + 1; k < channels; ++k) {
      buffer_[base_ + k] = buffer_[base_ - channels + k];
    }
  }

  // Lag of every channel behind the scan's last one, as a fraction of the scan period. A
  // period of 0 gives no shift; fractions outside [0, 1] come only from nonsensical time
  // stamps and are held to that range, so the correction never extrapolates.
  void MeasureLags(std::int32_t stamp) {
    const std::int64_t period = std::int64_t{stamp} - stamps_[0];
    const std::int64_t last = stamps_[static_cast<std::size_t>(channels_ - 1)];
    for (std::size_t k = 0; k < static_cast<std::size_t>(channels_); ++k) {
      double f = 0;
      if (period != 0) f = static_cast<double>(last - stamps_[k]) / static_cast<double>(period);
      fractions_[k] = std::clamp(f, 0.0, 1.0);
    }
    fractions_[static_cast<std::size_t>(channels_ - 1)] = 0.0;
    timeStep_ = static_cast<double>(period) / 60000.0;
    hasTimeStep_ = true;
  }

  std::vector<std::int32_t>& buffer_;
  std::size_t capacity_;
  std::int32_t channels_;
  std::int64_t scan_ = -1;
  std::int32_t position_ = -1;
  std::int32_t limit_ = 0;
  std::size_t base_ = 0;
  bool steady_ = false;
  bool hasTimeStep_ = false;
  double timeStep_ = 0;
  std::array<std::int64_t, kMaxChannels> stamps_{};
  std::array<double, kMaxChannels> fractions_{};
  // One channel only: base_ then counts from the buffer's first value, which is the value
  // origin_ of the whole signal, scan dropped_.
  std::vector<std::int32_t>* kept_ = nullptr;
  std::function<int(int)> choose_;
  bool chosen_ = false;
  int channel_ = -1;
  std::size_t origin_ = 0;
  std::size_t dropped_ = 0;
  // Scans whose kept value is in kept (all of them from the first on): the buffer's values of
  // these are no longer needed, bar the last two scans'.
  std::size_t delivered_ = 0;
};

// False, with nothing stored, when the layout read does not come to exactly the block's size:
// a field list that went out of step with the block would store values from wrong offsets.
bool StoreBlock(CHROM& record, const unsigned char* block, bool detector) {
  detail::ByteCursor c(block, kBlockSize);
  std::int16_t vial = 0;
  std::int16_t volume = 0;
  std::array<std::int16_t, kWavelengthCodes> codes{};
  std::int16_t timeCode = 0;
  std::int16_t beams = 0;
  std::int16_t linearity = 0;
  std::int16_t cell = 0;
  std::int16_t channels = 0;
  std::string_view method;
  c.Skip(4);
  c.Read(vial);
  c.Read(volume);
  c.Skip(8);
  for (auto& code : codes) c.Read(code);
  c.Read(timeCode);
  c.Read(beams);
  c.Read(linearity);
  c.Read(cell);
  c.Read(channels);
  c.ReadBytes(kMethodBlockSize, method);

  std::string_view operatorName;
  std::string_view columnText;
  std::string_view columnNumber;
  std::string_view diameter;
  std::string_view length;
  std::string_view particle;
  std::string_view volumeText;
  std::string_view eluentA;
  std::string_view eluentB;
  std::string_view sampleName;
  std::int16_t temperature = 0;
  RunDate date;
  RunTime time;
  c.ReadBytes(256, operatorName);
  c.ReadBytes(80, columnText);
  c.ReadBytes(16, columnNumber);
  c.ReadBytes(8, diameter);
  c.ReadBytes(8, length);
  c.ReadBytes(8, particle);
  c.ReadBytes(8, volumeText);
  c.ReadBytes(128, eluentA);
  c.ReadBytes(256, eluentB);
  c.ReadBytes(256, sampleName);
  c.Read(temperature);
  c.Skip(4);
  c.Read(date.day);
  c.Read(date.month);
  c.Read(date.year);
  c.Read(date.weekday);
  c.Skip(1);
  c.Read(time.hour);
  c.Read(time.minute);
  c.Read(time.second);
  c.Read(time.hundredths);
  if (!c.ok() || c.position() != kBlockSize) return false;

  record.sampleVolume = volume;
  record.vial = detector ? -1 : vial;
  // Only kMaxChannels wavelengths fit the record, whatever the block declares.
  const int declared = std::clamp<int>(channels, 0, kMaxChannels);
  for (int k = 0; k < declared; ++k) {
    record.wavelengths[static_cast<std::size_t>(k)] = 360 - 2 * codes[static_cast<std::size_t>(k)];
  }
  record.measureTimeCode = timeCode;
  record.twoBeam = beams;
  record.linearityMode = linearity;
  record.lowerCell = cell;

  record.operatorName = SlotText(operatorName);
  record.columnNumber = SlotText(columnNumber);
  record.sampleName = SlotText(sampleName);
  const std::string a = SlotText(eluentA);
  const std::string b = SlotText(eluentB);
  record.eluents = std::string(a.empty() ? kMissingEluent : a) + "\n" +
                   std::string(b.empty() ? kMissingEluent : b);
  std::string description;
  const auto append = [&description](std::string_view label, std::string_view slot) {
    const std::string text = SlotText(slot);
    if (!text.empty()) description += std::string(label) + text;
  };
  append("N=", columnNumber);
  append(", D(mm)=", diameter);
  append(", L(mm)=", length);
  append(", ", columnText);
  append(", dP(um)=", particle);
  append(", V(ul)=", volumeText);
  record.columnDescription = std::move(description);

  const auto* methodBytes = reinterpret_cast<const unsigned char*>(method.data());
  record.pressure = detail::LoadLittleEndian<std::int16_t>(methodBytes + 4) * 0.1;
  record.temperature = temperature * 0.1;
  record.flowRate = detail::LoadLittleEndian<std::int16_t>(methodBytes + 14);
  std::copy_n(methodBytes, kMethodBlockSize, record.methodBlock.begin());
  record.runDate = date;
  record.runTime = time;
  record.channelCount = declared;
  return true;
}

}  // namespace

ChromStatus ReadInstrumentChromatogram(CHROM& record, std::istream& in, std::uint64_t fileSize,
                                       const ChannelChoice& keep) {
  unsigned char header[kHeaderSize];
  in.read(reinterpret_cast<char*>(header), kHeaderSize);
  const auto headerBytes = static_cast<std::size_t>(in.gcount());
  if (in.bad()) return kStatusReadError;
  detail::ByteCursor head(header, headerBytes);
  std::int16_t headerLength = 0;
  std::int16_t fileType = 0;
  if (!head.Read(headerLength) || !head.Read(fileType) || !head.Skip(2) ||
      !head.Skip(kSignature.size()) || !SignatureMatches(header + kSignatureOffset)) {
    return kStatusUnknownFormat;
  }
  if (fileType != 1 && fileType != 2 && fileType != 7) return kStatusUnknownFormat;

  // A file cut inside its parameter block, or whose data would start beyond its end, is
  // damaged rather than foreign: a read error, with the record left untouched.
  if (headerLength < 0 || static_cast<std::uint64_t>(headerLength) + kBlockSize > fileSize) {
    return kStatusReadError;
  }
  unsigned char block[kBlockSize];
  in.clear();
  in.seekg(headerLength);
  in.read(reinterpret_cast<char*>(block), kBlockSize);
  if (static_cast<std::size_t>(in.gcount()) != kBlockSize) return kStatusReadError;
  const auto blockLength = detail::LoadLittleEndian<std::int16_t>(block);
  const std::int64_t dataStart = std::int64_t{headerLength} + blockLength;
  if (dataStart < 0 || static_cast<std::uint64_t>(dataStart) > fileSize) return kStatusReadError;

  // Room for every whole record plus a margin, as the file size promises; a stream longer
  // than that is decoded only as far as the room goes.
  // With one channel kept, the buffer is a window over the last scans.
  std::vector<std::int32_t> signal;
  std::vector<std::int32_t> window;
  // A window kept from an earlier file is not cleared: the decoder reads only values it wrote,
  // and clearing it cost as much as a tenth of the decoding.
  std::vector<std::int32_t>& buffer = keep.all ? signal : keep.window ? *keep.window : window;
  std::unique_ptr<unsigned char[]> chunk;
  std::size_t capacity = 0;
  try {
    const std::uint64_t records = (fileSize - static_cast<std::uint64_t>(dataStart)) / kRecordSize;
    if (records > buffer.max_size() - kExtraRoom) return kStatusNoMemory;
    capacity = static_cast<std::size_t>(records) + kExtraRoom;
    // One channel needs only a window of scans; the room is taken as the data arrives.
    if (keep.all) buffer.reserve(capacity);
    chunk = std::make_unique_for_overwrite<unsigned char[]>(kChunkSize);
  } catch (const std::bad_alloc&) {
    return kStatusNoMemory;
  } catch (const std::length_error&) {
    return kStatusNoMemory;
  }

  if (!StoreBlock(record, block, fileType == 7)) return kStatusReadError;

  SignalDecoder decoder(buffer, capacity, record.channelCount);
  std::vector<std::int32_t> kept;
  if (!keep.all) {
    decoder.KeepOneChannel(kept, [&record, &keep](int channels) {
      return LoadingChannel(record, channels, keep.wavelength);
    });
  }
  in.clear();
  in.seekg(dataStart);
  if (!in.fail()) {
    std::size_t carried = 0;
    // The front of a file is in memory already: its whole records are decoded where they are.
    bool more = true;
    if (auto* source = dynamic_cast<FileSource*>(in.rdbuf())) {
      const std::string_view front = source->TakeBuffered();
      const std::size_t whole = front.size() - front.size() % kRecordSize;
      more = decoder.Decode(reinterpret_cast<const unsigned char*>(front.data()), whole);
      carried = front.size() - whole;
      std::memcpy(chunk.get(), front.data() + whole, carried);
    }
    while (more) {
      in.read(reinterpret_cast<char*>(chunk.get() + carried),
              static_cast<std::streamsize>(kChunkSize - carried));
      const auto got = static_cast<std::size_t>(in.gcount());
      // A final fragment shorter than a record is no record, and is dropped.
      if (got == 0) break;
      const std::size_t available = carried + got;
      const std::size_t whole = available - available % kRecordSize;
      if (!decoder.Decode(chunk.get(), whole)) break;
      carried = available - whole;
      std::memmove(chunk.get(), chunk.get() + whole, carried);
    }
  }
  const ChromStatus status =
      in.bad() || (in.fail() && !in.eof()) ? kStatusReadError : kStatusLoaded;

  if (keep.all) {
    buffer.resize(decoder.written());
    if (buffer.size() < buffer.capacity() / 2) buffer.shrink_to_fit();
    record.samples = std::move(buffer);
  } else {
    record.keptChannel = decoder.FinishOneChannel();
    // A window grown for an odd file is not kept for the next one.
    if (buffer.capacity() > kWindowKeptValues) std::vector<std::int32_t>().swap(buffer);
    if (kept.size() < kept.capacity() / 2) kept.shrink_to_fit();
    record.samples = std::move(kept);
  }
  record.channelCount = decoder.channels();
  record.sampleCount = static_cast<std::int32_t>(decoder.scan());
  if (decoder.hasTimeStep()) record.timeStep = decoder.timeStep();
  return status;
}

ChromStatus ReadInstrumentChromatogram(CHROM& record, const std::string& path,
                                       const ChannelChoice& keep) {
  FileSource source(path, false);
  if (!source.isOpen()) return kStatusCannotOpen;
  if (!source.sizeKnown()) return kStatusReadError;
  std::istream in(&source);
  // A failure to close is not reported for this format.
  return ReadInstrumentChromatogram(record, in, source.size(), keep);
}

}  // namespace valdix
