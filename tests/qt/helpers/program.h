// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program as the Qt tests drive it: started through the real start-up, every
// dialog answered from a queue, the settings in a configuration folder of the test's own, and
// chromatogram files written for the occasion.
#pragma once

#include <QColor>
#include <QDir>
#include <QLabel>
#include <QListWidget>
#include <QString>
#include <QStringList>
#include <QTest>
#include <memory>
#include <string>

#include "platform/dialogs.h"
#include "support/chrom_writer.h"
#include "support/temp_dir.h"
#include "ui/app.h"

namespace valdix {
class TMain;
class TPreview;
class TAboutBox;
class ResultsGrid;
class SettingsStore;
}  // namespace valdix

namespace valdix::qttest {

// Before the application object exists: settings go to a store of the process's own (a
// fresh configuration folder, a registry key of its own on Windows) and the qualification
// history to a fresh folder, both living as long as the process. Returns the folder's path.
QString UseOwnConfigFolder();

// Before the application object exists: on the offscreen platform, one screen of 1600 x 1000
// (a desktop's size; the platform's own is 800 x 800, smaller than the main window's design).
void UseDesktopSizedScreen();

// Where the program's own settings store keeps the values (INI file or registry key).
QString SettingsFile();
// Removes every stored setting (the next start sees a first start).
void ForgetSettings();
// Sets values in the stored settings, e.g. {{"Detection/Level", "abc"}}.
void StoreSettings(const QList<QPair<QString, QString>>& values);
// The stored settings as key=value lines, sorted; empty when nothing is stored.
QStringList StoredSettings();

// The three windows, created as start-up creates them, with dialogs in test mode.
class Program {
 public:
  explicit Program(std::unique_ptr<SettingsStore> store = nullptr);
  ~Program();
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  bool started() const { return started_; }
  TMain& main() const;
  TPreview& preview() const;
  TAboutBox& about() const;

  template <class T>
  T* control(const char* name) const {
    T* w = findControl<T>(name);
    if (!w) qFatal("no control named %s", name);
    return w;
  }
  QString text(const char* labelName) const { return control<QLabel>(labelName)->text(); }
  QColor colour(const char* labelName) const;
  QString cell(int row, int column) const;
  QStringList files() const;

  // Presses a toolbar button with the mouse.
  void click(const char* buttonName) const;
  // The file dialog returns these paths at the next select command.
  void select(const QStringList& paths) const;
  // Everything shown since the last call.
  QList<Dialogs::Shown> shown() const { return Dialogs::takeShown(); }

 private:
  template <class T>
  T* findControl(const char* name) const {
    return mainObject()->findChild<T*>(QString::fromLatin1(name));
  }
  QObject* mainObject() const;
  bool started_ = false;
};

// Chromatogram and detector files in a temporary folder; paths in the form the file list
// shows them.
class TestFiles {
 public:
  // Three peaks of 0.5 AU near 1, 2 and 3 min; shift moves them so that injections differ.
  QString chromatogram(const QString& name, int vial, double shift = 0, int peaks = 3);
  // The detector's zero signal drifting by driftPerHour AU/h, with noise of 5E-5 AU.
  QString detector(const QString& name, double driftPerHour = 0);
  QString path(const QString& name) const;
  QString folder() const;

 private:
  testsupport::TempDir dir_;
};

}  // namespace valdix::qttest

// main() of a Qt test of the program: own settings folder, the program's application object.
#define VALDIX_QTEST_MAIN(TestObject)        \
  int main(int argc, char** argv) {          \
    valdix::qttest::UseOwnConfigFolder();    \
    valdix::qttest::UseDesktopSizedScreen(); \
    valdix::Application app(argc, argv);     \
    TestObject tests;                        \
    QTEST_SET_MAIN_SOURCE_PATH               \
    return QTest::qExec(&tests, argc, argv); \
  }
