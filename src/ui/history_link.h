// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program and the qualification history: each completed run is recorded, a
// report saved from the preview is recorded against the run that the preview shows, and the
// History window opens for the serial number in the SN box. Recording never fails a run: a
// store that cannot be written gives one message naming it, and the results stay as they are.
#pragma once

#include <QObject>
#include <QPointer>
#include <optional>
#include <string>

#include "history/store.h"
#include "report/qt/report_export.h"

class QWidget;

namespace valdix {

struct RunResult;
class SettingsStore;
class THistory;
struct AppSettings;
struct ReportTrace;

class HistoryLink : public QObject {
  Q_OBJECT

 public:
  // settings: where the section "History" is read; parent: the main window, for messages.
  HistoryLink(SettingsStore& settings, QWidget* parent);
  ~HistoryLink() override;

  // The store named by the settings (or the test variable), else the user's own file.
  history::Location Where() const;

  enum class Kind { Calculated, Printed };
  // Records the run just completed, with the trace of its inputs (made from the run's own when
  // null; the run must have been made with digestInputs on). A printed run becomes the one that
  // saved reports are recorded against. Returns the entry, none when it could not be recorded.
  std::optional<history::StoredEntry> RecordRun(const RunResult& run,
                                                const std::string& serialNumber,
                                                char decimalSeparator, const AppSettings& settings,
                                                const ReportTrace* trace, Kind kind);
  // A report file saved from the preview.
  void RecordReport(const QString& path, ReportFormat format);

  // Opens (or raises) the History window for the serial number. Errors go to the error box.
  THistory* ShowHistory(const QString& serialNumber);

 private:
  SettingsStore& settings_;
  QWidget* parent_;
  std::optional<history::StoredEntry> printedRun_;
  QPointer<THistory> window_;
};

}  // namespace valdix
