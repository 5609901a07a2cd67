// SPDX-License-Identifier: GPL-3.0-or-later
// A small reader for the RTF texts the calculation hands to the drift and noise boxes. It turns
// them into HTML for a Qt rich-text widget. Only what those texts use is interpreted: groups,
// superscript and subscript, bold, italic, underline, paragraph and line breaks, tabs, the
// escapes \\ \{ \} \~ \'hh and \uN. Every other control word is ignored, and the text of
// destinations such as the font table is dropped. Bytes from 0x80 up are Windows-1251.
#pragma once

#include <string>
#include <string_view>

namespace valdix {

// UTF-8 text of one Windows-1251 byte.
std::string Cp1251ToUtf8(unsigned char byte);

// The HTML body of an RTF document: text escaped, formatting as <sup>, <sub>, <b>, <i>, <u>,
// paragraphs separated by <br>. Never fails: malformed input gives whatever text it holds.
std::string RtfToHtml(std::string_view rtf);

}  // namespace valdix
