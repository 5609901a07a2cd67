// SPDX-License-Identifier: GPL-3.0-or-later
// The report document: page designs parsed from the embedded text resources, memo lookup
// by name and the markup parser shared by every renderer and writer.
#include "report/document.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>
#include <system_error>
#include <utility>

#include "base/ascii.h"
#include "base/format.h"
#include "base/string_table.h"

namespace valdix::resources {
// Builds the report's pages and changes their texts. DesignParser turns one design text into a
// ReportPage, line by line. FromDesign joins two such pages and AddSuitabilityPage can append a
// third; both run CheckUniqueNames, because the later lookups go by name alone. SetMemoText and
// UseDesignLanguage then work on the stored memos, where a text that differs from designText
// counts as filled. ParseMemoText needs no document: it splits a text into lines of styled runs,
// using only the memo's font and its rich flag.
std::string_view DetectorPageDesign();
std::string_view SystemPageDesign();
std::string_view SuitabilityPageDesign();
std::string_view AnnexPageDesign();
}  // namespace valdix::resources

namespace valdix {
namespace {

// '\r' counts as a blank, so a design with CR LF line ends parses like one with LF. The result is
// a view into the text behind s and lives no longer than that.
std::string_view Trim(std::string_view s) {
  const auto isBlank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Several blanks in a row separate like one, so no word is empty; a blank text gives an empty
// list. The words are views into the text behind s.
std::vector<std::string_view> SplitWords(std::string_view s) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < s.size()) {
    while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < s.size() && s[i] != ' ' && s[i] != '\t') ++i;
    if (i > start) words.push_back(s.substr(start, i - start));
  }
  return words;
}

// Reports a malformed design with its line number; a design that does not parse is a
// build fault, never something an operator can cause.
class DesignParser {
 public:
  explicit DesignParser(std::string_view text) : text_(text) {}

  ReportPage Parse() {
    ReportPage page;
    bool havePage = false;
    std::size_t pos = 0;
    // The <= admits the empty rest after a final newline, which is then skipped as a blank line.
    // Without a further newline, end is size() and pos becomes size() + 1, which ends the loop.
    while (pos <= text_.size()) {
      const std::size_t end = std::min(text_.find('\n', pos), text_.size());
      // Counted before blank lines and comments are skipped, so that Fail names the line by its
      // place in the whole text.
      ++lineNumber_;
      const std::string_view line = Trim(text_.substr(pos, end - pos));
      pos = end + 1;
      if (line.empty() || line.front() == '#') continue;
      const std::vector<std::string_view> head = SplitWords(line.substr(0, line.find('|')));
      if (head.front() == "page") {
        if (havePage) Fail("second page header");
        ParsePageHeader(head, page);
        havePage = true;
      } else if (!havePage) {
        Fail("the page header must come first");
      } else if (head.front() == "memo") {
        // The header has been read by now, so page.name is set; ParseMemo needs it for the memo's
        // translation id.
        page.memos.push_back(ParseMemo(line, page.name));
      } else if (head.front() == "line") {
        page.lines.push_back(ParseLine(head));
      } else {
        Fail("unknown entry '" + std::string(head.front()) + "'");
      }
    }
    if (!havePage) throw std::runtime_error("page design: no page header");
    return page;
  }

 private:
  [[noreturn]] void Fail(const std::string& what) const {
    throw std::runtime_error("page design, line " + FormatInteger(lineNumber_) + ": " + what);
  }

  // std::from_chars ignores the locale, so the decimal separator is '.' whatever the user's
  // settings.
  double Number(std::string_view word) const {
    double value = 0;
    const char* first = word.data();
    const char* last = word.data() + word.size();
    const auto [ptr, ec] = std::from_chars(first, last, value);
    // The whole word must be used up, or "12mm" would pass as 12. An empty word fails through ec.
    if (ec != std::errc() || ptr != last) Fail("not a number: '" + std::string(word) + "'");
    return value;
  }

  std::uint32_t Colour(std::string_view word) const {
    std::uint32_t value = 0;
    // '#' and six hexadecimal digits, so the value cannot overflow 32 bits: "#FF8000" gives
    // 0xFF8000.
    if (word.size() != 7 || word.front() != '#') Fail("colour must be #RRGGBB");
    const auto [ptr, ec] = std::from_chars(word.data() + 1, word.data() + word.size(), value, 16);
    if (ec != std::errc() || ptr != word.data() + word.size()) Fail("bad colour");
    return value;
  }

