// SPDX-License-Identifier: GPL-3.0-or-later
// ASCII-only case rules: the report's memo names and the file list's ".det" test compare
// without case in ASCII alone, whatever the user's locale says about other letters.
#pragma once

#include <cstddef>
#include <string_view>

namespace valdix {

constexpr char LowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool EqualsIgnoringAsciiCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
  }
  return true;
}

}  // namespace valdix
