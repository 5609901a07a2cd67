// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/memo_fit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/format.h"
#include "report/export_internal.h"

namespace valdix {
namespace {

constexpr double kMmPerPt = 25.4 / 72.0;
constexpr double kMmPerPx = 25.4 / 96.0;
constexpr double kEpsilonMm = 1e-6;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

bool SameStyle(const TextRun& a, const TextRun& b) {
  return a.bold == b.bold && a.italic == b.italic && a.underline == b.underline &&
         a.script == b.script;
}

// A word (pieces without blanks, possibly in several styles, as in "10" + superscript "-4")
// or a gap of blanks.
struct Group {
  std::vector<TextRun> pieces;
  bool gap = false;
};

std::vector<Group> SplitGroups(const std::vector<TextRun>& runs) {
  std::vector<Group> groups;
  for (const TextRun& run : runs) {
    std::size_t i = 0;
    while (i < run.text.size()) {
      const bool blank = IsBlank(run.text[i]);
      std::size_t end = i + 1;
      while (end < run.text.size() && IsBlank(run.text[end]) == blank) ++end;
      TextRun piece = run;
      piece.text = run.text.substr(i, end - i);
      if (blank) std::replace(piece.text.begin(), piece.text.end(), '\t', ' ');
      if (groups.empty() || groups.back().gap != blank) groups.push_back(Group{{}, blank});
      groups.back().pieces.push_back(std::move(piece));
      i = end;
    }
  }
  return groups;
}

// Lays out the lines of one memo at one size.
class LineBreaker {
 public:
  LineBreaker(const TextMeasurer& measurer, std::string family, double sizePt, double room)
      : measurer_(measurer), family_(std::move(family)), sizePt_(sizePt), room_(room) {}

  double Width(const TextRun& style, std::string_view text) const {
    if (text.empty()) return 0;
    const double size = sizePt_ * (style.script != 0 ? kScriptScale : 1.0);
    return measurer_.AdvanceMm(family_, size, style.bold, style.italic, text);
  }

  // The visual lines of one text line.
  std::vector<FittedLine> Lay(const std::vector<TextRun>& runs) {
    lines_.assign(1, FittedLine{});
    pendingGap_.clear();
    x_ = 0;
    lineHasWord_ = false;
    firstVisualLine_ = true;
    for (const Group& group : SplitGroups(runs)) {
      if (group.gap) {
        // Blanks at the start of a text line are kept (the fixed-pitch tables align with
        // them); blanks where a line wraps are dropped.
        if (lineHasWord_ || firstVisualLine_) {
          pendingGap_.insert(pendingGap_.end(), group.pieces.begin(), group.pieces.end());
        }
        continue;
      }
      double gapWidth = 0;
      for (const TextRun& p : pendingGap_) gapWidth += Width(p, p.text);
      double wordWidth = 0;
      for (const TextRun& p : group.pieces) wordWidth += Width(p, p.text);
      if (lineHasWord_ && x_ + gapWidth + wordWidth > room_ + kEpsilonMm) {
        wrapped = true;
        NewLine();
      }
      for (const TextRun& p : pendingGap_) Place(p, Width(p, p.text));
      pendingGap_.clear();
      if (x_ + wordWidth <= room_ + kEpsilonMm) {
        for (const TextRun& p : group.pieces) Place(p, Width(p, p.text));
        lineHasWord_ = true;
      } else {
        BreakWord(group.pieces);
      }
    }
    lines_.back().widthMm = x_;
    return std::move(lines_);
  }

  bool wrapped = false;
  bool brokeWord = false;

 private:
  struct Char {
    std::size_t piece;
    std::size_t begin;
    std::size_t end;
  };

  void NewLine() {
    lines_.back().widthMm = x_;
    lines_.emplace_back();
    x_ = 0;
    lineHasWord_ = false;
    firstVisualLine_ = false;
    pendingGap_.clear();
  }