  void ParsePageHeader(const std::vector<std::string_view>& w, ReportPage& page) const {
    // Ten words without a title, twelve with one. The size is tested first, since the words are
    // only there to be read when it is right.
    if ((w.size() != 10 && !(w.size() == 12 && w[10] == "title")) || w[2] != "paper" ||
        w[5] != "margins") {
      Fail("expected: page NAME paper W H margins L R T B [title MEMO]");
    }
    if (w.size() == 12) page.titleMemo = std::string(w[11]);
    page.name = std::string(w[1]);
    page.paperWidthMm = Number(w[3]);
    page.paperHeightMm = Number(w[4]);
    page.marginLeftMm = Number(w[6]);
    page.marginRightMm = Number(w[7]);
    page.marginTopMm = Number(w[8]);
    page.marginBottomMm = Number(w[9]);
  }

  std::string DesignText(std::string_view field) const {
    if (field.starts_with("string ")) {
      const double n = Number(Trim(field.substr(7)));
      // The range is tested before the cast, as converting a double beyond int's range is
      // undefined. The cast back refuses fractions: 12.5 becomes 12 and no longer matches.
      if (n < 1 || n > 150 || n != static_cast<double>(static_cast<int>(n))) {
        Fail("string number out of range");
      }
      return EnglishStr(static_cast<int>(n));
    }
    if (field.size() < 2 || field.front() != '"' || field.back() != '"') {
      Fail("text must be \"string N\" or a quoted text");
    }
    std::string text;
    // Runs between the two outer quotes; the escapes are \n, \" and \\.
    for (std::size_t i = 1; i + 1 < field.size(); ++i) {
      char c = field[i];
      if (c == '\\') {
        // A backslash just before the closing quote has nothing to escape. In "ab\" with its
        // quotes the size is 5 and the backslash stands at 3, so 3 + 2 >= 5 fails the design.
        if (i + 2 >= field.size()) Fail("dangling escape");
        c = field[++i];
        if (c == 'n') {
          c = '\n';
        } else if (c != '"' && c != '\\') {
          Fail("unknown escape");
        }
      } else if (c == '"') {
        Fail("unescaped quote in text");
      }
      text += c;
    }
    return text;
  }

  Memo ParseMemo(std::string_view line, const std::string& pageName) const {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    // Only the first four bars separate fields; the rest of the line stays in one piece.
    for (int i = 0; i < 4; ++i) {
      const std::size_t bar = line.find('|', start);
      if (bar == std::string_view::npos) Fail("a memo has five fields separated by '|'");
      fields.push_back(Trim(line.substr(start, bar - start)));
      start = bar + 1;
    }
    fields.push_back(Trim(line.substr(start)));  // the text may contain '|'

    Memo memo;
    const auto head = SplitWords(fields[0]);
    if (head.size() != 6) Fail("expected: memo NAME X Y W H");
    memo.name = std::string(head[1]);
    memo.x = Number(head[2]);
    memo.y = Number(head[3]);
    memo.w = Number(head[4]);
    memo.h = Number(head[5]);

    const auto font = SplitWords(fields[1]);
    if (font.size() < 3) Fail("expected: FAMILY SIZE STYLE");
    // The last two words are size and style, and what stands before them is the family: "Courier
    // New 10 B" gives Courier New, 10 pt, bold. A style of "-" sets none of the three flags.
    for (std::size_t i = 0; i + 2 < font.size(); ++i) {
      if (i > 0) memo.font.family += ' ';
      memo.font.family += font[i];
    }
    memo.font.sizePt = Number(font[font.size() - 2]);
    const std::string_view style = font.back();
    if (style != "-") {
      for (const char c : style) {
        if (c == 'B') {
          memo.font.bold = true;
        } else if (c == 'I') {
          memo.font.italic = true;
        } else if (c == 'U') {
          memo.font.underline = true;
        } else {
          Fail("style letters are B, I, U");
        }
      }
    }
    memo.font.color = Colour(fields[2]);

    const auto layout = SplitWords(fields[3]);
    if (layout.size() < 4)
      Fail("expected: ALIGN MARKUP SPACING RULE [list|rows] [count] [label=MEMO]");
    for (std::size_t i = 4; i < layout.size(); ++i) {
      // list and rows exclude each other: the second of the two matches no branch and fails below.
      // A second label= or one without a name fails the same way.
      if (layout[i] == "list" && !memo.rows) {
        memo.list = true;
      } else if (layout[i] == "rows" && !memo.list) {
        memo.rows = true;
      } else if (layout[i] == "count") {
        memo.pageCount = true;
      } else if (layout[i].starts_with("label=") && layout[i].size() > 6 && memo.label.empty()) {
        memo.label = std::string(layout[i].substr(6));
      } else {
        Fail("unknown layout word '" + std::string(layout[i]) + "'");
      }
    }
    if (layout[0] == "left") {
      memo.align = HAlign::Left;
    } else if (layout[0] == "center") {
      memo.align = HAlign::Center;
    } else if (layout[0] == "right") {
      memo.align = HAlign::Right;
    } else {
      Fail("alignment is left, center or right");
    }
    if (layout[1] != "rich" && layout[1] != "plain") Fail("markup is rich or plain");
    memo.rich = layout[1] == "rich";
    memo.lineSpacingPx = Number(layout[2]);
    memo.ruleBelowPx = Number(layout[3]);

    memo.designText = DesignText(fields[4]);
    // A table entry is translated under its own id, a design's own text under the memo's.
    memo.designId = fields[4].starts_with("string ")
                        ? StrIdText(static_cast<int>(Number(Trim(fields[4].substr(7)))))
                        : "valdix-" + pageName + "-" + memo.name;
    // designEnglish stays as parsed and is what each translation starts from, while designText
    // follows the language. text starts equal to designText, which marks the memo as not filled.
    memo.designEnglish = memo.designText;
    memo.text = memo.designText;
    return memo;
  }

