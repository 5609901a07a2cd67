// SPDX-License-Identifier: GPL-3.0-or-later
// The one renderer of report pages: the preview, the printer and the PDF writer all draw
// through RenderPage, so that what the operator sees is what gets printed and saved.
#pragma once

#include <QRectF>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "report/document.h"
#include "report/memo_fit.h"

class QFont;
class QPainter;

namespace valdix {

// Draws a prepared page into `sheet`, the whole paper (margins included) in the painter's
// device units. Draws no background: the paper stays as the device has it.
void RenderPage(QPainter& painter, const ReportPage& page, const QRectF& sheet);

// The installed family used for a designed one: the family itself when present, otherwise
// its metric-compatible substitute, so that the result does not depend on fontconfig.
QString ResolveFontFamily(const std::string& designed);

// Where the text of one memo lands. Units are dots of 1/1200 inch from the paper's top-left
// corner; only the lines that are drawn (not cut off by the memo's height) are listed.
struct PlacedRun {
  QString text;
  double x = 0;
  double baseline = 0;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  int script = 0;  // 1 superscript, -1 subscript
  double sizePt = 0;
};

struct MemoLayout {
  QRectF box;  // the memo as designed
  // What is drawn is clipped to this: the box cut back to the printable area, reaching down
  // to the lowest descender or underline of the lines shown.
  QRectF clip;
  double sizePt = 0;  // the size the text is set in
  std::vector<std::vector<PlacedRun>> lines;
  QStringList lineTexts() const;
};

constexpr double kDotsPerInch = 1200;
constexpr double kDotsPerMm = kDotsPerInch / 25.4;
constexpr double kDotsPerPx = kDotsPerInch / 96;

// The memo's fitted layout (Memo::fit, or fitted now when the page was not prepared) in dots.
MemoLayout LayoutMemo(const ReportPage& page, const Memo& memo);

// Measures text as the renderer draws it: on a fixed 1200 dpi device, in the installed
// family that stands in for the designed one. Preparing a report with it makes every output
// break, shrink and cut each memo alike.
const TextMeasurer& ReportTextMeasurer();

}  // namespace valdix
