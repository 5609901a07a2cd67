// SPDX-License-Identifier: GPL-3.0-or-later
// The digest of a whole file, as the history keeps it of a saved report.
#pragma once

#include <cstdint>
#include <string>

namespace valdix::history {

// The SHA-256 and size of a whole file, such as a saved report; readable is false when the
// file cannot be read to its end (a digest of part of a file would vouch for nothing).
struct FileDigest {
  bool readable = false;
  std::string sha256Hex;
  std::uint64_t sizeBytes = 0;
};
// path: UTF-8, or the system's bytes of a name that is not UTF-8.
FileDigest DigestOfFile(const std::string& utf8Path);

}  // namespace valdix::history
