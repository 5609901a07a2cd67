// SPDX-License-Identifier: GPL-3.0-or-later
// A read-only, seekable stream buffer over bytes that reports a read error once a given
// number of bytes has been delivered: the way to reach the readers' read-error paths.
#pragma once

#include <algorithm>
#include <cstddef>
#include <ios>
#include <streambuf>
#include <string>

namespace valdix::testsupport {

class FailingStreambuf : public std::streambuf {
 public:
  // Bytes from failAt on cannot be read; reading them fails instead of ending the stream.
  FailingStreambuf(std::string bytes, std::size_t failAt)
      : bytes_(std::move(bytes)), failAt_(std::min(failAt, bytes_.size())) {
    setg(bytes_.data(), bytes_.data(), bytes_.data());
  }

 protected:
  int_type underflow() override {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    const auto next = static_cast<std::size_t>(egptr() - bytes_.data());
    if (next >= failAt_) {
      // An exception from the buffer is how a stream learns of a failed read (badbit).
      if (failAt_ < bytes_.size()) throw std::ios_base::failure("injected read error");
      return traits_type::eof();
    }
    // Small pieces, so that the readers cross many buffer ends.
    const std::size_t end = std::min(next + kPiece, failAt_);
    setg(bytes_.data() + next, bytes_.data() + next, bytes_.data() + end);
    return traits_type::to_int_type(*gptr());
  }

  pos_type seekoff(off_type offset, std::ios_base::seekdir dir, std::ios_base::openmode) override {
    off_type base = 0;
    if (dir == std::ios_base::cur) base = gptr() - bytes_.data();
    if (dir == std::ios_base::end) base = static_cast<off_type>(bytes_.size());
    return seekpos(pos_type(base + offset), std::ios_base::in);
  }

  pos_type seekpos(pos_type position, std::ios_base::openmode) override {
    const auto at = static_cast<off_type>(position);
    if (at < 0 || at > static_cast<off_type>(bytes_.size())) return pos_type(off_type(-1));
    char* p = bytes_.data() + at;
    setg(p, p, p);
    return position;
  }

 private:
  static constexpr std::size_t kPiece = 7;
  std::string bytes_;
  std::size_t failAt_;
};

}  // namespace valdix::testsupport
