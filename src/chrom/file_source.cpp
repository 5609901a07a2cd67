// SPDX-License-Identifier: GPL-3.0-or-later
#include "chrom/file_source.h"

#include <algorithm>
#include <array>
#include <condition_variable>
#include <cstring>
#include <filesystem>
#include <ios>
#include <mutex>
#include <new>
#include <stdexcept>
#include <system_error>
#include <thread>

#include "base/file_io.h"

namespace valdix {
namespace {

constexpr std::size_t kBufferBytes = std::size_t{64} * 1024;
// Reads at least this large go straight from the file into the caller's memory.
constexpr std::streamsize kDirectBytes = 4096;
// The hashing thread's pieces: the bytes read are copied into one, and a full one is handed
// over; the reader waits only when all of them are still being hashed.
constexpr std::size_t kPieceBytes = std::size_t{256} * 1024;
constexpr std::size_t kPieces = 4;

}  // namespace

// Feeds a Sha256 on a thread of its own, in the order the bytes were added.
class FileSource::Hasher {
 public:
  explicit Hasher(Sha256& hash) : hash_(hash) {
    for (auto& piece : pieces_) piece = std::make_unique_for_overwrite<char[]>(kPieceBytes);
    thread_ = std::thread([this] { Run(); });
  }
  ~Hasher() {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    handed_.notify_all();
    thread_.join();
  }
  Hasher(const Hasher&) = delete;
  Hasher& operator=(const Hasher&) = delete;

  void Add(const char* data, std::size_t size) {
    while (size > 0) {
      const std::size_t take = std::min(size, kPieceBytes - fill_);
      std::memcpy(pieces_[given_ % kPieces].get() + fill_, data, take);
      fill_ += take;
      data += take;
      size -= take;
      if (fill_ == kPieceBytes) Hand();
    }
  }

  // Waits until every byte added is hashed; false when hashing failed.
  bool Finish() {
    if (fill_ > 0) Hand();
    std::unique_lock<std::mutex> lock(mutex_);
    taken_.wait(lock, [this] { return hashed_ == given_; });
    return !failed_;
  }

 private:
  // Hands the current piece over and waits for a free one.
  void Hand() {
    std::unique_lock<std::mutex> lock(mutex_);
    lengths_[given_ % kPieces] = fill_;
    ++given_;
    fill_ = 0;
    handed_.notify_one();
    taken_.wait(lock, [this] { return given_ - hashed_ < kPieces; });
  }

  void Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      handed_.wait(lock, [this] { return stop_ || hashed_ < given_; });
      if (stop_) return;
      const std::size_t k = hashed_ % kPieces;
      lock.unlock();
      bool ok = true;
      try {
        hash_.Update(pieces_[k].get(), lengths_[k]);
      } catch (const std::runtime_error&) {
        ok = false;  // the later pieces are still taken, so that the reader goes on
      }
      lock.lock();
      failed_ = failed_ || !ok;
      ++hashed_;
      taken_.notify_one();
    }
  }

  Sha256& hash_;
  std::array<std::unique_ptr<char[]>, kPieces> pieces_;
  std::array<std::size_t, kPieces> lengths_{};
  std::size_t fill_ = 0;  // bytes in the piece being filled (the reader's alone)
  std::mutex mutex_;
  std::condition_variable handed_;
  std::condition_variable taken_;
  std::size_t given_ = 0;   // pieces handed over
  std::size_t hashed_ = 0;  // pieces hashed
  bool failed_ = false;
  bool stop_ = false;
  std::thread thread_;
};

