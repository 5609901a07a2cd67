// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/trend_chart.h"

#include <QContextMenuEvent>
#include <QDateTime>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QToolTip>
#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "base/string_table.h"
#include "platform/regional.h"
#include "ui/verdict_colours.h"

namespace valdix {
namespace {

// Draws one figure over many runs as a control chart, with its limits, mean and SD lines, and
// answers the mouse. Changes of points, axis or range go through Recompute, which settles the
// shown slice, the statistics and both scales; the tick functions, FrameOf and render only read
// that state. render draws into whatever painter and rectangle it is given, and paintEvent is the
// case of the widget itself. pointAt uses the same FrameOf, so the mouse finds what was drawn. The
// points must be in order of time, because the filter trims from both ends and pointAt searches by
// halving.
const QColor kFailedRed = FromRgb(kColourRed);
const QColor kPassedGreen = FromRgb(kColourGreen);
const QColor kLimitColour(200, 0, 0);
const QColor kLineColour(0, 0, 128);
const QColor kMeanColour(90, 90, 90);
const QColor kWarnColour(230, 140, 0);
const QColor kActionColour(150, 0, 150);
const QColor kGridColour(232, 232, 232);

// Chart times are in milliseconds since the epoch.
constexpr double kHour = 3600.0 * 1000.0;
constexpr double kDay = 24 * kHour;

QString Q(const std::string& text) { return QString::fromStdString(text); }

// "×10⁻⁵": the exponent of a whole axis.
QString PowerText(int exponent) {
  static const char16_t kSuper[] = u"⁰¹²³⁴⁵⁶⁷⁸⁹";
  QString digits;
  for (const char c : FormatInteger(exponent)) {
    digits += c == '-' ? QChar(u'⁻') : QChar(kSuper[c - '0']);
  }
  return QStringLiteral("×10") + digits;
}

QDateTime Local(double ms) { return QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(ms)); }

// Date ticks: hours, days, weeks, months or years, as the span needs, at most seven.
std::vector<std::pair<double, QString>> DateTicks(double from, double to) {
  std::vector<std::pair<double, QString>> ticks;
  if (!(to > from)) return ticks;
  const double span = to - from;
  const QLocale locale = QLocale::system();
  struct Step {
    double ms;  // approximate, for choosing
    int months;
    int days;
    int hours;
  };
  const Step steps[] = {
      {kHour, 0, 0, 1},         {3 * kHour, 0, 0, 3},      {6 * kHour, 0, 0, 6},
      {12 * kHour, 0, 0, 12},   {kDay, 0, 1, 0},           {2 * kDay, 0, 2, 0},
      {7 * kDay, 0, 7, 0},      {14 * kDay, 0, 14, 0},     {30.4 * kDay, 1, 0, 0},
      {61 * kDay, 2, 0, 0},     {91 * kDay, 3, 0, 0},      {182 * kDay, 6, 0, 0},
      {365 * kDay, 12, 0, 0},   {730 * kDay, 24, 0, 0},    {1826 * kDay, 60, 0, 0},
      {3652 * kDay, 120, 0, 0}, {36524 * kDay, 1200, 0, 0}};
  const Step* step = &steps[std::size(steps) - 1];
  for (const Step& s : steps) {
    if (span / s.ms <= 6.5) {
      step = &s;
      break;
    }
  }
  QDateTime at = Local(from);
  // The first tick at or after from, on a round boundary of the step.
  if (step->hours) {
    at = QDateTime(at.date(), QTime(at.time().hour() / step->hours * step->hours, 0));
  } else if (step->days) {
    at = QDateTime(at.date(), QTime(0, 0));
  } else {
    const int months = step->months;
    // Months are counted from year 0 so that rounding down works across years. May 2024 is 2024 *
    // 12 + 4 = 24292; with a step of 3 it becomes 24291, which is 1 April 2024.
    const int index = (at.date().year() * 12 + at.date().month() - 1) / months * months;
    at = QDateTime(QDate(index / 12, index % 12 + 1, 1), QTime(0, 0));
  }
  for (int guard = 0; guard < 64; ++guard) {
    const double ms = static_cast<double>(at.toMSecsSinceEpoch());
    if (ms > to) break;
    // Rounding down can put the first date before the axis, so it is stepped over without a tick.
    if (ms >= from) {
      QString text;
      if (step->hours) {
        text = ShortDateText(at) + QLatin1Char(' ') + locale.toString(at.time(), "HH:mm");
      } else if (step->days) {
        text = ShortDateText(at);
      } else if (step->months < 12) {
        text = locale.toString(at.date(), "MMM yyyy");
      } else {
        text = Q(FormatInteger(at.date().year()));
      }
      ticks.emplace_back(ms, text);
    }
    // Days and months are added by the calendar, not as milliseconds, so ticks do not drift when
    // the clocks change or months differ in length.
    at = step->hours  ? at.addSecs(3600LL * step->hours)
         : step->days ? at.addDays(step->days)
                      : at.addMonths(step->months);
  }
  return ticks;
}

// 1, 2, 2.5 or 5 times a power of ten, giving 4 to 8 ticks over the span.
double NiceStep(double span) {
  if (!(span > 0) || !std::isfinite(span)) return 1;
  const double raw = span / 5;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (const double m : {1.0, 2.0, 2.5, 5.0, 10.0}) {
    if (m * power >= raw) return m * power;
  }
  return 10 * power;
}

}  // namespace

