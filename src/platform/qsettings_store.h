// SPDX-License-Identifier: GPL-3.0-or-later
// The settings store on top of QSettings: the current user's registry key
// "Software\Tarnwel\Valdix" on Windows, an INI file with the same sections and value names
// elsewhere (the serial number at top level, i.e. in the INI file's [General] group).
#pragma once

#include <QString>
#include <memory>
#include <vector>

#include "calc/settings.h"
#include "platform/ini_text.h"

class QSettings;

namespace valdix {

class QSettingsStore : public SettingsStore {
 public:
  // The user's own store.
  QSettingsStore();
  // An INI file at an explicit path (the command line's --settings, tests).
  explicit QSettingsStore(const QString& iniPath);
  ~QSettingsStore() override;

  QSettingsStore(const QSettingsStore&) = delete;
  QSettingsStore& operator=(const QSettingsStore&) = delete;

  // Throws SettingsError("Failed to read the settings from <path>") when the stored settings
  // exist but cannot be read (an unreadable INI file, a folder, a pipe or a device in its
  // place): starting on defaults would overwrite them on the next save. The path is checked
  // before anything opens it, since opening a pipe blocks.
  void Open() override;
  void Close() override;
  std::string ReadString(const std::string& section, const std::string& name,
                         const std::string& defaultValue) override;
  // In the registry every value is flushed on its own, so that a failure names the value that
  // was not written and everything before it is stored. An INI file is rewritten once, by
  // Commit: the values set in place, every line the program does not own kept as it was, the
  // file replaced in one step; a failure leaves it as it was and names the first value.
  void WriteString(const std::string& section, const std::string& name,
                   const std::string& value) override;
  void Commit() override;
  // Location() in the system's own notation.
  std::string Where() const override;

  // True when the store holds one of the sections a save writes (StoredValueNames) or the
  // serial number: a file without any of them is not a settings file, whatever else it holds.
  bool HoldsSettings();

  // Where the values live: the registry path or the INI file's path.
  QString Location() const;

  // The user's own store under another name than the program's, "Software\Tarnwel\<name>"
  // in the registry or <name>.ini, so that tests never read or change the operator's
  // settings. Call it before any store is opened.
  static void UseStoreNameForTesting(const QString& name);
  // A QSettings on the user's own store, in its native format (tests look into it).
  static std::unique_ptr<QSettings> OpenUserSettings();

 private:
  QSettings& Settings();

  bool IsIniFile() const;
  QString IniFilePath() const;

  QString iniPath_;  // empty: the user's own store
  std::unique_ptr<QSettings> settings_;
  std::vector<IniValue> pending_;  // INI writes up to Commit
};

}  // namespace valdix
