// SPDX-License-Identifier: GPL-3.0-or-later
// A data file read once from its first byte to its last, for both readers in turn, with the
// SHA-256 of exactly the bytes they were given.
#pragma once

#include <cstdint>
#include <fstream>
#include <memory>
#include <streambuf>
#include <string>
#include <string_view>

#include "base/sha256.h"

namespace valdix {

// The file's front (kHeadBytes) stays in memory, so that a reader may seek anywhere inside it
// and the second reader may start again at 0 without the file being read twice. Beyond the
// front only forward seeks are possible; both readers need no more (the instrument format's
// offsets are 16-bit). Every byte is taken from the file once and, when a digest was asked
// for, hashed once, in file order.
//
// A read error is thrown as std::ios_base::failure, which an istream on this buffer turns into
// badbit, as it does for a file stream.
//
// A long file is hashed on a second thread while the reader decodes it: the digest costs about
// as much as the decoding, and the two together took twice as long as either.
class FileSource : public std::streambuf {
 public:
  static constexpr std::size_t kHeadBytes = std::size_t{64} * 1024;
  // Files at least this large are hashed on a thread of their own.
  static constexpr std::uint64_t kHashThreadBytes = std::uint64_t{4} * 1024 * 1024;

  // Opens a regular file at a UTF-8 path (the rules of OpenForReading).
  FileSource(const std::string& utf8Path, bool digest);
  ~FileSource() override;

  bool isOpen() const { return open_; }
  // The size the file system reported when the file was opened; sizeKnown() false when it
  // could not tell.
  bool sizeKnown() const { return sizeKnown_; }
  std::uint64_t size() const { return size_; }

  // Reads what the readers left of the file, for the digest. Returns the digest of the whole
  // file, or an empty text when none was asked for, a read failed, or the file did not have
  // the size it had when it was opened (it changed while it was read).
  std::string FinishDigest();
  std::uint64_t bytesRead() const { return fileOffset_; }
  // The bytes from the read position on that are already in memory, passed over as a stream
  // read of them would: the caller reads them in place instead of copying them out. They stay
  // valid until the next read or seek.
  std::string_view TakeBuffered();
  // False when closing the file failed.
  bool Close();

 protected:
  int_type underflow() override;
  std::streamsize xsgetn(char_type* s, std::streamsize count) override;
  pos_type seekoff(off_type offset, std::ios_base::seekdir dir,
                   std::ios_base::openmode which) override;
  pos_type seekpos(pos_type position, std::ios_base::openmode which) override;

 private:
  std::uint64_t Tell() const;
  // Points the get area at position when its byte is in memory.
  bool ShowFrom(std::uint64_t position);
  // The next bytes of the file, hashed; fewer than count only at its end.
  std::size_t ReadFile(char* out, std::size_t count);
  void Park(std::uint64_t position);  // an empty get area at position

  class Hasher;

  std::filebuf file_;
  std::unique_ptr<Sha256> hash_;
  std::unique_ptr<Hasher> hasher_;  // hashes into hash_ on its thread, when set
  bool open_ = false;
  bool sizeKnown_ = false;
  bool readFailed_ = false;
  std::uint64_t size_ = 0;
  std::uint64_t fileOffset_ = 0;  // bytes taken from the file so far
  std::unique_ptr<char[]> head_;
  std::size_t headSize_ = 0;
  std::unique_ptr<char[]> buffer_;
  std::uint64_t bufferStart_ = 0;
  std::size_t bufferLength_ = 0;
  std::uint64_t areaStart_ = 0;  // file offset of eback()
};

}  // namespace valdix
