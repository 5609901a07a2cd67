// SPDX-License-Identifier: GPL-3.0-or-later
// The chromatogram plot: one inspected record's signal on the configured wavelength with the
// level, the peaks the search finds (start, apex, end, the integrated area shaded, the selected
// ones numbered) and, for a detector record, the fitted drift line with its residual band.
//
// The plot is a QPainter widget of our own. What it draws is specific (fills from zero under
// a peak, markers at fractional sample positions, a fit window), the records are long, and
// the two chart libraries Debian offers would bring Qt Quick (Qt Charts) or Qt 5 development
// packages (QCustomPlot) into the build for one window.
#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QVector>
#include <QWidget>

#include "calc/examine.h"

class QPainter;

namespace valdix {

// The plot area. Data coordinates: minutes across (scan index x time step), AU up.
class ChromPlot : public QWidget {
  Q_OBJECT

 public:
  // Fill colours of the peak areas; opaque, so that tests can find them in a rendering.
  static constexpr QRgb kSelectedFill = 0xFFBFD7F5;  // a peak loading stores
  static constexpr QRgb kSkippedFill = 0xFFF5D5A8;   // among the highest, area too small
  static constexpr QRgb kOtherFill = 0xFFE2E2E2;     // found, not among the highest
  static constexpr QRgb kBandFill = 0xFFF8D0D0;      // the detector's residual band
  // The band drawn around the fitted line, in residual SDs either side.
  static constexpr double kBandSDs = 2;

  // What the plot draws for one peak, in widget pixels.
  struct PeakMark {
    QString label;  // "1", "2", ... for the selected peaks, empty for the others
    QPointF start;
    QPointF apex;
    QPointF end;
    QRgb fill = kOtherFill;
  };

  explicit ChromPlot(QWidget* parent = nullptr);

  // The plot keeps the pointer; the inspection must outlive it (the view owns both).
  void setInspection(const ChromatogramInspection* inspection, char decimalSeparator);

  // The visible range: left/right in minutes, top/bottom in AU (top > bottom).
  struct Range {
    double left = 0;
    double right = 1;
    double bottom = 0;
    double top = 1;
  };
  Range range() const { return range_; }
  void setRange(const Range& range);
  // Everything: the whole record, the level and, for a chromatogram, zero.
  Range fullRange() const;
  void resetView();
  // Zoom by factor (below 1 zooms in) around a point of the data.
  void zoomTime(double factor, double aroundMinutes);
  void zoomSignal(double factor, double aroundAU);

  QRectF plotRect() const;
  QPointF toPixel(double minutes, double au) const;
  QPointF toData(QPointF pixel) const;  // x minutes, y AU
  QVector<PeakMark> peakMarks() const;

 signals:
  void cursorMoved(double minutes, double au);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  double minutesPerScan() const;
  double signalAt(std::int64_t scan) const;  // AU
  // Scans [first, last] as pixels, decimated to a minimum and a maximum per pixel column
  // when there are more scans than columns; appended to points.
  void appendTrace(QVector<QPointF>& points, std::int64_t first, std::int64_t last) const;
  std::int64_t firstVisibleScan() const;
  std::int64_t lastVisibleScan() const;
  void drawAxes(QPainter& painter) const;
  void drawPeaks(QPainter& painter) const;
  void drawDetector(QPainter& painter) const;

  const ChromatogramInspection* inspection_ = nullptr;
  char separator_ = '.';
  Range range_;
  bool dragging_ = false;
  QPointF dragStart_;
  Range dragRange_;
};

// The message for a record that loading would not use, or empty. Exposed for the tests.
QString ChromStatusMessage(const ChromatogramInspection& inspection);

}  // namespace valdix
