// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/qt/renderer.h"

#include <QColor>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>

namespace valdix {
namespace {

// Superscripts and subscripts: a smaller font (kScriptScale) on a raised or lowered
// baseline, in ems of the memo's font.
constexpr double kSuperscriptRise = 0.33;
constexpr double kSubscriptDrop = 0.15;

// Text is measured on this fixed 1200 dpi device whatever it is drawn on, so that the
// screen, the printer and the PDF wrap every memo at the same words.
const QPaintDevice& MetricsDevice() {
  static const QImage device = [] {
    QImage image(1, 1, QImage::Format_ARGB32_Premultiplied);
    const int dotsPerMeter = static_cast<int>(std::lround(kDotsPerInch / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    return image;
  }();
  return device;
}

QColor ToColor(std::uint32_t rgb) {
  return QColor(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                static_cast<int>(rgb & 0xFF));
}

struct Style {
  bool bold = false;
  bool italic = false;
  bool underline = false;
  int script = 0;
  bool operator==(const Style&) const = default;
};

// The font of a run; `pointScale` turns the 1200 dpi metrics size into the drawing device's.
QFont MakeFont(const FontSpec& spec, const Style& style, double pointScale) {
  QFont font;
  font.setFamilies({ResolveFontFamily(spec.family)});
  font.setPointSizeF(spec.sizePt * (style.script != 0 ? kScriptScale : 1.0) * pointScale);
  font.setBold(style.bold);
  font.setItalic(style.italic);
  font.setUnderline(style.underline);
  font.setKerning(false);
  font.setHintingPreference(QFont::PreferNoHinting);
  font.setStyleStrategy(QFont::PreferOutline);
  return font;
}

// Measures on the fixed 1200 dpi device, in the family the renderer draws with.
class QtTextMeasurer final : public TextMeasurer {
 public:
  double AdvanceMm(const std::string& family, double sizePt, bool bold, bool italic,
                   std::string_view utf8) const override {
    return Metrics(family, sizePt, bold, italic)
               .horizontalAdvance(
                   QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()))) /
           kDotsPerMm;
  }
  std::string FamilyUsed(const std::string& designed) const override {
    return ResolveFontFamily(designed).toStdString();
  }

 private:
  // Making a font is the costly part of measuring; a page uses a handful.
  const QFontMetricsF& Metrics(const std::string& family, double sizePt, bool bold,
                               bool italic) const {
    // Every word is measured: the key is made without building a text.
    auto key = std::make_tuple(family, sizePt, bold, italic);
    auto it = cache_.find(key);
    if (it == cache_.end()) {
      FontSpec spec;
      spec.family = family;
      spec.sizePt = sizePt;
      const Style style{bold, italic, false, 0};
      it = cache_
               .emplace(std::move(key), QFontMetricsF(MakeFont(spec, style, 1.0), &MetricsDevice()))
               .first;
    }
    return it->second;
  }

  mutable std::map<std::tuple<std::string, double, bool, bool>, QFontMetricsF> cache_;
};

}  // namespace

QString ResolveFontFamily(const std::string& designed) {
  static QHash<QString, QString> cache;
  const QString family = QString::fromStdString(designed);
  if (const auto it = cache.constFind(family); it != cache.constEnd()) return *it;

  const QStringList installed = QFontDatabase::families();
  const auto have = [&](const QString& name) {
    return installed.contains(name, Qt::CaseInsensitive);
  };
  QString result = family;
  if (!have(family)) {
    static const QHash<QString, QStringList> substitutes = {
        {"arial", {"Liberation Sans", "Arimo", "DejaVu Sans"}},
        {"arial narrow", {"Liberation Sans Narrow", "Liberation Sans", "DejaVu Sans Condensed"}},
        {"courier new", {"Liberation Mono", "Cousine", "DejaVu Sans Mono"}},
        {"times new roman", {"Liberation Serif", "Tinos", "DejaVu Serif"}},
        {"tahoma", {"Liberation Sans", "DejaVu Sans"}},
        {"ms sans serif", {"Liberation Sans", "DejaVu Sans"}},
    };
    QStringList candidates = substitutes.value(family.toLower());
    candidates << "Liberation Sans"
               << "DejaVu Sans";
    for (const QString& candidate : candidates) {
      if (have(candidate)) {
        result = candidate;
        break;
      }
    }
  }
  cache.insert(family, result);
  return result;
}

QStringList MemoLayout::lineTexts() const {
  QStringList texts;
  for (const auto& line : lines) {
    QString text;
    for (const PlacedRun& run : line) text += run.text;
    texts << text;
  }
  return texts;
}

const TextMeasurer& ReportTextMeasurer() {
  static const QtTextMeasurer measurer;
  return measurer;
}

MemoLayout PlaceMemo(const ReportPage& page, const Memo& memo, const MemoFit& fit) {
  MemoLayout layout;
  const double left = (page.marginLeftMm + memo.x) * kDotsPerMm;
  const double top = (page.marginTopMm + memo.y) * kDotsPerMm;
  layout.box = QRectF(left, top, memo.w * kDotsPerMm, memo.h * kDotsPerMm);
  layout.clip = QRectF(left, top, fit.widthMm * kDotsPerMm, fit.heightMm * kDotsPerMm);
  layout.sizePt = fit.sizePt;
  if (fit.lines.empty()) return layout;

  FontSpec spec = memo.font;
  spec.family = fit.family;
  spec.sizePt = fit.sizePt;
  const Style base{memo.font.bold, memo.font.italic, memo.font.underline, 0};
  const QFontMetricsF metrics(MakeFont(spec, base, 1.0), &MetricsDevice());
  const double emDots = fit.sizePt / 72.0 * kDotsPerInch;
  // Lines follow each other at the font's size plus the design's line spacing, the pitch
  // the page designs line their memos up on.
  const double pitch = fit.linePitchPx * kDotsPerPx;
  const double firstTop = top + kMemoGapTopPx * kDotsPerPx;
  for (std::size_t i = 0; i < fit.lines.size(); ++i) {
    const FittedLine& line = fit.lines[i];
    const double baseline = firstTop + static_cast<double>(i) * pitch + metrics.ascent();
    std::vector<PlacedRun> runs;
    for (const FittedRun& fitted : line.runs) {
      const TextRun& r = fitted.run;
      PlacedRun run;
      run.text = QString::fromStdString(r.text);
      run.x = left + (line.xMm + fitted.xMm) * kDotsPerMm;
      run.baseline = baseline - (r.script > 0 ? kSuperscriptRise * emDots : 0) +
                     (r.script < 0 ? kSubscriptDrop * emDots : 0);
      run.bold = r.bold;
      run.italic = r.italic;
      run.underline = r.underline;
      run.script = r.script;
      run.sizePt = fit.sizePt * (r.script != 0 ? kScriptScale : 1.0);
      runs.push_back(std::move(run));
    }
    layout.lines.push_back(std::move(runs));
  }
  // A line the fit shows is drawn whole: its descenders, underscores and underline may reach
  // below the box (the fit gives a line one em), and a clip at the box's edge would cut them
  // off at one zoom and not at another. The clip reaches down to the lowest of them.
  const double below = std::max(metrics.descent(), metrics.underlinePos() + metrics.lineWidth());
  double inkBottom = layout.clip.bottom();
  for (const auto& line : layout.lines) {
    for (const PlacedRun& run : line) {
      inkBottom = std::max(inkBottom, run.baseline + below * run.sizePt / fit.sizePt);
    }
  }
  layout.clip.setBottom(inkBottom);
  return layout;
}

MemoLayout LayoutMemo(const ReportPage& page, const Memo& memo) {
  return PlaceMemo(page, memo,
                   memo.fit.done ? memo.fit : FitMemo(page, memo, ReportTextMeasurer()));
}

void RenderPage(QPainter& painter, const ReportPage& page, const QRectF& sheet) {
  QPaintDevice* device = painter.device();
  if (device == nullptr || page.paperWidthMm <= 0 || sheet.width() <= 0) return;
  const int deviceDpi = device->logicalDpiY();
  if (deviceDpi <= 0) return;

  painter.save();
  painter.setRenderHint(QPainter::Antialiasing, true);
  painter.setRenderHint(QPainter::TextAntialiasing, true);
  // From here on the painter works in dots of 1/1200 inch on the paper.
  const double scale = sheet.width() / (page.paperWidthMm * kDotsPerMm);
  painter.translate(sheet.topLeft());
  painter.scale(scale, scale);
  // The font is sized against the device's resolution; the world transform then brings the
  // 1200 dpi size down (or up) to the sheet, so points are physical points on every device.
  const double pointScale = kDotsPerInch / deviceDpi;
  // Thin rules stay visible on coarse devices: at least one device pixel.
  const double devicePixel = 1.0 / scale;

  for (const Memo& memo : page.memos) {
    const MemoLayout layout = LayoutMemo(page, memo);
    if (memo.ruleBelowPx > 0) {
      const double height = std::max(memo.ruleBelowPx * kDotsPerPx, devicePixel);
      painter.fillRect(
          QRectF(layout.box.left(), layout.box.bottom() - height, layout.box.width(), height),
          ToColor(memo.ruleColor));
    }
    if (layout.lines.empty()) continue;
    painter.save();
    // One device pixel more below, for the antialiased edge of the lowest ink.
    painter.setClipRect(layout.clip.adjusted(0, 0, 0, devicePixel), Qt::IntersectClip);
    painter.setPen(ToColor(memo.font.color));
    FontSpec spec = memo.font;
    spec.family = memo.fit.done ? memo.fit.family : memo.font.family;
    spec.sizePt = layout.sizePt;
    for (const auto& line : layout.lines) {
      for (const PlacedRun& run : line) {
        const Style style{run.bold, run.italic, run.underline, run.script};
        painter.setFont(MakeFont(spec, style, pointScale));
        painter.drawText(QPointF(run.x, run.baseline), run.text);
      }
    }
    painter.restore();
  }

  for (const HLine& line : page.lines) {
    const double width = std::max(line.widthPx * kDotsPerPx, devicePixel);
    const double y = (page.marginTopMm + line.y) * kDotsPerMm;
    const double x1 = (page.marginLeftMm + std::min(line.x1, line.x2)) * kDotsPerMm;
    const double x2 = (page.marginLeftMm + std::max(line.x1, line.x2)) * kDotsPerMm;
    painter.fillRect(QRectF(x1, y - width / 2, x2 - x1, width), ToColor(line.color));
  }
  painter.restore();
}

}  // namespace valdix