  void Place(const TextRun& piece, double width) {
    std::vector<FittedRun>& runs = lines_.back().runs;
    if (!runs.empty() && SameStyle(runs.back().run, piece)) {
      runs.back().run.text += piece.text;
      runs.back().widthMm += width;
    } else {
      runs.push_back(FittedRun{piece, x_, width});
    }
    x_ += width;
  }

  double ChunkWidth(const std::vector<TextRun>& pieces, const std::vector<Char>& chars,
                    std::size_t from, std::size_t to) const {
    double width = 0;
    std::size_t i = from;
    while (i < to) {
      std::size_t j = i;
      while (j + 1 < to && chars[j + 1].piece == chars[i].piece) ++j;
      const TextRun& piece = pieces[chars[i].piece];
      width +=
          Width(piece,
                std::string_view(piece.text).substr(chars[i].begin, chars[j].end - chars[i].begin));
      i = j + 1;
    }
    return width;
  }

  void PlaceChunk(const std::vector<TextRun>& pieces, const std::vector<Char>& chars,
                  std::size_t from, std::size_t to) {
    std::size_t i = from;
    while (i < to) {
      std::size_t j = i;
      while (j + 1 < to && chars[j + 1].piece == chars[i].piece) ++j;
      TextRun piece = pieces[chars[i].piece];
      piece.text = piece.text.substr(chars[i].begin, chars[j].end - chars[i].begin);
      Place(piece, ChunkWidth(pieces, chars, i, j + 1));
      i = j + 1;
    }
  }

  // A word wider than the line: as much of it as fits on each line, broken after the last
  // separator that leaves at least half a line, otherwise between any two characters.
  void BreakWord(const std::vector<TextRun>& pieces) {
    brokeWord = true;
    std::vector<Char> chars;
    for (std::size_t p = 0; p < pieces.size(); ++p) {
      std::size_t pos = 0;
      while (pos < pieces[p].text.size()) {
        const std::size_t begin = pos;
        exportdetail::NextCodePoint(pieces[p].text, pos);
        chars.push_back({p, begin, pos});
      }
    }
    const auto isSeparator = [&](std::size_t i) {
      const Char& c = chars[i];
      if (c.end - c.begin != 1) return false;
      const char ch = pieces[c.piece].text[c.begin];
      return ch == '/' || ch == '\\' || ch == '-' || ch == '_' || ch == '.';
    };
    std::size_t start = 0;
    while (start < chars.size()) {
      const double available = room_ - x_;
      // The longest run of characters that fits: widths grow with every character.
      std::size_t lo = start;
      std::size_t hi = chars.size();
      while (lo < hi) {
        const std::size_t mid = lo + (hi - lo + 1) / 2;
        if (ChunkWidth(pieces, chars, start, mid) <= available + kEpsilonMm) {
          lo = mid;
        } else {
          hi = mid - 1;
        }
      }
      std::size_t end = lo;
      if (end == start) {
        if (x_ > 0) {
          NewLine();
          continue;
        }
        end = start + 1;  // not even one character fits an empty line: it stands alone
      } else if (end < chars.size()) {
        for (std::size_t j = end; j > start; --j) {
          if (isSeparator(j - 1)) {
            if (2 * (j - start) >= end - start) end = j;
            break;
          }
        }
      }
      PlaceChunk(pieces, chars, start, end);
      lineHasWord_ = true;
      start = end;
      if (start < chars.size()) NewLine();
    }
  }

