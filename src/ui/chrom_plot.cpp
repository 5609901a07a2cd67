// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/chrom_plot.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <limits>

#include "base/format.h"
#include "base/string_table.h"

namespace valdix {
namespace {

// Margins of the plot area inside the widget: room for the tick labels.
constexpr double kLeftMargin = 78;
constexpr double kRightMargin = 16;
constexpr double kTopMargin = 14;
constexpr double kBottomMargin = 40;

// Pixels far outside the plot are pulled in to this distance, so that a deep zoom never
// hands the rasteriser coordinates it cannot represent.
constexpr double kPixelLimit = 1e6;

// Float to scan or tick index, saturated at +-2^53 (where doubles stop counting in ones) and
// 0 for NaN, so that no view state can make the conversion undefined.
std::int64_t SaturatedIndex(double value) {
  constexpr double kLimit = 9007199254740992.0;
  // NaN is the one value unequal to itself; std::clamp would let it through to the cast.
  if (!(value == value)) return 0;
  return static_cast<std::int64_t>(std::clamp(value, -kLimit, kLimit));
}

const QColor kSignalColour(20, 40, 110);
const QColor kLevelColour(0, 128, 0);
const QColor kFitColour(200, 0, 0);
const QColor kGridColour(236, 236, 236);
const QColor kMarkerColour(60, 60, 60);
const QColor kWarningColour(255, 0, 0);

// Tick positions for [low, high]: steps of 1, 2 or 5 times a power of ten.
struct Ticks {
  // A step of 0 means that no usable ticks exist; callers test for it before they loop.
  double step = 0;
  int decimals = 0;
};

// Divides the span by the wanted number of ticks and rounds the result to a 1, 2 or 5 step. For 0
// to 0.7 with 4 wanted, raw is 0.175, magnitude 0.1 and normal 1.75, so the factor is 2, the step
// 0.2 and the labels get one decimal.
Ticks NiceTicks(double low, double high, double wanted) {
  Ticks ticks;
  const double span = high - low;
  // Written as a negated comparison so that a NaN span is turned away too, along with empty and
  // reversed ranges.
  if (!(span > 0) || !std::isfinite(span)) return ticks;
  const double raw = span / std::max(wanted, 1.0);
  const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
  const double normal = raw / magnitude;
  const double factor = normal < 1.5 ? 1 : normal < 3 ? 2 : normal < 7 ? 5 : 10;
  ticks.step = factor * magnitude;
  if (!(ticks.step > 0) || !std::isfinite(ticks.step)) return {};  // raw below the normal range
  // Tick numbers are counted in integers; far from zero at a deep zoom they cannot be.
  constexpr double kCountable = 9007199254740992.0;
  if (!(std::fabs(low / ticks.step) < kCountable && std::fabs(high / ticks.step) < kCountable)) {
    return {};
  }
  // The 1e-9 guards exact powers of ten: should log10(0.001) come out a hair below -3, floor would
  // give -4 and the labels a needless fourth decimal. Steps of 1 and above clamp to no decimals.
  ticks.decimals =
      static_cast<int>(std::clamp(-std::floor(std::log10(ticks.step) + 1e-9), 0.0, 340.0));
  return ticks;
}

// The lead text of a string-table message, without its closing line feed.
QString Lead(StrId id) { return QString::fromStdString(Str(id)).trimmed(); }

}  // namespace

// An empty result means that there is nothing to report; paintEvent() then falls back on its own
// text if there are no samples to draw either.
QString ChromStatusMessage(const ChromatogramInspection& inspection) {
  const QString path = QString::fromStdString(inspection.fileName);
  switch (inspection.status) {
    case kStatusLoaded:
      // A loaded record can still need a remark: one that is no detector record and was not
      // searched has no peaks to show, and the text gives the vial number as the reason.
      if (!inspection.isDetector && !inspection.peaksSearched) {
        return ChromPlot::tr("Vial %1 is below -1: the calculation uses no peaks of this record.")
            .arg(QString::fromStdString(FormatInteger(inspection.vial)));
      }
      return {};
    case kStatusCannotOpen:
    case kStatusReadError:
    case kStatusCloseFailed:
      return Lead(StrId::ReadError) + "\n" + path;
    case kStatusNoMemory:
      return Lead(StrId::LowMemory) + "\n" + path;
    case kStatusUnknownFormat:
      return ChromPlot::tr("The file is in neither chromatogram format.") + "\n" + path;
    case kStatusWavelengthAbsent:
      return Lead(StrId::WavelengthAbsent) + "\n" + path;
    case kStatusRefused:
      return QString::fromStdString(inspection.statusDetail.Render()) + "\n" + path;
    case kStatusTooFewPeaks:
      return Lead(StrId::PeakNotFound);
    default:
      return ChromPlot::tr("The file did not load.") + "\n" + path;
  }
}

// Tracking must be on for cursorMoved to be emitted while no button is held. The opaque attribute
// tells Qt not to clear the background, so paintEvent() has to fill the whole widget itself on
// every path.
ChromPlot::ChromPlot(QWidget* parent) : QWidget(parent) {
  setMouseTracking(true);
  setMinimumSize(320, 220);
  setFocusPolicy(Qt::WheelFocus);
  setAttribute(Qt::WA_OpaquePaintEvent);
}

// Only the pointer is kept, so the inspection must outlive its use here or be replaced by another
// call, null included. The view is reset because the old range belongs to the old record.
void ChromPlot::setInspection(const ChromatogramInspection* inspection, char decimalSeparator) {
  inspection_ = inspection;
  separator_ = decimalSeparator;
  resetView();
}

double ChromPlot::minutesPerScan() const {
  const double step = inspection_ ? inspection_->timeStep : 0;
  // Without a usable time step the axis counts scans, so the signal can still be looked at.
  return step > 0 && std::isfinite(step) ? step : 1.0;
}

// The index is not checked. Callers take their scans from firstVisibleScan() and
// lastVisibleScan(), which clamp to the samples, and have already made sure that there is an
// inspection with samples.
double ChromPlot::signalAt(std::int64_t scan) const {
  return inspection_->samples[static_cast<std::size_t>(scan)] / kSampleUnitsPerAU;
}

// The view that shows the whole record: all samples, and vertically also zero and the level where
// peaks were searched, and the fit with its band where one is defined. Without samples the default
// Range goes back, and setRange() makes it usable.
ChromPlot::Range ChromPlot::fullRange() const {
  Range r;
  if (!inspection_ || inspection_->samples.empty()) return r;
  const ChromatogramInspection& in = *inspection_;
  const double step = minutesPerScan();
  const auto count = static_cast<std::int64_t>(in.samples.size());
  r.left = 0;
  // N samples span N - 1 steps: 601 samples at 0.05 minutes end at 30. A single sample still gets
  // one step of width.
  r.right = std::max(static_cast<double>(count - 1), 1.0) * step;

  const auto [low, high] = std::minmax_element(in.samples.begin(), in.samples.end());
  double bottom = *low / kSampleUnitsPerAU;
  double top = *high / kSampleUnitsPerAU;
  if (in.peaksSearched) {
    // The areas are integrals from zero; the level is what a peak must cross.
    const double level = in.threshold / kSampleUnitsPerAU;
    bottom = std::min({bottom, 0.0, level});
    top = std::max(top, level);
  }
  const DetectorEvidence& e = in.evidence;
  if (e.fitDefined) {
    const double half = kBandSDs * e.fit.residualSD;
    // The slope is per hour while the step is in minutes, hence the division by 60. The line is
    // straight, so its two ends are enough to find the extremes of the band.
    const double hours = (e.fitCount - 1) * step / 60;
    for (const double y : {e.intercept, e.intercept + e.fit.slope * hours}) {
      bottom = std::min(bottom, y - half);
      top = std::max(top, y + half);
    }
  }
  double span = top - bottom;
  // A flat signal has no span to take margins from, so 2 % of its level or 16 sample units stands
  // in, whichever is larger. For an all-zero signal the margins come to 0.14 * 16 = 2.24 units,
  // which setRange() then widens to its minimum of 4.
  if (!(span > 0)) span = std::max(std::fabs(top) * 0.02, 16 / kSampleUnitsPerAU);
  r.bottom = bottom - span * 0.06;
  r.top = top + span * 0.08;  // room for the peak numbers above the highest apex
  return r;
}

// Reset, zoom and drag all change range_ through here. That keeps both extents above zero, which
// toPixel() relies on when it divides by them. Only the extent is limited, not the position, so
// the view may be moved off the data.
void ChromPlot::setRange(const Range& range) {
  Range r = range;
  // Deep enough to see single scans and sample units, never a collapsed axis.
  const double minWidth = 4 * minutesPerScan();
  const double minHeight = 4 / kSampleUnitsPerAU;
  // The negated test also catches a NaN width, which would pass a plain less-than. Too narrow a
  // range is widened about its own centre; if the centre is not finite either, about 0.
  if (!(r.right - r.left >= minWidth)) {
    const double centre = std::isfinite(r.left + r.right) ? (r.left + r.right) / 2 : 0;
    r.left = centre - minWidth / 2;
    r.right = centre + minWidth / 2;
  }
  if (!(r.top - r.bottom >= minHeight)) {
    const double centre = std::isfinite(r.top + r.bottom) ? (r.top + r.bottom) / 2 : 0;
    r.bottom = centre - minHeight / 2;
    r.top = centre + minHeight / 2;
  }
  range_ = r;
  update();
}

void ChromPlot::resetView() { setRange(fullRange()); }

// Scales the distances from around to both edges, so that this time stays under the same pixel; a
// factor below 1 zooms in. Range 0 to 10 with around 4 and factor 0.5 becomes 2 to 7, and 4 is
// still two fifths of the way across. Once setRange() enforces the minimum width, the point may
// shift.
void ChromPlot::zoomTime(double factor, double around) {
  Range r = range_;
  r.left = around - (around - r.left) * factor;
  r.right = around + (r.right - around) * factor;
  setRange(r);
}

void ChromPlot::zoomSignal(double factor, double around) {
  Range r = range_;
  r.bottom = around - (around - r.bottom) * factor;
  r.top = around + (r.top - around) * factor;
  setRange(r);
}

// At least 10 pixels each way, however small the widget gets, so that toData() and the drag code
// never divide by zero or by a negative size.
QRectF ChromPlot::plotRect() const {
  return QRectF(kLeftMargin, kTopMargin, std::max(width() - kLeftMargin - kRightMargin, 10.0),
                std::max(height() - kTopMargin - kBottomMargin, 10.0));
}

// Signal values grow upwards and pixel rows downwards, so y is measured back from the bottom edge.
// Points outside the plot are not dropped: lines towards them need their direction, and the
// painter's clip cuts them off.
QPointF ChromPlot::toPixel(double minutes, double au) const {
  const QRectF area = plotRect();
  double x = area.left() + (minutes - range_.left) / (range_.right - range_.left) * area.width();
  double y = area.bottom() - (au - range_.bottom) / (range_.top - range_.bottom) * area.height();
  x = std::clamp(x, area.left() - kPixelLimit, area.right() + kPixelLimit);
  y = std::clamp(y, area.top() - kPixelLimit, area.bottom() + kPixelLimit);
  return {x, y};
}

// The inverse of toPixel() as long as that did not have to pull the point in. Pixels in the
// margins give values outside the range.
QPointF ChromPlot::toData(QPointF pixel) const {
  const QRectF area = plotRect();
  return {
      range_.left + (pixel.x() - area.left()) / area.width() * (range_.right - range_.left),
      range_.bottom + (area.bottom() - pixel.y()) / area.height() * (range_.top - range_.bottom)};
}

// Goes one scan beyond the left edge so that the line entering the plot is drawn right up to the
// frame. At 0.25 minutes per scan a left edge of 1.0 gives 4 - 1 = 3. The clamp holds the result
// within the samples when the view lies beside them.
std::int64_t ChromPlot::firstVisibleScan() const {
  const auto last = static_cast<double>(inspection_->samples.size()) - 1;
  return std::clamp(SaturatedIndex(std::floor(range_.left / minutesPerScan()) - 1), std::int64_t{0},
                    SaturatedIndex(std::max(last, 0.0)));
}

// The counterpart on the right, rounding up and adding one scan. With the view wholly beside the
// data both methods return the same end scan.
std::int64_t ChromPlot::lastVisibleScan() const {
  const auto last = static_cast<double>(inspection_->samples.size()) - 1;
  return std::clamp(SaturatedIndex(std::ceil(range_.right / minutesPerScan()) + 1), std::int64_t{0},
                    SaturatedIndex(std::max(last, 0.0)));
}

// Adds the signal from first to last, both included, to points in scan order; an empty interval
// adds nothing. It appends rather than replaces because drawPeaks() puts the peak's start point in
// front and its end point behind.
void ChromPlot::appendTrace(QVector<QPointF>& points, std::int64_t first, std::int64_t last) const {
  if (first > last) return;
  const double step = minutesPerScan();
  const double left = plotRect().left();
  const auto columns = static_cast<std::int64_t>(plotRect().width()) + 1;
  // Up to two scans per column are drawn one by one, since thinning them would save nothing: a
  // plot 600 pixels wide has 601 columns here and takes up to 1202 scans this way.
  if (last - first + 1 <= 2 * columns) {
    for (std::int64_t j = first; j <= last; ++j) {
      points.append(toPixel(static_cast<double>(j) * step, signalAt(j)));
    }
    return;
  }
  // Many scans per pixel column: the lowest and highest of each column, in the order in
  // which they occur, keep every spike visible at a cost bounded by the widget's width.
  std::int64_t column = std::numeric_limits<std::int64_t>::min();
  double x = 0;
  double low = 0;
  double high = 0;
  std::int64_t lowAt = 0;
  std::int64_t highAt = 0;
  const auto flush = [&] {
    // The starting value means that no column has been collected yet. It cannot collide with a
    // real column, because SaturatedIndex() stops at -2^53.
    if (column == std::numeric_limits<std::int64_t>::min()) return;
    // Only the y of these points is used, hence the time of 0; x comes from the first scan of the
    // column. A column with its high at scan 10 and its low at scan 12 gives the high first, so
    // the line runs on as the signal did.
    const QPointF a = toPixel(0, lowAt <= highAt ? low : high);
    const QPointF b = toPixel(0, lowAt <= highAt ? high : low);
    points.append({x, a.y()});
    if (low != high) points.append({x, b.y()});
  };
  for (std::int64_t j = first; j <= last; ++j) {
    const QPointF p = toPixel(static_cast<double>(j) * step, signalAt(j));
    const std::int64_t c = SaturatedIndex(std::floor(p.x() - left));
    const double v = signalAt(j);
    // Scans come in rising time, so a new column number means that the previous column is complete
    // and can be written out.
    if (c != column) {
      flush();
      column = c;
      x = p.x();
      low = high = v;
      lowAt = highAt = j;
    } else if (v < low) {
      low = v;
      lowAt = j;
    } else if (v > high) {
      high = v;
      highAt = j;
    }
  }
  // No further scan follows to push out the last column.
  flush();
}

// Positions are in pixels of the present view, so the marks are worked out afresh for each paint.
// Peaks without a positive number get no label.
QVector<ChromPlot::PeakMark> ChromPlot::peakMarks() const {
  QVector<PeakMark> marks;
  if (!inspection_) return marks;
  const double step = minutesPerScan();
  for (const InspectedPeak& peak : inspection_->peaks) {
    const PeakEntry& e = peak.entry;
    PeakMark mark;
    if (peak.number > 0) mark.label = QString::fromStdString(FormatInteger(peak.number));
    // Positions may fall between scans. Start and end values are in sample units and are divided
    // down to AU, whereas the height below is passed on as it stands.
    mark.start = toPixel(e.startPosition * step, e.startValue / kSampleUnitsPerAU);
    mark.end = toPixel(e.endPosition * step, e.endValue / kSampleUnitsPerAU);
    // The apex as the entry holds it: retention time and height, both from the vertex fit.
    // The axis counts from the first sample; a delayed signal's retention times count from
    // the injection.
    mark.apex = toPixel(e.retentionTime - inspection_->startScan * step, e.height);
    // The same choice as in drawPeaks(); change both together.
    mark.fill = peak.number > 0 ? kSelectedFill : peak.highest ? kSkippedFill : kOtherFill;
    marks.append(mark);
  }
  return marks;
}

void ChromPlot::drawPeaks(QPainter& painter) const {
  const ChromatogramInspection& in = *inspection_;
  const double step = minutesPerScan();
  const std::int64_t visibleFirst = firstVisibleScan();
  const std::int64_t visibleLast = lastVisibleScan();

  // The areas: from the start point along the signal to the end point and down to zero,
  // the integral that the area figure is. Only the visible part is built.
  painter.setPen(Qt::NoPen);
  for (const InspectedPeak& peak : in.peaks) {
    const PeakEntry& e = peak.entry;
    const double startScan = e.startPosition;
    const double endScan = e.endPosition;
    // Peaks wholly outside the view are left out here. Past this point at least part of the peak
    // lies between the visible scans.
    if (endScan < static_cast<double>(visibleFirst) ||
        startScan > static_cast<double>(visibleLast)) {
      continue;
    }
    // The whole scans inside the peak, as the area sums them.
    const std::int64_t a = SaturatedIndex(startScan + 1);
    // Both conversions cut off the fraction: a peak from 10.3 to 20.7 takes scans 11 to 20. One
    // from 10.2 to 10.8 gives 11 to 10, for which appendTrace() adds nothing and the two end
    // points alone form the top of the area.
    const std::int64_t z = SaturatedIndex(endScan);
    const std::int64_t first = std::max(a, visibleFirst);
    const std::int64_t last = std::min(z, visibleLast);
    QVector<QPointF> polygon;
    double leftMinutes = static_cast<double>(first) * step;
    double rightMinutes = static_cast<double>(last) * step;
    // A start in view becomes the first corner at its exact position. Otherwise the outline begins
    // at the first visible scan, and leftMinutes keeps the base corner under whichever was used;
    // the end is treated likewise.
    if (startScan >= static_cast<double>(visibleFirst)) {
      leftMinutes = startScan * step;
      polygon.append(toPixel(leftMinutes, e.startValue / kSampleUnitsPerAU));
    }
    appendTrace(polygon, first, last);
    if (endScan <= static_cast<double>(visibleLast)) {
      rightMinutes = endScan * step;
      polygon.append(toPixel(rightMinutes, e.endValue / kSampleUnitsPerAU));
    }
    // The base is added from right to left, so that the outline goes round in order and closes at
    // its first point.
    polygon.append(toPixel(rightMinutes, 0));
    polygon.append(toPixel(leftMinutes, 0));
    const QRgb fill = peak.number > 0 ? kSelectedFill : peak.highest ? kSkippedFill : kOtherFill;
    painter.setBrush(QColor::fromRgba(fill));
    painter.drawPolygon(polygon.constData(), static_cast<int>(polygon.size()), Qt::WindingFill);
  }
}

// Draws the band around the fitted line and the edges of the fitted window. The line itself is
// drawn by paintEvent() after the signal, so that it is not hidden under it.
void ChromPlot::drawDetector(QPainter& painter) const {
  const DetectorEvidence& e = inspection_->evidence;
  if (!e.fitDefined) return;
  const double step = minutesPerScan();
  const double startMinutes = e.fitStart * step;
  const double endMinutes = (e.fitStart + e.fitCount - 1) * step;
  // The intercept is the value at fitStart, not at time zero, so the slope counts from there. With
  // fitStart 100, fitCount 601 and a step of 0.1, the window runs from 10 to 70 minutes and the
  // slope is applied for exactly one hour.
  const double endHours = (e.fitCount - 1) * step / 60;
  const double y0 = e.intercept;
  const double y1 = e.intercept + e.fit.slope * endHours;
  const double half = kBandSDs * e.fit.residualSD;

  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor::fromRgba(kBandFill));
  const QPointF band[] = {toPixel(startMinutes, y0 + half), toPixel(endMinutes, y1 + half),
                          toPixel(endMinutes, y1 - half), toPixel(startMinutes, y0 - half)};
  painter.drawPolygon(band, 4);