  HLine ParseLine(const std::vector<std::string_view>& w) const {
    if (w.size() != 7) Fail("expected: line NAME X1 X2 Y WIDTH COLOUR");
    HLine line;
    line.name = std::string(w[1]);
    line.x1 = Number(w[2]);
    line.x2 = Number(w[3]);
    line.y = Number(w[4]);
    line.widthPx = Number(w[5]);
    line.color = Colour(w[6]);
    return line;
  }

  // Only a view: the design text must outlive the parser. The page it returns holds its own
  // strings.
  std::string_view text_;
  int lineNumber_ = 0;
};

}  // namespace

ReportPage ReportDocument::ParsePageDesign(std::string_view text) {
  return DesignParser(text).Parse();
}

namespace {

// Lookup by name only works if names are unique across all pages.
void CheckUniqueNames(const std::vector<ReportPage>& pages) {
  std::vector<std::string_view> seen;
  for (const ReportPage& page : pages) {
    for (const Memo& memo : page.memos) {
      for (const std::string_view other : seen) {
        // The same comparison as in FindMemo. If "Total" and "TOTAL" were both accepted, a lookup
        // could reach only the first.
        if (EqualsIgnoringAsciiCase(other, memo.name)) {
          throw std::runtime_error("page design: memo name '" + memo.name + "' used twice");
        }
      }
      seen.push_back(memo.name);
    }
  }
}

}  // namespace

ReportDocument ReportDocument::FromDesign() {
  ReportDocument document;
  document.pages_.push_back(ParsePageDesign(resources::DetectorPageDesign()));
  document.pages_.push_back(ParsePageDesign(resources::SystemPageDesign()));
  CheckUniqueNames(document.pages_);
  return document;
}

// Parsed anew on each call, so the caller may change its page freely. The page belongs to no
// document, and its memo names are not checked against one.
ReportPage AnnexPageDesign() {
  return ReportDocument::ParsePageDesign(resources::AnnexPageDesign());
}

void ReportDocument::AddSuitabilityPage() {
  if (FindPage(kSuitabilityPageName)) return;
  ReportPage page = ParsePageDesign(resources::SuitabilityPageDesign());
  page.visible = false;
  // The names are checked on a copy, so a clash throws with pages_ unchanged. The assignment
  // replaces every page: pointers obtained earlier from FindMemo or FindPage are invalid
  // afterwards.
  std::vector<ReportPage> pages = pages_;
  pages.push_back(std::move(page));
  CheckUniqueNames(pages);
  pages_ = std::move(pages);
}

void ReportDocument::UseDesignLanguage() {
  for (ReportPage& page : pages_) {
    for (Memo& memo : page.memos) {
      const std::string& design = TranslatedText(memo.designId, memo.designEnglish);
      // Must come before designText is replaced. In the other order an untouched memo would look
      // filled and keep the previous language.
      if (memo.text == memo.designText) memo.text = design;
      memo.designText = design;
    }
  }
}

// Changes the text only; a fit computed earlier stays in the memo and still describes the old
// text.
void ReportDocument::SetMemoText(std::string_view name, std::string_view text) {
  if (Memo* memo = FindMemo(name)) memo->text = std::string(text);
}

