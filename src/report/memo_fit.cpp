// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/memo_fit.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "base/format.h"
#include "base/string_table.h"
#include "report/export_internal.h"

namespace valdix {
namespace {

constexpr double kMmPerPt = 25.4 / 72.0;
constexpr double kMmPerPx = 25.4 / 96.0;
// Widths are sums of floating-point figures, so a line that fills its room exactly may come out a
// hair too wide; this tolerance still counts it as fitting.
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

// A group goes on across style changes and ends only where blank and non-blank characters meet, so
// "10" and its superscript stay one word that wraps as a unit. Each tab becomes a single space,
// not a jump to a tab stop.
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

  // The measurer gets the size really used for the run: at 10 pt a superscript is measured at 6.6
  // pt. Underlining is not passed on, since it does not enter into the width.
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
      // The test for a word on the line keeps a first word from wrapping, which would only leave
      // an empty line behind. A word wider than a whole line also passes through here, so it
      // starts on a fresh line before it is broken.
      if (lineHasWord_ && x_ + gapWidth + wordWidth > room_ + kEpsilonMm) {
        wrapped = true;
        NewLine();
      }
      // After a wrap this list is empty, because NewLine clears it; that is how the blanks at the
      // break disappear.
      for (const TextRun& p : pendingGap_) Place(p, Width(p, p.text));
      pendingGap_.clear();
      if (x_ + wordWidth <= room_ + kEpsilonMm) {
        for (const TextRun& p : group.pieces) Place(p, Width(p, p.text));
        lineHasWord_ = true;
      } else {
        BreakWord(group.pieces);
      }
    }
    // Blanks after the last word are still pending and are not placed, so they do not count in the
    // width and cannot shift centred or right-aligned text.
    lines_.back().widthMm = x_;
    return std::move(lines_);
  }

  bool wrapped = false;
  bool brokeWord = false;

 private:
  // One code point as a byte range in the text of its piece. Breaking between these entries cannot
  // split a UTF-8 sequence.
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

  // Neighbouring pieces of the same style are merged into one run, whose width is the sum of the
  // separately measured pieces. A new run starts at the current x_, so x_ must be advanced last.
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

  // Width of the characters from "from" up to but not including "to". Consecutive characters of
  // one piece are measured in a single call, while each change of piece needs its own because the
  // style may differ.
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
        // The midpoint is rounded up because lo may be set to mid: with lo 3 and hi 4 it gives 4,
        // whereas rounding down would give 3 again and the loop would not end.
        const std::size_t mid = lo + (hi - lo + 1) / 2;
        if (ChunkWidth(pieces, chars, start, mid) <= available + kEpsilonMm) {
          lo = mid;
        } else {
          hi = mid - 1;
        }
      }
      std::size_t end = lo;
      if (end == start) {
        // Something, such as leading blanks, already takes up this line, so the same characters
        // are tried again on an empty one.
        if (x_ > 0) {
          NewLine();
          continue;
        }
        // Taking one character even though it is too wide guarantees progress.
        end = start + 1;  // not even one character fits an empty line: it stands alone
      } else if (end < chars.size()) {
        for (std::size_t j = end; j > start; --j) {
          if (isSeparator(j - 1)) {
            // Half is counted in characters, not in millimetres. If 20 characters fit and the last
            // separator is the 12th, the break comes after it (24 >= 20); if it is the 8th, all 20
            // are kept (16 < 20).
            if (2 * (j - start) >= end - start) end = j;
            break;
          }
        }
      }
      PlaceChunk(pieces, chars, start, end);
      lineHasWord_ = true;
      start = end;
      // After the last part the line stays open, so that the next word can follow on it.
      if (start < chars.size()) NewLine();
    }
  }

  const TextMeasurer& measurer_;
  std::string family_;
  double sizePt_;
  double room_;
  std::vector<FittedLine> lines_;
  // Blanks met since the last word, waiting for the next word to place or drop them.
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
  // Visual lines needed, a lower bound when some text lines were not laid out.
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

