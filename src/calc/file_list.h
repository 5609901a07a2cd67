// SPDX-License-Identifier: GPL-3.0-or-later
// The rules of the file list, the same for the desktop program's file dialog and drops and
// for the command-line tool: no path twice (letter case ignored), at most one detector file.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace valdix {

// True when the path's last four characters, with letters lowered, are ".det".
bool IsDetectorFileName(std::string_view path);

// The path with its letters folded to one case, for comparing paths without regard to letter
// case. UTF-8 in and out; folded are ASCII, Latin-1, Latin Extended-A, Greek and Cyrillic
// (the letters of the paths laboratories use), the way Windows compares file names. Bytes
// that are not UTF-8 stay as they are.
std::string FoldCase(std::string_view utf8);

// What one selection adds to a list: the entries to append, in the selection's order, and
// which kinds of entries were refused.
struct FileListAddition {
  std::vector<std::size_t> accepted;  // indices into the selection
  bool duplicateSeen = false;         // already listed, or twice in the selection
  bool extraDetectorSeen = false;     // a detector file while the list has one
  // The warning the operator gets (empty when nothing was refused).
  std::string Warning() const;
};

// Applies the rules to a selection for a list that holds `listed`, in time linear in both.
FileListAddition ChooseFilesToAdd(const std::vector<std::string>& listed,
                                  const std::vector<std::string>& selection);

// The same, appending the accepted paths to list; returns the warning.
std::string AddToFileList(std::vector<std::string>& list,
                          const std::vector<std::string>& selection);
// The same, moving the accepted paths out of a selection that is not needed after.
std::string AddToFileList(std::vector<std::string>& list, std::vector<std::string>&& selection);

}  // namespace valdix
