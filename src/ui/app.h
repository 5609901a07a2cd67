// SPDX-License-Identifier: GPL-3.0-or-later
// Start-up: the application object, the three windows of the program and the error box for
// errors that nothing else handles.
#pragma once

#include <QApplication>
#include <QStringList>
#include <memory>

namespace valdix {

class TMain;
class TPreview;
class TAboutBox;
class SettingsStore;

// The program-wide references to the windows; all null before start-up and after the end.
struct AppWindows {
  TMain* Main = nullptr;
  TPreview* Preview = nullptr;
  TAboutBox* AboutBox = nullptr;
};
AppWindows& App();

// The application object. An error that escapes an event handler is shown in the error box
// and the program goes on; one that escapes painting is shown after the paint.
class Application : public QApplication {
  Q_OBJECT

 public:
  Application(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
  // The command line as the system gave it, Qt's own options taken out: file names keep
  // bytes that are not UTF-8, which QCoreApplication::arguments() would lose.
  const QStringList& programArguments() const { return programArguments_; }

 private:
  // Shows an error that escaped painting once the current event is over.
  void QueueError(const QString& message);
  bool paintErrorPending_ = false;
  QStringList programArguments_;
};

// Prepares a QApplication (ours or a test's) as start-up does before the first window:
// title, icons, fonts. These belong to the process; the argument makes sure it exists.
void InitApplication(QApplication& app);

// Creates the main window, then the preview window and the About box, all hidden. An error
// on the way is shown in the error box; whatever was created is released and false returned.
// The main window reads its settings from store, the user's own store when null.
bool CreateWindows(std::unique_ptr<SettingsStore> store = nullptr);
// Releases the three windows in the reverse order.
void DestroyWindows();

// The whole run of the program after the application object exists: the windows, the files
// named by the arguments into the list, the event loop until the main window is closed, the
// end. Always 0.
int RunProgram(QApplication& app);

}  // namespace valdix
