// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/file_digest.h"

#include <filesystem>
#include <fstream>
#include <system_error>
#include <vector>

#include "base/file_io.h"
#include "base/sha256.h"

namespace valdix::history {

FileDigest DigestOfFile(const std::string& utf8Path) {
  FileDigest result;
  std::filesystem::path path;
  std::ifstream file;
  if (!TryPathFromUtf8(utf8Path, path) || !OpenForReading(path, file)) return result;
  Sha256 hash;
  std::vector<char> chunk(std::size_t{64} * 1024);
  std::uint64_t size = 0;
  while (file) {
    file.read(chunk.data(), static_cast<std::streamsize>(chunk.size()));
    const std::streamsize got = file.gcount();
    if (got <= 0) break;
    hash.Update(chunk.data(), static_cast<std::size_t>(got));
    size += static_cast<std::uint64_t>(got);
  }
  // A failed read looks like the end of the file to a stream; a length short of the file's
  // size gives it away.
  std::error_code error;
  const std::uintmax_t expected = std::filesystem::file_size(path, error);
  if (file.bad() || error || expected != size) return result;
  result.readable = true;
  result.sha256Hex = Sha256::Hex(hash.Finish());
  result.sizeBytes = size;
  return result;
}

}  // namespace valdix::history
