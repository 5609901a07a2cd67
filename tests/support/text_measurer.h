// SPDX-License-Identifier: GPL-3.0-or-later
// A text measurer for tests without a font machinery: every character is 0.6 em wide in the
// fixed-pitch family of the page designs (exact for it), about as wide as an average
// character in the others (0.42 em in the serif family, 0.5 em in the sans-serif ones).
#pragma once

#include <string>
#include <string_view>

#include "report/memo_fit.h"

namespace valdix::testsupport {

class CellMeasurer final : public TextMeasurer {
 public:
  double AdvanceMm(const std::string& family, double sizePt, bool, bool,
                   std::string_view utf8) const override {
    std::size_t characters = 0;
    for (const char c : utf8) characters += (static_cast<unsigned char>(c) & 0xC0u) != 0x80u;
    const double em = family == "Courier New" ? 0.6 : family == "Times New Roman" ? 0.42 : 0.5;
    return static_cast<double>(characters) * em * sizePt * 25.4 / 72.0;
  }
};

}  // namespace valdix::testsupport
