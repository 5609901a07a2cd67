// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/ini_text.h"

#include <cstddef>
#include <optional>

#include "base/ascii.h"

namespace valdix {
namespace {

constexpr char kHex[] = "0123456789abcdef";

bool IsHexDigit(char c) {
  return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

std::string_view Trimmed(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// One line of the file, with its line ending.
struct Line {
  std::string_view text;  // without the line ending
  std::string_view end;   // "\n", "\r\n", "\r" or "" for a last line without one
};

// CR, LF and CRLF each end a line, as QSettings reads them.
std::vector<Line> SplitLines(std::string_view text) {
  std::vector<Line> lines;
  while (!text.empty()) {
    const std::size_t at = text.find_first_of("\r\n");
    if (at == std::string_view::npos) {
      lines.push_back({text, {}});
      break;
    }
    const std::size_t size = text.substr(at, 2) == "\r\n" ? 2 : 1;
    lines.push_back({text.substr(0, at), text.substr(at, size)});
    text.remove_prefix(at + size);
  }
  return lines;
}

// The line ending new lines get: CRLF when the file has one, else LF when it has one, else CR
// when it has one; LF for a file without any.
std::string NewlineOf(const std::vector<Line>& lines) {
  std::string_view best = "\n";
  int rank = 0;
  for (const Line& line : lines) {
    const int r = line.end == "\r\n" ? 3 : line.end == "\n" ? 2 : line.end == "\r" ? 1 : 0;
    if (r > rank) {
      rank = r;
      best = line.end;
    }
  }
  return std::string(best);
}

// The section a header line opens, as QSettings names it ("" for [General]); none when the
// line is not a header.
std::optional<std::string> SectionOf(std::string_view line) {
  const std::string_view t = Trimmed(line);
  if (t.empty() || t.front() != '[') return std::nullopt;
  // Without its "]" QSettings takes the rest of the line as the name.
  const std::size_t close = t.find(']');
  const std::string_view name =
      Trimmed(close == std::string_view::npos ? t.substr(1) : t.substr(1, close - 1));
  // QSettings keeps the keys of [General] without a section, so this header and keys before any
  // header both end up under "".
  if (EqualsIgnoringAsciiCase(name, "general")) return std::string();
  return std::string(name);
}

// The key of a "key=value" line; none for comments, headers and lines without "=".
std::optional<std::string_view> KeyOf(std::string_view line) {
  const std::string_view t = Trimmed(line);
  if (t.empty() || t.front() == ';' || t.front() == '[') return std::nullopt;
  const std::size_t eq = t.find('=');
  if (eq == std::string_view::npos) return std::nullopt;
  return Trimmed(t.substr(0, eq));
}

// A value line ending in a backslash goes on in the next line.
bool Continues(std::string_view line) {
  const std::string_view t = Trimmed(line);
  return !t.empty() && t.back() == '\\';
}

}  // namespace

std::string IniEscapedValue(std::string_view utf8) {
  std::string text(utf8);
  if (!text.empty() && text.front() == '@') text.insert(0, 1, '@');  // not a @Type(...) value
  std::string out;
  bool needsQuotes = false;
  bool escapeNextIfHex = false;
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == ';' || c == ',' || c == '=') needsQuotes = true;
    // A reader would take a hex digit after \0 or \x1 as part of that escape, so the digit is
    // escaped too: byte 1 followed by "ab" gives \x1\x61\x62. The flag stays set through such
    // digits, because each new escape raises the same question for the next character.
    if (escapeNextIfHex && IsHexDigit(c)) {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
      continue;
    }
    escapeNextIfHex = false;
    switch (c) {
      case '\0':
        out += "\\0";
        escapeNextIfHex = true;
        break;
      case '\a':
        out += "\\a";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\v':
        out += "\\v";
        break;
      case '"':
      case '\\':
        out += '\\';
        out += c;
        break;
      default:
        if (byte <= 0x1F) {
          out += "\\x";
          if (byte >= 0x10) out += kHex[byte >> 4];
          out += kHex[byte & 0xF];
          escapeNextIfHex = true;
        } else {
          out += c;
        }
    }
  }
  // Unquoted, a comma would split the value into a list and outer blanks would be trimmed on
  // reading. The quotes are added after escaping, so they are not escaped themselves.
  if (needsQuotes || (!out.empty() && (out.front() == ' ' || out.back() == ' '))) {
    out = '"' + out + '"';
  }
  return out;
}

std::string MergeIniValues(std::string_view text, const std::vector<IniValue>& values) {
  constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
  const bool bom = text.starts_with(kByteOrderMark);
  if (bom) text.remove_prefix(kByteOrderMark.size());
  const std::vector<Line> lines = SplitLines(text);
  const std::string newline = NewlineOf(lines);
  const auto valueLine = [&](const IniValue& v) {
    return v.name + "=" + IniEscapedValue(v.value) + newline;
  };
  const auto find = [&](const std::string& section, std::string_view key) -> const IniValue* {
    for (const IniValue& v : values) {
      if (v.section == section && v.name == key) return &v;
    }
    return nullptr;
  };

  // Pass 1: where each section's last key line is, and which values the file holds.
  std::vector<bool> present(values.size(), false);
  std::vector<std::optional<std::size_t>> lastLineOf(values.size());
  std::vector<std::string> sectionAt(lines.size());
  {
    std::string section;
    bool continued = false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string_view line = lines[i].text;
      if (continued) {
        continued = Continues(line);
        sectionAt[i] = section;
        for (std::size_t k = 0; k < values.size(); ++k) {
          if (values[k].section == section) lastLineOf[k] = i;
        }
        continue;
      }
      const auto opened = SectionOf(line);
      if (opened) section = *opened;
      sectionAt[i] = section;
      const bool sectionOrKey = opened.has_value() || KeyOf(line).has_value();
      for (std::size_t k = 0; k < values.size(); ++k) {
        if (sectionOrKey && values[k].section == section) lastLineOf[k] = i;
      }
      if (const auto key = KeyOf(line)) {
        for (std::size_t k = 0; k < values.size(); ++k) {
          if (values[k].section == section && values[k].name == *key) present[k] = true;
        }
        continued = Continues(line);
      }
    }
  }

