// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program and the qualification history: each completed run is recorded, a
// report saved from the preview is recorded against the run that the preview shows, and the
// History window opens for the serial number in the SN box. Recording never fails a run and
// never stops the window: it happens on the history's own thread, the results stay as they
// are, and a run that could not be recorded gets a message saying it is not in the history.
#pragma once

#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "history/store.h"
#include "report/qt/report_export.h"

class QWidget;

namespace valdix {

struct RunResult;
class SettingsStore;
class THistory;
class HistoryIo;
struct AppSettings;
struct ReportTrace;

class HistoryLink : public QObject {
  Q_OBJECT

 public:
  // settings: where the section "History" is read; parent: the main window, for messages.
  HistoryLink(SettingsStore& settings, QWidget* parent);
  // Waits for the queued records: none is lost when the program ends.
  ~HistoryLink() override;

  // The store named by the settings (or the test variable), else the user's own file.
  history::Location Where() const;

  enum class Kind { Calculated, Printed };
  using Recorded = std::function<void(const history::StoredEntry&)>;
  // Records the run just completed, with the trace of its inputs (made from the run's own when
  // null; the run must have been made with digestInputs on). What is kept is taken from the
  // run now; the store is written on the history's thread. A printed run becomes the one that
  // saved reports are recorded against. recorded gets the entry once it is written, unless a
  // later run was printed meanwhile.
  void RecordRun(const RunResult& run, const std::string& serialNumber, char decimalSeparator,
                 const AppSettings& settings, const ReportTrace* trace, Kind kind,
                 Recorded recorded = {});
  // A report file saved from the preview, recorded after the run it was saved from.
  void RecordReport(const QString& path, ReportFormat format);

  // Opens (or raises) the History window for the serial number; it reads on its own thread.
  THistory* ShowHistory(const QString& serialNumber);

  // Processes events until every queued record is written and reported; true when done.
  bool waitForIdle(int msecs);

 private:
  // The printed run's entry as the history thread knows it: a report queued after its run
  // finds it there, whether or not the run's message has reached the window yet.
  struct PrintedRun {
    std::optional<history::StoredEntry> entry;
  };

  SettingsStore& settings_;
  QWidget* parent_;
  std::shared_ptr<PrintedRun> printedRun_;  // read and written on the history thread only
  std::uint64_t prints_ = 0;                // printed runs asked for
  QPointer<THistory> window_;
  std::unique_ptr<HistoryIo> io_;
};

}  // namespace valdix