// The layout for one target rectangle and font. render draws by it and pointAt reads it back, so
// both must get it from FrameOf.
struct TrendChart::Frame {
  QRect whole, plot;
  int titleBaseline = 0, legendTop = 0;
  std::vector<QPoint> legendAt;  // where each legend item starts
};

namespace {

struct LegendItem {
  QPen pen;
  bool dot;
  QString text;
};

std::vector<LegendItem> Legend() {
  return {{QPen(kLineColour, 1.5), false, TrendChart::tr("value")},
          {QPen(kFailedRed, 1), true, TrendChart::tr("failed")},
          {QPen(kLimitColour, 2), false, TrendChart::tr("limit")},
          {QPen(kMeanColour, 1), false, TrendChart::tr("mean")},
          {QPen(kWarnColour, 1, Qt::DashLine), false, TrendChart::tr("±2 SD")},
          {QPen(kActionColour, 1, Qt::DotLine), false, TrendChart::tr("±3 SD")}};
}

int LegendWidth(const QFontMetrics& metrics, const LegendItem& item) {
  // render draws a 16 pixel sample and starts the text at 20; the other 6 separate it from the
  // next item. Change these together.
  return 26 + metrics.horizontalAdvance(item.text);
}

}  // namespace

TrendChart::TrendChart(const QString& title, Style style, QWidget* parent)
    : QWidget(parent), title_(title), style_(style) {
  setMinimumSize(240, 150);
  // Qt no longer clears the background with this attribute, so render must paint the whole target,
  // which its white fill does.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setMouseTracking(true);
}

void TrendChart::setPoints(std::vector<Point> points) {
  points_ = std::move(points);
  if (style_.symmetric) {
    // A symmetric chart overwrites any lower limit given: a limit of 2 becomes -2 and 2. A limit
    // that is NaN stays NaN on both sides.
    for (Point& p : points_) p.lowLimit = -p.limit;
  }
  if (selected_ >= static_cast<int>(points_.size())) selected_ = -1;
  Recompute();
}

void TrendChart::setAxis(Axis axis) {
  wanted_ = axis;
  Recompute();
}

// Zero for both ends means no filter. Once either is non-zero both bounds apply, so an open end
// still needs a real time.
void TrendChart::setRange(double from, double to) {
  from_ = from;
  to_ = to;
  Recompute();
}

void TrendChart::setSelected(int index) {
  selected_ = index;
  update();
}

void TrendChart::setNote(const QString& note) {
  note_ = note;
  update();
}

bool TrendChart::Shown(std::size_t i) const { return i >= first_ && i < last_; }

// On the run axis the position is the place in the list, counted from 1. It is not the seq that
// pointText shows, and it does not restart when a filter hides the first runs.
double TrendChart::XOf(std::size_t i) const {
  return axis_ == Axis::Time ? points_[i].time : static_cast<double>(i + 1);
}

