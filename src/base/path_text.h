// SPDX-License-Identifier: GPL-3.0-or-later
// Parts of a path as a text shows them, with either separator (a path may come from Windows).
#pragma once

#include <string>
#include <string_view>

namespace valdix {

// The name after the last '/' or '\'; the whole text when it has neither.
std::string FileNameOfPath(std::string_view path);

}  // namespace valdix
