// SPDX-License-Identifier: GPL-3.0-or-later
// The History window: the recorded runs of one serial number, newest first, trend charts of
// drift, noise and the combined RSDs of retention time and of area against their limits with
// the failed runs marked, the inputs and verdicts of the run clicked, and CSV export.
#pragma once

#include <QAbstractTableModel>
#include <QWidget>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "history/listing.h"
#include "history/store.h"

class QLabel;
class QPushButton;
class QTableView;
class QPlainTextEdit;

namespace valdix {

// One trend: the runs oldest first, each with its value and limit; drawn with QPainter like
// the chromatogram view. Judged by the absolute value (drift) when symmetric.
class TrendChart : public QWidget {
  Q_OBJECT

 public:
  struct Point {
    double value;
    double limit;
    bool present;
    bool failed;
  };
  TrendChart(const QString& title, bool symmetric, QWidget* parent = nullptr);

  void setPoints(std::vector<Point> points);
  const std::vector<Point>& points() const { return points_; }
  // The run marked as selected (index into points), -1 for none.
  void setSelected(int index);
  QSize sizeHint() const override { return {360, 170}; }

 signals:
  void pointClicked(int index);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QRect PlotArea() const;

  QString title_;
  bool symmetric_;
  std::vector<Point> points_;
  int selected_ = -1;
  double low_ = 0, high_ = 1;  // the value range shown
};

// The runs as the table shows them, newest first, read from the store a page at a time as the
// table scrolls: a hundred thousand runs open as fast as a hundred.
class HistoryRunsModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  enum Column { Recorded, User, Drift, Noise, RsdTime, RsdArea, Reports, ColumnCount };
  static constexpr std::int64_t kPage = 500;
  using QAbstractTableModel::QAbstractTableModel;

  // total: how many runs there are; reportCounts: run hash and reports saved from it.
  void reset(const history::Location& where, const std::string& serialNumber, std::int64_t total,
             std::unordered_map<std::string, std::int64_t> reportCounts, char separator);
  // Reads pages until row is loaded. Throws HistoryError.
  void loadUpTo(int row);
  const history::StoredEntry& run(int row) const { return runs_[static_cast<std::size_t>(row)]; }
  std::int64_t total() const { return total_; }

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  bool canFetchMore(const QModelIndex& parent) const override;
  void fetchMore(const QModelIndex& parent) override;

 private:
  history::Location where_;
  std::string serialNumber_;
  std::int64_t total_ = 0;
  bool exhausted_ = false;
  std::vector<history::StoredEntry> runs_;
  std::unordered_map<std::string, std::int64_t> reportCounts_;
  char separator_ = '.';
};

class THistory : public QWidget {
  Q_OBJECT

 public:
  explicit THistory(QWidget* parent = nullptr);
  ~THistory() override;

  // Reads the runs of serialNumber from the store and shows them. Throws HistoryError.
  void load(const history::Location& where, const QString& serialNumber);

  int runCount() const;
  // Selects the run at row (0: the newest) and shows its inputs and verdicts.
  void selectRun(int row);
  QString detailsText() const;
  const TrendChart& chart(int index) const { return *charts_[static_cast<std::size_t>(index)]; }
  // Writes the listed runs to a CSV file. Throws std::runtime_error.
  void exportCsv(const QString& path) const;
  void exportCsvClick();

 private:
  void ShowDetails(int row);
  int ChartIndexOfRow(int row) const { return runCount() - 1 - row; }
  std::vector<history::RunRow> AllRuns() const;

  history::Location where_;
  QString serialNumber_;
  HistoryRunsModel* model_ = nullptr;
  QTableView* table_ = nullptr;
  QPlainTextEdit* details_ = nullptr;
  QLabel* summary_ = nullptr;
  std::vector<TrendChart*> charts_;
  QString exportFolder_;
};

// The inputs and verdicts of one run, as the details pane shows them.
std::string RunDetailsText(const history::RunRecord& run,
                           const std::vector<history::StoredEntry>& reports, char separator);

}  // namespace valdix
