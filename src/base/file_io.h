// SPDX-License-Identifier: GPL-3.0-or-later
// Opening data files by their UTF-8 path, the same way on every platform.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace valdix {

// The path as the file system sees it. Going through char8_t makes Windows take the text as
// UTF-8 rather than the ANSI code page.
inline std::filesystem::path PathFromUtf8(std::string_view utf8) {
  std::u8string text;
  text.reserve(utf8.size());
  for (const char c : utf8) text.push_back(static_cast<char8_t>(c));
  return std::filesystem::path(text);
}

// The same without throwing. On Windows the conversion throws for text that is not UTF-8;
// such a path names no file that could be opened, and loading must report, not throw.
inline bool TryPathFromUtf8(std::string_view utf8, std::filesystem::path& path) {
  try {
    path = PathFromUtf8(utf8);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

// Opens a regular file for binary reading. Directories, devices and pipes are refused: reading
// them fails oddly or blocks, and none of them is a chromatogram.
inline bool OpenForReading(const std::filesystem::path& path, std::ifstream& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return false;
  file.open(path, std::ios::binary);
  return file.is_open();
}

}  // namespace valdix
