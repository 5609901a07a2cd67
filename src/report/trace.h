// What ties a signed report to its data without a server: the SHA-256 of every input file,
// the settings in force and the program version, written into the saved report's metadata
// and the command-line tool's output.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/settings.h"

namespace valdix {

// SHA-256 (FIPS 180-4), fed in pieces of any size.
class Sha256 {
 public:
  using Digest = std::array<std::uint8_t, 32>;

  Sha256();
  void Update(const void* data, std::size_t size);
  void Update(std::string_view bytes) { Update(bytes.data(), bytes.size()); }
  // The digest of everything fed so far; the object must not be fed afterwards.
  Digest Finish();

  static std::string Hex(const Digest& digest);  // 64 lower-case hex digits

 private:
  void Compress(const std::uint8_t* block);

  std::array<std::uint32_t, 8> state_;
  std::array<std::uint8_t, 64> buffer_{};
  std::size_t buffered_ = 0;
  std::uint64_t totalBytes_ = 0;
};

std::string Sha256Hex(std::string_view bytes);

struct FileDigest {
  bool readable = false;
  std::string sha256Hex;  // empty unless readable
  std::uint64_t sizeBytes = 0;
};
// Reads the file at a UTF-8 path in chunks. A file that cannot be opened, or whose reading
// fails part-way, is not readable: a digest of part of a file would vouch for data nobody has.
FileDigest DigestFile(const std::string& utf8Path);

struct InputFileTrace {
  std::string path;       // as the file list holds it
  std::string sha256Hex;  // empty when the file cannot be read
  std::uint64_t sizeBytes = 0;
};

struct ReportTrace {
  std::string programVersion;
  std::vector<InputFileTrace> files;
  // "Section/Name" (just "SN" for the serial number) and the text the settings store writes,
  // in the store's order.
  std::vector<std::pair<std::string, std::string>> settings;

  bool empty() const { return programVersion.empty() && files.empty() && settings.empty(); }
};

// Hashes every path in list order and takes the settings as SaveSettings would write them.
ReportTrace MakeReportTrace(const std::vector<std::string>& paths, const AppSettings& settings,
                            const std::string& serialNumber, char decimalSeparator);

}  // namespace valdix
