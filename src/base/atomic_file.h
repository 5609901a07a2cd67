// SPDX-License-Identifier: GPL-3.0-or-later
// Replacing a file in one step, as the reports and the settings file are saved.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace valdix {

// Why a replacement failed, in words for the error box ("cannot create a file in its
// folder", or the system's own reason).
class AtomicWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes bytes to a temporary file beside the file that target names and renames it over
// that file, so that a reader sees the old contents or the new ones, never a mixture:
// - a symbolic link is followed, and the file it points to is replaced, not the link; a link
//   in a sticky folder that everyone may write is followed only when it belongs to the user
//   or to the folder's owner, as the kernel itself would;
// - only a regular file is replaced: a device, a pipe, a socket or a folder is refused, and so
//   is an existing file the user may not write (for the administrator: a file without any
//   write permission);
// - an existing file keeps its permissions;
// - the data reach the disk before the rename, and on POSIX the folder after it, so that a
//   power cut leaves the old file or the complete new one;
// - the temporary file is named "<name>.~valdix-<12 hex digits>.tmp"; one left behind by a
//   save that was killed is removed by a later save of the same file once it is a minute
//   old (a younger one may belong to a save still running in another process).
// Throws AtomicWriteError; the file named by target is then as it was.
void ReplaceFileAtomically(const std::filesystem::path& target, std::string_view bytes);

// True for a name that ReplaceFileAtomically gives its temporary files for a file named
// fileName.
bool IsTemporaryNameFor(const std::filesystem::path& name, const std::filesystem::path& fileName);

}  // namespace valdix
