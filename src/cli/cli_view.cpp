// SPDX-License-Identifier: GPL-3.0-or-later
// The recording main window of the command-line tool, its output and its settings option.
#include <QDir>
#include <QFileInfo>
#include <cstdio>

#include "base/string_table.h"
#include "base/utf8.h"
#include "cli/cli.h"
#include "platform/language.h"

namespace valdix::cli {

// Writes text to the standard streams and opens the settings store a command works with. Both
// print functions flush at once, and error text gains a final line feed when it lacks one. A null
// store means that the reason has already been printed. ShowMessage keeps each text in messages as
// well as printing it.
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
  // A file that sets no language leaves the installed one in place.
  if (const QString language = LanguageSetting(*store); !language.isEmpty()) {
    InstallLanguage(ChooseLanguage(language));
  }
  return store;
}

void CliView::ShowMessage(const std::string& text) {
  messages.push_back(text);
  PrintError(text);
}

}  // namespace valdix::cli
