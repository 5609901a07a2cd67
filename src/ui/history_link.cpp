// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/history_link.h"

#include <QApplication>

#include "calc/run.h"
#include "calc/settings.h"
#include "history/after_run.h"
#include "platform/app_data.h"
#include "platform/dialogs.h"
#include "report/trace.h"
#include "ui/history_window.h"

namespace valdix {

HistoryLink::HistoryLink(SettingsStore& settings, QWidget* parent)
    : settings_(settings), parent_(parent) {}

// The window is the main window's child and goes with it.
HistoryLink::~HistoryLink() = default;

history::Location HistoryLink::Where() const {
  try {
    return history::LocationFromSettings(settings_, DefaultHistoryFile());
  } catch (const std::exception&) {
    // Settings that cannot be read were reported at start-up; the user's own file stands in.
    return history::ResolveLocation("", DefaultHistoryFile());
  }
}

std::optional<history::StoredEntry> HistoryLink::RecordRun(const RunResult& run,
                                                           const std::string& serialNumber,
                                                           char decimalSeparator,
                                                           const AppSettings& settings,
                                                           const ReportTrace* trace, Kind kind) {
  if (run.records.empty()) return std::nullopt;  // an empty list calculated nothing
  if (kind == Kind::Printed) printedRun_.reset();
  ReportTrace taken;
  if (!trace) {
    taken = history::TraceOfRun(run, settings, serialNumber, decimalSeparator);
    trace = &taken;
  }
  std::string problem;
  std::optional<history::StoredEntry> entry =
      history::RecordRun(Where(), run, *trace, settings, serialNumber, problem);
  if (!entry) {
    Dialogs::message(
        parent_, QApplication::applicationName(),
        tr("The run was not recorded in the history.\n%1").arg(QString::fromUtf8(problem.c_str())),
        Dialogs::Icon::Warning);
    return std::nullopt;
  }
  if (kind == Kind::Printed) printedRun_ = entry;
  if (window_ && window_->isVisible()) ShowHistory(QString::fromStdString(serialNumber));
  return entry;
}

void HistoryLink::RecordReport(const QString& path, ReportFormat format) {
  if (!printedRun_) return;  // the run behind the preview was not recorded; it said so then
  const SavedReportPath saved = SavedReportPathOf(path);
  const std::string problem = history::RecordSavedReport(Where(), *printedRun_, saved.shown,
                                                         saved.system, ReportFormatName(format));
  if (!problem.empty()) {
    Dialogs::message(parent_, QApplication::applicationName(),
                     tr("The saved report was not recorded in the history.\n%1")
                         .arg(QString::fromUtf8(problem.c_str())),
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
