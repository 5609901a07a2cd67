// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/string_table.h"

#include <gtest/gtest.h>

namespace valdix {
namespace {

TEST(StringTable, TextsAsTheProgramShowsThem) {
  EXPECT_EQ(Str(1), "Chromatogram read error\n");
  EXPECT_EQ(Str(3), "Base wave lehght in the chromatogram is absent\n");
  EXPECT_EQ(Str(6), "One-beam ");
  EXPECT_EQ(Str(7), "Two-beams ");
  EXPECT_EQ(Str(15), "  got: ");
  EXPECT_EQ(Str(37), "Chromatograms & detector files|*.chr;*.det");
  EXPECT_EQ(Str(39), "RTF |*.RTF|PDF |*.PDF|HTML |*.HTML");
  EXPECT_EQ(Str(72),
            "<b>Envireonmental conditions</b> in accordance with the instruction manual's "
            "'NORMAL'");
  EXPECT_EQ(Str(73), " ");
  EXPECT_EQ(Str(83), "The value of fluctuating noise is ");
  EXPECT_EQ(Str(86), "Signature of the autorities");
  EXPECT_EQ(Str(102), " ");
  EXPECT_EQ(Str(109),
            "Gradient table:  Step             Reg      0       1\n"
            "                 Volume, ul\n"
            "                 %B\n"
            "                 Flow, ul/min");
  EXPECT_EQ(Str(117), "Sum:\nAverage:");
  EXPECT_EQ(Str(121), " ");
  EXPECT_EQ(Str(124), "Signature of the autoriries");
  EXPECT_EQ(Str(131), ", meas.Time: ");
  EXPECT_EQ(Str(143), "\nThere is only one DET-file needed. Extra DET-files have been ignored");
  EXPECT_EQ(Str(144), "Are You sure to use\n");
  EXPECT_EQ(Str(150), "2016/4/20");
}

TEST(StringTable, NumbersNotInTheTableGiveTheEmptyText) {
  for (int n : {0, -1, 8, 32, 96, 145, 151, 100000}) EXPECT_EQ(Str(n), "") << n;
}

TEST(StringTable, ReportDesignRangesAreComplete) {
  // The page fills write dp1..dp29 from 62..90 and adr1..adr40 from 97..136.
  for (int n = 62; n <= 90; ++n) EXPECT_FALSE(Str(n).empty()) << n;
  for (int n = 97; n <= 136; ++n) EXPECT_FALSE(Str(n).empty()) << n;
}

}  // namespace
}  // namespace valdix
