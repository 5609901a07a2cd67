// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/path_text.h"

namespace valdix {

// Keeps what follows the last separator: "a/b\c.chr" gives "c.chr", and "a/" gives an empty name.
std::string FileNameOfPath(std::string_view path) {
  const std::size_t slash = path.find_last_of("/\\");
  return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace valdix
