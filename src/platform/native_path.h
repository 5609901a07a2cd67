// SPDX-License-Identifier: GPL-3.0-or-later
// File paths between Qt and the core. On Linux a file name is bytes and need not be UTF-8;
// the core takes a path as a std::string holding exactly the system's bytes (UTF-8 text on
// Windows, where names are UTF-16). Qt 6 decodes such bytes lossily, so paths that reach the
// program (command line, file dialog, drag and drop) go through here: in a QString every byte
// that is not part of valid UTF-8 is kept as the lone surrogate U+DC00 + byte, which converts
// back to the same byte. DisplayPath shows those as U+FFFD, on the screen only.
#pragma once

#include <QString>
#include <QStringList>
#include <string>
#include <string_view>
#include <vector>

class QUrl;

namespace valdix {

QString PathFromNative(std::string_view bytes);
std::string NativeFromPath(const QString& path);
// The path as the operator reads it: undecodable bytes as U+FFFD.
QString DisplayPath(const QString& path);
// The local file a file: URL names, with the bytes its percent-encoding gives.
QString PathFromLocalUrl(const QUrl& url);
// A regular file (links followed), asked of the system by the exact name.
bool IsRegularFile(const QString& path);
// The paths made absolute against the working folder and clean (no "." or ".." steps, no
// doubled separator), with the system's separators, as the file dialog gives them; in the
// system's bytes, also where they are not UTF-8.
std::vector<std::string> FullNativePaths(const QStringList& paths);
// The command line as the system gave it (argv on POSIX; Qt's arguments on Windows, which
// has them in UTF-16).
QStringList ProgramArguments(int argc, char** argv);

}  // namespace valdix
