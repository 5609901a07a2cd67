// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/app.h"

#include <QIcon>
#include <exception>

#include "calc/settings.h"
#include "platform/dialogs.h"
#include "platform/native_path.h"
#include "report/qt/preview.h"
#include "ui/about_box.h"
#include "ui/design_fonts.h"
#include "ui/main_window.h"

static void InitValdixResources() { Q_INIT_RESOURCE(valdix); }

namespace valdix {
namespace {

// Shows an error that escaped its handler; an error of an unknown kind has no message.
template <class Work>
bool ShowingErrors(Work&& work) {
  try {
    work();
    return true;
  } catch (const std::exception& e) {
    Dialogs::error(QApplication::activeWindow(), QString::fromUtf8(e.what()));
  } catch (...) {
    Dialogs::error(QApplication::activeWindow(), QString());
  }
  return false;
}

}  // namespace

AppWindows& App() {
  static AppWindows windows;
  return windows;
}

Application::Application(int& argc, char** argv)
    : QApplication(argc, argv), programArguments_(ProgramArguments(argc, argv)) {
  InitApplication(*this);
}

bool Application::notify(QObject* receiver, QEvent* event) {
  bool handled = false;
  switch (event->type()) {
    case QEvent::Paint:
    case QEvent::UpdateRequest:
    case QEvent::UpdateLater:
      // A modal box opened inside painting would run its own event loop there, and the
      // window behind it would paint - and fail - again inside that loop. The box comes
      // once painting is over; failures of the paints that follow until it is closed are
      // the same failure and are not shown again.
      try {
        handled = QApplication::notify(receiver, event);
      } catch (const std::exception& e) {
        QueueError(QString::fromUtf8(e.what()));
      } catch (...) {
        QueueError(QString());
      }
      break;
    default:
      ShowingErrors([&] { handled = QApplication::notify(receiver, event); });
      break;
  }
  return handled;
}

void Application::QueueError(const QString& message) {
  if (paintErrorPending_) return;
  paintErrorPending_ = true;
  QMetaObject::invokeMethod(
      this,
      [this, message] {
        Dialogs::error(QApplication::activeWindow(), message);
        paintErrorPending_ = false;
      },
      Qt::QueuedConnection);
}

void InitApplication(QApplication& /*app*/) {
  InitValdixResources();
  QApplication::setOrganizationName("Tarnwel");
  QApplication::setApplicationName("Valdix");
  QApplication::setApplicationVersion(VALDIX_VERSION);
  QApplication::setDesktopFileName("valdix");
  QIcon icon;
  for (const int size : {16, 24, 32, 48, 64, 256}) {
    icon.addFile(QStringLiteral(":/icons/valdix-%1.png").arg(size), QSize(size, size));
  }
  QApplication::setWindowIcon(icon);
  InstallFontSubstitutes();
}

bool CreateWindows(std::unique_ptr<SettingsStore> store) {
  const bool created = ShowingErrors([&store] {
    AppWindows& app = App();
    app.Main = new TMain(std::move(store));
    app.Preview = new TPreview;
    app.Main->AttachPreview(app.Preview);
    app.AboutBox = new TAboutBox(app.Main);
    app.Main->AttachAboutBox(app.AboutBox);
    // Only the main window ends the program when it closes.
    app.Preview->setAttribute(Qt::WA_QuitOnClose, false);
    app.AboutBox->setAttribute(Qt::WA_QuitOnClose, false);
  });
  if (!created) DestroyWindows();
  return created;
}

void DestroyWindows() {
  AppWindows& app = App();
  delete app.AboutBox;
  app.AboutBox = nullptr;
  delete app.Preview;
  app.Preview = nullptr;
  delete app.Main;
  app.Main = nullptr;
}

int RunProgram(QApplication& app) {
  if (CreateWindows()) {
    App().Main->show();
    // Files given to the program are listed once the window is up, so that a warning about
    // them comes over it.
    const auto* ours = qobject_cast<const Application*>(&app);
    const QStringList arguments =
        (ours ? ours->programArguments() : QApplication::arguments()).mid(1);
    if (!arguments.isEmpty()) {
      QMetaObject::invokeMethod(
          App().Main, [arguments] { App().Main->OpenArguments(arguments); }, Qt::QueuedConnection);
    }
    QApplication::exec();
  }
  DestroyWindows();
  return 0;
}

}  // namespace valdix
