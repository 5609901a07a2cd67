// SPDX-License-Identifier: GPL-3.0-or-later
// RTF writer: every memo becomes a frame positioned on the page in twips, every line a
// drawn line shape, so that word processors lay the page out as it is printed.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/string_table.h"
#include "report/export.h"
#include "report/export_internal.h"

namespace valdix {
namespace {

using exportdetail::MmToTwips;

constexpr double kTwipsPerPx = 15.0;  // 1/96 inch
constexpr long long kEmuPerPx = 9525;

std::string Int(long long value) { return FormatInteger(value); }

// Control words take a blank before ordinary text when they end in a letter or a number;
// writing one after every control word group keeps that rule in one place.
void AppendEscaped(std::string& out, std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    const char32_t cp = exportdetail::NextCodePoint(text, pos);
    if (cp == '\\' || cp == '{' || cp == '}') {
      out += '\\';
      out += static_cast<char>(cp);
    } else if (cp == '\t') {
      out += "\\tab ";
    } else if (cp < 0x20) {
      out += "\\u-3?";  // U+FFFD: control characters cannot be shown
    } else if (cp < 0x80) {
      out += static_cast<char>(cp);
    } else {
      // \uN takes a signed 16-bit N; characters beyond the BMP go as a surrogate pair.
      const auto unit = [&out](char32_t u) {
        const long long n = u > 0x7FFF ? static_cast<long long>(u) - 0x10000 : u;
        out += "\\u" + Int(n) + "?";
      };
      if (cp > 0xFFFF) {
        const char32_t v = cp - 0x10000;
        unit(0xD800 + (v >> 10));
        unit(0xDC00 + (v & 0x3FF));
      } else {
        unit(cp);
      }
    }
  }
}

// A generous estimate of the widest blank-free word of a memo: exact for the fixed-pitch
// family, an upper bound for the common characters of the proportional ones.
long long WidestWordTwips(const Memo& memo, const std::vector<std::vector<TextRun>>& lines) {
  const double advanceEm = exportdetail::FontInfoFor(memo.font.family).rtfPitch == 1 ? 0.6 : 0.65;
  std::size_t widest = 0;
  for (const auto& line : lines) {
    std::size_t current = 0;
    for (const TextRun& run : line) {
      std::size_t pos = 0;
      while (pos < run.text.size()) {
        const char32_t cp = exportdetail::NextCodePoint(run.text, pos);
        current = (cp == ' ' || cp == '\t') ? 0 : current + 1;
        widest = std::max(widest, current);
      }
    }
  }
  return std::llround(static_cast<double>(widest) * advanceEm * memo.font.sizePt * 20.0 * 1.02);
}

class RtfBuilder {
 public:
  explicit RtfBuilder(const PreparedReport& report) : report_(report) {
    colours_.push_back(0x000000);
    for (const ReportPage& page : report.pages) {
      for (const Memo& memo : page.memos) {
        FontIndex(memo.font.family);
        ColourIndex(memo.font.color);
        if (memo.ruleBelowPx > 0) ColourIndex(memo.ruleColor);
      }
    }
  }

