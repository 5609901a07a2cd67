// SPDX-License-Identifier: GPL-3.0-or-later
// Windows-1251, the 8-bit code page of the texts in the chromatograph's files. The record
// keeps its texts as UTF-8; this is the one place that converts.
#pragma once

#include <string>
#include <string_view>

namespace valdix {

// The character of one byte; the one unassigned byte (0x98) gives U+FFFD.
char32_t Cp1251CodePoint(unsigned char byte);

// Every byte maps to one character; the one unassigned byte (0x98) becomes U+FFFD.
std::string DecodeCp1251(std::string_view bytes);

// The reverse, for writing files in the instrument's code page. Characters the code page
// lacks, and malformed UTF-8, become '?'.
std::string EncodeCp1251(std::string_view utf8);

}  // namespace valdix
