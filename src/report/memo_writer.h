// SPDX-License-Identifier: GPL-3.0-or-later
// What the page fills need of the report document: named memos to write into. Kept
// free of the document model so that a fill can write into a recording stand-in as well.
#pragma once

#include <string_view>

namespace valdix {

class MemoWriter {
 public:
  virtual ~MemoWriter() = default;
  virtual void SetMemoText(std::string_view name, std::string_view text) = 0;
  // Gives the designed texts in the current text language; a stand-in has none to change.
  virtual void UseDesignLanguage() {}
};

}  // namespace valdix