  std::string Build() {
    std::string body;
    for (std::size_t p = 0; p < report_.pages.size(); ++p) {
      const ReportPage& page = report_.pages[p];
      if (p > 0) body += "\\sect\\sectd\\sbkpage" + SectionGeometry(page) + "\n";
      for (const Memo& memo : page.memos) {
        if (!memo.text.empty()) AppendMemo(body, page, memo);
      }
      // The page's drawn lines and rules hang on one ordinary, empty paragraph.
      body += "\\pard\\plain\\sl-20\\slmult0\\fs2 ";
      for (const Memo& memo : page.memos) {
        if (memo.ruleBelowPx <= 0) continue;
        AppendShapeLine(body, page.marginLeftMm + memo.x, page.marginLeftMm + memo.x + memo.w,
                        page.marginTopMm + memo.y + memo.h, memo.ruleBelowPx, memo.ruleColor);
      }
      for (const HLine& line : page.lines) {
        AppendShapeLine(body, page.marginLeftMm + line.x1, page.marginLeftMm + line.x2,
                        page.marginTopMm + line.y, line.widthPx, line.color);
      }
      body += "\\par\n";
    }

    std::string out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\n{\\fonttbl";
    for (std::size_t i = 0; i < fonts_.size(); ++i) {
      const exportdetail::FontInfo info = exportdetail::FontInfoFor(fonts_[i]);
      out += "{\\f" + Int(static_cast<long long>(i)) + "\\" + std::string(info.rtfFamily) +
             "\\fcharset0\\fprq" + Int(info.rtfPitch) + " ";
      if (!info.altName.empty()) out += "{\\*\\falt " + std::string(info.altName) + "}";
      AppendEscaped(out, fonts_[i]);
      out += ";}";
    }
    out += "}\n{\\colortbl;";
    for (const std::uint32_t c : colours_) {
      out += "\\red" + Int((c >> 16) & 0xFF) + "\\green" + Int((c >> 8) & 0xFF) + "\\blue" +
             Int(c & 0xFF) + ";";
    }
    out += "}\n{\\info{\\title ";
    AppendEscaped(out, report_.title);
    out += "}{\\author ";
    AppendEscaped(out, report_.author);
    out += "}}\n";
    const ReportPage& first = report_.pages.front();
    out += "\\paperw" + Int(MmToTwips(first.paperWidthMm)) + "\\paperh" +
           Int(MmToTwips(first.paperHeightMm)) + "\\margl" + Int(MmToTwips(first.marginLeftMm)) +
           "\\margr" + Int(MmToTwips(first.marginRightMm)) + "\\margt" +
           Int(MmToTwips(first.marginTopMm)) + "\\margb" + Int(MmToTwips(first.marginBottomMm)) +
           "\\viewkind1\n\\sectd" + SectionGeometry(first) + "\n";
    out += body;
    out += "}\n";
    return out;
  }

 private:
  static std::string SectionGeometry(const ReportPage& page) {
    return "\\pgwsxn" + Int(MmToTwips(page.paperWidthMm)) + "\\pghsxn" +
           Int(MmToTwips(page.paperHeightMm)) + "\\marglsxn" + Int(MmToTwips(page.marginLeftMm)) +
           "\\margrsxn" + Int(MmToTwips(page.marginRightMm)) + "\\margtsxn" +
           Int(MmToTwips(page.marginTopMm)) + "\\margbsxn" + Int(MmToTwips(page.marginBottomMm));
  }

  std::size_t FontIndex(const std::string& family) {
    const auto it = std::find(fonts_.begin(), fonts_.end(), family);
    if (it != fonts_.end()) return static_cast<std::size_t>(it - fonts_.begin());
    fonts_.push_back(family);
    return fonts_.size() - 1;
  }

  // Colour table entries count from 1; entry 0 is the reader's automatic colour.
  std::size_t ColourIndex(std::uint32_t rgb) {
    const auto it = std::find(colours_.begin(), colours_.end(), rgb);
    if (it != colours_.end()) return static_cast<std::size_t>(it - colours_.begin()) + 1;
    colours_.push_back(rgb);
    return colours_.size();
  }

  void AppendRun(std::string& out, const FontSpec& font, const TextRun& run) {
    const bool plain = run.bold == font.bold && run.script == 0;
    if (plain) {
      AppendEscaped(out, run.text);
      return;
    }
    out += "{";
    if (run.bold != font.bold) out += run.bold ? "\\b" : "\\b0";
    if (run.script > 0) out += "\\super";
    if (run.script < 0) out += "\\sub";
    out += " ";
    AppendEscaped(out, run.text);
    out += "}";
  }

  void AppendMemo(std::string& out, const ReportPage& page, const Memo& memo) {
    const FontSpec& font = memo.font;
    // A text that the layout had to break, shrink or cut is written line by line as laid
    // out, in its size and in its box cut back to the printable area; any other as it is.
    const MemoFit& fit = memo.fit;
    const bool fitted = fit.done && fit.explicitLines;
    const double sizePt = fitted ? fit.sizePt : font.sizePt;
    // The frame is the memo's box less its inner gaps: the gap on top and the one on the
    // side the text starts from (both for centred text). The far gap is left to the text,
    // so that design texts that fill their memo to the last character stay on one line.
    const long long gapX = std::llround(kMemoGapXPx * kTwipsPerPx);
    long long left = MmToTwips(page.marginLeftMm + memo.x);
    long long width = MmToTwips(fitted ? fit.widthMm : memo.w);
    if (memo.align != HAlign::Right) left += gapX;
    width -= memo.align == HAlign::Center ? 2 * gapX : gapX;
    width = std::max(width, 1LL);
    const auto lines = ParseMemoText(memo, memo.text);
    if (!fitted) {
      // A word processor breaks a word wider than its frame, which would cut a long number
      // in two and hide its last digits below the frame; the frame grows to the widest word
      // instead, away from the side the text is aligned to.
      const long long widest = WidestWordTwips(memo, lines);
      if (widest > width) {
        if (memo.align == HAlign::Right) left -= widest - width;
        if (memo.align == HAlign::Center) left -= (widest - width) / 2;
        width = widest;
      }
    }
    // Some memos of the design reach past the paper's edge; a word processor would move
    // such a frame back onto the page, away from where it belongs.
    width = std::max(std::min(width, MmToTwips(page.paperWidthMm) - left), 1LL);
    // With exact line spacing the word processors put the spare height of a line above its
    // glyphs; the frame moves up by as much so that the first line starts at the top gap.
    const double cellPx =
        sizePt * 96.0 / 72.0 * exportdetail::FontInfoFor(font.family).cellHeightEm;
    const double pitchPx = fitted ? fit.linePitchPx : MemoLinePitchPx(memo);
    const double spareTwips = std::max(pitchPx - cellPx, 0.0) * kTwipsPerPx;
    const long long top = MmToTwips(page.marginTopMm + memo.y) +
                          std::llround(kMemoGapTopPx * kTwipsPerPx - spareTwips);
    const long long height = std::max(
        MmToTwips(fitted ? fit.heightMm : memo.h) - std::llround(kMemoGapTopPx * kTwipsPerPx), 1LL);
    const long long lineTwips = std::llround(pitchPx * kTwipsPerPx);

    out += "{\\pard\\plain\\phpg\\pvpg\\posx" + Int(left) + "\\posy" + Int(top) + "\\absw" +
           Int(width) + "\\absh-" + Int(height) + "\\wrapdefault\\dxfrtext0\\dfrmtxtx0\\dfrmtxty0";
    out += memo.align == HAlign::Center ? "\\qc" : memo.align == HAlign::Right ? "\\qr" : "\\ql";
    out += "\\sl-" + Int(lineTwips) + "\\slmult0\\f" +
           Int(static_cast<long long>(FontIndex(fitted ? fit.family : font.family))) + "\\fs" +
           Int(std::llround(sizePt * 2)) + "\\cf" +
           Int(static_cast<long long>(ColourIndex(font.color)));
    if (font.bold) out += "\\b";
    if (font.italic) out += "\\i";
    if (font.underline) out += "\\ul";
    out += " ";

    if (fitted) {
      for (std::size_t i = 0; i < fit.lines.size(); ++i) {
        if (i > 0) out += "\\line ";
        for (const FittedRun& run : fit.lines[i].runs) AppendRun(out, font, run.run);
      }
    } else {
      for (std::size_t i = 0; i < lines.size(); ++i) {
        if (i > 0) out += "\\line ";
        for (const TextRun& run : lines[i]) AppendRun(out, font, run);
      }
    }
    out += "\\par}\n";
  }

  void AppendShapeLine(std::string& out, double x1Mm, double x2Mm, double yMm, double widthPx,
                       std::uint32_t rgb) {
    const long long y = MmToTwips(yMm);
    // Shape colours are written as 0x00BBGGRR.
    const std::uint32_t bgr = ((rgb & 0xFF) << 16) | (rgb & 0xFF00) | ((rgb >> 16) & 0xFF);
    out += "{\\shp{\\*\\shpinst\\shpleft" + Int(MmToTwips(x1Mm)) + "\\shptop" + Int(y) +
           "\\shpright" + Int(MmToTwips(x2Mm)) + "\\shpbottom" + Int(y) +
           "\\shpfhdr0\\shpbxpage\\shpbxignore\\shpbypage\\shpbyignore\\shpwr3\\shpwrk0"
           "\\shpfblwtxt0\\shpz" +
           Int(shapeCount_) + "\\shplid" + Int(1025 + shapeCount_) +
           "{\\sp{\\sn shapeType}{\\sv 20}}{\\sp{\\sn fFlipH}{\\sv 0}}{\\sp{\\sn fFlipV}{\\sv 0}}"
           "{\\sp{\\sn lineColor}{\\sv " +
           Int(bgr) + "}}{\\sp{\\sn lineWidth}{\\sv " +
           Int(std::llround(widthPx * static_cast<double>(kEmuPerPx))) +
           "}}{\\sp{\\sn fLine}{\\sv 1}}{\\sp{\\sn posrelh}{\\sv 1}}{\\sp{\\sn posrelv}{\\sv 1}}}}";
    ++shapeCount_;
  }

  const PreparedReport& report_;
  std::vector<std::string> fonts_;
  std::vector<std::uint32_t> colours_;  // without the automatic entry
  long long shapeCount_ = 0;
};

}  // namespace

std::string WriteRtf(const PreparedReport& report) {
  if (report.pages.empty()) {
    throw ExportError(Translated("valdix-report-no-page", "The report has no page to show"));
  }
  return RtfBuilder(report).Build();
}

}  // namespace valdix