  // The measured window's edges.
  QPen edge(kFitColour, 1, Qt::DotLine);
  painter.setPen(edge);
  const QRectF area = plotRect();
  for (const double m : {startMinutes, endMinutes}) {
    const double x = toPixel(m, 0).x();
    painter.drawLine(QPointF(x, area.top()), QPointF(x, area.bottom()));
  }
}

// Frame, ticks, labels and units. The labels lie in the margins, so this must run after the clip
// to the plot area has been lifted.
void ChromPlot::drawAxes(QPainter& painter) const {
  const QRectF area = plotRect();
  const QFontMetricsF metrics(painter.font());
  painter.setPen(QPen(Qt::black, 1));
  painter.setBrush(Qt::NoBrush);
  painter.drawRect(area);

  // About one tick per 90 pixels. paintEvent() asks for the grid with the same figures; if they
  // differ, ticks and grid lines no longer meet.
  const Ticks x = NiceTicks(range_.left, range_.right, area.width() / 90);
  if (x.step > 0) {
    // Starts at the first multiple of the step inside the range: for a left edge of 0.37 and a
    // step of 0.1 that is k = 4, or 0.4. Multiplying k each time keeps rounding errors from adding
    // up along the axis.
    for (auto k = static_cast<long long>(std::ceil(range_.left / x.step));
         static_cast<double>(k) * x.step <= range_.right; ++k) {
      const double value = k == 0 ? 0.0 : static_cast<double>(k) * x.step;
      const double px = toPixel(value, 0).x();
      painter.drawLine(QPointF(px, area.bottom()), QPointF(px, area.bottom() + 4));
      const QString text = QString::fromStdString(FormatFixed(value, 15, x.decimals, separator_));
      const double w = metrics.horizontalAdvance(text);
      painter.drawText(QPointF(px - w / 2, area.bottom() + 6 + metrics.ascent()), text);
    }
  }
  const Ticks y = NiceTicks(range_.bottom, range_.top, area.height() / 45);
  if (y.step > 0) {
    for (auto k = static_cast<long long>(std::ceil(range_.bottom / y.step));
         static_cast<double>(k) * y.step <= range_.top; ++k) {
      const double value = k == 0 ? 0.0 : static_cast<double>(k) * y.step;
      const double py = toPixel(0, value).y();
      painter.drawLine(QPointF(area.left() - 4, py), QPointF(area.left(), py));
      const QString text = QString::fromStdString(FormatFixed(value, 15, y.decimals, separator_));
      const double w = metrics.horizontalAdvance(text);
      painter.drawText(QPointF(area.left() - 6 - w, py + metrics.ascent() / 2 - 1), text);
    }
  }
  const QString timeUnit = inspection_ && inspection_->timeStep > 0 ? tr("min") : tr("scan");
  painter.drawText(QPointF(area.right() - metrics.horizontalAdvance(timeUnit),
                           area.bottom() + 8 + 2 * metrics.height()),
                   timeUnit);
  painter.drawText(QPointF(4, area.top() + metrics.ascent()), tr("AU"));
}

