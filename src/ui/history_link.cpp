// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/history_link.h"

#include <QApplication>

#include "calc/run.h"
#include "calc/settings.h"
#include "history/after_run.h"
#include "history/capture.h"
#include "history/file_digest.h"
#include "platform/app_data.h"
#include "platform/dialogs.h"
#include "platform/window_place.h"
#include "report/trace.h"
#include "ui/history_io.h"
#include "ui/history_window.h"

namespace valdix {

HistoryLink::HistoryLink(SettingsStore& settings, QWidget* parent)
    : settings_(settings),
      parent_(parent),
      printedRun_(std::make_shared<PrintedRun>()),
      io_(std::make_unique<HistoryIo>(HistoryIo::OnClose::Finish)) {}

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

void HistoryLink::RecordRun(const RunResult& run, const std::string& serialNumber,
                            char decimalSeparator, const AppSettings& settings,
                            const ReportTrace* trace, Kind kind, Recorded recorded) {
  if (run.records.empty()) return;  // an empty list calculated nothing
  ReportTrace taken;
  if (!trace) {
    taken = history::TraceOfRun(run, settings, serialNumber, decimalSeparator);
    trace = &taken;
  }
  // Taken now: the run's records are released once it is shown.
  history::RunRecord record =
      history::CaptureRun(run, *trace, settings, serialNumber, history::CurrentContext());
  const std::uint64_t print = kind == Kind::Printed ? ++prints_ : prints_;
  io_->submit([this, where = Where(), record = std::move(record), kind, print,
               printed = printedRun_, recorded = std::move(recorded),
               serial = QString::fromStdString(serialNumber)]() -> HistoryIo::Done {
    if (kind == Kind::Printed) printed->entry.reset();
    std::optional<history::StoredEntry> entry;
    std::string problem;
    try {
      entry = history::OpenStore(where)->AppendRun(record);
    } catch (const std::exception& e) {
      problem = e.what();
    }
    if (!entry) {
      return [this, problem] {
        Dialogs::message(parent_, QApplication::applicationName(),
                         tr("The run is not in the history: it was not recorded.\n%1")
                             .arg(QString::fromUtf8(problem.c_str())),
                         Dialogs::Icon::Warning);
      };
    }
    if (kind == Kind::Printed) printed->entry = entry;
    return [this, entry = *entry, print, recorded, serial] {
      if (recorded && print == prints_) recorded(entry);
      if (window_ && window_->isVisible() && window_->serialNumber() == serial) ShowHistory(serial);
    };
  });
}

void HistoryLink::RecordReport(const QString& path, ReportFormat format) {
  const SavedReportPath saved = SavedReportPathOf(path);
  io_->submit([this, where = Where(), saved, format, printed = printedRun_]() -> HistoryIo::Done {
    // The run behind the preview was not recorded; it said so then.
    if (!printed->entry) return {};
    const std::string problem = history::RecordSavedReport(where, *printed->entry, saved.shown,
                                                           saved.system, ReportFormatName(format));
    if (problem.empty()) return {};
    return [this, problem] {
      Dialogs::message(parent_, QApplication::applicationName(),
                       tr("The saved report is not in the history: it was not recorded.\n%1")
                           .arg(QString::fromUtf8(problem.c_str())),
                       Dialogs::Icon::Warning);
    };
  });
}

THistory* HistoryLink::ShowHistory(const QString& serialNumber) {
  const bool opening = !window_;
  if (opening) {
    window_ = new THistory(parent_);
    // Like the preview and the About box, it does not keep the program running.
    window_->setAttribute(Qt::WA_QuitOnClose, false);
  }
  window_->load(Where(), serialNumber);
  // Over the main window, on its screen.
  if (opening || !window_->isVisible()) PlaceWindow(window_, parent_);
  window_->show();
  window_->raise();
  window_->activateWindow();
  return window_;
}

bool HistoryLink::waitForIdle(int msecs) { return io_->waitForIdle(msecs); }

}  // namespace valdix
