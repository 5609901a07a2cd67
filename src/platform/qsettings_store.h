// The settings store on top of QSettings: the current user's registry key
// "Software\Tarnwel\Valdix" on Windows, an INI file with the same sections and value names
// elsewhere (the serial number at top level, i.e. in the INI file's [General] group).
#pragma once

#include <QString>
#include <memory>

#include "calc/settings.h"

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

  // Throws SettingsError when the stored settings exist but cannot be read (an unreadable INI
  // file, say): starting on defaults would overwrite them on the next save.
  void Open() override;
  void Close() override;
  std::string ReadString(const std::string& section, const std::string& name,
                         const std::string& defaultValue) override;
  // Every value is flushed on its own, so that a failure names the value that was not written
  // and everything before it is stored.
  void WriteString(const std::string& section, const std::string& name,
                   const std::string& value) override;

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

  QString iniPath_;  // empty: the user's own store
  std::unique_ptr<QSettings> settings_;
};

}  // namespace valdix
