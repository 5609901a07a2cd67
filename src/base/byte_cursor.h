// SPDX-License-Identifier: GPL-3.0-or-later
// Little-endian decoding for the two readers: plain loads from a byte pointer, and a bounded
// cursor that checks every read against the end of the bytes it was given.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>
#include <type_traits>

namespace valdix::detail {

// Both file formats are little-endian whatever the host; memcpy keeps the loads free of
// alignment and aliasing trouble, and compiles to one move on little-endian hosts.
template <typename T>
T LoadLittleEndian(const unsigned char* p) {
  static_assert(std::is_integral_v<T> || std::is_same_v<T, double>);
  using Bits = std::conditional_t<
      sizeof(T) == 1, std::uint8_t,
      std::conditional_t<sizeof(T) == 2, std::uint16_t,
                         std::conditional_t<sizeof(T) == 4, std::uint32_t, std::uint64_t>>>;
  Bits bits = 0;
  if constexpr (std::endian::native == std::endian::little) {
    std::memcpy(&bits, p, sizeof bits);
  } else {
    for (std::size_t k = 0; k < sizeof bits; ++k) {
      bits = static_cast<Bits>(bits | (static_cast<Bits>(p[k]) << (8 * k)));
    }
  }
  if constexpr (std::is_same_v<T, double>) {
    return std::bit_cast<double>(bits);
  } else {
    return static_cast<T>(bits);  // modular conversion to the signed type
  }
}

// A non-owning view of bytes with a read position. A read that does not fit fails, leaves
// its output untouched and makes every later read fail too, so a caller can read a run of
// fields and check once, or stop at the first field that is missing.
class ByteCursor {
 public:
  ByteCursor(const unsigned char* data, std::size_t size) : data_(data), size_(size) {}

  bool ok() const { return ok_; }
  std::size_t position() const { return pos_; }

  template <typename T>
  bool Read(T& out) {
    if (!Fits(sizeof(T))) return false;
    out = LoadLittleEndian<T>(data_ + pos_);
    pos_ += sizeof(T);
    return true;
  }

  bool Skip(std::size_t count) {
    if (!Fits(count)) return false;
    pos_ += count;
    return true;
  }

  // The next count bytes as text, without moving past them on failure.
  bool ReadBytes(std::size_t count, std::string_view& out) {
    if (!Fits(count)) return false;
    out = std::string_view(reinterpret_cast<const char*>(data_ + pos_), count);
    pos_ += count;
    return true;
  }

 private:
  bool Fits(std::size_t count) {
    if (ok_ && count <= size_ - pos_) return true;
    ok_ = false;
    return false;
  }

  const unsigned char* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
  bool ok_ = true;
};

}  // namespace valdix::detail
