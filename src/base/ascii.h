// ASCII-only case rules: the report's memo names and the file list's ".det" test compare
// without case in ASCII alone, whatever the user's locale says about other letters.
#pragma once

namespace valdix {

constexpr char LowerAscii(char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

}  // namespace valdix
