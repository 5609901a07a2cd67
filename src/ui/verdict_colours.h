// SPDX-License-Identifier: GPL-3.0-or-later
// The colours of the verdicts in the windows: red for failed, green for passed; and the grey
// of hint texts.
#pragma once

#include <QColor>
#include <cstdint>

#include "calc/suitability.h"

namespace valdix {

inline constexpr std::uint32_t kColourRed = 0xFF0000;
inline constexpr std::uint32_t kColourGreen = 0x008000;

// Grey hint text: a contrast of at least 4.5:1 (WCAG AA) on the windows' backgrounds, also on
// the darker ones of the usual styles (7:1 on white, 6:1 on #EFEFEF).
inline constexpr std::uint32_t kColourHint = 0x555555;

// 0xRRGGBB as a colour.
inline QColor FromRgb(std::uint32_t rgb) {
  return QColor(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                static_cast<int>(rgb & 0xFF));
}

// Red for failed, green otherwise (a verdict label is empty when not judged).
inline std::uint32_t VerdictColour(Verdict verdict) {
  return verdict == Verdict::Failed ? kColourRed : kColourGreen;
}

}  // namespace valdix
