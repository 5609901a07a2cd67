// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <cctype>
#include <set>
#include <stdexcept>
#include <string>

#include "base/string_table.h"
#include "report/document.h"

namespace valdix {
namespace {

// Runs as "[text]" with B (bold), ^ (superscript) or _ (subscript) in front, lines
// separated by "|".
std::string Describe(const std::vector<std::vector<TextRun>>& lines) {
  // Each run gets its own brackets, so the expected strings also pin where the parser splits a
  // text. An unknown tag such as "<i>" must stay inside one pair of brackets together with the
  // text around it.
  std::string out;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    // The separator goes before every line but the first, so an empty line between two others
    // shows as "||". No lines at all and one empty line both give "", which is why the test below
    // also checks line counts.
    if (i > 0) out += "|";
    for (const TextRun& run : lines[i]) {
      if (run.bold) out += "B";
      if (run.script > 0) out += "^";
      if (run.script < 0) out += "_";
      out += "[" + run.text + "]";
    }
  }
  return out;
}

// One input for ParseMemoText: rich and boldFont set up the memo, text is parsed, and expected is
// the result in the notation of Describe.
struct MarkupCase {
  bool rich;
  bool boldFont;
  const char* text;
  const char* expected;
};

TEST(ParseMemoText, TagsAndLineBreaks) {
  // In "Drift<1*10<sup>-4</sup>, Noise" the first "<" opens no known tag and stays text, while
  // "<sup>" ends the run "Drift<1*10" and starts a raised one. With rich false the tags stay in
  // the text and boldness comes from the font alone. "\r\n" is one line break, and so are a lone
  // "\r" and a lone "\n".
  const MarkupCase cases[] = {
      {true, false, "Drift<1*10<sup>-4</sup>, Noise", "[Drift<1*10]^[-4][, Noise]"},
      {true, false, "T<sub>av</sub> - average", "[T]_[av][ - average]"},
      {true, false, "<b>Envireonmental conditions</b> in", "B[Envireonmental conditions][ in]"},
      // The memo's own bold font is the starting state; "</b>" switches it off.
      {true, true, "Fixed technical requirements: </b> SDT<1%",
       "B[Fixed technical requirements: ][ SDT<1%]"},
      {true, false, "40<sup>o</sup>C", "[40]^[o][C]"},
      // Anything else that starts with "<" is text.
      {true, false, "a<i>b</i> <bold> < <su", "[a<i>b</i> <bold> < <su]"},
      {true, false, "x<", "[x<]"},
      // Styles carry over line breaks.
      {true, false, "<b>a\nb</b>c", "B[a]|B[b][c]"},
      {true, false, "<sup></sup>", ""},
      {false, false, "Drift<1*10<sup>-4</sup>", "[Drift<1*10<sup>-4</sup>]"},
      {false, true, "<b>x</b>", "B[<b>x</b>]"},
      {false, false, "a\r\nb\rc\nd", "[a]|[b]|[c]|[d]"},
      {false, false, "a\n\nb", "[a]||[b]"},
      {false, false, "a\n", "[a]"},  // a closing line break opens no empty line
      {false, false, "\n", ""},
      {false, false, "", ""},
  };
  for (const MarkupCase& c : cases) {
    Memo memo;
    memo.rich = c.rich;
    memo.font.bold = c.boldFont;
    EXPECT_EQ(Describe(ParseMemoText(memo, c.text)), c.expected) << c.text;
  }
  // Describe cannot tell these results apart, so the lines are counted: "\n" gives one empty line,
  // "a\n\n" gives "a" and one empty line, and an empty text gives no line.
  Memo memo;
  EXPECT_EQ(ParseMemoText(memo, "\n").size(), 1u);
  EXPECT_EQ(ParseMemoText(memo, "a\n\n").size(), 2u);
  EXPECT_TRUE(ParseMemoText(memo, "").empty());
}

TEST(ParseMemoText, ItalicAndUnderlineFollowTheFont) {
  Memo memo;
  memo.rich = true;
  memo.font.italic = true;
  memo.font.underline = true;
  // The tags split the text into the runs a, b and c. Bold and superscript start new runs, and
  // these must still take italic and underline from the memo's font, since no tag sets them.
  const auto lines = ParseMemoText(memo, "a<b>b</b><sup>c</sup>");
  ASSERT_EQ(lines.size(), 1u);
  ASSERT_EQ(lines[0].size(), 3u);
  for (const TextRun& run : lines[0]) {
    EXPECT_TRUE(run.italic) << run.text;
    EXPECT_TRUE(run.underline) << run.text;
  }
}

// Works in two directions: every listed name must be found in the design, and the number of memos
// in the design must equal the length of the list. With the check for duplicates this means that a
// memo added to or dropped from the design needs the same change here.
TEST(ReportDocument, DesignHasEveryMemoTheFillsWrite) {
  const ReportDocument document = ReportDocument::FromDesign();
  ASSERT_EQ(document.Pages().size(), 2u);
  EXPECT_EQ(document.Pages()[0].name, "DR");
  EXPECT_EQ(document.Pages()[1].name, "ADR");

  std::vector<std::string> names;
  for (int i = 1; i <= 29; ++i) names.push_back("dp" + std::to_string(i));
  for (int i = 1; i <= 40; ++i) names.push_back("adr" + std::to_string(i));
  // The per-peak memos count from 1 and give 4 * 3 = 12 names, rptT1 to rptSKOArea3. The names
  // without a number, such as rptArea, are separate memos and stand in the list below.
  for (int k = 1; k <= 3; ++k) {
    for (const char* base : {"rptT", "rptSKOT", "rptArea", "rptSKOArea"}) {
      names.push_back(base + std::to_string(k));
    }
  }
  // The gradient columns count from 0, unlike the peaks: gt0V to gt2F, 9 names.
  for (int k = 0; k <= 2; ++k) {
    for (const char* field : {"V", "B", "F"}) names.push_back("gt" + std::to_string(k) + field);
  }
  for (const char* name : {"rptDriftFile",
                           "rptPerson",
                           "rptDriftWave",
                           "rptMeasurementTime",
                           "rptDetectorRegime",
                           "rptDrift",
                           "rptNoise",
                           "rptDriftResult",
                           "rptNoiseResult",
                           "Conclusion",
                           "SN",
                           "Date",
                           "Time",
                           "ver",
                           "ad_eval_date",
                           "rptPerson1",
                           "rptSampleVolume",
                           "rptSampleName",
                           "vials",
                           "rptColumn",
                           "Probe",
                           "rptTemperature",
                           "rptWaveCalc",
                           "Cell",
                           "Mode",
                           "rptEluentName",
                           "rptFlowRate",
                           "rptPressure",
                           "rptArea",
                           "rptSKOT",
                           "rptSKOArea",
                           "rptUsedChrs",
                           "UsedFiles",
                           "NotUsedFiles",
                           "rptSKOAreaResult",
                           "rptSKOTimeResult",
                           "SD_conclusion",
                           "SN1",
                           "Memo1",
                           "Memo2",
                           "Memo37",
                           "Memo38",
                           "ver1",
                           "Linearity",
                           "dpSupplied",
                           "adrSupplied"}) {
    names.push_back(name);
  }
  // An EXPECT instead of an ASSERT lets the loop go on, so one run reports all the names that are
  // missing.
  for (const std::string& name : names) EXPECT_NE(document.FindMemo(name), nullptr) << name;

  // Names are collected in lower case because FindMemo ignores case: two memos that differ only in
  // case could not be told apart by a lookup. The count is kept separately, since the set would
  // swallow a duplicate.
  std::set<std::string> seen;
  std::size_t count = 0;
  for (const ReportPage& page : document.Pages()) {
    // 210 by 297 mm is A4 upright. The RTF test expects the same paper and margins converted to
    // twips.
    EXPECT_DOUBLE_EQ(page.paperWidthMm, 210);
    EXPECT_DOUBLE_EQ(page.paperHeightMm, 297);
    EXPECT_DOUBLE_EQ(page.marginLeftMm, 25);
    EXPECT_DOUBLE_EQ(page.marginRightMm, 10);
    EXPECT_DOUBLE_EQ(page.marginTopMm, 10);
    EXPECT_DOUBLE_EQ(page.marginBottomMm, 10);
    for (const Memo& memo : page.memos) {
      std::string lower;
      for (const char c : memo.name) lower += static_cast<char>(std::tolower(c));
      EXPECT_TRUE(seen.insert(lower).second) << memo.name;
      ++count;
    }
  }
  // Every memo of the two pages, and none besides (the footnotes of supplied values too).
  EXPECT_EQ(count, names.size());
}

TEST(ReportDocument, DesignDetails) {
  const ReportDocument document = ReportDocument::FromDesign();
  // Throws with the memo's name when it is absent, so a wrong name ends the test with a readable
  // message instead of a null dereference. The reference points into document, which outlives
  // every use here.
  const auto memo = [&](const char* name) -> const Memo& {
    const Memo* found = document.FindMemo(name);
    if (found == nullptr) throw std::runtime_error(name);
    return *found;
  };

  // Data-file texts (operator, sample, column, eluents, paths, serial number, vial list)
  // go only into memos whose markup is not interpreted.
  for (const char* name : {"rptDriftFile", "rptPerson", "SN", "rptPerson1", "rptSampleName",
                           "rptColumn", "rptEluentName", "UsedFiles", "Probe", "SN1", "vials",
                           "Cell", "Mode", "ad_eval_date", "rptSampleVolume"}) {
    EXPECT_FALSE(memo(name).rich) << name;
  }
  // The sets gather the whole design and are compared as a whole, so a memo that gains or loses
  // markup or white text fails the test even if it is not named in it.
  std::set<std::string> rich;
  std::set<std::string> white;
  for (const ReportPage& page : document.Pages()) {
    for (const Memo& m : page.memos) {
      if (m.rich) rich.insert(m.name);
      if (m.font.color == 0xFFFFFF) white.insert(m.name);
    }
  }
  EXPECT_EQ(rich, (std::set<std::string>{"dp11", "rptDrift", "rptNoise", "dp19", "rptTemperature",
                                         "adr15", "adr18", "adr19", "adr22"}));
  EXPECT_EQ(white, (std::set<std::string>{"adr36", "adr6", "Probe", "Memo1", "adr39", "Linearity",
                                          "adr26"}));

  EXPECT_DOUBLE_EQ(memo("dp3").ruleBelowPx, 1.5);
  EXPECT_DOUBLE_EQ(memo("adr3").ruleBelowPx, 1.5);
  EXPECT_DOUBLE_EQ(memo("rptEluentName").lineSpacingPx, 1.5);
  EXPECT_DOUBLE_EQ(memo("adr13").lineSpacingPx, 6);
  EXPECT_DOUBLE_EQ(memo("adr21").lineSpacingPx, 1);
  EXPECT_DOUBLE_EQ(memo("adr9").lineSpacingPx, 2);

  const Memo& file = memo("rptDriftFile");
  EXPECT_EQ(file.font.family, "Arial Narrow");
  EXPECT_DOUBLE_EQ(file.x, 14.8);
  EXPECT_DOUBLE_EQ(file.y, 22.4);
  EXPECT_DOUBLE_EQ(file.w, 159.0);
  EXPECT_DOUBLE_EQ(file.h, 5.0);
  const Memo& conclusion = memo("Conclusion");
  EXPECT_TRUE(conclusion.font.bold && conclusion.font.underline && !conclusion.font.italic);
  EXPECT_EQ(memo("adr9").font.family, "Times New Roman");
  EXPECT_EQ(memo("adr9").align, HAlign::Center);
  EXPECT_EQ(memo("dp21").align, HAlign::Right);
  EXPECT_DOUBLE_EQ(memo("Memo38").h, 4.5);

  // Design texts: the string table's entries, and the design's own fields.
  EXPECT_EQ(memo("dp1").designText, Str(62));
  EXPECT_EQ(memo("adr13").designText, Str(109));
  EXPECT_EQ(memo("dp12").designText, " ");
  // A bracketed text is a field of the design. PrepareReport puts the date or the time in its
  // place, so the document itself keeps the field name.
  EXPECT_EQ(memo("Date").designText, "[Date]");
  EXPECT_EQ(memo("Memo38").designText, "[Time]");
  // The literal is split because a hex escape takes every hex digit that follows: "\xB0C" would
  // read the C as part of the number. The bytes C2 B0 are the degree sign in UTF-8.
  EXPECT_EQ(memo("Memo1").designText,
            "\xC2\xB0"
            "C");
  EXPECT_EQ(memo("Memo2").designText, ",");
  EXPECT_EQ(memo("gt2F").designText, "WL");
  EXPECT_EQ(memo("ver").designText, "");
  // In a document fresh from the design the current text starts out as the design text.
  // SetMemoText later changes only the current one.
  EXPECT_EQ(memo("dp1").text, memo("dp1").designText);

  const ReportPage* dr = document.FindPage("DR");
  // The page is called "ADR"; finding it as "adr" shows that page names ignore case as memo names
  // do.
  const ReportPage* adr = document.FindPage("adr");
  // Both pointers, and then both line counts, are asserted before use, because the checks below
  // dereference and index them.
  ASSERT_TRUE(dr != nullptr && adr != nullptr);
  ASSERT_EQ(dr->lines.size(), 5u);
  ASSERT_EQ(adr->lines.size(), 6u);
  EXPECT_EQ(adr->lines[0].name, "Line11");
  EXPECT_DOUBLE_EQ(adr->lines[0].widthPx, 0.5);
  EXPECT_DOUBLE_EQ(dr->lines[2].x1, 75.2);
  EXPECT_DOUBLE_EQ(dr->lines[2].y, 201.2);
}

TEST(ReportDocument, TextsPersistAndNamesIgnoreCase) {
  ReportDocument document = ReportDocument::FromDesign();
  // Both calls must reach the same memo, so the second text replaces the first. The design text
  // stays empty, as it was before the writes.
  document.SetMemoText("rptPerson", "First");
  document.SetMemoText("RPTPERSON", "Second");
  EXPECT_EQ(document.FindMemo("rptperson")->text, "Second");
  EXPECT_EQ(document.FindMemo("rptPerson")->designText, "");

  // A write to an unknown name is dropped without an exception and creates no memo. Callers may
  // therefore write a fourth gradient column, gt3V, although the columns end at gt2.
  document.SetMemoText("gt3V", "7");  // the page has three gradient columns only
  document.SetMemoText("", "x");
  EXPECT_EQ(document.FindMemo("gt3V"), nullptr);

  // Fonts, markup and visibility stay as designed.
  document.SetMemoText("rptDrift", "1.53*10<sup>-4</sup>");
  EXPECT_TRUE(document.FindMemo("rptDrift")->rich);
  EXPECT_TRUE(document.FindMemo("rptDrift")->font.bold);
  EXPECT_TRUE(document.FindPage("DR")->visible);

  // The document is the one object that survives runs: a copy keeps what was written.
  const ReportDocument later = document;
  EXPECT_EQ(later.FindMemo("rptPerson")->text, "Second");
  // A memo that was not written still shows its design text in the copy.
  EXPECT_EQ(later.FindMemo("gt0V")->text, "WL");
}

TEST(ReportDocument, MalformedDesignsNameTheLine) {
  const char* header = "page X paper 210 297 margins 25 10 10 10\n";
  // One defect per entry: no page header, three box numbers instead of four, a text without
  // quotes, an unknown style letter, a colour name instead of a hex value, an unknown alignment, a
  // decimal comma, a line without its colour, and an unknown element.
  const std::string bad[] = {
      std::string("# no header\nmemo a 0 0 1 1 | Arial 10 - | #000000 | left plain 2 0 | \"\"\n"),
      std::string(header) + "memo a 0 0 1 | Arial 10 - | #000000 | left plain 2 0 | \"\"\n",
      std::string(header) + "memo a 0 0 1 1 | Arial 10 - | #000000 | left plain 2 0 | bare\n",
      std::string(header) + "memo a 0 0 1 1 | Arial 10 Q | #000000 | left plain 2 0 | \"\"\n",
      std::string(header) + "memo a 0 0 1 1 | Arial 10 - | black | left plain 2 0 | \"\"\n",
      std::string(header) + "memo a 0 0 1 1 | Arial 10 - | #000000 | middle plain 2 0 | \"\"\n",
      std::string(header) + "memo a 0,5 0 1 1 | Arial 10 - | #000000 | left plain 2 0 | \"\"\n",
      std::string(header) + "line L 0 1 2 1\n",
      std::string(header) + "circle c\n",
  };
  for (const std::string& text : bad) {
    try {
      ReportDocument::ParsePageDesign(text);
      // Reached only when the parser accepted the text. An exception of a type other than
      // runtime_error leaves the loop and fails the test as well.
      ADD_FAILURE() << "accepted: " << text;
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find("line"), std::string::npos) << e.what();
    }
  }