  const TextMeasurer& measurer_;
  std::string family_;
  double sizePt_;
  double room_;
  std::vector<FittedLine> lines_;
  std::vector<TextRun> pendingGap_;
  double x_ = 0;
  bool lineHasWord_ = false;
  bool firstVisualLine_ = true;
};

// How many lines the box shows at a size: a line whose letters (one em) do not fit above the
// bottom edge is not shown. The first line always is.
std::size_t LinesThatFit(double heightMm, double sizePt, double pitchPx) {
  const double em = sizePt * kMmPerPt;
  const double pitch = pitchPx * kMmPerPx;
  const double top = kMemoGapTopPx * kMmPerPx;
  std::size_t n = 1;
  while (top + static_cast<double>(n) * pitch + em <= heightMm + kEpsilonMm) ++n;
  return n;
}

struct Attempt {
  std::vector<std::vector<FittedLine>> perTextLine;  // the visual lines of each text line
  std::size_t total = 0;
  bool wrapped = false;
  bool brokeWord = false;
};

// Lays out the first `most` text lines; every further one counts as the one line it needs at
// least (none of them can be shown when the first `most` fill the box).
Attempt LayAll(const std::vector<std::vector<TextRun>>& textLines, LineBreaker& breaker,
               std::size_t most) {
  Attempt a;
  for (const auto& runs : textLines) {
    if (a.perTextLine.size() == most) {
      a.total += textLines.size() - most;
      break;
    }
    a.perTextLine.push_back(breaker.Lay(runs));
    a.total += a.perTextLine.back().size();
  }
  a.wrapped = breaker.wrapped;
  a.brokeWord = breaker.brokeWord;
  return a;
}

// Ends the line with the ellipsis, dropping characters from its end until both fit.
void EndWithEllipsis(FittedLine& line, const LineBreaker& breaker, double room,
                     const TextRun& baseStyle) {
  const auto lineWidth = [&] {
    return line.runs.empty() ? 0.0 : line.runs.back().xMm + line.runs.back().widthMm;
  };
  const auto ellipsisWidth = [&] {
    return breaker.Width(line.runs.empty() ? baseStyle : line.runs.back().run, kEllipsis);
  };
  while (!line.runs.empty()) {
    FittedRun& last = line.runs.back();
    std::string& text = last.run.text;
    while (!text.empty() && IsBlank(text.back())) text.pop_back();
    if (!text.empty() && lineWidth() + ellipsisWidth() <= room + kEpsilonMm) break;
    if (text.empty()) {
      line.runs.pop_back();
      continue;
    }
    // Drop the last code point (continuation bytes first).
    while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0u) == 0x80u) {
      text.pop_back();
    }
    if (!text.empty()) text.pop_back();
    last.widthMm = breaker.Width(last.run, text);
  }
  if (line.runs.empty()) {
    TextRun run = baseStyle;
    run.text = std::string(kEllipsis);
    line.runs.push_back(FittedRun{run, 0, breaker.Width(run, run.text)});
  } else {
    FittedRun& last = line.runs.back();
    last.run.text += kEllipsis;
    last.widthMm = breaker.Width(last.run, last.run.text);
  }
  line.widthMm = lineWidth();
}

}  // namespace

double MemoFloorSizePt(double designPt) { return std::min(designPt, 5.0); }