// The order matters: the shown slice gives the value range and statistics, the range gives the
// step, and the step gives the rounded ends, exponent and decimals. The x range needs the slice
// and the axis settled first.
void TrendChart::Recompute() {
  const std::size_t n = points_.size();
  first_ = 0;
  last_ = n;
  const bool filtered = from_ != 0 || to_ != 0;
  if (filtered) {
    while (first_ < n && points_[first_].time < from_) ++first_;
    while (last_ > first_ && points_[last_ - 1].time > to_) --last_;
  }
  // The range takes in every value and every limit, so that the limit line always shows.
  double low = 0, high = 0, sum = 0, squares = 0;
  bool any = false;
  int count = 0;
  for (std::size_t i = first_; i < last_; ++i) {
    const Point& p = points_[i];
    // Runs without a computed value add neither their value nor their limits to the scale.
    if (!p.present) continue;
    for (const double v : {p.value, p.limit, p.lowLimit}) {
      if (!std::isfinite(v)) continue;
      low = any ? std::min(low, v) : v;
      high = any ? std::max(high, v) : v;
      any = true;
    }
    if (std::isfinite(p.value)) {
      ++count;
      sum += p.value;
    }
  }
  stats_ = {count, count ? sum / count : 0, 0};
  for (std::size_t i = first_; i < last_ && count > 1; ++i) {
    const Point& p = points_[i];
    if (p.present && std::isfinite(p.value))
      squares += (p.value - stats_.mean) * (p.value - stats_.mean);
  }
  // This is the sample SD, over n - 1, so it needs two values: 2 and 4 have a mean of 3 and an SD
  // of about 1.41. With fewer it stays 0 and render draws no control lines.
  if (count > 1) stats_.sd = std::sqrt(squares / (count - 1));
  if (!any) {
    low = 0;
    high = 1;
  }
  if (!(high > low)) {
    // Equal values would give no height to divide by. A lone 5 gets 4.5 to 5.5, a lone 0 gets -1
    // to 1.
    const double pad = low == 0 ? 1 : std::fabs(low) * 0.1;
    low -= pad;
    high += pad;
  }
  // The finest round step that gives at most seven intervals over the range: 4 to 8 ticks.
  step_ = NiceStep(high - low);
  // For 0 to 7 the first choice is 2. The search starts at 0.5, which needs 14 intervals, then
  // tries 1, which needs 7 and is taken: eight ticks. The factor 1.0001 pushes NiceStep past the
  // step just tried; without it the same step would come back.
  double candidate = NiceStep((high - low) / 4);
  for (int tries = 0; tries < 8 && candidate < step_; ++tries) {
    const double intervals =
        std::ceil(high / candidate - 1e-9) - std::floor(low / candidate + 1e-9);
    if (intervals <= 7) {
      step_ = candidate;
      break;
    }
    candidate = NiceStep(candidate * 5 * 1.0001);  // the next round step
  }
  // The 1e-9 keeps an end that already lies on a step from moving out by another one through
  // rounding error.
  low_ = std::floor(low / step_ + 1e-9) * step_;
  high_ = std::ceil(high / step_ - 1e-9) * step_;
  while (high_ - low_ < step_ * 2.5) {
    // Three intervals at least: four ticks.
    high_ += step_;
    if (high_ - low_ < step_ * 2.5) low_ -= step_;
  }
  const double biggest = std::max(std::fabs(low_), std::fabs(high_));
  // Taken from the rounded ends, not the data, so it fits the tick labels: a largest end of 4e-5
  // has a logarithm of about -4.4 and gives -5.
  exponent_ = style_.form == Form::Scientific && biggest > 0
                  ? static_cast<int>(std::floor(std::log10(biggest)))
                  : 0;
  const double scaledStep = step_ / std::pow(10.0, exponent_);
  // Enough decimals to tell neighbouring ticks apart. A scaled step of 0.5 needs one; 0.25 also
  // gets one here, but 0.25 * 10 is not whole, so the check below makes it two.
  decimals_ = std::max(0, static_cast<int>(std::ceil(-std::log10(scaledStep) - 1e-9)));
  if (std::fabs(scaledStep * std::pow(10.0, decimals_) -
                std::round(scaledStep * std::pow(10.0, decimals_))) > 1e-6) {
    ++decimals_;  // 2.5 steps
  }

  // The x range: the shown runs with a margin, so that the first and the newest sit inside.
  bool timed = wanted_ == Axis::Time;
  // One shown run without a time puts the whole chart on run numbers, since it would have no place
  // on a time axis.
  for (std::size_t i = first_; timed && i < last_; ++i) timed = points_[i].time != 0;
  axis_ = timed ? Axis::Time : Axis::RunNumber;
  if (last_ > first_) {
    xLow_ = XOf(first_);
    xHigh_ = XOf(last_ - 1);
    // The axis covers the whole range asked for, so empty time before the first run and after the
    // last can be seen.
    if (filtered && axis_ == Axis::Time) {
      xLow_ = std::min(xLow_, from_);
      xHigh_ = std::max(xHigh_, to_);
    }
  } else {
    xLow_ = 0;
    xHigh_ = 1;
  }
  // Runs of a few minutes still get dated ticks: two hours at least, around them.
  const double least = axis_ == Axis::Time ? 2 * kHour : 2;
  if (xHigh_ - xLow_ < least) {
    const double middle = (xLow_ + xHigh_) / 2;
    xLow_ = middle - least / 2;
    xHigh_ = middle + least / 2;
  }
  const double margin = (xHigh_ - xLow_) * 0.02;
  xLow_ -= margin;
  xHigh_ += margin;
  update();
}