// Ends the line with the mark of a cut (the ellipsis, or the ellipsis and the annex mark),
// dropping characters from its end until both fit.
void EndWithEllipsis(FittedLine& line, const LineBreaker& breaker, double room,
                     const TextRun& baseStyle, std::string_view mark) {
  const auto lineWidth = [&] {
    return line.runs.empty() ? 0.0 : line.runs.back().xMm + line.runs.back().widthMm;
  };
  // A mark wider than the whole box would stand outside it.
  if (breaker.Width(baseStyle, mark) > room + kEpsilonMm) mark = kEllipsis;
  const auto markWidth = [&] {
    return breaker.Width(line.runs.empty() ? baseStyle : line.runs.back().run, mark);
  };
  while (!line.runs.empty()) {
    FittedRun& last = line.runs.back();
    std::string& text = last.run.text;
    while (!text.empty() && IsBlank(text.back())) text.pop_back();
    if (!text.empty() && lineWidth() + markWidth() <= room + kEpsilonMm) break;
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
    run.text = std::string(mark);
    line.runs.push_back(FittedRun{run, 0, breaker.Width(run, run.text)});
  } else {
    FittedRun& last = line.runs.back();
    last.run.text += mark;
    last.widthMm = breaker.Width(last.run, last.run.text);
  }
  line.widthMm = lineWidth();
}

// A list whose entries all lie in one folder: that folder, and each entry's name after it.
struct FoldedList {
  std::string folder;
  std::vector<std::string> names;
};

std::optional<FoldedList> FoldList(const std::vector<std::vector<TextRun>>& textLines) {
  std::vector<std::string> entries;
  for (const auto& runs : textLines) {
    std::string entry;
    for (const TextRun& run : runs) entry += run.text;
    if (!entry.empty()) entries.push_back(std::move(entry));
  }
  if (entries.size() < 2) return std::nullopt;
  std::size_t common = entries.front().size();
  for (const std::string& entry : entries) {
    std::size_t i = 0;
    while (i < common && i < entry.size() && entry[i] == entries.front()[i]) ++i;
    common = i;
  }
  // Back to the last separator, so that the names start at a whole name.
  while (common > 0 && entries.front()[common - 1] != '/' && entries.front()[common - 1] != '\\') {
    --common;
  }
  if (common == 0) return std::nullopt;
  FoldedList folded;
  folded.folder = entries.front().substr(0, common);
  for (const std::string& entry : entries) {
    if (entry.size() == common) return std::nullopt;  // the folder itself is listed
    folded.names.push_back(entry.substr(common));
  }
  return folded;
}

// The folder once, then the names down as many columns as fit (a name wider than the box
// stands alone and wraps). With `maxRows` the names take at most that many lines, and how
// many are shown is returned in `shown`.
std::vector<FittedLine> LayFolded(const FoldedList& list, LineBreaker& breaker, double room,
                                  const TextRun& style, std::size_t maxRows, std::size_t& shown) {
  TextRun header = style;
  header.text = "in " + list.folder + ":";
  std::vector<FittedLine> lines = breaker.Lay({header});
  const double blank = breaker.Width(style, " ");
  double widest = 0;
  for (const std::string& name : list.names) widest = std::max(widest, breaker.Width(style, name));
  // Two blanks between columns, on the grid of the blanks, so that the fixed-pitch face
  // lines the columns up in every output.
  const double pitch = blank > 0 ? blank * (std::ceil(widest / blank - 1e-9) + 2) : widest;
  std::size_t columns = 1;
  if (widest <= room + kEpsilonMm && pitch > 0) {
    columns += static_cast<std::size_t>(std::max(std::floor((room - widest) / pitch + 1e-9), 0.0));
  }
  const std::size_t n = list.names.size();
  std::size_t rows = (n + columns - 1) / columns;
  shown = n;
  if (rows > maxRows) {
    rows = maxRows;
    shown = rows * columns;
  }
  if (rows == 0) {
    shown = 0;
    return lines;
  }
  columns = (shown + rows - 1) / rows;
  for (std::size_t row = 0; row < rows; ++row) {
    TextRun run = style;
    double x = 0;
    for (std::size_t column = 0; column < columns; ++column) {
      const std::size_t i = column * rows + row;
      if (i >= shown) break;
      if (column > 0) {
        const double target = pitch * static_cast<double>(column);
        const long long blanks = std::max(std::llround((target - x) / blank), 1LL);
        run.text.append(static_cast<std::size_t>(blanks), ' ');
        x += blank * static_cast<double>(blanks);
      }
      run.text += list.names[i];
      x += breaker.Width(style, list.names[i]);
    }
    for (FittedLine& line : breaker.Lay({run})) lines.push_back(std::move(line));
  }
  return lines;
}

}  // namespace

double MemoFloorSizePt(double designPt) { return std::min(designPt, 6.0); }

