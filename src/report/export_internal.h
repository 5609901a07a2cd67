// SPDX-License-Identifier: GPL-3.0-or-later
// Pieces shared by the HTML and RTF writers; not part of the report interface.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/utf8.h"

namespace valdix::exportdetail {

// Malformed or truncated sequences, overlong forms and surrogates come out as U+FFFD, one per
// offending byte, so that a damaged name from a data file cannot break the document around it.
using ::valdix::NextCodePoint;

struct FontInfo {
  std::string_view cssFamilies;  // the design's family first, then look-alikes
  std::string_view rtfFamily;    // \fmodern, \fswiss, \froman, \fnil
  std::string_view altName;      // the metric-compatible free font
  int rtfPitch;                  // 1 fixed, 2 variable
  double cellHeightEm;           // ascent + descent of the family, in em
};
FontInfo FontInfoFor(std::string_view family);

// A millimetre or pixel figure for a style sheet: rounded to 0.001, no trailing zeros.
std::string CssNumber(double value);
// Millimetres to twips, rounded.
long long MmToTwips(double mm);

// "#RRGGBB".
std::string HexColour(std::uint32_t rgb);

}  // namespace valdix::exportdetail
