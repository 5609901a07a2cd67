// SPDX-License-Identifier: GPL-3.0-or-later
// The recording main window of the command-line tool and the file-list rules it applies.
#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "base/string_table.h"
#include "base/utf8.h"
#include "calc/file_list.h"
#include "cli/cli.h"
#include "platform/language.h"
#include "platform/native_path.h"

namespace valdix::cli {

void PrintOut(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stdout);
  std::fflush(stdout);
}

void PrintError(const std::string& text) {
  std::fwrite(text.data(), 1, text.size(), stderr);
  if (text.empty() || text.back() != '\n') std::fputc('\n', stderr);
  std::fflush(stderr);
}

std::unique_ptr<QSettingsStore> OpenSettingsOption(const std::optional<QString>& file) {
  if (!file) return std::make_unique<QSettingsStore>();
  const QFileInfo info(*file);
  if (!info.isFile() || !info.isReadable()) {
    PrintError(Translated("valdix-cli-settings-unreadable", "Cannot read the settings file %1",
                          {VisibleControls(QDir::toNativeSeparators(*file).toStdString())}));
    return nullptr;
  }
  auto store = std::make_unique<QSettingsStore>(*file);
  if (const QString language = LanguageSetting(*store); !language.isEmpty()) {
    InstallLanguage(ChooseLanguage(language));
  }
  return store;
}

std::string AddToFileList(std::vector<std::string>& list, const QStringList& selection) {
  std::vector<std::string> paths;
  paths.reserve(static_cast<std::size_t>(selection.size()));
  for (const QString& entry : selection) paths.push_back(NativeFromPath(entry));
  return valdix::AddToFileList(list, paths);
}

void CliView::ShowMessage(const std::string& text) {
  messages.push_back(text);
  PrintError(text);
}

}  // namespace valdix::cli
