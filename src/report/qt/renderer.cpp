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

namespace valdix {
namespace {

// Superscripts and subscripts: a smaller font on a raised or lowered baseline (in ems of
// the memo's font).
constexpr double kScriptScale = 0.66;
constexpr double kSuperscriptRise = 0.33;
constexpr double kSubscriptDrop = 0.15;

// Inner gaps of a memo, in px of 1/96 inch.
constexpr double kGapLeftPx = 2;
constexpr double kGapRightPx = 2;
constexpr double kGapTopPx = 1;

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

double Advance(const FontSpec& spec, const Style& style, const QString& text) {
  return QFontMetricsF(MakeFont(spec, style, 1.0), &MetricsDevice()).horizontalAdvance(text);
}

struct Piece {
  QString text;
  Style style;
  double width = 0;
};

// A word (pieces without blanks, possibly in several styles, as in "10" + superscript "-4")
// or a gap of blanks.
struct Group {
  std::vector<Piece> pieces;
  bool gap = false;
  double width() const {
    double w = 0;
    for (const Piece& p : pieces) w += p.width;
    return w;
  }
};

bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }

std::vector<Group> SplitGroups(const FontSpec& spec, const std::vector<TextRun>& runs) {
  std::vector<Group> groups;
  for (const TextRun& run : runs) {
    const Style style{run.bold, run.italic, run.underline, run.script};
    QString text = QString::fromStdString(run.text);
    text.replace(u'\t', u' ');
    qsizetype i = 0;
    while (i < text.size()) {
      const bool blank = IsBlank(text.at(i));
      qsizetype end = i + 1;
      while (end < text.size() && IsBlank(text.at(end)) == blank) ++end;
      Piece piece{text.mid(i, end - i), style, 0};
      piece.width = Advance(spec, style, piece.text);
      if (groups.empty() || groups.back().gap != blank) groups.push_back(Group{{}, blank});
      groups.back().pieces.push_back(std::move(piece));
      i = end;
    }
  }
  return groups;
}

struct LinePiece {
  Piece piece;
  double x = 0;  // from the left of the text area
};

struct VisualLine {
  std::vector<LinePiece> pieces;
  double width = 0;  // up to the end of the last word; trailing blanks do not count
};

std::vector<VisualLine> WrapLine(const FontSpec& spec, const std::vector<TextRun>& runs,
                                 double room) {
  std::vector<VisualLine> lines(1);
  std::vector<Piece> pendingGap;
  bool firstVisualLine = true;
  bool lineHasWord = false;
  double x = 0;

  const auto place = [&](const Piece& p) {
    lines.back().pieces.push_back({p, x});
    x += p.width;
  };
  const auto newLine = [&] {
    lines.back().width = x;
    lines.emplace_back();
    x = 0;
    lineHasWord = false;
    firstVisualLine = false;
    pendingGap.clear();
  };

  for (const Group& group : SplitGroups(spec, runs)) {
    if (group.gap) {
      // Blanks at the start of a text line are kept (the fixed-pitch tables align with
      // them); blanks where a line wraps are dropped.
      if (lineHasWord || firstVisualLine) {
        pendingGap.insert(pendingGap.end(), group.pieces.begin(), group.pieces.end());
      }
      continue;
    }
    double gapWidth = 0;
    for (const Piece& p : pendingGap) gapWidth += p.width;
    const double wordWidth = group.width();
    if (lineHasWord && x + gapWidth + wordWidth > room) newLine();
    for (const Piece& p : pendingGap) place(p);
    pendingGap.clear();
    // A word wider than the whole line stays in one piece on a line of its own and runs on
    // to the right: breaking or cutting it could turn "106.073" into "106.07", a number
    // that reads as a different number.
    for (const Piece& piece : group.pieces) place(piece);
    lineHasWord = true;
  }
  lines.back().width = x;
  return lines;
}

std::vector<PlacedRun> Merge(const VisualLine& line, double left, double baseline, double emDots,
                             double sizePt) {
  std::vector<PlacedRun> runs;
  Style last;
  for (const LinePiece& lp : line.pieces) {
    const Style& s = lp.piece.style;
    if (!runs.empty() && last == s) {
      runs.back().text += lp.piece.text;
      continue;
    }
    PlacedRun run;
    run.text = lp.piece.text;
    run.x = left + lp.x;
    run.baseline = baseline - (s.script > 0 ? kSuperscriptRise * emDots : 0) +
                   (s.script < 0 ? kSubscriptDrop * emDots : 0);
    run.bold = s.bold;
    run.italic = s.italic;
    run.underline = s.underline;
    run.script = s.script;
    run.sizePt = sizePt * (s.script != 0 ? kScriptScale : 1.0);
    runs.push_back(std::move(run));
    last = s;
  }
  return runs;
}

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

MemoLayout LayoutMemo(const ReportPage& page, const Memo& memo) {
  MemoLayout layout;
  layout.box =
      QRectF((page.marginLeftMm + memo.x) * kDotsPerMm, (page.marginTopMm + memo.y) * kDotsPerMm,
             memo.w * kDotsPerMm, memo.h * kDotsPerMm);
  // The gap is kept on the side the text starts from (both sides when centred); the far
  // gap is left to the text, so that design texts that fill their memo to the last
  // character stay on one line. The HTML and RTF writers make the same choice.
  const double gapLeft = memo.align == HAlign::Right ? 0 : kGapLeftPx * kDotsPerPx;
  const double gapRight = memo.align == HAlign::Left ? 0 : kGapRightPx * kDotsPerPx;
  const double left = layout.box.left() + gapLeft;
  layout.clip = layout.box;
  const double room = layout.box.width() - gapLeft - gapRight;
  if (memo.text.empty() || room <= 0) return layout;

  const Style base{memo.font.bold, memo.font.italic, memo.font.underline, 0};
  const QFontMetricsF metrics(MakeFont(memo.font, base, 1.0), &MetricsDevice());
  const double emDots = memo.font.sizePt / 72.0 * kDotsPerInch;
  // Lines follow each other at the font's size plus the design's line spacing, the pitch
  // the page designs line their memos up on.
  const double pitch = emDots + memo.lineSpacingPx * kDotsPerPx;
  const double top = layout.box.top() + kGapTopPx * kDotsPerPx;

  for (const std::vector<TextRun>& textLine : ParseMemoText(memo, memo.text)) {
    for (const VisualLine& line : WrapLine(memo.font, textLine, room)) {
      // A memo never grows: a line whose letters (one em) do not fit above the bottom edge
      // is cut off with everything after it. The first line always shows; the clip cuts
      // what sticks out.
      const double lineTop = top + static_cast<double>(layout.lines.size()) * pitch;
      if (!layout.lines.empty() && lineTop + emDots > layout.box.bottom() + 1e-6) return layout;
      double x = left;
      if (line.width <= room && memo.align == HAlign::Center) x += (room - line.width) / 2;
      if (line.width <= room && memo.align == HAlign::Right) x += room - line.width;
      layout.clip.setRight(std::max(layout.clip.right(), x + line.width));
      layout.lines.push_back(Merge(line, x, lineTop + metrics.ascent(), emDots, memo.font.sizePt));
    }
  }
  return layout;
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
    painter.setClipRect(layout.clip, Qt::IntersectClip);
    painter.setPen(ToColor(memo.font.color));
    for (const auto& line : layout.lines) {
      for (const PlacedRun& run : line) {
        const Style style{run.bold, run.italic, run.underline, run.script};
        painter.setFont(MakeFont(memo.font, style, pointScale));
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