MemoFit FitMemo(const ReportPage& page, const Memo& memo, const TextMeasurer& measurer) {
  MemoFit fit;
  fit.done = true;
  fit.family = measurer.FamilyUsed(memo.font.family);
  fit.sizePt = memo.font.sizePt;
  fit.linePitchPx = MemoLinePitchPx(memo);
  const double printableWidth = page.paperWidthMm - page.marginLeftMm - page.marginRightMm;
  const double printableHeight = page.paperHeightMm - page.marginTopMm - page.marginBottomMm;
  fit.widthMm = std::max(std::min(memo.w, printableWidth - memo.x), 0.0);
  fit.heightMm = std::max(std::min(memo.h, printableHeight - memo.y), 0.0);
  fit.clipped = fit.widthMm < memo.w - kEpsilonMm || fit.heightMm < memo.h - kEpsilonMm;

  const double gapX = kMemoGapXPx * kMmPerPx;
  const double gapLeft = memo.align == HAlign::Right ? 0 : gapX;
  const double gapRight = memo.align == HAlign::Left ? 0 : gapX;
  const double room = fit.widthMm - gapLeft - gapRight;
  if (memo.text.empty() || room <= 0) return fit;

  const std::vector<std::vector<TextRun>> textLines = ParseMemoText(memo, memo.text);
  TextRun baseStyle;
  baseStyle.bold = memo.font.bold;
  baseStyle.italic = memo.font.italic;
  baseStyle.underline = memo.font.underline;

  const double design = memo.font.sizePt;
  const double floor = MemoFloorSizePt(design);
  // Rows keep the design's pitch, so that they stay beside their labels.
  const auto pitchAt = [&](double sizePt) {
    return MemoLinePitchPx(memo, memo.rows ? design : sizePt);
  };
  const auto oneLineEach = [](const Attempt& a) { return a.total == a.perTextLine.size(); };
  double size = design;
  Attempt attempt;
  std::size_t roomLines = 0;
  bool fits = false;
  for (int step = 0;; ++step) {
    const double candidate = design - kShrinkStepPt * step;
    if (step > 0 && candidate < floor - 1e-9) break;
    size = candidate;
    LineBreaker breaker(measurer, fit.family, size, room);
    roomLines = LinesThatFit(fit.heightMm, size, pitchAt(size));
    attempt = LayAll(textLines, breaker, roomLines + 1);
    if (attempt.total <= roomLines && (!memo.rows || oneLineEach(attempt))) {
      fits = true;
      break;
    }
  }
  fit.sizePt = size;
  fit.linePitchPx = pitchAt(size);
  fit.shrunk = size < design;
  fit.wrapped = attempt.wrapped;
  fit.brokeWord = attempt.brokeWord;

  LineBreaker breaker(measurer, fit.family, size, room);
  if (fits) {
    for (auto& lines : attempt.perTextLine) {
      for (FittedLine& line : lines) fit.lines.push_back(std::move(line));
    }
  } else if (memo.rows) {
    // The first line of each row, ending in the ellipsis where the row goes on; the last
    // row shown ends in it too when rows are left out.
    fit.cut = true;
    const std::size_t rows = textLines.size();
    for (std::size_t i = 0; i < rows && i < roomLines; ++i) {
      fit.lines.push_back(std::move(attempt.perTextLine[i].front()));
      const bool last = i + 1 == roomLines && rows > roomLines;
      if (attempt.perTextLine[i].size() > 1 || last) {
        EndWithEllipsis(fit.lines.back(), breaker, room, baseStyle);
      }
    }
  } else if (memo.list) {
    // Whole entries, as many as leave a line for how many more there are.
    fit.cut = true;
    const std::size_t entries = textLines.size();
    std::size_t shown = std::min(entries, attempt.perTextLine.size());
    std::vector<FittedLine> more;
    while (true) {
      std::size_t used = 0;
      for (std::size_t i = 0; i < shown; ++i) used += attempt.perTextLine[i].size();
      TextRun run = baseStyle;
      run.text = std::string(kEllipsis) + " and " +
                 FormatInteger(static_cast<long long>(entries - shown)) + " more";
      more = breaker.Lay({run});
      if (used + more.size() <= roomLines || shown == 0) break;
      --shown;
    }
    for (std::size_t i = 0; i < shown; ++i) {
      for (FittedLine& line : attempt.perTextLine[i]) fit.lines.push_back(std::move(line));
    }
    for (FittedLine& line : more) fit.lines.push_back(std::move(line));
    if (fit.lines.size() > roomLines) fit.lines.resize(roomLines);
  } else {
    fit.cut = true;
    for (auto& lines : attempt.perTextLine) {
      for (FittedLine& line : lines) {
        if (fit.lines.size() < roomLines) fit.lines.push_back(std::move(line));
      }
    }
    EndWithEllipsis(fit.lines.back(), breaker, room, baseStyle);
  }

  for (FittedLine& line : fit.lines) {
    double offset = 0;
    if (memo.align == HAlign::Center) offset = (room - line.widthMm) / 2;
    if (memo.align == HAlign::Right) offset = room - line.widthMm;
    line.xMm = gapLeft + std::max(offset, 0.0);
  }
  fit.explicitLines = fit.shrunk || fit.brokeWord || fit.cut ||
                      (fit.wrapped && (memo.text != memo.designText || fit.clipped));
  return fit;
}

void FitPage(ReportPage& page, const TextMeasurer& measurer) {
  for (Memo& memo : page.memos) memo.fit = FitMemo(page, memo, measurer);
}

}  // namespace valdix