// Paints from back to front: grid, peak areas, detector band, zero and level, signal, fitted line,
// peak markers, and last the axes. Moving a step changes what covers what.
void ChromPlot::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), Qt::white);
  const QRectF area = plotRect();
  // The drawing below dereferences the inspection and indexes its samples, so a missing or empty
  // record has to leave here, with the reason for it as text.
  if (!inspection_ || inspection_->samples.empty()) {
    painter.setPen(kWarningColour);
    const QString text = inspection_ ? ChromStatusMessage(*inspection_) : QString();
    painter.drawText(rect().adjusted(20, 20, -20, -20), Qt::AlignCenter | Qt::TextWordWrap,
                     text.isEmpty() ? tr("No signal to show.") : text);
    return;
  }
  const ChromatogramInspection& in = *inspection_;

  // Grid first, so that the areas cover it.
  painter.setPen(QPen(kGridColour, 1));
  const Ticks x = NiceTicks(range_.left, range_.right, area.width() / 90);
  const Ticks y = NiceTicks(range_.bottom, range_.top, area.height() / 45);
  if (x.step > 0) {
    for (auto k = static_cast<long long>(std::ceil(range_.left / x.step));
         static_cast<double>(k) * x.step <= range_.right; ++k) {
      const double px = toPixel(static_cast<double>(k) * x.step, 0).x();
      painter.drawLine(QPointF(px, area.top()), QPointF(px, area.bottom()));
    }
  }
  if (y.step > 0) {
    for (auto k = static_cast<long long>(std::ceil(range_.bottom / y.step));
         static_cast<double>(k) * y.step <= range_.top; ++k) {
      const double py = toPixel(0, static_cast<double>(k) * y.step).y();
      painter.drawLine(QPointF(area.left(), py), QPointF(area.right(), py));
    }
  }

  // The save is paired with the restore before drawAxes(), which takes back the clip, the
  // antialiasing and the font together.
  painter.save();
  painter.setClipRect(area);
  drawPeaks(painter);
  if (in.isDetector) drawDetector(painter);

  painter.setRenderHint(QPainter::Antialiasing, true);
  // Zero and the level.
  painter.setPen(QPen(QColor(150, 150, 150), 1));
  const double zeroY = toPixel(0, 0).y();
  painter.drawLine(QPointF(area.left(), zeroY), QPointF(area.right(), zeroY));
  // Without a peak search the threshold was not applied to this record, so no level is drawn;
  // fullRange() leaves it out on the same condition.
  if (in.peaksSearched) {
    const double levelY = toPixel(0, in.threshold / kSampleUnitsPerAU).y();
    painter.setPen(QPen(kLevelColour, 1, Qt::DashLine));
    painter.drawLine(QPointF(area.left(), levelY), QPointF(area.right(), levelY));
    painter.drawText(QPointF(area.left() + 4, levelY - 3), tr("level"));
  }

  // The signal.
  QVector<QPointF> trace;
  appendTrace(trace, firstVisibleScan(), lastVisibleScan());
  painter.setPen(QPen(kSignalColour, 1));
  painter.drawPolyline(trace.constData(), static_cast<int>(trace.size()));

  // The fitted line over the measured window.
  const DetectorEvidence& e = in.evidence;
  if (in.isDetector && e.fitDefined) {
    const double step = minutesPerScan();
    const double endHours = (e.fitCount - 1) * step / 60;
    painter.setPen(QPen(kFitColour, 2));
    painter.drawLine(
        toPixel(e.fitStart * step, e.intercept),
        toPixel((e.fitStart + e.fitCount - 1) * step, e.intercept + e.fit.slope * endHours));
  }

  // Peak markers: start and end points as squares, the apex as a triangle, the number above.
  QFont bold = painter.font();
  bold.setBold(true);
  const QFontMetricsF boldMetrics(bold);
  for (const PeakMark& mark : peakMarks()) {
    painter.setPen(QPen(kMarkerColour, 1));
    painter.setBrush(Qt::white);
    for (const QPointF& p : {mark.start, mark.end}) {
      painter.drawRect(QRectF(p.x() - 2.5, p.y() - 2.5, 5, 5));
    }
    painter.setBrush(kMarkerColour);
    // Pixel rows grow downwards, so the negative offsets lie above the apex: the tip points down
    // from 2 pixels above it, the flat side is at 8, and the number sits over that at 11.
    const QPointF tri[] = {mark.apex + QPointF(0, -2), mark.apex + QPointF(-3.5, -8),
                           mark.apex + QPointF(3.5, -8)};
    painter.drawPolygon(tri, 3);
    if (!mark.label.isEmpty()) {
      painter.setFont(bold);
      painter.setPen(Qt::black);
      const double w = boldMetrics.horizontalAdvance(mark.label);
      painter.drawText(QPointF(mark.apex.x() - w / 2, mark.apex.y() - 11), mark.label);
      painter.setFont(font());
    }
  }
  painter.restore();
  drawAxes(painter);
}