TrendChart::Statistics TrendChart::statistics() const { return stats_; }

std::vector<double> TrendChart::yTicks() const {
  std::vector<double> ticks;
  for (int k = 0; k <= 20; ++k) {
    const double v = low_ + k * step_;
    if (v > high_ + step_ * 1e-6) break;
    // Adding up steps can leave a tiny remainder at zero, which could be labelled as a negative
    // zero.
    ticks.push_back(std::fabs(v) < step_ * 1e-9 ? 0.0 : v);
  }
  return ticks;
}

QString TrendChart::yTickText(double value) const {
  return Q(FormatFixed(value / std::pow(10.0, exponent_), 15, decimals_, DecimalSeparator()));
}

std::vector<std::pair<double, QString>> TrendChart::xTicks() const {
  if (axis_ == Axis::Time) return DateTicks(xLow_, xHigh_);
  std::vector<std::pair<double, QString>> ticks;
  const double step = std::max(1.0, NiceStep(xHigh_ - xLow_));
  const auto first = static_cast<long long>(std::ceil(xLow_ / step));
  for (long long k = first; static_cast<double>(k) * step <= xHigh_; ++k) {
    const double v = static_cast<double>(k) * step;
    // The margin lets the axis begin below the first run, where there is no run to label.
    if (v >= 1) ticks.emplace_back(v, Q(FormatInteger(static_cast<long long>(v))));
  }
  return ticks;
}

QString TrendChart::pointText(int index) const {
  if (index < 0 || static_cast<std::size_t>(index) >= points_.size()) return {};
  const Point& p = points_[static_cast<std::size_t>(index)];
  const char sep = DecimalSeparator();
  const auto number = [&](double v) {
    return Q(style_.form == Form::Scientific ? FormatExponent(v, 3, 1, sep)
                                             : FormatFixed(v, 15, style_.decimals, sep));
  };
  QString text = tr("Run %1").arg(Q(FormatInteger(p.seq)));
  if (p.time != 0) {
    const QDateTime when = Local(p.time);
    text += QStringLiteral(", ") + ShortDateText(when) + QLatin1Char(' ') + LongTimeText(when);
  }
  text += QLatin1Char('\n') + title_ + QStringLiteral(": ");
  text += p.present ? number(p.value) : tr("not computed");
  if (std::isfinite(p.limit)) {
    text += QStringLiteral("  ") + tr("limit %1").arg(number(p.limit));
  }
  if (std::isfinite(p.lowLimit) && !style_.symmetric) {
    text += QStringLiteral("  ") + tr("lower limit %1").arg(number(p.lowLimit));
  }
  // The verdict is given only beside a finite upper limit; without one there is nothing here to
  // compare with.
  if (p.present && std::isfinite(p.limit)) {
    text += QStringLiteral("  ") + Q(Str(p.failed ? StrId::Failed : StrId::Ok));
  }
  return text;
}

