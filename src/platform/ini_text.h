// SPDX-License-Identifier: GPL-3.0-or-later
// The settings INI file as text: the program's values set in place, every other line of the
// file kept as it was. QSettings reads the file; writing it through QSettings would rewrite
// keys the program does not own (junk comes back as escaped keys, "1,2,3" as "1, 2, 3").
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace valdix {

struct IniValue {
  std::string section;  // "" for a value at top level (QSettings' [General] group)
  std::string name;
  std::string value;  // UTF-8
};

// The file text with each value set. A line that holds one of the values (in its section,
// also when the key appears more than once) gets the new value; a value not in the file is
// added at the end of its section, a section not in the file at the end of the file (the
// top level at the start). Every other byte stays as it was, line endings included.
std::string MergeIniValues(std::string_view text, const std::vector<IniValue>& values);

// A value as QSettings writes a string into an INI file, so that it reads the same text back.
std::string IniEscapedValue(std::string_view utf8);

}  // namespace valdix
