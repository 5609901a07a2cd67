// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/app_data.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "platform/native_path.h"

namespace valdix {

// Builds paths with the platform's separators as UTF-8 strings for the history.
std::string DefaultHistoryFile() {
  const QString file = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                           .filePath(QStringLiteral("history.sqlite"));
  return QDir::toNativeSeparators(file).toStdString();
}

// A relative path is resolved against the current directory at the time of the call;
// NativeFromPath gets path as given.
SavedReportPath SavedReportPathOf(const QString& path) {
  return {QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()).toStdString(),
          NativeFromPath(path)};
}

}  // namespace valdix