  // A memo line holds the name and box, the font, the colour, then alignment, markup, line spacing
  // and rule width, and last the quoted text. This one uses the hard cases: a negative x, a family
  // name with blanks, all three style letters, and a "|" inside the quotes that must not end a
  // field. The escapes for line break, quote and backslash come out as single characters.
  const ReportPage page = ReportDocument::ParsePageDesign(
      std::string(header) +
      "memo a -1.5 2 3 4 | Times New Roman 9 BIU | #FFFFFF | right rich 6 1.5 | "
      "\"x|y\\n\\\"z\\\\\"\n"
      "line L 1 2 3 0.5 #808080\n");
  // The size is asserted first because the reference below would be invalid on an empty list.
  ASSERT_EQ(page.memos.size(), 1u);
  const Memo& m = page.memos[0];
  EXPECT_EQ(m.name, "a");
  EXPECT_DOUBLE_EQ(m.x, -1.5);
  EXPECT_EQ(m.font.family, "Times New Roman");
  EXPECT_TRUE(m.font.bold && m.font.italic && m.font.underline);
  EXPECT_EQ(m.font.color, 0xFFFFFFu);
  EXPECT_EQ(m.align, HAlign::Right);
  EXPECT_TRUE(m.rich);
  EXPECT_DOUBLE_EQ(m.lineSpacingPx, 6);
  EXPECT_DOUBLE_EQ(m.ruleBelowPx, 1.5);
  EXPECT_EQ(m.designText, "x|y\n\"z\\");
  EXPECT_EQ(m.text, m.designText);
  ASSERT_EQ(page.lines.size(), 1u);
  EXPECT_EQ(page.lines[0].color, 0x808080u);
  EXPECT_DOUBLE_EQ(page.lines[0].widthPx, 0.5);
}

}  // namespace
}  // namespace valdix
