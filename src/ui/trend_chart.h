// SPDX-License-Identifier: GPL-3.0-or-later
// One trend of the history, drawn with QPainter like the chromatogram view: the runs at their
// time (or by run number), a y axis with 4-8 ticks in the figure's own form, the limit each run
// was judged against as a step line, the mean and the +-2 SD / +-3 SD control lines of the runs
// shown, a legend, failed runs in red, and the run's values under the pointer.
#pragma once

#include <QString>
#include <QWidget>
#include <limits>
#include <utility>
#include <vector>

class QPainter;

namespace valdix {

class TrendChart : public QWidget {
  Q_OBJECT

 public:
  struct Point {
    double value;
    double limit;  // NaN: none
    bool present;
    bool failed;
    double time = 0;  // ms since 1970 (UTC); 0: not known
    long long seq = 0;
    double lowLimit = std::numeric_limits<double>::quiet_NaN();  // a second, lower limit
  };
  // How the values read: percentages and counts in fixed decimals, drift and noise as
  // mantissas under one exponent per axis.
  enum class Form { Fixed, Scientific };
  struct Style {
    Form form = Form::Fixed;
    int decimals = 3;        // of a value under the pointer (Fixed)
    bool symmetric = false;  // judged by the absolute value: the limit bounds both sides
  };
  enum class Axis { Time, RunNumber };

  TrendChart(const QString& title, Style style, QWidget* parent = nullptr);

  void setPoints(std::vector<Point> points);
  const std::vector<Point>& points() const { return points_; }
  void setAxis(Axis axis);
  // The axis drawn: run numbers when asked for, or when a run's time is not known.
  Axis axis() const { return axis_; }
  // Only the runs from..to (ms, inclusive) are drawn and counted; 0, 0: every run.
  void setRange(double from, double to);
  // The run marked as selected (index into points), -1 for none.
  void setSelected(int index);
  // Shown in the plot area instead of the runs (while they are read, or why they are not).
  void setNote(const QString& note);
  QString title() const { return title_; }
  QSize sizeHint() const override { return {360, 190}; }

  // The control lines of the runs shown: mean and standard deviation of their finite values.
  struct Statistics {
    int count = 0;
    double mean = 0;
    double sd = 0;
  };
  Statistics statistics() const;
  // The y axis's ticks for the range shown, and its exponent (Scientific) or decimals.
  std::vector<double> yTicks() const;
  int yExponent() const { return exponent_; }
  QString yTickText(double value) const;
  // The x axis's ticks: positions (ms or run numbers) and texts.
  std::vector<std::pair<double, QString>> xTicks() const;
  // What hovering over point index shows.
  QString pointText(int index) const;
  // Index of the shown run nearest to the x position of the widget, -1 for none.
  int pointAt(double x) const;

  // Draws the chart into target (a PNG, a PDF page, the printed report).
  void render(QPainter& painter, const QRect& target) const;

 signals:
  void pointClicked(int index);
  // The chart's context menu asked for it to be saved as an image or PDF.
  void exportRequested();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  struct Frame;
  Frame FrameOf(const QRect& target, const QFontMetrics& metrics) const;
  void Recompute();
  double XOf(std::size_t i) const;
  bool Shown(std::size_t i) const;

  QString title_;
  Style style_;
  Axis wanted_ = Axis::Time;
  Axis axis_ = Axis::Time;  // the wanted one, unless a run's time is not known
  std::vector<Point> points_;
  double from_ = 0, to_ = 0;
  int selected_ = -1;
  QString note_;
  // Worked out from the runs shown.
  std::size_t first_ = 0, last_ = 0;  // shown runs are [first_, last_)
  double low_ = 0, high_ = 1, step_ = 0.2;
  int exponent_ = 0, decimals_ = 1;
  double xLow_ = 0, xHigh_ = 1;
  Statistics stats_;
};

}  // namespace valdix