FileSource::FileSource(const std::string& utf8Path, bool digest) {
  std::filesystem::path path;
  std::error_code error;
  if (!TryPathFromUtf8(utf8Path, path)) return;
  // A size is reported only for a regular file, so one look at the file tells both; only
  // when it fails is it asked whether the file is a regular one at all. It is asked before the
  // file is opened: opening a pipe would wait for a writer.
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  const bool known = !error;
  if (!known && !std::filesystem::is_regular_file(path, error)) return;
  // Unbuffered: the reads here are large, and the file's bytes are copied only once.
  file_.pubsetbuf(nullptr, 0);
  if (file_.open(path, std::ios::in | std::ios::binary) == nullptr) return;
  open_ = true;
  sizeKnown_ = known;
  size_ = sizeKnown_ ? static_cast<std::uint64_t>(size) : 0;
  if (digest) hash_ = std::make_unique<Sha256>();
  if (hash_ && sizeKnown_ && size_ >= kHashThreadBytes) {
    // Without a thread the file is hashed as it is read, as a short one is.
    try {
      hasher_ = std::make_unique<Hasher>(*hash_);
    } catch (const std::system_error&) {
      hasher_.reset();
    } catch (const std::bad_alloc&) {
      hasher_.reset();
    }
  }
  // Not cleared: every byte of it that is ever read comes from the file first. The buffer for
  // the bytes beyond it is taken only when a small read needs it: the readers' large reads go
  // straight into their own memory.
  head_ = std::make_unique_for_overwrite<char[]>(kHeadBytes);
  try {
    headSize_ = ReadFile(head_.get(), kHeadBytes);
  } catch (const std::ios_base::failure&) {
    headSize_ = 0;
  }
  setg(head_.get(), head_.get(), head_.get() + headSize_);
  areaStart_ = 0;
}

FileSource::~FileSource() = default;

std::size_t FileSource::ReadFile(char* out, std::size_t count) {
  if (readFailed_) throw std::ios_base::failure("read error");
  std::size_t total = 0;
  try {
    while (total < count) {
      const std::streamsize got =
          file_.sgetn(out + total, static_cast<std::streamsize>(count - total));
      if (got <= 0) break;
      total += static_cast<std::size_t>(got);
    }
  } catch (...) {
    readFailed_ = true;
    throw std::ios_base::failure("read error");
  }
  if (hasher_ && total > 0) {
    hasher_->Add(out, total);
  } else if (hash_ && total > 0) {
    try {
      hash_->Update(out, total);
    } catch (const std::runtime_error&) {
      hash_.reset();  // no digest rather than a wrong one
    }
  }
  fileOffset_ += total;
  return total;
}

std::uint64_t FileSource::Tell() const {
  return areaStart_ + static_cast<std::uint64_t>(gptr() - eback());
}

void FileSource::Park(std::uint64_t position) {
  setg(head_.get(), head_.get(), head_.get());
  areaStart_ = position;
}

bool FileSource::ShowFrom(std::uint64_t position) {
  if (position < headSize_) {
    setg(head_.get(), head_.get() + position, head_.get() + headSize_);
    areaStart_ = 0;
    return true;
  }
  // Subtracting after the lower bound check avoids an overflowing sum. With bufferStart_ 65536 and
  // position 70000, the get pointer lands at index 4464.
  if (bufferLength_ > 0 && position >= bufferStart_ && position - bufferStart_ < bufferLength_) {
    setg(buffer_.get(), buffer_.get() + (position - bufferStart_), buffer_.get() + bufferLength_);
    areaStart_ = bufferStart_;
    return true;
  }
  return false;
}

std::string_view FileSource::TakeBuffered() {
  const std::string_view bytes(gptr(), static_cast<std::size_t>(egptr() - gptr()));
  setg(eback(), egptr(), egptr());
  return bytes;
}

