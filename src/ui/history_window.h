// SPDX-License-Identifier: GPL-3.0-or-later
// The History window: the recorded runs of one serial number, newest first, trend charts of
// drift, noise and the combined RSDs against their limits with the failed runs marked, the
// per-peak trends, the inputs and verdicts of the run clicked, a date filter, the charts as
// PNG or PDF and as a printed trend report, and CSV export. Every read happens on the window's
// own thread: a store that hangs leaves the window responsive.
#pragma once

#include <QAbstractTableModel>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "history/listing.h"
#include "history/store.h"
#include "ui/trend_chart.h"

class QComboBox;
class QDateEdit;
class QLabel;
class QPushButton;
class QTableView;
class QTabWidget;
class QPlainTextEdit;
class QPrinter;

namespace valdix {

class HistoryIo;
struct HistoryReader;

// The runs as the table shows them, newest first. Every run has its row from the start; the
// rows are filled a page at a time as they come into view, read on the window's thread, and
// only the pages near the view are kept: a million runs scroll without a pause.
class HistoryRunsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { Recorded, User, Drift, Noise, RsdTime, RsdArea, Reports, ColumnCount };
  static constexpr std::int64_t kPage = 500;
  static constexpr std::size_t kPagesKept = 64;
  // Reads page `page` (rows page*kPage...) and hands it back on the model's thread.
  using PageReader = std::function<void(std::int64_t page)>;

  using QAbstractTableModel::QAbstractTableModel;

  // rows: how many runs there are (the first page's when the rest is not known yet).
  void reset(std::int64_t rows, char separator, PageReader reader);
  void setRows(std::int64_t rows);
  // Run hash and reports saved from it.
  void setReportCounts(std::unordered_map<std::string, std::int64_t> counts);
  void setPage(std::int64_t page, std::vector<history::StoredEntry> runs);
  void pageFailed(std::int64_t page);
  // The run of a row when its page is here.
  const history::StoredEntry* run(int row) const;
  std::int64_t total() const { return rows_; }
  std::size_t pagesKept() const { return pages_.size(); }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

 private:
  void Request(std::int64_t page) const;

  std::int64_t rows_ = 0;
  std::unordered_map<std::int64_t, std::vector<history::StoredEntry>> pages_;
  mutable std::set<std::int64_t> requested_;
  mutable std::int64_t lastWanted_ = 0;
  std::unordered_map<std::string, std::int64_t> reportCounts_;
  char separator_ = '.';
  PageReader reader_;
};

class THistory : public QWidget {
  Q_OBJECT

 public:
  explicit THistory(QWidget* parent = nullptr);
  ~THistory() override;

  // Starts reading the runs of serialNumber; the window fills as they come.
  void load(const history::Location& where, const QString& serialNumber);
  QString serialNumber() const { return serialNumber_; }
  // Processes events until every read asked for is done; true when done. For tests.
  bool waitForReads(int msecs = 30000);
  bool loaded() const { return seriesLoaded_; }

  int runCount() const;
  // Selects the run at row (0: the newest) and shows its inputs and verdicts.
  void selectRun(int row);
  QString detailsText() const;
  QString summaryText() const;
  // The combined trends: drift, noise, RSD of retention time, RSD of area.
  const TrendChart& chart(int index) const { return *charts_[static_cast<std::size_t>(index)]; }
  // The per-peak trends of the peak chosen: RSD t_R, RSD area, N, As, Rs, S/N.
  const TrendChart& peakChart(int index) const {
    return *peakCharts_[static_cast<std::size_t>(index)];
  }
  // Shows the runs recorded from..to (local dates, inclusive); null dates: every run.
  void setDateRange(const QDate& from, const QDate& to);
  void setAxis(TrendChart::Axis axis);
  void showPeak(int peak);

  // Writes the listed runs to a CSV file in the given form. Throws std::runtime_error.
  void exportCsv(const QString& path, const history::CsvForm& form) const;
  void exportCsvClick();
  // A chart as PNG or PDF (by the name's extension); the trend report as one page.
  void exportChart(const TrendChart& chart, const QString& path) const;
  void exportChartClick();
  void exportChartAs(const TrendChart& chart);
  void printReport(QPrinter& printer) const;
  void printClick();
  // The suggested name of a CSV export.
  QString suggestedFileName(const QString& extension) const;

 private:
  void ShowDetails(int row);
  void ShowSeries();
  void ApplyRange();
  void ReadPeaks();
  std::int64_t IdOfRow(int row) const;
  int ChartIndexOfRow(int row) const { return runCount() - 1 - row; }
  std::vector<TrendChart*> VisibleCharts() const;

  std::unique_ptr<HistoryIo> io_;
  std::shared_ptr<HistoryReader> reader_;
  std::uint64_t generation_ = 0;  // of the load; answers of an earlier one are dropped
  history::Location where_;
  QString serialNumber_;
  history::RunSeries series_;
  bool seriesLoaded_ = false;
  HistoryRunsModel* model_ = nullptr;
  QTableView* table_ = nullptr;
  QPlainTextEdit* details_ = nullptr;
  QLabel* summary_ = nullptr;
  QDateEdit* from_ = nullptr;
  QDateEdit* to_ = nullptr;
  QComboBox* axis_ = nullptr;
  QComboBox* peak_ = nullptr;
  QTabWidget* tabs_ = nullptr;
  std::vector<TrendChart*> charts_;
  std::vector<TrendChart*> peakCharts_;
  struct PeakRun {
    std::size_t index;  // in the series
    history::RunRecord record;
  };
  std::vector<PeakRun> peakRuns_;
  bool peaksWanted_ = false;
  QString exportFolder_;
  int selectedRow_ = -1;
  const TrendChart* lastChart_ = nullptr;  // clicked last; what "Export chart..." saves
};

// The inputs and verdicts of one run, as the details pane shows them.
std::string RunDetailsText(const history::RunRecord& run,
                           const std::vector<history::StoredEntry>& reports, char separator);

}  // namespace valdix
