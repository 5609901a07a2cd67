// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/file_list.h"

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>
#include <vector>

#include "base/ascii.h"
#include "base/string_table.h"

namespace valdix {
namespace {

// Simple lower-case mapping of the ranges named in the header.
char32_t FoldCodePoint(char32_t c) {
  if (c < 0x80) return (c >= 'A' && c <= 'Z') ? c + 0x20 : c;
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return c + 0x20;  // Latin-1, not the sign x
  if (c >= 0x100 && c <= 0x17F) {
    // These have no one-to-one lower-case partner within this block, and the parity rules below
    // would wrongly shift them: U+0130 is even and would become U+0131.
    if (c == 0x130 || c == 0x131 || c == 0x138 || c == 0x149 || c == 0x17F) return c;
    if (c == 0x178) return 0xFF;
    // In these two runs the capitals are odd (U+0139 gives U+013A); in the rest of the block they
    // are even (U+0100 gives U+0101).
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

void AppendFolded(std::string& out, std::string_view utf8) {
  // The ASCII start of the text in place, the rest code point by code point.
  std::size_t i = 0;
  const std::size_t start = out.size();
  while (i < utf8.size() && static_cast<unsigned char>(utf8[i]) < 0x80) ++i;
  out.resize(start + i);
  for (std::size_t k = 0; k < i; ++k) out[start + k] = LowerAscii(utf8[k]);
  while (i < utf8.size()) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    if (b < 0x80) {
      out.push_back(LowerAscii(static_cast<char>(b)));
      ++i;
      continue;
    }
    // Only two-byte sequences (a lead byte C2..DF, a continuation byte) hold letters that fold
    // here, each to another two-byte letter; everything else is copied.
    if (b >= 0xC2 && b <= 0xDF && i + 1 < utf8.size() &&
        (static_cast<unsigned char>(utf8[i + 1]) & 0xC0) == 0x80) {
      const char32_t c =
          FoldCodePoint(((b & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[i + 1]) & 0x3Fu));
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
      i += 2;
      continue;
    }
    out.push_back(static_cast<char>(b));
    ++i;
  }
}

std::string FoldCase(std::string_view utf8) {
  std::string out;
  AppendFolded(out, utf8);
  return out;
}

std::string FileListAddition::Warning() const {
  return (duplicateSeen ? Str(StrId::RepeatedFilesIgnored) : std::string()) +
         (extraDetectorSeen ? Str(StrId::OnlyOneDetector) : std::string());
}

FileListAddition ChooseFilesToAdd(const std::vector<std::string>& listed,
                                  const std::vector<std::string>& selection) {
  // Every name folded into one buffer and looked up by its place there: a string of its own
  // and a set's copy of it for each took most of the start of a run over a long list.
  std::string folded;
  std::size_t bytes = 0;
  for (const std::string& path : listed) bytes += path.size();
  for (const std::string& path : selection) bytes += path.size();
  folded.reserve(bytes);
  std::vector<std::size_t> ends;
  ends.reserve(listed.size() + selection.size());
  for (const std::string& path : listed) {
    AppendFolded(folded, path);
    ends.push_back(folded.size());
  }
  for (const std::string& path : selection) {
    AppendFolded(folded, path);
    ends.push_back(folded.size());
  }
  const auto name = [&folded, &ends](std::size_t k) {
    const std::size_t start = k == 0 ? 0 : ends[k - 1];
    return std::string_view(folded).substr(start, ends[k] - start);
  };

  // A table of places with room to spare, probed in turn from the name's hash: no allocation
  // per name, one look-up per name, and a refused name is simply not entered.
  std::size_t size = 16;
  while (size < 2 * ends.size()) size *= 2;
  constexpr std::uint32_t kFree = UINT32_MAX;
  std::vector<std::uint32_t> places(size, kFree);
  const std::hash<std::string_view> hash;
  // The place of a listed name equal to name k, or the free place where it goes.
  const auto placeOf = [&](std::size_t k) {
    const std::string_view n = name(k);
    std::size_t p = hash(n) & (size - 1);
    while (places[p] != kFree && name(places[p]) != n) p = (p + 1) & (size - 1);
    return p;
  };

  FileListAddition result;
  bool haveDetector = false;
  for (std::size_t k = 0; k < listed.size(); ++k) {
    const std::size_t p = placeOf(k);
    if (places[p] == kFree) places[p] = static_cast<std::uint32_t>(k);
    haveDetector = haveDetector || IsDetectorFileName(listed[k]);
  }
  for (std::size_t i = 0; i < selection.size(); ++i) {
    const std::string& path = selection[i];
    const std::size_t k = listed.size() + i;
    const std::size_t p = placeOf(k);
    if (places[p] != kFree) {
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
    places[p] = static_cast<std::uint32_t>(k);
    result.accepted.push_back(i);
  }
  return result;
}

std::string AddToFileList(std::vector<std::string>& list, std::vector<std::string>&& selection) {
  const FileListAddition addition = ChooseFilesToAdd(list, selection);
  list.reserve(list.size() + addition.accepted.size());
  for (const std::size_t i : addition.accepted) list.push_back(std::move(selection[i]));
  return addition.Warning();
}

std::string AddToFileList(std::vector<std::string>& list,
                          const std::vector<std::string>& selection) {
  const FileListAddition addition = ChooseFilesToAdd(list, selection);
  list.reserve(list.size() + addition.accepted.size());
  for (const std::size_t i : addition.accepted) list.push_back(selection[i]);
  return addition.Warning();
}

}  // namespace valdix
