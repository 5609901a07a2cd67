// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/annex.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "base/format.h"
#include "base/string_table.h"

namespace valdix {
namespace {

// Turns cut texts and the list of input files into laid out pages. CutTextsOf collects the memos
// whose fit was cut, each with a heading, so the pages must have been fitted before.
// MakeAnnexPages fills the memos of the annex design's frame, makes a list of Blocks and hands it
// to Flow. Flow breaks each block into lines and places them from top to bottom on copies of the
// frame, starting a new copy when the area is full.
constexpr double kMmPerPx = 25.4 / 96.0;
// Between two entries of the annex.
constexpr double kEntryGapMm = 2.0;
constexpr double kSectionGapMm = 4.0;

// The first line of a memo's text without markup and outer blanks: what a label reads as.
std::string FirstLineOf(const Memo& memo) {
  const auto lines = ParseMemoText(memo, memo.text);
  std::string text;
  if (!lines.empty()) {
    for (const TextRun& run : lines.front()) text += run.text;
  }
  const std::size_t first = text.find_first_not_of(" \t");
  // A first line of blanks gives an empty text, even when later lines hold words.
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// Compares names exactly, case included, and on the given page only. An empty name finds nothing,
// so callers can pass a missing label or title as it is. The pointer leads into page.memos and
// holds only while that vector is unchanged.
const Memo* MemoNamed(const ReportPage& page, const std::string& name) {
  if (name.empty()) return nullptr;
  for (const Memo& memo : page.memos) {
    if (memo.name == name) return &memo;
  }
  return nullptr;
}

// One piece of the annex: a text in the font of one of the frame's style memos.
struct Block {
  Memo memo;           // the style memo with the text
  double gapBeforeMm;  // above it, unless it opens a page
  bool keepWithNext;   // a heading: never the last thing on a page
};

// Lays the blocks out through the frame's area, starting a page where the next line does
// not fit.
class Flow {
 public:
  Flow(ReportPage frame, const Memo& area, const TextMeasurer& measurer)
      : frame_(std::move(frame)), area_(area), measurer_(measurer) {}

  // Opens the first page before it looks at a block, so an empty list still gives one page. y_ is
  // the top of the next line in mm; one block may spread over several pages.
  std::vector<ReportPage> Lay(const std::vector<Block>& blocks) {
    NewPage();
    for (std::size_t b = 0; b < blocks.size(); ++b) {
      const Block& block = blocks[b];
      const std::vector<FittedLine> lines = LayWholeText(block.memo, area_.w, measurer_);
      if (lines.empty()) continue;
      // The pitch comes in 1/96 inch: 10 pt with 2 px of spacing is 15.33 px, or 4.06 mm.
      const double pitch = MemoLinePitchPx(block.memo) * kMmPerPx;
      // Added before the room is measured. If that leads to a new page, NewPage sets y_ back to
      // the top and the gap is dropped.
      if (!AtTop()) y_ += block.gapBeforeMm;
      // Without the AtTop() test, a heading too tall for the area would leave a blank page behind
      // it.
      if (block.keepWithNext && !AtTop() && b + 1 < blocks.size()) {
        // The heading and the first line of what it heads.
        const double next = MemoLinePitchPx(blocks[b + 1].memo) * kMmPerPx;
        if (y_ + static_cast<double>(lines.size()) * pitch + next > Bottom()) NewPage();
      }
      std::size_t done = 0;
      while (done < lines.size()) {
        // Whole lines that fit below y_: 10 mm at a pitch of 4.06 mm take 2. After a gap y_ can
        // lie below the bottom; max turns the negative quotient into 0 before the cast to an
        // unsigned type.
        auto room = static_cast<std::size_t>(std::max(std::floor((Bottom() - y_) / pitch), 0.0));
        if (room == 0) {
          // A fresh page is tried once. At the top of a page another one would offer no more room,
          // and the loop would never end.
          if (!AtTop()) {
            NewPage();
            continue;
          }
          room = 1;  // a line taller than the whole area still goes somewhere
        }
        const std::size_t take = std::min(room, lines.size() - done);
        Place(block.memo, lines, done, take, pitch);
        done += take;
        // Only when lines remain, so a block that exactly fills the page does not open an empty
        // one after it.
        if (done < lines.size()) NewPage();
      }
    }
    return std::move(pages_);
  }

 private:
  double Bottom() const { return area_.y + area_.h; }
  bool AtTop() const { return y_ <= area_.y + 1e-9; }

  // Each page is a full copy of the frame, whose memos already carry their fits.
  void NewPage() {
    pages_.push_back(frame_);
    y_ = area_.y;
    count_ = 0;
  }

  // Makes one memo from take lines starting at from; the caller keeps from + take within lines.
  void Place(const Memo& style, const std::vector<FittedLine>& lines, std::size_t from,
             std::size_t take, double pitch) {
    Memo memo = style;
    // Page number and running count keep the names made here distinct across the annex: the second
    // piece placed on page 3 is "anx3_2".
    memo.name = "anx" + FormatInteger(static_cast<long long>(pages_.size())) + "_" +
                FormatInteger(static_cast<long long>(++count_));
    memo.x = area_.x;
    memo.y = y_;
    memo.w = area_.w;
    memo.h = static_cast<double>(take) * pitch;
    // The text as laid out, markup resolved into the lines' runs.
    memo.rich = false;
    memo.text.clear();
    MemoFit& fit = memo.fit;
    // The lines are already broken, so the fit is written directly instead of being computed again
    // from the text; the size stays the style memo's own.
    fit.done = true;
    fit.widthMm = memo.w;
    fit.heightMm = memo.h;
    fit.family = measurer_.FamilyUsed(style.font.family);
    fit.sizePt = style.font.sizePt;
    fit.linePitchPx = MemoLinePitchPx(style);
    fit.wrapped = true;
    fit.explicitLines = true;
    for (std::size_t i = from; i < from + take; ++i) {
      if (i > from) memo.text += '\n';
      for (const FittedRun& run : lines[i].runs) memo.text += run.run.text;
      fit.lines.push_back(lines[i]);
    }
    y_ += static_cast<double>(take) * pitch;
    // Empty lines keep their place; the writers leave out a memo without text.
    if (memo.text.find_first_not_of('\n') != std::string::npos) {
      pages_.back().memos.push_back(std::move(memo));
    }
  }

  ReportPage frame_;
  Memo area_;
  // Held by reference, so the measurer must outlive the Flow; frame and area are copies.
  const TextMeasurer& measurer_;
  std::vector<ReportPage> pages_;
  double y_ = 0;
  int count_ = 0;
};

// The search goes on behind the inserted value, so a value that contains the field itself is not
// replaced again. field must not be empty: an empty one would match at every step without end.
void ReplaceAll(std::string& text, std::string_view field, std::string_view value) {
  std::size_t pos = 0;
  while ((pos = text.find(field, pos)) != std::string::npos) {
    text.replace(pos, field.size(), value);
    pos += value.size();
  }
}

std::string FileEntry(std::size_t number, const InputFileTrace& file,
                      const FileTimeFunction& fileTimeText) {
  // The path, then its digest, size and time on one line.
  std::string text = FormatInteger(static_cast<long long>(number)) + ". " + file.path + "\n   ";
  // Calling an empty std::function throws, so without one the entry simply has no time.
  const std::string modified = fileTimeText ? fileTimeText(file.path) : std::string();
  if (file.sha256Hex.empty()) {
    // The trace gives no digest for a file the run did not calculate with.
    text += Translated("valdix-anx-unused", "not used by the run (not read or not loaded)");
  } else {
    text += file.sha256Hex + "  " +
            Translated("valdix-anx-bytes", "%1 bytes",
                       {FormatInteger(static_cast<long long>(file.sizeBytes))});
  }
  if (!modified.empty()) text += "  " + modified;
  return text;
}

}  // namespace

std::vector<CutText> CutTextsOf(const std::vector<ReportPage>& pages) {
  std::vector<CutText> cuts;
  for (const ReportPage& page : pages) {
    const Memo* title = MemoNamed(page, page.titleMemo);
    // The page's name stands in only when no title memo is found; a title memo with a blank first
    // line gives an empty title.
    const std::string pageTitle = title != nullptr ? FirstLineOf(*title) : page.name;
    for (const Memo& memo : page.memos) {
      if (!memo.fit.cut || memo.font.color == 0xFFFFFF) continue;
      std::string heading = pageTitle;
      if (const Memo* label = MemoNamed(page, memo.label)) {
        const std::string text = FirstLineOf(*label);
        if (!text.empty()) heading += ", " + text;
      }
      cuts.push_back({std::move(heading), memo});
    }
  }
  return cuts;
}

std::vector<ReportPage> MakeAnnexPages(const std::vector<CutText>& cuts,
                                       const AnnexSources& sources, const TextMeasurer& measurer) {
  ReportPage frame = AnnexPageDesign();
  for (Memo& memo : frame.memos) {
    // Both texts are set alike; the comparison further down relies on this to recognise a memo
    // that still shows its design text.
    memo.designText = TranslatedText(memo.designId, memo.designEnglish);
    memo.text = memo.designText;
  }
  // The style memos leave the frame; the others get their texts and fits.
  const auto take = [&frame](std::string_view name) {
    const auto it = std::find_if(frame.memos.begin(), frame.memos.end(),
                                 [&](const Memo& m) { return m.name == name; });
    if (it == frame.memos.end())
      throw std::logic_error("annex design without " + std::string(name));
    Memo memo = std::move(*it);
    frame.memos.erase(it);
    return memo;
  };
  // These three are models for the blocks. Left in the frame, their own texts would appear on
  // every page, so they are taken out before Flow copies it.
  const Memo head = take("anxHead");
  const Memo area = take("anxText");
  const Memo file = take("anxFile");
  for (Memo& memo : frame.memos) {
    if (memo.name == "SN3") memo.text = sources.serialNumber;
    if (memo.name == "anxFooter") memo.text = sources.footerText;
    // A serial number or footer put in just above differs from the design text and is left as
    // given, even if it contains "[Date]".
    if (memo.text == memo.designText) {
      ReplaceAll(memo.text, "[Date]", sources.dateText);
      ReplaceAll(memo.text, "[Time]", sources.timeText);
    }
    // Comes after the last change of the text, because the fit is worked out from it.
    memo.fit = FitMemo(frame, memo, measurer);
  }

  const auto block = [](const Memo& style, std::string text, double gap, bool heading) {
    Block b{style, gap, heading};
    b.memo.text = std::move(text);
    return b;
  };
  std::vector<Block> blocks;
  if (!cuts.empty()) {
    blocks.push_back(
        block(head, Translated("valdix-anx-cut", "Texts cut on the pages, in full:"), 0, true));
    for (const CutText& cut : cuts) {
      blocks.push_back(block(head, cut.heading, kEntryGapMm, true));
      Block text = block(area, cut.memo.text, 0, false);
      // Markup must be read as on the memo's own page, or its tags would be taken as literal text.
      // Font and width remain those of the annex.
      text.memo.rich = cut.memo.rich;
      text.memo.list = cut.memo.list;
      blocks.push_back(std::move(text));
    }
  }
  const std::vector<InputFileTrace> none;
  const std::vector<InputFileTrace>& files = sources.trace ? sources.trace->files : none;
  // A null trace and a trace without files both end here.
  if (files.empty()) {
    blocks.push_back(block(
        head, Translated("valdix-anx-no-files", "No input files are recorded for this report."),
        kSectionGapMm, false));
  } else {
    blocks.push_back(block(head,
                           Translated("valdix-anx-files",
                                      "Input files (%1): SHA-256 and size of the bytes the run "
                                      "calculated with, modification time",
                                      {FormatInteger(static_cast<long long>(files.size()))}),
                           kSectionGapMm, true));
    for (std::size_t i = 0; i < files.size(); ++i) {
      // Entries are numbered from 1. The first stands directly below the heading, the others half
      // a millimetre below the one before.
      blocks.push_back(
          block(file, FileEntry(i + 1, files[i], sources.fileTimeText), i == 0 ? 0 : 0.5, false));
    }
  }
  return Flow(std::move(frame), area, measurer).Lay(blocks);
}

std::string PageCountText(std::size_t page, std::size_t count) {
  return Translated(
      "valdix-anx-page", "Page %1/%2",
      {FormatInteger(static_cast<long long>(page)), FormatInteger(static_cast<long long>(count))});
}

}  // namespace valdix
