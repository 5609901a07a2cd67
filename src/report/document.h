// SPDX-License-Identifier: GPL-3.0-or-later
// The report document: two A4 pages of memos and lines, built once from the embedded page
// designs. Memo texts persist from one calculation run to the next.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "report/memo_writer.h"

namespace valdix {

enum class HAlign { Left, Center, Right };

struct FontSpec {
  std::string family;  // as designed, e.g. "Courier New"
  double sizePt = 10;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  std::uint32_t color = 0x000000;  // 0xRRGGBB; white memos are 0xFFFFFF
};

// One styled run of a memo's text after markup parsing.
struct TextRun {
  std::string text;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  int script = 0;  // 0 normal, 1 superscript, -1 subscript
};

// How a memo's text is laid out on paper, computed once when the report is prepared (see
// report/memo_fit.h) and followed by the renderer and both writers. Millimetres from the
// memo's top-left corner.
struct FittedRun {
  TextRun run;
  double xMm = 0;  // from the start of its line
  double widthMm = 0;
};

struct FittedLine {
  std::vector<FittedRun> runs;
  double xMm = 0;  // where the line starts: inner gap and alignment
  double widthMm = 0;
};

struct MemoFit {
  bool done = false;   // false: not laid out yet
  double widthMm = 0;  // the memo's box, cut back to the page's printable area
  double heightMm = 0;
  std::string family;      // the family the text was measured in
  double sizePt = 0;       // the design's size, or smaller when the text had to shrink
  double linePitchPx = 0;  // from one line to the next, 1/96 inch
  std::vector<FittedLine> lines;
  bool shrunk = false;
  bool brokeWord = false;  // a word wider than the box was broken inside
  bool cut = false;        // the text did not fit even at the smallest size
  bool wrapped = false;    // lines were broken at blanks
  bool clipped = false;    // the design's box reached past the printable area
  bool folded = false;     // a list in one folder: the folder once, then the names
  // The writers break the lines where the layout broke them and use sizePt; otherwise the
  // text is written as it stands, in the design's size and box, and wraps alike everywhere.
  bool explicitLines = false;
};

struct Memo {
  std::string name;
  double x = 0, y = 0, w = 0, h = 0;  // mm inside the page margins
  FontSpec font;
  HAlign align = HAlign::Left;
  bool rich = false;         // <b> <sup> <sub> and closing tags are interpreted
  double lineSpacingPx = 2;  // extra space between lines, 1/96 inch
  double ruleBelowPx = 0;    // grey rule along the bottom edge when > 0
  std::uint32_t ruleColor = 0x808080;
  // A list of entries, one a line: when they do not fit, the last line says how many more
  // there are instead of cutting the last entry.
  bool list = false;
  // Each text line is one row on the design's pitch, beside the labels of another memo: a
  // row that is too wide shrinks the memo, and at the smallest size is cut with "…"; rows
  // never wrap.
  bool rows = false;
  // The footer's page count ("Page 1/1"): with an annex every page counts the whole report.
  bool pageCount = false;
  // The memo on the same page whose text names this one (its label); the annex heads the
  // whole text of a cut memo with it.
  std::string label;
  std::string designText;
  // The design's English and the id it is translated under (UseDesignLanguage).
  std::string designEnglish;
  std::string designId;
  std::string text;  // UTF-8; CR, LF and CR LF separate lines
  MemoFit fit;       // filled when a report is prepared
};

struct HLine {
  std::string name;
  double x1 = 0, x2 = 0, y = 0;  // mm inside the margins
  double widthPx = 1;
  std::uint32_t color = 0x000000;
};

struct ReportPage {
  std::string name;       // "DR" or "ADR"
  std::string titleMemo;  // the memo with the page's title, if the design names one
  bool visible = true;
  double paperWidthMm = 210, paperHeightMm = 297;
  double marginLeftMm = 25, marginRightMm = 10, marginTopMm = 10, marginBottomMm = 10;
  std::vector<Memo> memos;
  std::vector<HLine> lines;
};

// The optional third page (system suitability), a design of the program's own.
inline constexpr const char* kSuitabilityPageName = "SST";
// The frame of the annex pages that follow the designed ones (report/annex.h).
ReportPage AnnexPageDesign();

class ReportDocument : public MemoWriter {
 public:
  // The document as designed: pages "DR" and "ADR", every memo with its design text.
  static ReportDocument FromDesign();
  // Parses one page design (the text of resources/reports/*.design). Throws
  // std::runtime_error with the line number on a malformed design.
  static ReportPage ParsePageDesign(std::string_view text);
  // Appends the suitability page after the designed ones, hidden until a fill shows it. Only
  // a program with Suitability/Page on adds it, so that the default document is exactly the
  // designed one. A second call changes nothing.
  void AddSuitabilityPage();

  // Replaces the whole text of the memo with this name (ASCII case ignored) on either page.
  // A name no memo has is ignored.
  void SetMemoText(std::string_view name, std::string_view text) override;
  // Every memo's designed text in the current text language; a memo that holds a filled
  // text keeps it.
  void UseDesignLanguage() override;
  const Memo* FindMemo(std::string_view name) const;
  Memo* FindMemo(std::string_view name);
  ReportPage* FindPage(std::string_view name);
  const ReportPage* FindPage(std::string_view name) const;

  std::vector<ReportPage>& Pages() { return pages_; }
  const std::vector<ReportPage>& Pages() const { return pages_; }

 private:
  std::vector<ReportPage> pages_;
};

// Splits a memo text into lines (CR, LF, CR LF) and each line into runs. For a rich memo
// the six tags switch bold / superscript / subscript whatever the memo's font says; any
// other "<" is literal. For other memos the whole text is literal in the memo's font.
std::vector<std::vector<TextRun>> ParseMemoText(const Memo& memo, std::string_view text);

// Inner gaps of every memo, in px (1/96 inch): at the top and on the side the text starts
// from (both sides when centred). The renderer and both writers use these.
inline constexpr double kMemoGapXPx = 2;
inline constexpr double kMemoGapTopPx = 1;
// Superscripts and subscripts are set at this fraction of the memo's size.
inline constexpr double kScriptScale = 0.66;
// Distance from one text line of a memo to the next, in px: the font's size plus the
// memo's line spacing. The page designs line memos up on this pitch (the rows of the
// results table are 4 mm apart, the gradient rows 5 mm).
double MemoLinePitchPx(const Memo& memo);
double MemoLinePitchPx(const Memo& memo, double sizePt);

}  // namespace valdix