FileSource::int_type FileSource::underflow() {
  if (!open_) return traits_type::eof();
  const std::uint64_t position = Tell();
  if (ShowFrom(position)) return traits_type::to_int_type(*gptr());
  // Bytes behind the front that have been passed are gone; the readers never go back there.
  if (position < fileOffset_) throw std::ios_base::failure("seek behind the read position");
  for (;;) {
    bufferStart_ = fileOffset_;
    if (!buffer_) buffer_ = std::make_unique_for_overwrite<char[]>(kBufferBytes);
    bufferLength_ = ReadFile(buffer_.get(), kBufferBytes);
    if (bufferLength_ == 0) {
      Park(position);
      return traits_type::eof();
    }
    if (ShowFrom(position)) return traits_type::to_int_type(*gptr());
  }
}

std::streamsize FileSource::xsgetn(char_type* s, std::streamsize count) {
  std::streamsize copied = 0;
  while (copied < count) {
    const std::streamsize available = egptr() - gptr();
    if (available > 0) {
      const std::streamsize take = std::min(available, count - copied);
      std::memcpy(s + copied, gptr(), static_cast<std::size_t>(take));
      // The int cast cannot truncate, since a get area holds at most 64 KiB.
      gbump(static_cast<int>(take));
      copied += take;
      continue;
    }
    // Tell() must equal fileOffset_, or bytes skipped by a seek would be delivered in place of
    // those at the requested position.
    if (open_ && count - copied >= kDirectBytes && Tell() == fileOffset_) {
      const std::size_t got = ReadFile(s + copied, static_cast<std::size_t>(count - copied));
      bufferLength_ = 0;
      Park(fileOffset_);
      if (got == 0) break;
      copied += static_cast<std::streamsize>(got);
      continue;
    }
    if (traits_type::eq_int_type(underflow(), traits_type::eof())) break;
  }
  return copied;
}

FileSource::pos_type FileSource::seekoff(off_type offset, std::ios_base::seekdir dir,
                                         std::ios_base::openmode which) {
  std::int64_t base = 0;
  if (dir == std::ios_base::cur) {
    base = static_cast<std::int64_t>(Tell());
  } else if (dir == std::ios_base::end) {
    if (!sizeKnown_) return pos_type(off_type(-1));
    base = static_cast<std::int64_t>(size_);
  }
  return seekpos(pos_type(off_type(base + offset)), which);
}

FileSource::pos_type FileSource::seekpos(pos_type position, std::ios_base::openmode which) {
  const auto target = static_cast<std::int64_t>(off_type(position));
  if (!open_ || (which & std::ios_base::in) == 0 || target < 0) return pos_type(off_type(-1));
  const auto p = static_cast<std::uint64_t>(target);
  // A target at or past fileOffset_ is accepted unread, even beyond the end of the file; the end
  // shows up only at the next read.
  if (!ShowFrom(p)) {
    if (p < fileOffset_) return pos_type(off_type(-1));
    Park(p);  // read up to there when it is read from
  }
  return position;
}

std::string FileSource::FinishDigest() {
  if (!open_ || !hash_ || readFailed_) return {};
  try {
    // What is left is usually nothing: a look for more needs no buffer of its own.
    std::array<char, 4096> probe;
    char* const into = buffer_ ? buffer_.get() : probe.data();
    const std::size_t size = buffer_ ? kBufferBytes : probe.size();
    while (ReadFile(into, size) > 0) {
    }
  } catch (const std::ios_base::failure&) {
    return {};
  }
  bufferLength_ = 0;
  Park(fileOffset_);
  if (hasher_) {
    const bool hashed = hasher_->Finish();
    hasher_.reset();
    if (!hashed) hash_.reset();  // no digest rather than a wrong one
  }
  if (!hash_ || !sizeKnown_ || fileOffset_ != size_) return {};
  try {
    std::string hex = Sha256::Hex(hash_->Finish());
    hash_.reset();
    return hex;
  } catch (const std::runtime_error&) {
    return {};
  }
}

bool FileSource::Close() {
  if (!open_) return true;
  // Cleared before closing, so a second call returns true and underflow reports the end instead of
  // touching the closed file.
  open_ = false;
  return file_.close() != nullptr;
}

}  // namespace valdix
