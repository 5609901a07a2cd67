// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/history_link.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include "calc/run.h"
#include "calc/settings.h"
#include "platform/dialogs.h"
#include "platform/native_path.h"
#include "report/trace.h"
#include "ui/history_window.h"

namespace valdix {

HistoryLink::HistoryLink(SettingsStore& settings, QWidget* parent)
    : settings_(settings), parent_(parent) {}

// The window is the main window's child and goes with it.
HistoryLink::~HistoryLink() = default;

history::Location HistoryLink::Where() const {
  // QStandardPaths' application data folder of Tarnwel/Valdix (%APPDATA% on Windows).
  const QString file = QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation))
                           .filePath(QStringLiteral("history.sqlite"));
  std::string setting;
  try {
    setting = settings_.ReadString(history::kSettingsSection, history::kSettingsConnection, "");
  } catch (const std::exception&) {
    // Settings that cannot be read were reported at start-up; the user's own file stands in.
  }
  return history::ResolveLocation(setting, QDir::toNativeSeparators(file).toStdString());
}

std::optional<history::StoredEntry> HistoryLink::RecordRun(const Calculation& calc,
                                                           const MainView& view,
                                                           const AppSettings& settings,
                                                           const ReportTrace* trace, Kind kind) {
  // A run over an empty list calculated nothing: there is nothing to keep.
  if (view.FileCount() == 0) return std::nullopt;
  if (kind == Kind::Printed) printedRun_.reset();
  std::optional<history::StoredEntry> entry;
  try {
    ReportTrace taken;
    if (!trace) {
      taken =
          MakeReportTrace(calc.inputTrace, settings, view.SerialNumber(), view.DecimalSeparator());
      trace = &taken;
    }
    entry = history::OpenStore(Where())->AppendRun(history::CaptureRun(
        calc, *trace, settings, view.SerialNumber(), history::CurrentContext()));
  } catch (const std::exception& e) {
    Dialogs::message(
        parent_, QApplication::applicationName(),
        tr("The run was not recorded in the history.\n%1").arg(QString::fromUtf8(e.what())),
        Dialogs::Icon::Warning);
    return std::nullopt;
  }
  if (kind == Kind::Printed) printedRun_ = entry;
  if (window_ && window_->isVisible()) ShowHistory(QString::fromStdString(view.SerialNumber()));
  return entry;
}

void HistoryLink::RecordReport(const QString& path, ReportFormat format) {
  if (!printedRun_) return;  // the run behind the preview was not recorded; it said so then
  const history::FileDigest digest = history::DigestOfFile(NativeFromPath(path));
  history::ReportRecord r;
  r.context = history::CurrentContext();
  r.serialNumber = printedRun_->columns.serialNumber;
  r.runHash = printedRun_->hash;
  r.runSeq = printedRun_->columns.seq;
  r.path = QDir::toNativeSeparators(QFileInfo(path).absoluteFilePath()).toStdString();
  r.format = format == ReportFormat::Pdf ? "pdf" : format == ReportFormat::Rtf ? "rtf" : "html";
  r.sizeBytes = digest.sizeBytes;
  r.sha256Hex = digest.sha256Hex;
  try {
    if (!digest.readable) {
      throw history::HistoryError("The saved report " + r.path + " cannot be read back.");
    }
    history::OpenStore(Where())->AppendReport(r);
  } catch (const std::exception& e) {
    Dialogs::message(parent_, QApplication::applicationName(),
                     tr("The saved report was not recorded in the history.\n%1")
                         .arg(QString::fromUtf8(e.what())),
                     Dialogs::Icon::Warning);
  }
}

THistory* HistoryLink::ShowHistory(const QString& serialNumber) {
  if (!window_) {
    window_ = new THistory(parent_);
    // Like the preview and the About box, it does not keep the program running.
    window_->setAttribute(Qt::WA_QuitOnClose, false);
  }
  try {
    window_->load(Where(), serialNumber);
  } catch (const std::exception& e) {
    Dialogs::error(parent_, QString::fromUtf8(e.what()));
    return nullptr;
  }
  window_->show();
  window_->raise();
  window_->activateWindow();
  return window_;
}

}  // namespace valdix
