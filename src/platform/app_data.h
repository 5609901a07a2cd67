// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program keeps its own files in the user's application data folder.
#pragma once

#include <QString>
#include <string>

namespace valdix {

// The user's own history file: history.sqlite in QStandardPaths' application data folder of
// Tarnwel/Valdix (%APPDATA% on Windows), with the platform's separators.
std::string DefaultHistoryFile();

// A saved report's path as the history records it (full, the platform's separators) and the
// system's bytes of it, which read the file back.
struct SavedReportPath {
  std::string shown;
  std::string system;
};
SavedReportPath SavedReportPathOf(const QString& path);

}  // namespace valdix