MemoFit FitMemo(const ReportPage& page, const Memo& memo, const TextMeasurer& measurer,
                bool annexed) {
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
  // In the language of the page (the report's scope), as the texts they end.
  const std::string annexMark = annexed ? Translated("valdix-fit-annex", " (annex)") : "";
  const std::string mark = std::string(kEllipsis) + annexMark;
  const auto moreLine = [&](std::size_t left) {
    TextRun run = baseStyle;
    run.text = Translated("valdix-fit-more", "%1 and %2 more",
                          {kEllipsis, FormatInteger(static_cast<long long>(left))}) +
               annexMark;
    return run;
  };
  // A list that does not fit one entry a line names its folder once, before it shrinks.
  const std::optional<FoldedList> folded =
      memo.list ? FoldList(textLines) : std::optional<FoldedList>();
  double size = design;
  Attempt attempt;
  std::vector<FittedLine> foldedLines;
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
    if (folded) {
      std::size_t shown = 0;
      foldedLines = LayFolded(*folded, breaker, room, baseStyle, roomLines, shown);
      if (shown == folded->names.size() && foldedLines.size() <= roomLines) {
        fits = true;
        attempt.wrapped = attempt.wrapped || breaker.wrapped;
        break;
      }
      foldedLines.clear();
    }
  }
  fit.sizePt = size;
  fit.linePitchPx = pitchAt(size);
  fit.shrunk = size < design;
  fit.wrapped = attempt.wrapped;
  fit.brokeWord = attempt.brokeWord;

  LineBreaker breaker(measurer, fit.family, size, room);
  // The folded list at the floor: as many names as leave a line for how many more there are.
  if (!fits && folded) {
    std::size_t shown = 0;
    const std::size_t headerLines = LayFolded(*folded, breaker, room, baseStyle, 0, shown).size();
    const std::vector<FittedLine> more = breaker.Lay({moreLine(folded->names.size())});
    if (headerLines + more.size() < roomLines) {
      foldedLines = LayFolded(*folded, breaker, room, baseStyle,
                              roomLines - headerLines - more.size(), shown);
      for (FittedLine& line : breaker.Lay({moreLine(folded->names.size() - shown)})) {
        foldedLines.push_back(std::move(line));
      }
    }
  }
  if (!foldedLines.empty()) {
    fit.folded = true;
    fit.cut = !fits;
    fit.lines = std::move(foldedLines);
    if (fit.lines.size() > roomLines) fit.lines.resize(roomLines);
  } else if (fits) {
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
        EndWithEllipsis(fit.lines.back(), breaker, room, baseStyle, mark);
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
      more = breaker.Lay({moreLine(entries - shown)});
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
    EndWithEllipsis(fit.lines.back(), breaker, room, baseStyle, mark);
  }

  for (FittedLine& line : fit.lines) {
    double offset = 0;
    if (memo.align == HAlign::Center) offset = (room - line.widthMm) / 2;
    if (memo.align == HAlign::Right) offset = room - line.widthMm;
    line.xMm = gapLeft + std::max(offset, 0.0);
  }
  fit.explicitLines = fit.shrunk || fit.brokeWord || fit.cut || fit.folded ||
                      (fit.wrapped && (memo.text != memo.designText || fit.clipped));
  return fit;
}

// Each fit is replaced as a whole, so nothing from an earlier layout survives a second call.
void FitPage(ReportPage& page, const TextMeasurer& measurer) {
  for (Memo& memo : page.memos) memo.fit = FitMemo(page, memo, measurer);
}

std::vector<FittedLine> LayWholeText(const Memo& memo, double widthMm,
                                     const TextMeasurer& measurer) {
  const double gapX = kMemoGapXPx * kMmPerPx;
  const double room = widthMm - gapX;
  std::vector<FittedLine> lines;
  if (room <= 0) return lines;
  LineBreaker breaker(measurer, measurer.FamilyUsed(memo.font.family), memo.font.sizePt, room);
  const std::vector<std::vector<TextRun>> textLines = ParseMemoText(memo, memo.text);
  // A list in one folder as the page has it: the folder once, the names in columns.
  const std::optional<FoldedList> folded =
      memo.list ? FoldList(textLines) : std::optional<FoldedList>();
  if (folded) {
    TextRun style;
    style.bold = memo.font.bold;
    style.italic = memo.font.italic;
    style.underline = memo.font.underline;
    std::size_t shown = 0;
    lines = LayFolded(*folded, breaker, room, style, folded->names.size(), shown);
  } else {
    for (const auto& runs : textLines) {
      for (FittedLine& line : breaker.Lay(runs)) lines.push_back(std::move(line));
    }
  }
  for (FittedLine& line : lines) line.xMm = gapX;
  return lines;
}

}  // namespace valdix
