// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/file_list.h"

#include <cstdint>
#include <unordered_set>

#include "base/ascii.h"
#include "base/string_table.h"
#include "base/utf8.h"

namespace valdix {
namespace {

// Simple lower-case mapping of the ranges named in the header.
char32_t FoldCodePoint(char32_t c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 0x20 : c;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;  // Latin-1, not the sign x
  if (c >= 0x100 && c <= 0x17F) {
    if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
    if (c == 0x178) return 0xFF;
    const bool oddPairs = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
    if (oddPairs) return (c % 2 == 1) ? c + 1 : c;
    return (c % 2 == 0) ? c + 1 : c;
  }
  if (c >= 0x391 && c <= 0x3AB && c != 0x3A2) return c + 0x20;  // Greek
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;                // Cyrillic Ѐ..Џ
  if (c >= 0x410 && c <= 0x42F) return c + 0x20;                // Cyrillic А..Я
  if ((c >= 0x460 && c <= 0x481) || (c >= 0x48A && c <= 0x4BF) || (c >= 0x4D0 && c <= 0x52F)) {
    return (c % 2 == 0) ? c + 1 : c;
  }
  if (c == 0x4C0) return 0x4CF;
  if (c >= 0x4C1 && c <= 0x4CE) return (c % 2 == 1) ? c + 1 : c;
  return c;
}

}  // namespace

bool IsDetectorFileName(std::string_view path) {
  // No letter outside ASCII lowers to one of ".det", so the last four bytes decide.
  if (path.size() < 4) return false;
  const std::string_view ext = path.substr(path.size() - 4);
  constexpr std::string_view kDet = ".det";
  for (std::size_t i = 0; i < 4; ++i) {
    if (LowerAscii(ext[i]) != kDet[i]) return false;
  }
  return true;
}

std::string FoldCase(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80) {
      out.push_back(LowerAscii(static_cast<char>(b)));
      ++i;
      continue;
    }
    // Only two-byte sequences hold letters that fold here; everything else is copied.
    char32_t c = 0;
    if (Utf8Sequence(utf8, i, c) == 2) {
      AppendUtf8(out, FoldCodePoint(c));
      i += 2;
      continue;
    }
    out.push_back(static_cast<char>(b));
    ++i;
  }
  return out;
}

std::string FileListAddition::Warning() const {
  return (duplicateSeen ? Str(StrId::RepeatedFilesIgnored) : std::string()) +
         (extraDetectorSeen ? Str(StrId::OnlyOneDetector) : std::string());
}

FileListAddition ChooseFilesToAdd(const std::vector<std::string>& listed,
                                  const std::vector<std::string>& selection) {
  FileListAddition result;
  std::unordered_set<std::string> seen;
  seen.reserve(listed.size() + selection.size());
  bool haveDetector = false;
  for (const std::string& path : listed) {
    seen.insert(FoldCase(path));
    haveDetector = haveDetector || IsDetectorFileName(path);
  }
  for (std::size_t i = 0; i < selection.size(); ++i) {
    const std::string& path = selection[i];
    std::string folded = FoldCase(path);
    if (seen.contains(folded)) {
      result.duplicateSeen = true;
      continue;
    }
    if (IsDetectorFileName(path)) {
      if (haveDetector) {
        result.extraDetectorSeen = true;
        continue;
      }
      haveDetector = true;
    }
    seen.insert(std::move(folded));
    result.accepted.push_back(i);
  }
  return result;
}

std::string AddToFileList(std::vector<std::string>& list,
                          const std::vector<std::string>& selection) {
  const FileListAddition addition = ChooseFilesToAdd(list, selection);
  list.reserve(list.size() + addition.accepted.size());
  for (const std::size_t i : addition.accepted) list.push_back(selection[i]);
  return addition.Warning();
}

}  // namespace valdix
