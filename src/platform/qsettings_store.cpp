// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/qsettings_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QVariant>
#include <filesystem>

#include "base/atomic_file.h"
#include "base/file_io.h"
#include "base/string_table.h"
#include "platform/native_path.h"

namespace valdix {
namespace {

QString Key(const std::string& section, const std::string& name) {
  const QString value = QString::fromStdString(name);
  return section.empty() ? value : QString::fromStdString(section) + u'/' + value;
}

QString& StoreName() {
  static QString name = QStringLiteral("Valdix");
  return name;
}

#ifdef Q_OS_WIN
QString RegistryKey() {
  return QStringLiteral("HKEY_CURRENT_USER\\Software\\Tarnwel\\") + StoreName();
}
#endif

// The user's own file is where QSettings keeps an organisation's application settings; it is
// named here rather than found by QSettings, which would open it (and the organisation-wide
// and system files beside it) on construction.
QString UserIniPath() {
  return QFileInfo(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                   QStringLiteral("/Tarnwel/") + StoreName() + QStringLiteral(".ini"))
      .absoluteFilePath();
}

}  // namespace

void QSettingsStore::UseStoreNameForTesting(const QString& name) { StoreName() = name; }

std::unique_ptr<QSettings> QSettingsStore::OpenUserSettings() {
#ifdef Q_OS_WIN
  return std::make_unique<QSettings>(RegistryKey(), QSettings::NativeFormat);
#else
  return std::make_unique<QSettings>(UserIniPath(), QSettings::IniFormat);
#endif
}

QSettingsStore::QSettingsStore() = default;

QSettingsStore::QSettingsStore(const QString& iniPath) : iniPath_(iniPath) {}

QSettingsStore::~QSettingsStore() = default;

bool QSettingsStore::IsIniFile() const {
#ifdef Q_OS_WIN
  return !iniPath_.isEmpty();
#else
  return true;
#endif
}

QString QSettingsStore::IniFilePath() const {
  return iniPath_.isEmpty() ? UserIniPath() : iniPath_;
}

void QSettingsStore::Open() {
  pending_.clear();
  if (IsIniFile()) {
    // Settings that exist but cannot be read must not turn into defaults: the next save would
    // overwrite them. A file that does not exist yet is no error, and a malformed one is read
    // as far as it goes, as QSettings does.
    const QString path = IniFilePath();
    const QFileInfo file(path);
    if (file.exists() && (!file.isFile() || !file.isReadable())) {
      settings_.reset();
      throw SettingsError(Translated("valdix-settings-unreadable",
                                     "Failed to read the settings from %1", {path.toStdString()}));
    }
    settings_ = std::make_unique<QSettings>(path, QSettings::IniFormat);
    return;
  }
  settings_ = OpenUserSettings();
  if (settings_->status() == QSettings::AccessError) {
    const QString where = settings_->fileName();
    settings_.reset();
    throw SettingsError(Translated("valdix-settings-unreadable",
                                   "Failed to read the settings from %1", {where.toStdString()}));
  }
}

void QSettingsStore::Close() { settings_.reset(); }

QSettings& QSettingsStore::Settings() {
  if (!settings_) Open();
  return *settings_;
}

QString QSettingsStore::Location() const {
  if (IsIniFile()) return IniFilePath();
#ifdef Q_OS_WIN
  return RegistryKey();
#else
  return UserIniPath();
#endif
}

std::string QSettingsStore::Where() const {
  return QDir::toNativeSeparators(Location()).toStdString();
}

bool QSettingsStore::HoldsSettings() {
  QSettings& s = Settings();
  const QStringList groups = s.childGroups();
  for (const auto& [section, name] : StoredValueNames()) {
    if (section.empty() ? s.contains(QString::fromStdString(name))
                        : groups.contains(QString::fromStdString(section))) {
      return true;
    }
  }
  return false;
}

std::string QSettingsStore::ReadString(const std::string& section, const std::string& name,
                                       const std::string& defaultValue) {
  QSettings& s = Settings();
  const QString key = Key(section, name);
  if (!s.contains(key)) return defaultValue;
  const QVariant value = s.value(key);
  if (value.typeId() == QMetaType::QString) return value.toString().toStdString();
  // The INI reader splits an unquoted value at its commas ("0,9" under a decimal comma, typed
  // in by hand); joined again it is the text that was stored. In the registry a list is a
  // multi-string value, which is not text.
  if (s.format() == QSettings::IniFormat && value.typeId() == QMetaType::QStringList) {
    return value.toStringList().join(u',').toStdString();
  }
  throw SettingsError(Translated("valdix-settings-type", "Invalid data type for '%1'", {name}));
}

void QSettingsStore::WriteString(const std::string& section, const std::string& name,
                                 const std::string& value) {
  if (IsIniFile()) {
    pending_.push_back({section, name, value});
    return;
  }
  QSettings& s = Settings();
  // The status keeps only the first error of an instance (a format error met while reading
  // would hide a later write error), so writability is checked on its own as well.
  // The second line says which value and where: the INI file or the registry key, as a read
  // error does. Quoted, it ends in a character after which the error box adds no period.
  const auto failed = [&] {
    return SettingsError(
        Translated("valdix-settings-unwritable", "Failed to set data for '%1'\n%2 in '%3'",
                   {name, Key(section, name).toStdString(), s.fileName().toStdString()}));
  };
  if (!s.isWritable()) throw failed();
  s.setValue(Key(section, name), QString::fromStdString(value));
  s.sync();
  if (s.status() == QSettings::AccessError) throw failed();
}

void QSettingsStore::Commit() {
  if (!IsIniFile() || pending_.empty()) return;
  std::vector<IniValue> values;
  values.swap(pending_);
  const QString path = IniFilePath();
  // Nothing is written when the file cannot be replaced: the first value is the one that
  // failed. The second line says where, as for the registry.
  const IniValue& first = values.front();
  const SettingsError failed("Failed to set data for '" + first.name + "'\n" +
                             Key(first.section, first.name).toStdString() + " in '" +
                             path.toStdString() + "'");
  const QFileInfo info(path);
  QByteArray existing;
  if (info.exists()) {
    QFile file(path);
    if (!info.isFile() || !file.open(QIODevice::ReadOnly)) throw failed;
    existing = file.readAll();
    if (file.error() != QFileDevice::NoError) throw failed;
  }
  if (!QDir().mkpath(info.absolutePath())) throw failed;
  const std::string text = MergeIniValues(
      std::string_view(existing.constData(), static_cast<std::size_t>(existing.size())), values);
  std::filesystem::path file;
  if (!TryPathFromUtf8(NativeFromPath(path), file)) throw failed;
  try {
    ReplaceFileAtomically(file, text);
  } catch (const AtomicWriteError&) {
    throw failed;
  }
}

}  // namespace valdix