// Searches the pages in order, hidden ones included. The pointer holds until the pages or their
// memos are added to, removed or replaced.
const Memo* ReportDocument::FindMemo(std::string_view name) const {
  for (const ReportPage& page : pages_) {
    for (const Memo& memo : page.memos) {
      if (EqualsIgnoringAsciiCase(memo.name, name)) return &memo;
    }
  }
  return nullptr;
}

Memo* ReportDocument::FindMemo(std::string_view name) {
  // std::as_const picks the const overload; without it the call would recurse into itself. Casting
  // const away is allowed because this document is not const here.
  return const_cast<Memo*>(std::as_const(*this).FindMemo(name));
}

const ReportPage* ReportDocument::FindPage(std::string_view name) const {
  for (const ReportPage& page : pages_) {
    if (EqualsIgnoringAsciiCase(page.name, name)) return &page;
  }
  return nullptr;
}

ReportPage* ReportDocument::FindPage(std::string_view name) {
  return const_cast<ReportPage*>(std::as_const(*this).FindPage(name));
}

double MemoLinePitchPx(const Memo& memo) { return MemoLinePitchPx(memo, memo.font.sizePt); }

double MemoLinePitchPx(const Memo& memo, double sizePt) {
  // A point is 1/72 inch and a px 1/96 inch: 9 pt with 2 px of spacing gives 12 + 2 = 14 px. The
  // spacing stays the same when a smaller sizePt is passed.
  return sizePt * 96.0 / 72.0 + memo.lineSpacingPx;
}

std::vector<std::vector<TextRun>> ParseMemoText(const Memo& memo, std::string_view text) {
  struct Tag {
    std::string_view text;
    bool setsBold;
    bool bold;
    int script;
  };
  // Tags match exactly, so "<B>" stays literal. They set a state and do not nest: after
  // "<sup>a<sub>b</sub>" the text is back at normal height, not superscript.
  static constexpr Tag kTags[] = {
      {"<b>", true, true, 0},      {"</b>", true, false, 0},    {"<sup>", false, false, 1},
      {"</sup>", false, false, 0}, {"<sub>", false, false, -1}, {"</sub>", false, false, 0},
  };

  std::vector<std::vector<TextRun>> lines;
  std::vector<TextRun> current;
  // Style state carries over line breaks, as it would in the page's markup.
  TextRun style;
  style.bold = memo.font.bold;
  style.italic = memo.font.italic;
  style.underline = memo.font.underline;

  const auto append = [&](std::string_view piece) {
    if (piece.empty()) return;
    // Only bold and script are compared, because no tag changes italic or underline. Joining also
    // mends pieces split at a literal '<': in a rich memo "a < b" arrives as "a " and "< b" and
    // becomes one run.
    if (!current.empty() && current.back().bold == style.bold &&
        current.back().script == style.script) {
      current.back().text += piece;
      return;
    }
    TextRun run = style;
    run.text = std::string(piece);
    current.push_back(std::move(run));
  };

  std::size_t i = 0;
  while (i < text.size()) {
    const char c = text[i];
    if (c == '\r' || c == '\n') {
      // Pushed even when empty, so blank lines between others are kept.
      lines.push_back(std::move(current));
      current.clear();
      // CR LF is one break: "a\r\nb" gives two lines, while "a\n\rb" gives three.
      i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2u : 1u;
      continue;
    }
    if (c == '<' && memo.rich) {
      const Tag* found = nullptr;
      for (const Tag& tag : kTags) {
        if (text.substr(i).starts_with(tag.text)) {
          found = &tag;
          break;
        }
      }
      if (found != nullptr) {
        if (found->setsBold) {
          style.bold = found->bold;
        } else {
          style.script = found->script;
        }
        i += found->text.size();
        continue;
      }
    }
    // Starts behind the current character, so a '<' that begins no known tag is taken as text and
    // i moves on in every round.
    std::size_t end = i + 1;
    while (end < text.size() && text[end] != '\r' && text[end] != '\n' &&
           !(memo.rich && text[end] == '<')) {
      ++end;
    }
    append(text.substr(i, end - i));
    i = end;
  }
  // A line break at the very end closes the last line rather than opening an empty one.
  if (!current.empty() || (!text.empty() && text.back() != '\n' && text.back() != '\r')) {
    // An empty text gives no lines and "a\n" gives one. A rich text of tags alone, such as
    // "<b></b>", gives one line without runs.
    lines.push_back(std::move(current));
  }
  return lines;
}

}  // namespace valdix
