// SPDX-License-Identifier: GPL-3.0-or-later
// The one fitting rule of report memos. A text is laid out in its memo's box as designed
// (wrapped at blanks); a word wider than the box is broken inside, preferably after a path
// separator, "-", "_" or "."; a box never reaches past the page's printable area. A text
// that then needs more lines than the box holds is set smaller, in steps of half a point,
// down to a floor; only if it still does not fit is it cut at the last line, which ends in
// "…" (or, for a list, says how many entries are left out). A list of paths that does not
// fit one a line names the folder its entries share once and the names after it, in as many
// columns as fit, before it is set smaller. The layout is computed once when a report is
// prepared; the renderer and both writers follow it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "report/document.h"

namespace valdix {

// What the layout needs to know of the fonts. The core has no font machinery; the Qt layer
// measures on a fixed device, so that screen, printer and files agree.
class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // Advance width of UTF-8 text, in millimetres, without kerning.
  virtual double AdvanceMm(const std::string& family, double sizePt, bool bold, bool italic,
                           std::string_view utf8) const = 0;
  // The family that is actually measured (and drawn) for a designed one.
  virtual std::string FamilyUsed(const std::string& designed) const { return designed; }
};

// Half a point: sizes stay exact in RTF, which counts in half points.
inline constexpr double kShrinkStepPt = 0.5;
// The smallest size a text is shrunk to: 6 pt, the smallest at which the fixed-pitch face
// still reads on a photocopy (a design size below it is kept). Shrinking goes only as far as
// the text needs.
double MemoFloorSizePt(double designPt);

// The text that ends the last line of a cut text.
inline constexpr std::string_view kEllipsis = "\xE2\x80\xA6";
// The ellipsis (and a list's count) is followed by " (annex)", in the page's language, when
// the report's annex gives the text in full; a box too narrow for it keeps the bare ellipsis.
// With `annexed` a cut text says that the annex holds it.
MemoFit FitMemo(const ReportPage& page, const Memo& memo, const TextMeasurer& measurer,
                bool annexed = false);
// Fits every memo of the page (Memo::fit).
void FitPage(ReportPage& page, const TextMeasurer& measurer);

// The whole text of a memo in its design's font and size, wrapped (and long words broken) to
// the given width, with no limit on the lines (a list in one folder named once, its names in
// columns): the annex sets the texts it holds this way. The lines start after the inner gap
// on the left.
std::vector<FittedLine> LayWholeText(const Memo& memo, double widthMm,
                                     const TextMeasurer& measurer);

}  // namespace valdix
