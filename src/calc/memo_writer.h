// SPDX-License-Identifier: GPL-3.0-or-later
// What the calculation run needs of the report document: named memos to write into. Kept
// free of the document model so that the run depends on nothing above it.
#pragma once

#include <string_view>

namespace valdix {

class MemoWriter {
 public:
  virtual ~MemoWriter() = default;
  virtual void SetMemoText(std::string_view name, std::string_view text) = 0;
};

}  // namespace valdix
