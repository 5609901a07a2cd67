// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/memo_fit.h"

#include <gtest/gtest.h>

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

  // At the 5 pt floor 5 mm hold two lines of twenty characters; the rest is marked as cut.
  fit = FitMemo(kPage, MakeMemo(22, 5, std::string(60, 'x')), kCells);
  EXPECT_EQ(fit.sizePt, 5);
  EXPECT_TRUE(fit.cut);
  EXPECT_EQ(Lines(fit), (std::vector<std::string>{std::string(20, 'x'),
                                                  std::string(19, 'x') + "\xE2\x80\xA6"}));
}

TEST(FitMemo, ListSaysHowManyMore) {
  std::string text;
  for (int i = 0; i < 30; ++i) text += "run" + std::to_string(i) + ".chr\n";
  Memo memo = MakeMemo(22, 9, text);
  memo.list = true;
  const MemoFit fit = FitMemo(kPage, memo, kCells);
  EXPECT_TRUE(fit.cut);
  EXPECT_EQ(fit.sizePt, 5);
  // 9 mm hold four lines at 5 pt: three entries and the count of the others.
  EXPECT_EQ(Lines(fit), (std::vector<std::string>{"run0.chr", "run1.chr", "run2.chr",
                                                  "\xE2\x80\xA6 and 27 more"}));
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
  EXPECT_EQ(Lines(fit), (std::vector<std::string>{"Acetonitrile with\xE2\x80\xA6", "Water"}));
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
