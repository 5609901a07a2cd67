// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/memo_fit.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "report/document.h"
#include "support/text_measurer.h"

namespace valdix {
namespace {

const testsupport::CellMeasurer kCells;

// Courier New 10 pt: 2.117 mm a character. A 22 mm memo less its 2 px gap holds 10; 5 mm
// hold one line at 10 pt.
Memo MakeMemo(double w, double h, const std::string& text) {
  Memo memo;
  memo.name = "m";
  memo.w = w;
  memo.h = h;
  memo.font.family = "Courier New";
  memo.font.sizePt = 10;
  memo.text = text;
  return memo;
}

std::vector<std::string> Lines(const MemoFit& fit) {
  std::vector<std::string> lines;
  for (const FittedLine& line : fit.lines) {
    std::string text;
    for (const FittedRun& run : line.runs) text += run.run.text;
    lines.push_back(text);
  }
  return lines;
}

const ReportPage kPage;

TEST(FitMemo, TextsThatFitStandAsWritten) {
  Memo memo = MakeMemo(22, 9, "alpha beta gamma");
  memo.designText = memo.text;
  MemoFit fit = FitMemo(kPage, memo, kCells);
  EXPECT_EQ(Lines(fit), (std::vector<std::string>{"alpha beta", "gamma"}));
  EXPECT_EQ(fit.sizePt, 10);
  EXPECT_FALSE(fit.explicitLines) << "a design text that wraps at blanks wraps alike everywhere";

  memo.text = "alpha beta gamma ";  // written by the program: its line breaks are given
  fit = FitMemo(kPage, memo, kCells);
  EXPECT_TRUE(fit.explicitLines);
  EXPECT_FALSE(fit.shrunk || fit.cut || fit.brokeWord);
}

TEST(FitMemo, ShrinksInHalfPointsThenCuts) {
  // Twelve characters first fit the 21.5 mm line at 8 pt (20.3 mm; 8.5 pt would need 21.6).
  MemoFit fit = FitMemo(kPage, MakeMemo(22, 5, "K17-0412-345"), kCells);
  EXPECT_EQ(Lines(fit), std::vector<std::string>{"K17-0412-345"});
  EXPECT_EQ(fit.sizePt, 8);
  EXPECT_TRUE(fit.shrunk && fit.explicitLines && !fit.cut);

  // At the 6 pt floor 5.5 mm hold two lines of sixteen characters; the rest is marked as cut,
  // and says where it is whole when the report has an annex.
  const Memo longText = MakeMemo(22, 5.5, std::string(60, 'x'));
  fit = FitMemo(kPage, longText, kCells);
  EXPECT_EQ(fit.sizePt, 6);
  EXPECT_TRUE(fit.cut);
  EXPECT_EQ(Lines(fit), (std::vector<std::string>{std::string(16, 'x'),
                                                  std::string(15, 'x') + "\xE2\x80\xA6"}));
  fit = FitMemo(kPage, longText, kCells, /*annexed=*/true);
  EXPECT_EQ(Lines(fit), (std::vector<std::string>{std::string(16, 'x'),
                                                  std::string(7, 'x') + "\xE2\x80\xA6 (annex)"}));
  // A box too narrow for the mark keeps the bare ellipsis.
  fit = FitMemo(kPage, MakeMemo(8, 3, std::string(20, 'x')), kCells, true);
  EXPECT_EQ(Lines(fit), std::vector<std::string>{"xxxx\xE2\x80\xA6"});
}

TEST(FitMemo, ListSaysHowManyMore) {
  std::string text;
  for (int i = 0; i < 30; ++i) text += "run" + std::to_string(i) + ".chr\n";
  Memo memo = MakeMemo(22, 9, text);
  memo.list = true;
  const MemoFit fit = FitMemo(kPage, memo, kCells);
  EXPECT_TRUE(fit.cut);
  EXPECT_EQ(fit.sizePt, 6);
  // 9 mm hold three lines at 6 pt: two entries and the count of the others.
  EXPECT_EQ(Lines(fit),
            (std::vector<std::string>{"run0.chr", "run1.chr", "\xE2\x80\xA6 and 28 more"}));
  // With the annex the count says so; here it takes two lines, and one entry less is shown.
  EXPECT_EQ(Lines(FitMemo(kPage, memo, kCells, true)),
            (std::vector<std::string>{"run0.chr", "\xE2\x80\xA6 and 29 more", "(annex)"}));
}

TEST(FitMemo, ListInOneFolderNamesItOnceInColumnsBeforeShrinking) {
  const auto files = [](int n) {
    std::string text;
    for (int i = 1; i <= n; ++i) text += "C:\\check\\run" + std::to_string(i) + ".chr\n";
    return text;
  };
  // 90 mm hold 42 characters at 10 pt, 13 mm three lines: six paths one a line do not fit,
  // the folder and three columns of names do, at the design's size.
  Memo memo = MakeMemo(90, 13, files(6));
  memo.list = true;
  MemoFit fit = FitMemo(kPage, memo, kCells);
  EXPECT_EQ(fit.sizePt, 10);
  EXPECT_FALSE(fit.cut);
  EXPECT_TRUE(fit.folded && fit.explicitLines) << "every output writes the folded lines";
  EXPECT_EQ(Lines(fit), (std::vector<std::string>{"in C:\\check\\:", "run1.chr  run3.chr  run5.chr",
                                                  "run2.chr  run4.chr  run6.chr"}));

  // Forty names do not fit even at 6 pt (70 characters, six columns of eleven; 12 mm hold
  // four lines): two rows of names, then how many more there are.
  memo = MakeMemo(90, 12, files(40));
  memo.list = true;
  fit = FitMemo(kPage, memo, kCells, /*annexed=*/true);
  EXPECT_EQ(fit.sizePt, 6);
  EXPECT_TRUE(fit.cut);
  const auto row = [](std::initializer_list<int> numbers) {
    std::string line;
    for (const int n : numbers) {
      if (!line.empty()) line.resize(((line.size() + 10) / 11) * 11, ' ');
      line += "run" + std::to_string(n) + ".chr";
    }
    return line;
  };
  EXPECT_EQ(Lines(fit), (std::vector<std::string>{"in C:\\check\\:", row({1, 3, 5, 7, 9, 11}),
                                                  row({2, 4, 6, 8, 10, 12}),
                                                  "\xE2\x80\xA6 and 28 more (annex)"}));

  // Entries in different folders stay one a line.
  memo = MakeMemo(90, 13, "C:\\a\\run1.chr\nD:\\b\\run2.chr\nC:\\a\\run3.chr\nC:\\a\\run4.chr\n");
  memo.list = true;
  EXPECT_EQ(Lines(FitMemo(kPage, memo, kCells)).front(), "C:\\a\\run1.chr");
}

TEST(FitMemo, RowsStayOneLineOnTheDesignPitch) {
  Memo memo = MakeMemo(22, 9, "Acetonitrile 60%\nWater");
  memo.rows = true;
  MemoFit fit = FitMemo(kPage, memo, kCells);
  EXPECT_EQ(Lines(fit), (std::vector<std::string>{"Acetonitrile 60%", "Water"}));
  EXPECT_EQ(fit.sizePt, 6);
  EXPECT_EQ(fit.linePitchPx, MemoLinePitchPx(memo));

  memo.text = "Acetonitrile with 0.1% trifluoroacetic acid\nWater";
  fit = FitMemo(kPage, memo, kCells);
  EXPECT_TRUE(fit.cut);
  EXPECT_EQ(Lines(fit), (std::vector<std::string>{"Acetonitrile\xE2\x80\xA6", "Water"}));
}

TEST(FitMemo, BoxEndsAtThePrintableArea) {
  // 175 mm inside the margins: a memo from 150 mm keeps 25 of its 40 mm.
  Memo memo = MakeMemo(40, 5, "C:\\Data\\Validation\\run1.chr");
  memo.x = 150;
  const MemoFit fit = FitMemo(kPage, memo, kCells);
  EXPECT_TRUE(fit.clipped);
  EXPECT_DOUBLE_EQ(fit.widthMm, 25);
  for (const FittedLine& line : fit.lines) EXPECT_LE(line.xMm + line.widthMm, 25 + 1e-9);
}

}  // namespace
}  // namespace valdix