void ChromPlot::wheelEvent(QWheelEvent* event) {
  if (!inspection_ || inspection_->samples.empty()) return;
  // Qt reports 120 for one notch of an ordinary wheel; finer devices send parts of it. One notch
  // forward narrows the range to 0.8 of its extent, one back widens it by 1.25, so the two cancel
  // out.
  const double steps = event->angleDelta().y() / 120.0;
  if (steps == 0) return;
  const double factor = std::pow(0.8, steps);
  const QPointF at = toData(event->position());
  // With Ctrl the signal axis is zoomed, otherwise the time axis, in both cases about the pointer.
  if (event->modifiers() & Qt::ControlModifier) {
    zoomSignal(factor, at.y());
  } else {
    zoomTime(factor, at.x());
  }
  event->accept();
}

void ChromPlot::mousePressEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    dragging_ = true;
    dragStart_ = event->position();
    // The range at the press is kept so that each move can be worked out from it afresh.
    dragRange_ = range_;
    setCursor(Qt::ClosedHandCursor);
  }
}

void ChromPlot::mouseMoveEvent(QMouseEvent* event) {
  if (dragging_) {
    const QRectF area = plotRect();
    const QPointF delta = event->position() - dragStart_;
    // Works from the range at the press and the whole distance since then, so rounding does not
    // build up over many small moves. In a plot 500 pixels wide showing 0 to 10, dragging 50
    // pixels to the right gives dx = 1 and a range of -1 to 9: the signal follows the pointer.
    Range r = dragRange_;
    const double dx = delta.x() / area.width() * (r.right - r.left);
    const double dy = delta.y() / area.height() * (r.top - r.bottom);
    r.left -= dx;
    r.right -= dx;
    // The sign is opposite to that of the time axis because pixel rows grow downwards.
    r.bottom += dy;
    r.top += dy;
    setRange(r);
  }
  // Comes after the drag so that the reported values belong to the range just set. Over the
  // margins nothing is emitted, and the receiver keeps the last values.
  if (plotRect().contains(event->position())) {
    const QPointF at = toData(event->position());
    emit cursorMoved(at.x(), at.y());
  }
}

void ChromPlot::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::LeftButton) {
    dragging_ = false;
    unsetCursor();
  }
}

// Any button resets the view. Qt delivers the second press of a double click here instead of to
// mousePressEvent(), and since this does not pass it on, no drag begins.
void ChromPlot::mouseDoubleClickEvent(QMouseEvent*) { resetView(); }

}  // namespace valdix