  // Values the file lacks, grouped by the line after which they go (none: a new section).
  std::vector<std::string> insertAfter(lines.size());
  std::string topLevel;
  std::vector<std::string> newSections;
  std::vector<std::string> newSectionText;
  for (std::size_t k = 0; k < values.size(); ++k) {
    if (present[k]) continue;
    const IniValue& v = values[k];
    if (lastLineOf[k]) {
      insertAfter[*lastLineOf[k]] += valueLine(v);
    } else if (v.section.empty()) {
      topLevel += valueLine(v);
    } else {
      std::size_t s = 0;
      while (s < newSections.size() && newSections[s] != v.section) ++s;
      if (s == newSections.size()) {
        newSections.push_back(v.section);
        newSectionText.push_back("[" + v.section + "]" + newline);
      }
      newSectionText[s] += valueLine(v);
    }
  }

  std::string out(bom ? kByteOrderMark : std::string_view());
  if (!topLevel.empty()) {
    out += "[General]" + newline + topLevel;
    if (!text.empty()) out += newline;
  }
  bool continued = false;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string_view line = lines[i].text;
    const bool wasContinued = continued;
    continued = wasContinued && Continues(line);
    const auto key = wasContinued ? std::nullopt : KeyOf(line);
    const IniValue* owned = key ? find(sectionAt[i], *key) : nullptr;
    if (owned) {
      out += valueLine(*owned);
      // The old value's continuation lines go with it.
      continued = Continues(line);
      while (continued && i + 1 < lines.size()) {
        ++i;
        continued = Continues(lines[i].text);
      }
      continued = false;
    } else {
      if (key) continued = Continues(line);
      out += line;
      // A last line without a line ending gets one when something follows it.
      out += lines[i].end.empty() && (!insertAfter[i].empty() || !newSectionText.empty())
                 ? std::string_view(newline)
                 : lines[i].end;
    }
    out += insertAfter[i];
  }
  for (const std::string& section : newSectionText) {
    if (!out.empty()) out += newline;
    out += section;
  }
  return out;
}

}  // namespace valdix