TrendChart::Frame TrendChart::FrameOf(const QRect& target, const QFontMetrics& metrics) const {
  Frame f;
  f.whole = target;
  const int line = metrics.height();
  f.titleBaseline = target.top() + 2 + metrics.ascent();
  f.legendTop = target.top() + line + 4;
  // The legend on as many lines as the width needs.
  int x = target.left() + 4, y = f.legendTop;
  for (const LegendItem& item : Legend()) {
    const int w = LegendWidth(metrics, item);
    // An item moves to the next line only if something already stands on this one. An item wider
    // than the target would otherwise leave an empty line above it.
    if (x + w > target.right() && x > target.left() + 4) {
      x = target.left() + 4;
      y += line;
    }
    f.legendAt.emplace_back(x, y);
    x += w;
  }
  int labelWidth = 0;
  for (const double v : yTicks()) {
    labelWidth = std::max(labelWidth, metrics.horizontalAdvance(yTickText(v)));
  }
  const int top = y + line + 6;
  const int left = target.left() + labelWidth + 8;
  const int right = target.right() - 8;
  const int bottom = target.bottom() - line - 6;
  // The plot keeps some width and height even in a tiny target, since positions are scaled by
  // them.
  f.plot = QRect(QPoint(left, top), QPoint(std::max(left + 1, right), std::max(top + 1, bottom)));
  return f;
}

// Turns the pixel back into an axis value, the reverse of xOf in render, and finds the nearest
// shown run. The result is an index into all points, not into the shown slice, or -1.
int TrendChart::pointAt(double x) const {
  if (last_ <= first_) return -1;
  const Frame f = FrameOf(rect(), fontMetrics());
  const double value = xLow_ + (x - f.plot.left()) / std::max(1, f.plot.width()) * (xHigh_ - xLow_);
  // The shown runs are in order of their time and number.
  std::size_t lo = first_, hi = last_;
  while (hi - lo > 1) {
    const std::size_t mid = (lo + hi) / 2;
    (XOf(mid) <= value ? lo : hi) = mid;
  }
  std::size_t best = lo;
  if (lo + 1 < last_ && std::fabs(XOf(lo + 1) - value) < std::fabs(XOf(lo) - value)) best = lo + 1;
  const double px = f.plot.left() + (XOf(best) - xLow_) / (xHigh_ - xLow_) * f.plot.width();
  // With few runs the mouse must be within 12 pixels. In a plot 400 pixels wide, more than 100
  // runs stand so close that the nearest is taken at any distance.
  return std::fabs(px - x) <= 12 || last_ - first_ > static_cast<std::size_t>(f.plot.width() / 4)
             ? static_cast<int>(best)
             : -1;
}

