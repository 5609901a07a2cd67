// SPDX-License-Identifier: GPL-3.0-or-later
// UTF-8, the one encoding of every text inside the program: the strict decoding rule (no
// overlong forms, no encoded surrogates, nothing above U+10FFFF) and the encoder.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace valdix {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The length of the valid UTF-8 sequence at text[pos] with its code point in cp, or 0 when the
// byte there starts none (a stray continuation byte, an overlong form, an encoded surrogate,
// a sequence cut short). pos < text.size().
std::size_t Utf8Sequence(std::string_view text, std::size_t pos, char32_t& cp);

// The code point at text[pos], advancing pos past it; a byte that starts no valid sequence
// gives U+FFFD and advances by one. pos < text.size().
char32_t NextCodePoint(std::string_view text, std::size_t& pos);

// Appends cp (at most U+10FFFF) encoded as UTF-8.
void AppendUtf8(std::string& out, char32_t cp);

// A text for a message or a listing line: control characters (a newline that would fake a
// line of output, a NUL that would end the message) shown as the symbols that stand for them
// (U+2400 to U+241F, U+2421 for DEL).
std::string VisibleControls(std::string_view text);

}  // namespace valdix
