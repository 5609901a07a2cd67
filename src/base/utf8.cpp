// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/utf8.h"

namespace valdix {

// cp may already be written when the result is 0, so its value counts only with a nonzero length;
// NextCodePoint drops it otherwise.
std::size_t Utf8Sequence(std::string_view text, std::size_t pos, char32_t& cp) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(pos);
  std::size_t length = 0;
  char32_t minimum = 0;
  if (lead < 0x80) {
    cp = lead;
    return 1;
  }
  // C0 and C1 are left out because they could only start overlong forms of ASCII.
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    cp = lead & 0x1Fu;
    minimum = 0x80;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    cp = lead & 0x0Fu;
    minimum = 0x800;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    cp = lead & 0x07u;
    minimum = 0x10000;
  } else {
    return 0;
  }
  // Must precede the loop, which reads up to pos + length - 1.
  if (pos + length > text.size()) return 0;
  for (std::size_t i = 1; i < length; ++i) {
    const unsigned char next = byte(pos + i);
    if ((next & 0xC0u) != 0x80u) return 0;
    cp = (cp << 6) | (next & 0x3Fu);
  }
  // The lead byte alone cannot rule these out: E0 80 80 gives 0, below 0x800, and F4 90 80 80
  // gives 0x110000.
  if (cp < minimum || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return length;
}

char32_t NextCodePoint(std::string_view text, std::size_t& pos) {
  char32_t cp = 0;
  const std::size_t length = Utf8Sequence(text, pos, cp);
  if (length == 0) {
    // Skipping one byte only keeps what follows a broken sequence: E2 41 gives U+FFFD, then 'A'.
    ++pos;
    return kReplacementCharacter;
  }
  pos += length;
  return cp;
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    // U+00E9 becomes C3 A9: 0xC0 | 3, then 0x80 | 0x29.
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string VisibleControls(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  // Going byte by byte is enough, since multi-byte sequences hold only bytes from 0x80 up.
  for (const char c : text) {
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      // A newline, 0x0A, becomes U+240A, three bytes, so out can outgrow its reservation.
      AppendUtf8(out, static_cast<char32_t>(byte == 0x7F ? 0x2421 : 0x2400 + byte));
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace valdix
