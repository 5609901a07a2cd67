#include "platform/qsettings_store.h"

#include <QFileInfo>
#include <QSettings>
#include <QStringList>
#include <QVariant>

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

}  // namespace

void QSettingsStore::UseStoreNameForTesting(const QString& name) { StoreName() = name; }

std::unique_ptr<QSettings> QSettingsStore::OpenUserSettings() {
#ifdef Q_OS_WIN
  return std::make_unique<QSettings>(RegistryKey(), QSettings::NativeFormat);
#else
  return std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                     QStringLiteral("Tarnwel"), StoreName());
#endif
}

QSettingsStore::QSettingsStore() = default;

QSettingsStore::QSettingsStore(const QString& iniPath) : iniPath_(iniPath) {}

QSettingsStore::~QSettingsStore() = default;

void QSettingsStore::Open() {
  if (!iniPath_.isEmpty()) {
    settings_ = std::make_unique<QSettings>(iniPath_, QSettings::IniFormat);
  } else {
    settings_ = OpenUserSettings();
  }
  // Settings that exist but cannot be read must not turn into defaults: the next save would
  // overwrite them. QSettings shares parsed INI files between its instances, so its status
  // does not tell reliably; ask the file itself. A file that does not exist yet is no error,
  // and a malformed one is read as far as it goes, as QSettings does.
  bool unreadable = false;
  if (settings_->format() == QSettings::IniFormat) {
    const QFileInfo file(settings_->fileName());
    unreadable = file.exists() && (!file.isFile() || !file.isReadable());
  } else {
    unreadable = settings_->status() == QSettings::AccessError;
  }
  if (unreadable) {
    const QString where = settings_->fileName();
    settings_.reset();
    throw SettingsError("Failed to read the settings from " + where.toStdString());
  }
}

void QSettingsStore::Close() { settings_.reset(); }

QSettings& QSettingsStore::Settings() {
  if (!settings_) Open();
  return *settings_;
}

QString QSettingsStore::Location() const {
  if (settings_) return settings_->fileName();
  if (!iniPath_.isEmpty()) return iniPath_;
#ifdef Q_OS_WIN
  return RegistryKey();
#else
  return OpenUserSettings()->fileName();
#endif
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
  throw SettingsError("Invalid data type for '" + name + "'");
}

void QSettingsStore::WriteString(const std::string& section, const std::string& name,
                                 const std::string& value) {
  QSettings& s = Settings();
  // The status keeps only the first error of an instance (a format error met while reading
  // would hide a later write error), so writability is checked on its own as well.
  // The second line says where: the INI file or the registry key. Quoted, it ends in a
  // character after which the error box adds no period.
  const auto failed = [&] {
    return SettingsError("Failed to set data for '" + name + "'\nin '" +
                         s.fileName().toStdString() + "'");
  };
  if (!s.isWritable()) throw failed();
  s.setValue(Key(section, name), QString::fromStdString(value));
  s.sync();
  if (s.status() == QSettings::AccessError) throw failed();
}

}  // namespace valdix
