// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/string_table.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "base/typed_text.h"
#include "calc/run.h"
#include "calc/settings.h"
#include "report/document.h"
#include "report/page_fill.h"

namespace valdix {
namespace {

// The comparison is exact, so a text in the table and its line here have to change together.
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
  // One blank, not an empty text: 73, 102 and 121 lie in the ranges that must be non-empty.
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
  // 8, 32, 96 and 145 are gaps between used numbers, and 151 follows 150, the highest number
  // checked above.
  for (int n : {0, -1, 8, 32, 96, 145, 151, 100000}) EXPECT_EQ(Str(n), "") << n;
}

TEST(StringTable, ReportDesignRangesAreComplete) {
  // The page fills write dp1..dp29 from 62..90 and adr1..adr40 from 97..136.
  for (int n = 62; n <= 90; ++n) EXPECT_FALSE(Str(n).empty()) << n;
  // Forty numbers, one for each adr field; 96, just before them, is empty.
  for (int n = 97; n <= 136; ++n) EXPECT_FALSE(Str(n).empty()) << n;
}

// A language of the tests' own, so that no other test sees it.
void RegisterTestLanguage() {
  RegisterTranslation("xx", {{"valdix-43", "AXTUNG!"},
                             {"valdix-64", "DETEKTOR"},
                             {"valdix-ADR-Memo1", "Grad"},
                             {"valdix-test-of", "%2 von %1"}});
}

// A language made on demand is made once, by the first thread that speaks it, and never for a
// run that does not.
TEST(StringTable, LanguageOnDemandIsMadeOnceWhenFirstSpoken) {
  std::atomic<int> made{0};
  RegisterTranslationOnDemand("xy", [&made]() -> TextTranslation {
    ++made;
    return {{"valdix-43", "ACHTUNG!"}};
  });
  EXPECT_EQ(Str(StrId::Warning), "WARNING!");
  EXPECT_EQ(made.load(), 0);
  std::vector<std::string> seen(8);
  std::vector<std::thread> threads;
  threads.reserve(seen.size());
  for (std::string& text : seen) {
    threads.emplace_back([&text] {
      const ScopedTextLanguage language("xy");
      text = Str(StrId::Warning);
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(made.load(), 1);
  EXPECT_EQ(seen, std::vector<std::string>(8, "ACHTUNG!"));
  // Registered again with its texts: the same place, so that a text handed out still reads.
  const TextTranslation* before = RegisteredTranslation("xy");
  RegisterTranslation("xy", {{"valdix-43", "POZOR!"}});
  EXPECT_EQ(RegisteredTranslation("xy"), before);
  EXPECT_EQ(before->at("valdix-43"), "POZOR!");
  EXPECT_EQ(made.load(), 1);
}

TEST(StringTable, TranslatedByIdInTheProgramsLanguageOrAScopesOwn) {
  RegisterTestLanguage();
  EXPECT_EQ(Str(StrId::Warning), "WARNING!");
  SetTextLanguage("xx");
  EXPECT_EQ(Str(StrId::Warning), "AXTUNG!");
  EXPECT_EQ(Str(StrId::RepeatedFilesIgnored), "Repeated files have been ignored");  // untranslated
  EXPECT_EQ(EnglishStr(43), "WARNING!");
  {
    const ScopedTextLanguage english("en");
    EXPECT_EQ(Str(StrId::Warning), "WARNING!");
    {
      const ScopedTextLanguage again("xx");
      EXPECT_EQ(Str(StrId::Warning), "AXTUNG!");
    }
    EXPECT_EQ(Str(StrId::Warning), "WARNING!");
    // A scope belongs to its thread: another speaks the program's language.
    std::string other;
    std::thread([&other] { other = Str(StrId::Warning); }).join();
    EXPECT_EQ(other, "AXTUNG!");
  }
  EXPECT_EQ(Str(StrId::Warning), "AXTUNG!");

  const struct {
    const char* language;
    const char* id;
    const char* english;
    const char* shown;
  } cases[] = {
      {"xx", "valdix-test-of", "%1 of %2", "4 von 3"},
      {"en", "valdix-test-of", "%1 of %2", "3 of 4"},
      {"zz", "valdix-test-of", "%1 of %2", "3 of 4"},  // never registered: English
      {"xx", "valdix-test-none", "%1 and %3, 100%", "3 and %3, 100%"},
  };
  for (const auto& c : cases) {
    const ScopedTextLanguage language(c.language);
    EXPECT_EQ(Translated(c.id, c.english, {"3", "4"}), c.shown) << c.language << " " << c.english;
  }
  SetTextLanguage("");
  EXPECT_EQ(Str(StrId::Warning), "WARNING!");
}

// A text made once is rendered by each output in its own language, its arguments (texts
// themselves, or words of the data that stay as they are) too, and its English never changes.
TEST(StringTable, TypedTextsRenderInTheLanguageOfTheirOutput) {
  RegisterTestLanguage();
  const TypedText text = TypedText::Entry(StrId::Warning) + " " +
                         TypedText::Translated("valdix-test-of", "%1 of %2",
                                               {"%1 file.chr", TypedText::Entry(StrId::Warning)});
  const std::string english = "WARNING! %1 file.chr of WARNING!";
  EXPECT_EQ(text.English(), english);
  EXPECT_EQ(text.Render(), english);
  {
    const ScopedTextLanguage language("xx");
    EXPECT_EQ(text.Render(), "AXTUNG! AXTUNG! von %1 file.chr");
    EXPECT_EQ(text.English(), english);
    // The same reason whichever language it is compared in.
    EXPECT_EQ(text, TypedText(english));
  }
  EXPECT_TRUE(TypedText().empty());
  EXPECT_TRUE(TypedText("").empty());
  EXPECT_EQ(RenderAll({text, "b"}), (std::vector<std::string>{english, "b"}));
}

TEST(StringTable, PagesSpeakTheReportLanguageWhateverTheProgramSpeaks) {
  RegisterTestLanguage();
  SetTextLanguage("xx");
  ReportDocument document = ReportDocument::FromDesign();
  AppSettings settings;
  const RunResult run;
  // The designed English by default, though the program speaks another language.
  FillReport(document, run, settings, PageContext{'.', "", "1.2.0.1", {}});
  EXPECT_EQ(document.FindMemo("dp3")->text, "DETECTOR VALIDATION REPORT");
  EXPECT_EQ(document.FindMemo("Memo1")->text,
            "\xC2\xB0"
            "C");
  SetTextLanguage("");
  // Another language for the pages: the table's entries and the designs' own texts by id; a
  // text the fills wrote stays.
  settings.report.language = ReportLanguage::Russian;
  document.SetMemoText("SN", "K17");
  RegisterTranslation("ru", {{"valdix-64", "DETEKTOR"}, {"valdix-ADR-Memo1", "Grad"}});
  FillReport(document, run, settings, PageContext{'.', "K17", "1.2.0.1", {}});
  EXPECT_EQ(document.FindMemo("dp3")->text, "DETEKTOR");
  EXPECT_EQ(document.FindMemo("Memo1")->text, "Grad");
  EXPECT_EQ(document.FindMemo("SN")->text, "K17");
  EXPECT_EQ(Str(StrId::DetectorPageFirst, 2), "DETECTOR VALIDATION REPORT");  // outside the fill
  // And back.
  settings.report.language = ReportLanguage::English;
  FillReport(document, run, settings, PageContext{'.', "K17", "1.2.0.1", {}});
  EXPECT_EQ(document.FindMemo("dp3")->text, "DETECTOR VALIDATION REPORT");
}

}  // namespace
}  // namespace valdix