// The painter's state is saved and restored around the drawing, so the early return for an empty
// chart must restore it too. Grid and axes are drawn first, and the values and marks go over the
// limits.
void TrendChart::render(QPainter& painter, const QRect& target) const {
  painter.save();
  painter.setFont(font());
  const QFontMetrics metrics = painter.fontMetrics();
  const Frame f = FrameOf(target, metrics);
  const QRect& area = f.plot;
  painter.fillRect(target, Qt::white);
  painter.setPen(Qt::black);
  painter.drawText(QPoint(target.left() + 4, f.titleBaseline), title_);

  // The axis's exponent goes with the title: one for the whole axis.
  if (style_.form == Form::Scientific) {
    painter.drawText(
        QPoint(target.left() + 4 + metrics.horizontalAdvance(title_ + QStringLiteral("   ")),
               f.titleBaseline),
        PowerText(exponent_));
  }
  const std::vector<LegendItem> legend = Legend();
  for (std::size_t i = 0; i < legend.size(); ++i) {
    const LegendItem& item = legend[i];
    const QPoint at = f.legendAt[i];
    const int y = at.y() + metrics.ascent() / 2 + 1;
    painter.setPen(item.pen);
    if (item.dot) {
      painter.setBrush(item.pen.color());
      painter.drawEllipse(QPointF(at.x() + 8, y), 3, 3);
      painter.setBrush(Qt::NoBrush);
    } else {
      painter.drawLine(at.x(), y, at.x() + 16, y);
    }
    painter.setPen(Qt::black);
    painter.drawText(QPoint(at.x() + 20, at.y() + metrics.ascent()), item.text);
  }

  const double span = high_ - low_;
  const auto yOf = [&](double v) { return area.bottom() - (v - low_) / span * area.height(); };
  const auto xOf = [&](double x) {
    return area.left() + (x - xLow_) / (xHigh_ - xLow_) * area.width();
  };

  // Axes, grid and ticks.
  painter.setPen(Qt::black);
  for (const double v : yTicks()) {
    const double y = yOf(v);
    painter.setPen(kGridColour);
    painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    painter.setPen(Qt::black);
    const QString text = yTickText(v);
    painter.drawText(QRectF(target.left(), y - metrics.height() / 2.0,
                            area.left() - target.left() - 5, metrics.height()),
                     Qt::AlignRight | Qt::AlignVCenter, text);
  }
  int lastRight = -1000;
  for (const auto& [x, text] : xTicks()) {
    const double px = xOf(x);
    painter.setPen(kGridColour);
    painter.drawLine(QPointF(px, area.top()), QPointF(px, area.bottom()));
    painter.setPen(Qt::black);
    painter.drawLine(QPointF(px, area.bottom()), QPointF(px, area.bottom() + 3));
    const int w = metrics.horizontalAdvance(text);
    const int left = std::clamp(static_cast<int>(px) - w / 2, target.left(), target.right() - w);
    if (left <= lastRight + 6) continue;  // never two labels over each other
    painter.drawText(QPoint(left, area.bottom() + 4 + metrics.ascent()), text);
    lastRight = left + w;
  }
  painter.setPen(QColor(160, 160, 160));
  painter.drawRect(area);

  // A note takes the place of the data even when there are runs; title, legend and axes are
  // already drawn.
  if (!note_.isEmpty() || last_ <= first_) {
    painter.setPen(Qt::black);
    painter.drawText(area, Qt::AlignCenter | Qt::TextWordWrap,
                     note_.isEmpty() ? tr("No recorded runs in this range") : note_);
    painter.restore();
    return;
  }
  // The y range takes in values and limits but not the SD lines, so those may fall outside and are
  // cut off here. The 4 pixels leave room for marks on the edge, whose radius is at most 3.5.
  painter.setClipRect(area.adjusted(-4, -4, 4, 4));

  // Control lines of the runs shown.
  if (stats_.count > 1) {
    const struct {
      double k;
      QPen pen;
    } lines[] = {{0, QPen(kMeanColour, 1)},
                 {2, QPen(kWarnColour, 1, Qt::DashLine)},
                 {-2, QPen(kWarnColour, 1, Qt::DashLine)},
                 {3, QPen(kActionColour, 1, Qt::DotLine)},
                 {-3, QPen(kActionColour, 1, Qt::DotLine)}};
    for (const auto& l : lines) {
      const double y = yOf(stats_.mean + l.k * stats_.sd);
      painter.setPen(l.pen);
      painter.drawLine(QPointF(area.left(), y), QPointF(area.right(), y));
    }
  }

  // Many runs share a pixel column: each column keeps the range of its runs, the limit in
  // force at its last run and whether any failed. Drawing stays as fast for a million runs as
  // for ten.
  const int columns = std::max(1, area.width() + 1);
  // low and high count only when any is set, and failedValue only with failedFinite. used also
  // covers runs whose value is not finite, which can still bring a limit or a failure.
  struct Column {
    double low = 0, high = 0, limit = std::numeric_limits<double>::quiet_NaN(),
           lowLimit = std::numeric_limits<double>::quiet_NaN();
    bool any = false, failed = false, used = false;
    double failedValue = 0;
    bool failedFinite = false;
  };
  std::vector<Column> bins(static_cast<std::size_t>(columns));
  const auto columnOf = [&](std::size_t i) {
    return std::clamp(static_cast<int>(std::lround(xOf(XOf(i)) - area.left())), 0, columns - 1);
  };
  for (std::size_t i = first_; i < last_; ++i) {
    const Point& p = points_[i];
    if (!p.present) continue;
    Column& c = bins[static_cast<std::size_t>(columnOf(i))];
    c.used = true;
    if (std::isfinite(p.value)) {
      c.low = c.any ? std::min(c.low, p.value) : p.value;
      c.high = c.any ? std::max(c.high, p.value) : p.value;
      c.any = true;
    }
    // Later runs overwrite earlier ones, so the points must be gone through in order. A missing
    // limit overwrites too and opens a gap in the line.
    c.limit = p.limit;
    c.lowLimit = p.lowLimit;
    if (p.failed) {
      c.failed = true;
      c.failedFinite = std::isfinite(p.value);
      if (c.failedFinite) c.failedValue = p.value;
    }
  }

  // The limit each run was judged against, as steps: it holds until the next run.
  for (const bool lower : {false, true}) {
    painter.setPen(QPen(kLimitColour, 2));
    QPainterPath path;
    bool started = false;
    double lastY = 0;
    for (int x = 0; x < columns; ++x) {
      const Column& c = bins[static_cast<std::size_t>(x)];
      if (!c.used) continue;
      const double limit = lower ? c.lowLimit : c.limit;
      // Without a limit the line breaks, and the next finite limit starts a new piece instead of
      // being joined across the gap.
      if (!std::isfinite(limit)) {
        started = false;
        continue;
      }
      const double px = area.left() + x, py = yOf(limit);
      if (!started) {
        path.moveTo(px, py);
        started = true;
      } else {
        // First along at the old limit, then up or down at this run's column; a single line would
        // slope and show limits that never applied.
        path.lineTo(px, lastY);
        path.lineTo(px, py);
      }
      lastY = py;
    }
    if (started) path.lineTo(area.right(), lastY);
    painter.drawPath(path);
  }

  // The values: a line through the runs, each column as its range.
  const int used = static_cast<int>(
      std::count_if(bins.begin(), bins.end(), [](const Column& c) { return c.any; }));
  painter.setRenderHint(QPainter::Antialiasing, used < 2000);
  painter.setPen(QPen(kLineColour, 1.5));
  QPointF previous;
  bool havePrevious = false;
  for (int x = 0; x < columns; ++x) {
    const Column& c = bins[static_cast<std::size_t>(x)];
    if (!c.any) continue;
    const double px = area.left() + x;
    // Columns are joined at the middle of their range: one holding values from 2 to 6 is joined at
    // 4 and gets an upright line from 2 to 6.
    const QPointF middle(px, yOf((c.low + c.high) / 2));
    if (havePrevious) painter.drawLine(previous, middle);
    if (c.high != c.low) painter.drawLine(QPointF(px, yOf(c.high)), QPointF(px, yOf(c.low)));
    previous = middle;
    havePrevious = true;
  }
  // Marks: passed runs green while they have room, failed ones red and larger; a failed run
  // whose value is not a number sits on the top edge.
  const bool fewRuns = used <= area.width() / 4;
  for (int x = 0; x < columns; ++x) {
    const Column& c = bins[static_cast<std::size_t>(x)];
    if (!c.used) continue;
    const double px = area.left() + x;
    if (c.failed) {
      const double py = c.failedFinite ? yOf(c.failedValue) : area.top();
      painter.setPen(QPen(kFailedRed, 1.5));
      painter.setBrush(kFailedRed);
      painter.drawEllipse(QPointF(px, py), 3.5, 3.5);
    } else if (fewRuns && c.any) {
      painter.setPen(QPen(kPassedGreen, 1));
      painter.setBrush(kPassedGreen);
      painter.drawEllipse(QPointF(px, yOf((c.low + c.high) / 2)), 2.5, 2.5);
    }
  }
  painter.setBrush(Qt::NoBrush);
  // The sign is tested before the cast, as -1 would become a huge index. A selected run outside
  // the shown range keeps its selection but gets no line. columnOf puts the line in the same
  // column as the run's mark.
  if (selected_ >= 0 && Shown(static_cast<std::size_t>(selected_))) {
    const double px = area.left() + columnOf(static_cast<std::size_t>(selected_));
    painter.setPen(QPen(Qt::black, 1, Qt::DotLine));
    painter.drawLine(QPointF(px, area.top()), QPointF(px, area.bottom()));
  }
  painter.restore();
}

void TrendChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  render(painter, rect());
}

void TrendChart::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const int index = pointAt(event->position().x());
  if (index >= 0) emit pointClicked(index);
}

void TrendChart::contextMenuEvent(QContextMenuEvent* event) {
  QMenu menu(this);
  QAction* save = menu.addAction(tr("Export this chart..."));
  // Closing the menu without a choice returns null, which does not match the action, so nothing is
  // emitted.
  if (menu.exec(event->globalPos()) == save) emit exportRequested();
}

void TrendChart::mouseMoveEvent(QMouseEvent* event) {
  const int index = pointAt(event->position().x());
  if (index < 0) {
    QToolTip::hideText();
    return;
  }
  QToolTip::showText(event->globalPosition().toPoint(), pointText(index), this);
}

}  // namespace valdix
