// SPDX-License-Identifier: GPL-3.0-or-later
#include "helpers/program.h"

#include <QCoreApplication>
#include <QFile>
#include <QMouseEvent>
#include <QSettings>
#include <QTemporaryDir>
#include <QToolButton>

#include "platform/qsettings_store.h"
#include "report/qt/preview.h"
#include "support/run_files.h"
#include "ui/about_box.h"
#include "ui/main_window.h"
#include "ui/results_grid.h"

namespace valdix::qttest {

namespace ts = testsupport;

// Sets up the environment of a Qt test and gives it a handle on the running program. The settings
// helpers each open their own object through QSettingsStore::OpenUserSettings, so the store name
// chosen here decides what they read, write and erase, and this call has to come before them.
// Program starts the windows with dialogs in test mode and finds widgets by object name, ending
// the test process when a name is unknown. TestFiles writes instrument files whose returned paths
// a test can queue with select before it clicks the button that asks for them.
QString UseOwnConfigFolder() {
  static QTemporaryDir folder;
  if (!folder.isValid()) qFatal("no temporary folder for the settings");
  qputenv("XDG_CONFIG_HOME", QFile::encodeName(folder.path()));
  // The qualification history too: never the tester's own.
  qputenv("VALDIX_HISTORY", QFile::encodeName(folder.filePath("history.sqlite")));
  // A store of the process's own: tests running side by side do not share one, and in the
  // registry the operator's own key stays untouched. The key goes with the application object.
  QSettingsStore::UseStoreNameForTesting(
      QStringLiteral("Valdix test %1").arg(QCoreApplication::applicationPid()));
  // Qt runs this while the application object is destroyed, which is before the static folder
  // above is deleted.
  qAddPostRoutine([] {
    ForgetSettings();
#ifdef Q_OS_WIN
    // Clearing drops the entries but not the key itself, so it is removed through its parent; the
    // text after the last backslash of fileName() is its name there.
    QSettings(QStringLiteral("HKEY_CURRENT_USER\\Software\\Tarnwel"), QSettings::NativeFormat)
        .remove(QSettingsStore::OpenUserSettings()->fileName().section(u'\\', -1));
#endif
  });
  return folder.path();
}

void UseDesktopSizedScreen() {
  // Only the bare name matches: another platform, or offscreen with options already given, is left
  // as it is, so a second call changes nothing.
  if (qgetenv("QT_QPA_PLATFORM") != "offscreen") return;
#ifdef Q_OS_WIN
  // The platform's options are split at colons, so a path with a drive letter cannot be
  // given; one relative to the working folder can.
  static QTemporaryDir folder(QDir::current().filePath(QStringLiteral("screens-XXXXXX")));
#else
  // Static, because the platform reads the file only when the application object is created, after
  // this function has returned.
  static QTemporaryDir folder;
#endif
  QFile config(folder.filePath("screens.json"));
  if (!folder.isValid() || !config.open(QIODevice::WriteOnly)) qFatal("no screen configuration");
  config.write(R"({"screens": [{"name": "desktop", "x": 0, "y": 0, "width": 1600,
    "height": 1000, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
  // Closing flushes the text to disk before anything reads it.
  config.close();
  QString path = config.fileName();
#ifdef Q_OS_WIN
  path = QDir::current().relativeFilePath(path);
#endif
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(path));
}

QString SettingsFile() { return QSettingsStore().Location(); }

void ForgetSettings() {
  const std::unique_ptr<QSettings> s = QSettingsStore::OpenUserSettings();
  s->clear();
  // Written out before the file is removed; a change still pending would be saved by the
  // destructor and bring the file back.
  s->sync();
  if (s->format() == QSettings::IniFormat) QFile::remove(s->fileName());
}

void StoreSettings(const QList<QPair<QString, QString>>& values) {
  const std::unique_ptr<QSettings> s = QSettingsStore::OpenUserSettings();
  for (const auto& [key, value] : values) s->setValue(key, value);
  // Makes the values visible to readers outside this object, such as the program started next.
  s->sync();
}

QStringList StoredSettings() {
  const std::unique_ptr<QSettings> s = QSettingsStore::OpenUserSettings();
  QStringList lines;
  for (const QString& key : s->allKeys()) lines << key + "=" + s->value(key).toString();
  lines.sort();
  return lines;
}

Program::Program(std::unique_ptr<SettingsStore> store) {
  // Queue and test mode are set before the windows exist, so a dialog raised during start-up is
  // already covered.
  Dialogs::reset();
  Dialogs::setTestMode(true);
  started_ = CreateWindows(std::move(store));
}

Program::~Program() {
  // The windows go first, so that what they show while closing is cleared as well.
  DestroyWindows();
  Dialogs::reset();
}

TMain& Program::main() const {
  if (!App().Main) qFatal("the program did not start");
  return *App().Main;
}
TPreview& Program::preview() const { return *App().Preview; }
TAboutBox& Program::about() const { return *App().AboutBox; }

QObject* Program::mainObject() const { return &main(); }

QColor Program::colour(const char* labelName) const {
  return control<QLabel>(labelName)->palette().color(QPalette::WindowText);
}

QString Program::cell(int row, int column) const {
  return control<ResultsGrid>("ResultsTable")->cellText(row, column);
}

QStringList Program::files() const {
  QStringList out;
  const QListWidget* list = control<QListWidget>("filesList");
  for (int i = 0; i < list->count(); ++i) out << list->item(i)->text();
  return out;
}

void Program::click(const char* buttonName) const {
  QToolButton* b = control<QToolButton>(buttonName);
  QTest::mouseClick(b, Qt::LeftButton);
}

void Program::select(const QStringList& paths) const { Dialogs::queueFiles(paths); }

// Test data: the same shapes as the core's whole-run tests.

QString TestFiles::chromatogram(const QString& name, int vial, double shift, int peaks) {
  ts::WriteFile(dir_.File(name.toStdString()),
                ts::BuildInstrumentFile(ts::RunChromatogramFile(vial, shift, peaks)));
  return path(name);
}

QString TestFiles::detector(const QString& name, double driftPerHour) {
  // A noise of a few sample units: a figure that reads like a real one.
  ts::WriteFile(dir_.File(name.toStdString()),
                ts::BuildInstrumentFile(ts::RunDetectorFile(driftPerHour, 6000, 5e-5)));
  return path(name);
}

QString TestFiles::path(const QString& name) const {
  return QDir::toNativeSeparators(QString::fromStdString(dir_.File(name.toStdString())));
}

QString TestFiles::folder() const {
  // u8string() gives UTF-8 on every platform, whereas string() on Windows would go through the
  // code page and could lose letters.
  const std::u8string u8 = dir_.path().u8string();
  return QDir::toNativeSeparators(QString::fromUtf8(reinterpret_cast<const char*>(u8.data()),
                                                    static_cast<qsizetype>(u8.size())));
}

}  // namespace valdix::qttest
