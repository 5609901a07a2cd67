// SPDX-License-Identifier: GPL-3.0-or-later
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "report/document.h"
#include "report/export.h"
#include "support/long_texts.h"
#include "support/text_measurer.h"

namespace valdix {
namespace {

namespace fs = std::filesystem;

// Follows a report from a filled ReportDocument to a file on disk: PrepareReport settles the
// texts, pages and layout, WriteHtml and WriteRtf turn the prepared report into a string, and
// SaveFileAtomically stores bytes under a name. FilledDocument is the fixed input behind much of
// the tests, and the date, the time and this measurer are fixed as well, so the output can be
// compared with the golden files. Other tests search the output for single passages, check the
// annex, or work on real files in a temporary folder.
const testsupport::CellMeasurer kCells;

// In HTML this would be an element if it went out as it stands, so the tests can look for both its
// escaped form and the absence of "<script".
const char* const kScriptName = "<script>alert(1)</script>";
// Without the C++ escapes this reads {\field{\*\fldinst HYPERLINK "x"}}, a complete RTF field. It
// must reach the RTF file as visible text.
const char* const kFieldName = "{\\field{\\*\\fldinst HYPERLINK \"x\"}}";

// A document as a run with a detector file and three chromatograms leaves it, with hostile
// and non-ASCII texts where data files put theirs.
ReportDocument FilledDocument() {
  ReportDocument d = ReportDocument::FromDesign();
  d.SetMemoText("SN", "K17-0412");
  d.SetMemoText("rptDriftFile",
                "C:\\Data\\\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2\\zero.det  got: "
                "20.04.2016 14:35");
  d.SetMemoText("rptPerson", kScriptName);
  d.SetMemoText("rptDriftWave", "254");
  d.SetMemoText("rptMeasurementTime", "0.28");
  d.SetMemoText("rptDetectorRegime", "Two-beams ");
  // rptDrift is a rich memo, so the tags here are meant to be interpreted, unlike those in
  // rptColumn below.
  d.SetMemoText("rptDrift", "1.53*10<sup>-4</sup> \xC2\xB1 6.12*10<sup>-5</sup>");
  d.SetMemoText("rptNoise", "3.06*10<sup>-5</sup>");
  d.SetMemoText("rptDriftResult", "FAILED!");
  d.SetMemoText("rptNoiseResult", "OK!");
  d.SetMemoText("Conclusion", "Using of the Detector is prohibited");
  d.SetMemoText("dp27", "The report created by the program Valdix, ver. 1.2.0.1");

  d.SetMemoText("SN1", "K17-0412");
  d.SetMemoText("ad_eval_date", "2016/4/20 9:5");
  d.SetMemoText("rptPerson1", kFieldName);
  d.SetMemoText("rptSampleVolume", "20ul");
  d.SetMemoText("rptSampleName", "Mix-3");
  d.SetMemoText("Probe", "Mix-3");
  d.SetMemoText("vials", "1, 2, 3");
  // A plain memo with text that looks like markup and like a design field; neither may be
  // interpreted. The literal is split after \x97 because the 4 would otherwise be read as a
  // further hex digit.
  d.SetMemoText("rptColumn",
                "C18 <b>150</b>\xC3\x97"
                "4.6 & [Date]");
  d.SetMemoText("rptTemperature", "40<sup>o</sup>C");
  d.SetMemoText("rptWaveCalc", "254");
  d.SetMemoText("Cell", "Upper cell");
  d.SetMemoText("Mode", "Two-beams ");
  d.SetMemoText("adr35", ", meas.Time: 0.28 s");
  // The "\r\n" must count as one break: the tests expect a single <br> and a single \line between
  // the two names.
  d.SetMemoText("rptEluentName", "Water\r\nNot specified");
  d.SetMemoText("gt0V", "0");
  d.SetMemoText("gt0B", "5");
  d.SetMemoText("gt0F", "100");
  d.SetMemoText("gt1V", "500");
  d.SetMemoText("gt1B", "95");
  d.SetMemoText("gt1F", "100");
  d.SetMemoText("rptPressure", "12.5");
  // One row per peak, in the column order of the four writes below: rptT, rptSKOT, rptArea,
  // rptSKOArea. The memo numbers start at 1, hence k + 1.
  const char* values[][4] = {{"2.296", "0.412", "46.970", "0.815"},
                             {"4.105", "0.298", "47.100", "0.640"},
                             {"7.532", "0.205", "12.003", "0.977"}};
  for (int k = 0; k < 3; ++k) {
    const std::string n = std::to_string(k + 1);
    d.SetMemoText("rptT" + n, values[k][0]);
    d.SetMemoText("rptSKOT" + n, values[k][1]);
    d.SetMemoText("rptArea" + n, values[k][2]);
    d.SetMemoText("rptSKOArea" + n, values[k][3]);
  }
  // The values without a number fit the rows above: the areas 46.970 + 47.100 + 12.003 add up to
  // 106.073, and the means of the other two columns are 0.915 / 3 = 0.305 and 2.432 / 3 = 0.811. A
  // change to a row should be carried over here.
  d.SetMemoText("rptArea", "106.073");
  d.SetMemoText("rptSKOT", "0.305");
  d.SetMemoText("rptSKOArea", "0.811");
  d.SetMemoText("rptUsedChrs", "3");
  d.SetMemoText("UsedFiles", "C:\\Data\\run1.chr\nC:\\Data\\run2.chr\nC:\\Data\\run3.chr\n");
  d.SetMemoText("rptSKOAreaResult", "Signal standard deviation test completed successfully!");
  d.SetMemoText("rptSKOTimeResult",
                "Retention time standard deviation test completed successfully!");
  d.SetMemoText("SD_conclusion", "Device is READY to use");
  d.SetMemoText("adr31", "The report created by the program Valdix, ver. 1.2.0.1");
  return d;
}

// The HTML text without the spans that keep words from breaking at hyphens and signs.
std::string WithoutWordSpans(std::string html) {
  // Every "</span>" goes, including those that close other spans, so the result is good for
  // searching but is no longer balanced HTML. Expected strings must therefore leave out closing
  // span tags.
  for (const std::string_view tag :
       {std::string_view("<span class=\"w\">"), std::string_view("</span>")}) {
    for (std::size_t pos; (pos = html.find(tag)) != std::string::npos;) html.erase(pos, tag.size());
  }
  return html;
}

// Date and time are passed in as fixed texts, so that repeated calls give equal reports.
PreparedReport FilledReport() {
  return PrepareReport(FilledDocument(), "20.04.2016", "14:35:07", kCells);
}

TEST(PrepareReport, VisiblePagesWithDateAndTime) {
  ReportDocument document = FilledDocument();
  PreparedReport both = PrepareReport(document, "20.04.2016", "14:35:07", kCells);
  ASSERT_EQ(both.pages.size(), 2u);
  EXPECT_EQ(both.pages[0].name, "DR");
  EXPECT_EQ(both.title, "Valdix validation report");
  EXPECT_EQ(both.author, "Valdix 1.2.0.1");

  // Returns a visible marker for an absent memo, so the failure message tells a missing memo from
  // one with an empty text.
  const auto text = [](const ReportPage& page, std::string_view name) {
    for (const Memo& memo : page.memos) {
      if (memo.name == name) return memo.text;
    }
    return std::string("<missing>");
  };
  EXPECT_EQ(text(both.pages[0], "Date"), "20.04.2016");
  EXPECT_EQ(text(both.pages[0], "Time"), "14:35:07");
  EXPECT_EQ(text(both.pages[1], "Memo37"), "20.04.2016");
  EXPECT_EQ(text(both.pages[1], "Memo38"), "14:35:07");
  // A text the program wrote is never substituted, whatever it contains.
  EXPECT_EQ(text(both.pages[1], "rptColumn"),
            "C18 <b>150</b>\xC3\x97"
            "4.6 & [Date]");
  // The document keeps its design fields for the next preparation.
  EXPECT_EQ(document.FindMemo("Date")->text, "[Date]");

  // A hidden page is left out of the prepared report, so ADR moves to index 0. With both pages
  // hidden nothing is left to print, and PrepareReport throws; the writers refuse a report without
  // pages in the same way.
  document.FindPage("DR")->visible = false;
  PreparedReport one = PrepareReport(document, "d", "t", kCells);
  ASSERT_EQ(one.pages.size(), 1u);
  EXPECT_EQ(one.pages[0].name, "ADR");

  document.FindPage("ADR")->visible = false;
  EXPECT_THROW(PrepareReport(document, "d", "t", kCells), ExportError);
  EXPECT_THROW(WriteHtml(PreparedReport{}), ExportError);
  EXPECT_THROW(WriteRtf(PreparedReport{}), ExportError);
}

TEST(WriteHtml, DataTextsAreEscapedAndOnlyDesignMarkupIsInterpreted) {
  const std::string html = WithoutWordSpans(WriteHtml(FilledReport()));
  EXPECT_NE(html.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
  EXPECT_EQ(html.find("<script"), std::string::npos);
  // Braces and backslashes mean nothing in HTML and pass unchanged; only the quotes are replaced.
  EXPECT_NE(html.find("{\\field{\\*\\fldinst HYPERLINK &quot;x&quot;}}"), std::string::npos);
  // Markup in a plain memo is text; in a rich memo it becomes elements.
  EXPECT_NE(html.find("C18 &lt;b&gt;150&lt;/b&gt;\xC3\x97"
                      "4.6 &amp; [Date]"),
            std::string::npos);
  EXPECT_NE(html.find("1.53*10<sup>-4</sup> \xC2\xB1 6.12*10<sup>-5</sup>"), std::string::npos);
  EXPECT_NE(html.find("Drift&lt;1*10<sup>-4</sup>"), std::string::npos);
  // The memo's font is bold and its text holds a "</b>", so what follows needs a span of its own
  // that takes the boldness away. The RTF test expects the same run as a {\b0 ...} group.
  EXPECT_NE(html.find("<span class=\"r\"> SDT&lt;1%,  SDS&lt;1%"), std::string::npos);
  EXPECT_NE(html.find("T<sub>av</sub>"), std::string::npos);
  EXPECT_NE(html.find("Water<br>Not specified"), std::string::npos);
  // Non-ASCII text stays UTF-8.
  EXPECT_NE(html.find("\xD0\x98\xD0\xB2\xD0\xB0\xD0\xBD\xD0\xBE\xD0\xB2"), std::string::npos);
  EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
  EXPECT_EQ(html.find("src="), std::string::npos);  // self-contained
  EXPECT_EQ(html.find("href="), std::string::npos);

  ReportDocument document = ReportDocument::FromDesign();
  // The byte FF cannot occur in UTF-8 and 01 is a control character. Each must come out as U+FFFD,
  // the bytes EF BF BD, while the text around them survives. The literal is split so that b and c
  // are not read as hex digits.
  document.SetMemoText("rptPerson",
                       "a\xFF"
                       "b\x01"
                       "c'\"");
  const std::string broken = WithoutWordSpans(WriteHtml(PrepareReport(document, "", "", kCells)));
  EXPECT_NE(broken.find("a\xEF\xBF\xBD"
                        "b\xEF\xBF\xBD"
                        "c&#39;&quot;"),
            std::string::npos);
}

// What the layout measures a design family in: the system's own font, a metric-compatible
// substitute (as on Linux, where Tahoma is measured in Liberation Sans), or a font whose
// metrics no embedded face has.
class SubstitutingMeasurer final : public TextMeasurer {
 public:
  explicit SubstitutingMeasurer(std::map<std::string, std::string> used) : used_(std::move(used)) {}
  double AdvanceMm(const std::string& family, double sizePt, bool bold, bool italic,
                   std::string_view utf8) const override {
    // The widths come from kCells whatever family is reported as used, so the cases below share
    // the same measured widths and differ only in the fonts the writer chooses.
    return kCells.AdvanceMm(family, sizePt, bold, italic, utf8);
  }
  std::string FamilyUsed(const std::string& designed) const override {
    // A family that is not in the map counts as present on the system and is reported under its
    // own name, so an empty map means that no font is substituted.
    const auto it = used_.find(designed);
    return it == used_.end() ? designed : it->second;
  }

 private:
  std::map<std::string, std::string> used_;
};

// Collects six bits per character and hands out a byte as soon as eight are there. For "TW" the
// digits are 19 and 22, so bits is 19 * 64 + 22 = 1238 with 12 bits; shifting right by 4 gives 77,
// the letter M, and 4 bits wait for the next character. The input may hold only base64 digits and
// closing padding.
std::string DecodeBase64(std::string_view text) {
  static constexpr std::string_view kDigits =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  std::uint32_t bits = 0;
  int count = 0;
  for (const char c : text) {
    if (c == '=') break;
    bits = (bits << 6) | static_cast<std::uint32_t>(kDigits.find(c));
    count += 6;
    if (count >= 8) {
      count -= 8;
      // Bits already handed out stay in the upper part of the variable; the mask cuts them off,
      // and later shifts push them out of the 32 bits.
      out += static_cast<char>((bits >> count) & 0xFFu);
    }
  }
  return out;
}

// The first family a memo's style lists.
std::string FirstFamily(const std::string& html, std::string_view memo) {
  // Finds the memo's element by its id and takes the text between the next "font-family:", which
  // is 12 characters long, and the comma after it. When the id is absent the two later positions
  // are meaningless, and the last line returns the marker without using them.
  const std::size_t at = html.find("id=\"" + std::string(memo) + "\"");
  const std::size_t from = html.find("font-family:", at) + 12;
  const std::size_t to = html.find(',', from);
  return at == std::string::npos ? "<missing>" : html.substr(from, to - from);
}

TEST(WriteHtml, EmbedsTheFacesItsTextsWereMeasuredIn) {
  const std::map<std::string, std::string> kLinux = {{"Tahoma", "Liberation Sans"},
                                                     {"Arial", "Liberation Sans"},
                                                     {"Courier New", "Liberation Mono"}};
  const std::map<std::string, std::string> kDejaVu = {{"Tahoma", "DejaVu Sans"},
                                                      {"Arial", "DejaVu Sans"},
                                                      {"Arial Narrow", "DejaVu Sans Condensed"},
                                                      {"Courier New", "DejaVu Sans Mono"},
                                                      {"Times New Roman", "DejaVu Serif"}};
  // The faces in the order the file must list them, since the vectors are compared element by
  // element. Each text is the part of a rule from the family name up to the font data.
  const std::vector<std::string> kDesignFaces = {
      "'Liberation Sans embedded'; font-weight: normal; font-style: normal",
      "'Liberation Sans embedded'; font-weight: normal; font-style: italic",
      "'Liberation Sans embedded'; font-weight: bold; font-style: italic",
      "'Liberation Sans Narrow embedded'; font-weight: normal; font-style: normal",
      "'Liberation Serif embedded'; font-weight: bold; font-style: italic",
      "'Liberation Mono embedded'; font-weight: normal; font-style: normal",
      "'Liberation Mono embedded'; font-weight: bold; font-style: normal"};
  // Each case names the substitutions and what must follow: the embedded faces and the first
  // family of a Tahoma and of a Courier New memo. With no substitution Tahoma stays first but
  // Courier New already gives way to the embedded Liberation Mono. With the DejaVu fonts nothing
  // is embedded and both design names stay. The quotes are written as &#39; because the style
  // stands in an HTML attribute.
  const struct {
    const char* name;
    std::map<std::string, std::string> used;
    std::vector<std::string> faces;
    const char* tahoma;  // the first family of a Tahoma memo
    const char* courier;
  } kCases[] = {
      {"system fonts", {}, kDesignFaces, "Tahoma", "&#39;Liberation Mono embedded&#39;"},
      {"substitutes", kLinux, kDesignFaces, "&#39;Liberation Sans embedded&#39;",
       "&#39;Liberation Mono embedded&#39;"},
      {"no metric-compatible font", kDejaVu, {}, "Tahoma", "&#39;Courier New&#39;"},
  };
  for (const auto& c : kCases) {
    SCOPED_TRACE(c.name);
    const SubstitutingMeasurer measurer(c.used);
    const std::string html =
        WriteHtml(PrepareReport(FilledDocument(), "20.04.2016", "14:35:07", measurer));
    std::vector<std::string> faces;
    // These two markers enclose the family, weight and style of a rule; the base64 digits start
    // right after the second one.
    const std::string_view rule = "@font-face { font-family: ";
    const std::string_view data = "; src: url(data:font/woff2;base64,";
    for (std::size_t at = html.find(rule); at != std::string::npos; at = html.find(rule, at + 1)) {
      const std::size_t from = at + rule.size();
      const std::size_t payload = html.find(data, from);
      ASSERT_NE(payload, std::string::npos);
      faces.push_back(html.substr(from, payload - from));
      // The parenthesis that closes url( ends the data: ")" is not a base64 digit, so the first
      // one found is the right one.
      const std::size_t end = html.find(')', payload);
      const std::string font = DecodeBase64(
          std::string_view(html).substr(payload + data.size(), end - payload - data.size()));
      // WOFF2 files start with the signature wOF2. The lower limit on the size catches a font that
      // is empty or was cut short.
      EXPECT_EQ(font.substr(0, 4), "wOF2") << faces.back();
      EXPECT_GT(font.size(), 10000u) << faces.back();
    }
    EXPECT_EQ(faces, c.faces);
    EXPECT_EQ(FirstFamily(html, "dp1"), c.tahoma);
    EXPECT_EQ(FirstFamily(html, "dp4"), c.courier);
    // The fonts' licence notice heads the file wherever a face is embedded.
    const std::size_t notice = html.find("LIBERATION is a trademark of Red Hat, Inc.");
    // The notice must be there exactly when at least one face is embedded, so its absence is
    // checked too. Where present, it has to lie inside the first HTML comment, and that comment
    // has to close before the style sheet.
    EXPECT_EQ(notice != std::string::npos, !c.faces.empty());
    if (notice != std::string::npos) {
      EXPECT_LT(html.find("<!--"), notice);
      EXPECT_LT(notice, html.find("-->"));
      EXPECT_LT(html.find("-->"), html.find("<style>"));
    }
  }
}

// Blanks that end a line take no room on paper, neither right-aligned (they would move the
// line to the left of its box) nor at the end of a left-aligned line.
TEST(WriteHtml, BlanksEndingALineAreLeftOut) {
  const std::string html = WithoutWordSpans(WriteHtml(FilledReport()));
  // The search text includes the closing tag, so a blank left before "</div>" would make it fail.
  // "Two-beams " below was stored with such a blank by FilledDocument.
  EXPECT_NE(html.find(">The value of fluctuating noise is</div>"), std::string::npos);
  EXPECT_NE(html.find(">Two-beams</div>"), std::string::npos);
  EXPECT_EQ(html.find("Two-beams </div>"), std::string::npos);
}

TEST(WriteRtf, DataTextsAreEscapedAndNonAsciiIsUnicode) {
  const std::string rtf = WriteRtf(FilledReport());
  // rfind with start position 0 can match only at the very beginning, which makes this a test for
  // a prefix.
  EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
  // RTF measures in twips, 1440 to the inch or about 56.69 to the millimetre: 210 mm gives 11906
  // and 297 mm gives 16838. In the next check the margins of 25 and 10 mm give 1417 and 567.
  EXPECT_NE(rtf.find("\\paperw11906\\paperh16838"), std::string::npos);
  EXPECT_NE(rtf.find("\\margl1417\\margr567\\margt567\\margb567"), std::string::npos);
  // Each backslash and brace of the text gets a backslash in front, so a reader shows them instead
  // of opening a group or obeying a command.
  EXPECT_NE(rtf.find("\\{\\\\field\\{\\\\*\\\\fldinst HYPERLINK \"x\"\\}\\}"), std::string::npos);
  EXPECT_EQ(rtf.find("{\\field"), std::string::npos);
  EXPECT_NE(rtf.find(kScriptName), std::string::npos);
  // U+00D7 is 215 in decimal. The question mark after the number is what a reader without Unicode
  // support shows instead.
  EXPECT_NE(rtf.find("C18 <b>150</b>\\u215?4.6 & [Date]"), std::string::npos);
  // "Иванов", "±", "×"
  EXPECT_NE(rtf.find("\\u1048?\\u1074?\\u1072?\\u1085?\\u1086?\\u1074?"), std::string::npos);
  EXPECT_NE(rtf.find("1.53*10{\\super -4} \\u177? 6.12*10{\\super -5}"), std::string::npos);
  EXPECT_NE(rtf.find("T{\\sub av}"), std::string::npos);
  EXPECT_NE(rtf.find("Fixed technical requirements: {\\b0  SDT<1%,  SDS<1%}"), std::string::npos);
  EXPECT_NE(rtf.find("Water\\line Not specified"), std::string::npos);
  // Nothing but ASCII goes into the file.
  for (const char c : rtf) ASSERT_GE(static_cast<unsigned char>(c), 0x0Au) << rtf;
  for (const char c : rtf) ASSERT_LT(static_cast<unsigned char>(c), 0x80u);

  ReportDocument document = ReportDocument::FromDesign();
  // Degree sign (the design's own "°C"), a character above U+7FFF, one beyond the BMP,
  // a broken byte and a backslash.
  document.SetMemoText("rptPerson", "\xEF\xBC\xA1\xF0\x9F\x98\x80\xFF\\");
  const std::string more = WriteRtf(PrepareReport(document, "", "", kCells));
  EXPECT_NE(more.find("\\u176?C"), std::string::npos);
  EXPECT_NE(more.find("\\u-223?\\u-10179?\\u-8704?\\u-3?\\\\"), std::string::npos);
}

// Reference output of the fixed document state above; set VALDIX_REGENERATE_GOLDEN=1 to
// rewrite the files after an intended change, and look at them before committing.
void CompareWithGolden(const std::string& actual, const std::string& fileName) {
  const fs::path path = fs::path(VALDIX_SOURCE_DIR) / "tests" / "golden" / fileName;
  const char* regenerate = std::getenv("VALDIX_REGENERATE_GOLDEN");
  if (regenerate != nullptr && std::string(regenerate) == "1") {
    // Written and read in binary mode, so that no platform converts line ends and the comparison
    // stays exact to the byte. The rewriting run is reported as skipped, because it has compared
    // nothing.
    std::ofstream(path, std::ios::binary) << actual;
    GTEST_SKIP() << "rewrote " << path;
  }
  std::ifstream in(path, std::ios::binary);
  ASSERT_TRUE(in) << "missing " << path << "; run with VALDIX_REGENERATE_GOLDEN=1";
  std::stringstream buffer;
  buffer << in.rdbuf();
  const std::string expected = buffer.str();
  if (expected == actual) return;
  // Point at the first line that differs rather than printing two whole files.
  std::istringstream a(actual);
  std::istringstream e(expected);
  std::string lineA;
  std::string lineE;
  for (int line = 1;; ++line) {
    const bool moreA = static_cast<bool>(std::getline(a, lineA));
    const bool moreE = static_cast<bool>(std::getline(e, lineE));
    if (!moreA && !moreE) break;
    // Also stops where one text ends before the other; the line number then points just past the
    // end of the shorter one.
    if (!moreA || !moreE || lineA != lineE) {
      FAIL() << fileName << " differs at line " << line << "\n expected: " << lineE
             << "\n   actual: " << lineA;
    }
  }
  // Reached when the bytes differ but the lines do not, for example when only one of the texts
  // ends with a line break: getline gives the same lines for "a" and "a\n".
  FAIL() << fileName << " differs";
}

// The embedded fonts are the build's subsets of the system's fonts (tested above): the
// reference files keep their rules, not their data.
std::string WithoutFontData(std::string html) {
  const std::string_view data = "base64,";
  for (std::size_t at = html.find(data); at != std::string::npos; at = html.find(data, at + 1)) {
    // Removes what lies between "base64," and the closing parenthesis but keeps both, so the
    // reference still shows which faces are embedded and in what order.
    html.erase(at + data.size(), html.find(')', at) - at - data.size());
  }
  return html;
}

TEST(Golden, Html) { CompareWithGolden(WithoutFontData(WriteHtml(FilledReport())), "report.html"); }
TEST(Golden, Rtf) { CompareWithGolden(WriteRtf(FilledReport()), "report.rtf"); }

// Long texts come out broken, shrunk or cut as laid out, in both formats alike.
PreparedReport LongTextReport() {
  return PrepareReport(testsupport::LongTextDocument(), "4/20/2016", testsupport::kLongTimeText,
                       kCells);
}
TEST(Golden, LongTextsHtml) {
  const std::string html = WriteHtml(LongTextReport());
  // A text that was broken, shrunk or cut must come out as escaped as a whole one, so the check is
  // repeated for the long texts before the golden comparison.
  EXPECT_EQ(html.find("<script"), std::string::npos);
  CompareWithGolden(WithoutFontData(html), "long_texts.html");
}
TEST(Golden, LongTextsRtf) {
  const std::string rtf = WriteRtf(LongTextReport());
  EXPECT_EQ(rtf.find("{\\field"), std::string::npos);
  CompareWithGolden(rtf, "long_texts.rtf");
}

// The annex by the trace's mode: when a page cut a text (auto), always, never. With it every
// cut text says so, the footers count the whole report's pages and both writers carry it.
TEST(PrepareReport, AnnexByModeWithThePageCount) {
  // The expected page count also says whether there is an annex: DR and ADR alone make 2, and the
  // annex is the third.
  struct Case {
    bool longTexts;
    AnnexMode mode;
    std::size_t pages;
  };
  // Auto is tried with and without long texts, Always where nothing is cut and Never where
  // something is, so in the last two the mode has to overrule what Auto would decide.
  for (const Case& c : {Case{false, AnnexMode::Auto, 2}, Case{true, AnnexMode::Auto, 3},
                        Case{false, AnnexMode::Always, 3}, Case{true, AnnexMode::Never, 2}}) {
    SCOPED_TRACE(testing::Message() << c.longTexts << " " << static_cast<int>(c.mode));
    ReportTrace trace;
    trace.annex = c.mode;
    // The first file has a 64-character text and a size, which the annex must print. The second
    // has neither and must be listed as not used by the run.
    trace.files = {{"C:\\Data\\zero.det", std::string(64, 'c'), 70}, {"C:\\Data\\gone.chr", "", 0}};
    // The last argument supplies the time of a file by its path. It returns a fixed text, so the
    // listed files need not exist on the disk.
    const PreparedReport report = PrepareReport(
        c.longTexts ? testsupport::LongTextDocument() : FilledDocument(), "d", "t", kCells, trace,
        [](const std::string&) { return std::string("20.04.2016 9:05"); });
    ASSERT_EQ(report.pages.size(), c.pages);
    const bool annex = c.pages == 3;
    std::string counts;
    std::string annexText;
    bool marked = false;
    for (const ReportPage& page : report.pages) {
      for (const Memo& memo : page.memos) {
        // Collects the page footers in page order, which lets one string comparison check both the
        // numbering and the total.
        if (memo.pageCount) counts += memo.text + ";";
        if (page.name == "ANX") annexText += memo.text + "\n";
        if (!memo.fit.cut) continue;
        // The note that refers to the annex belongs at the very end of a cut text, so the last run
        // of its last line is examined.
        const std::string last = memo.fit.lines.back().runs.back().run.text;
        marked = marked || last.find("(annex)") != std::string::npos;
      }
    }
    // Without an annex each of the two pages counts as a report of its own and says 1/1. With it
    // the pages are numbered through to 3.
    EXPECT_EQ(counts, annex ? "Page 1/3;Page 2/3;Page 3/3;" : "Page 1/1;Page 1/1;");
    EXPECT_EQ(marked, annex && c.longTexts);
    if (!annex) continue;
    EXPECT_EQ(report.pages[2].name, "ANX");
    // Under the page's title and the memo's label, the whole text; then every file.
    if (c.longTexts) {
      EXPECT_NE(annexText.find("REPORT ON VALIDATION CHROMATOGRAPHIC SYSTEM, Operator\n"
                               "Ivanova-Petrova <script>"),
                std::string::npos)
          << annexText;
    } else {
      EXPECT_EQ(annexText.find("Texts cut"), std::string::npos);
    }
    EXPECT_NE(annexText.find("1. C:\\Data\\zero.det\n   " + std::string(64, 'c') +
                             "  70 bytes  20.04.2016 9:05"),
              std::string::npos)
        << annexText;
    EXPECT_NE(annexText.find("2. C:\\Data\\gone.chr\n   not used by the run"), std::string::npos);
    EXPECT_NE(annexText.find(c.longTexts ? "BRK17-2024-000123" : "K17-0412"), std::string::npos)
        << "the serial number in its header";
    EXPECT_NE(WriteHtml(report).find("id=\"page-ANX\""), std::string::npos);
    const std::string rtf = WriteRtf(report);
    std::size_t sections = 0;
    // Counts the places where one section ends and the next begins: three pages are separated by
    // two of them. The step of one character moves the search past the match just found.
    for (std::size_t pos = 0; (pos = rtf.find("\\sect\\sectd", pos)) != std::string::npos; ++pos) {
      ++sections;
    }
    EXPECT_EQ(sections, 2u);
  }
}

// The fixture has the same name as the function it tests. Inside its tests the plain name means
// the class, so the calls have to be written valdix::SaveFileAtomically.
class SaveFileAtomically : public ::testing::Test {
 protected:
  void SetUp() override {
    // The folder name contains the test's name, so the tests of this fixture do not share files.
    // It is removed before it is created, because a run that was killed may have left its contents
    // behind, which would upset the entry counts.
    folder_ = fs::temp_directory_path() /
              ("valdix_save_" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder_);
    fs::create_directories(folder_);
  }
  void TearDown() override { fs::remove_all(folder_); }

  // Gives an empty string for a file that cannot be opened, so a missing file and an empty one
  // look the same here; tests that care ask fs::exists.
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
  }
  // Counts everything in the folder, whatever its name, so that a forgotten temporary file shows
  // up without the test knowing how it is named.
  std::size_t EntriesIn(const fs::path& folder) const {
    return static_cast<std::size_t>(
        std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
  }
  // Turns the outcome into a text that can be searched. Only ExportError is caught: an exception
  // of another type leaves the function and fails the test.
  static std::string FailureOf(const fs::path& path, std::string_view bytes) {
    try {
      valdix::SaveFileAtomically(path.string(), bytes);
    } catch (const ExportError& e) {
      return e.what();
    }
    return "no failure";
  }

  fs::path folder_;
};

TEST_F(SaveFileAtomically, WritesAndReplaces) {
  const fs::path target = folder_ / "report.html";
  valdix::SaveFileAtomically(target.string(), "first");
  EXPECT_EQ(Read(target), "first");
  // The length is given because the bytes contain a zero, where a plain literal would end: 2 + 1 +
  // 4 = 7. The save must go by the length of the view, not by a terminator.
  valdix::SaveFileAtomically(target.string(), std::string("se\0cond", 7));
  EXPECT_EQ(Read(target), std::string("se\0cond", 7));
  EXPECT_EQ(EntriesIn(folder_), 1u);  // no temporary file left behind

  // The function takes the name as UTF-8 in an ordinary string. The bytes are copied from
  // u8string() because string() would use the platform's own narrow encoding, which on Windows
  // need not be UTF-8.
  const fs::path cyrillic = folder_ / fs::path(u8"\u041E\u0442\u0447\u0451\u0442.rtf");
  const std::u8string utf8 = cyrillic.u8string();
  valdix::SaveFileAtomically(std::string(utf8.begin(), utf8.end()), "x");
  EXPECT_EQ(Read(cyrillic), "x");
}

TEST_F(SaveFileAtomically, FailureKeepsWhatWasThereAndSaysWhy) {
  const fs::path existing = folder_ / "report.rtf";
  // The unnamed stream is destroyed at the end of the statement, which flushes and closes the file
  // before the save attempts begin.
  std::ofstream(existing) << "old report";

  // The folder does not exist.
  const fs::path missing = folder_ / "missing" / "report.rtf";
  std::string message = FailureOf(missing, "new");
  EXPECT_NE(message.find(missing.string()), std::string::npos) << message;
  // A failed save must not have created the missing folder on its way.
  EXPECT_FALSE(fs::exists(missing.parent_path()));

  // The "folder" is the existing file.
  message = FailureOf(existing / "report.rtf", "new");
  EXPECT_NE(message.find("report.rtf"), std::string::npos) << message;
  EXPECT_EQ(Read(existing), "old report");

  // The target is a folder with a file in it: the rename cannot replace it.
  const fs::path folderTarget = folder_ / "taken.html";
  fs::create_directories(folderTarget);
  std::ofstream(folderTarget / "inside.txt") << "kept";
  message = FailureOf(folderTarget, "new");
  EXPECT_NE(message.find("taken.html"), std::string::npos) << message;
  EXPECT_EQ(Read(folderTarget / "inside.txt"), "kept");

  // An empty name must be refused with an ExportError as well, and after all these failures the
  // old report is still as it was.
  EXPECT_NE(FailureOf("", "x"), "no failure");
  EXPECT_EQ(Read(existing), "old report");
  EXPECT_EQ(EntriesIn(folder_), 2u);  // the old report and the folder, no temporary file
}

// What the replacement keeps: the link and the mode of the file it replaces. Temporary files
// that a killed save left behind go with the next save, once they are too old to belong to a
// save still running.
TEST_F(SaveFileAtomically, KeepsLinksAndPermissionsAndClearsLeftovers) {
  const fs::path real = folder_ / "real.html";
  std::ofstream(real) << "old";
#ifndef _WIN32
  // This part is left out on Windows, where creating symbolic links usually needs extra rights and
  // files have no POSIX mode bits.
  const fs::path link = folder_ / "link.html";
  // The link's target is relative and is resolved from the link's own folder, so it means
  // real.html next to it.
  fs::create_symlink("real.html", link);
  // Reading and writing for the owner alone is narrower than what a new file usually gets, so the
  // check below shows that the mode was taken over from the replaced file.
  fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
  valdix::SaveFileAtomically(link.string(), "through the link");
  // symlink_status looks at the link itself, whereas status would follow it and describe the
  // target. Replacing the link by a regular file would fail here.
  EXPECT_TRUE(fs::is_symlink(fs::symlink_status(link)));
  EXPECT_EQ(Read(real), "through the link");
  EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  fs::remove(link);

  // A dangling link gets its target created.
  const fs::path dangling = folder_ / "dangling.rtf";
  fs::create_symlink("created.rtf", dangling);
  valdix::SaveFileAtomically(dangling.string(), "new");
  EXPECT_EQ(Read(folder_ / "created.rtf"), "new");
  fs::remove(dangling);
  fs::remove(folder_ / "created.rtf");
#endif

  // Creates a leftover next to real.html and then sets its age. The time is set last, because
  // writing the contents would make the file new again.
  const auto leftover = [&](const std::string& suffix, std::chrono::seconds age) {
    fs::path path = folder_ / ("real.html" + suffix);
    std::ofstream(path) << "partial";
    fs::last_write_time(path, fs::file_time_type::clock::now() - age);
    return path;
  };
  // Two forms of name are recognised, with and without "valdix-" before the twelve hex digits. An
  // age of 120 seconds is already enough for removal, while a file written just now may belong to
  // a save in progress.
  const fs::path stale = leftover(".~valdix-0123456789ab.tmp", std::chrono::seconds(120));
  const fs::path older = leftover(".~a1b2c3d4e5f6.tmp", std::chrono::seconds(3600));
  const fs::path running = leftover(".~valdix-fedcba987654.tmp", std::chrono::seconds(0));
  // Old enough, but its middle part has not the form of a generated name. The next file has that
  // form but belongs to other.html, so a save of real.html must leave both alone.
  const fs::path foreign = leftover(".~notours.tmp", std::chrono::seconds(3600));
  const fs::path otherFile = folder_ / "other.html.~valdix-0123456789ab.tmp";
  std::ofstream(otherFile) << "another file's";
  fs::last_write_time(otherFile, fs::file_time_type::clock::now() - std::chrono::hours(1));

  valdix::SaveFileAtomically(real.string(), "again");
  EXPECT_EQ(Read(real), "again");
  EXPECT_FALSE(fs::exists(stale));
  EXPECT_FALSE(fs::exists(older));
  EXPECT_TRUE(fs::exists(running));
  EXPECT_TRUE(fs::exists(foreign));
  EXPECT_TRUE(fs::exists(otherFile));
}

}  // namespace
}  // namespace valdix
