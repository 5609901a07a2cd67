// SPDX-License-Identifier: GPL-3.0-or-later
// HTML writer: one self-contained file, each page a fixed A4 sheet whose memos and lines
// are absolutely positioned boxes in millimetres, as on paper. The file carries the fonts its
// texts were measured in, so that they fit their boxes in any browser.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "base/ascii.h"
#include "base/string_table.h"
#include "report/export.h"
#include "report/export_internal.h"

namespace valdix::resources {
std::string_view LiberationSansRegularWoff2();
std::string_view LiberationSansBoldWoff2();
std::string_view LiberationSansItalicWoff2();
std::string_view LiberationSansBoldItalicWoff2();
std::string_view LiberationSansNarrowRegularWoff2();
std::string_view LiberationSansNarrowBoldWoff2();
std::string_view LiberationSansNarrowItalicWoff2();
std::string_view LiberationSansNarrowBoldItalicWoff2();
std::string_view LiberationSerifRegularWoff2();
std::string_view LiberationSerifBoldWoff2();
std::string_view LiberationSerifItalicWoff2();
std::string_view LiberationSerifBoldItalicWoff2();
std::string_view LiberationMonoRegularWoff2();
std::string_view LiberationMonoBoldWoff2();
std::string_view LiberationMonoItalicWoff2();
std::string_view LiberationMonoBoldItalicWoff2();
std::string_view LiberationLicenceText();
}  // namespace valdix::resources

namespace valdix {
namespace {

using exportdetail::CssNumber;

// The embedded families: the free fonts with the metrics of the page designs' families. A
// text measured in one of the names a family answers to is drawn in it; a text measured in
// any other font (Tahoma on Windows, DejaVu where no Liberation font is installed) is not,
// since its glyphs are not ours to pass on.
struct EmbeddedFamily {
  std::string_view cssName;
  std::array<std::string_view, 3> measuredAs;
  std::array<std::string_view (*)(), 4> faces;  // regular, bold, italic, bold italic
};
constexpr std::array<EmbeddedFamily, 4> kEmbeddedFamilies{{
    {"Liberation Sans embedded",
     {"Liberation Sans", "Arial", "Arimo"},
     {&resources::LiberationSansRegularWoff2, &resources::LiberationSansBoldWoff2,
      &resources::LiberationSansItalicWoff2, &resources::LiberationSansBoldItalicWoff2}},
    {"Liberation Sans Narrow embedded",
     {"Liberation Sans Narrow", "Arial Narrow", ""},
     {&resources::LiberationSansNarrowRegularWoff2, &resources::LiberationSansNarrowBoldWoff2,
      &resources::LiberationSansNarrowItalicWoff2,
      &resources::LiberationSansNarrowBoldItalicWoff2}},
    {"Liberation Serif embedded",
     {"Liberation Serif", "Times New Roman", "Tinos"},
     {&resources::LiberationSerifRegularWoff2, &resources::LiberationSerifBoldWoff2,
      &resources::LiberationSerifItalicWoff2, &resources::LiberationSerifBoldItalicWoff2}},
    {"Liberation Mono embedded",
     {"Liberation Mono", "Courier New", "Cousine"},
     {&resources::LiberationMonoRegularWoff2, &resources::LiberationMonoBoldWoff2,
      &resources::LiberationMonoItalicWoff2, &resources::LiberationMonoBoldItalicWoff2}},
}};
constexpr std::size_t kNoEmbeddedFamily = kEmbeddedFamilies.size();

std::size_t EmbeddedFamilyFor(std::string_view measuredFamily) {
  for (std::size_t i = 0; i < kEmbeddedFamilies.size(); ++i) {
    for (const std::string_view name : kEmbeddedFamilies[i].measuredAs) {
      if (!name.empty() && EqualsIgnoringAsciiCase(name, measuredFamily)) return i;
    }
  }
  return kNoEmbeddedFamily;
}

constexpr std::size_t FaceIndex(bool bold, bool italic) {
  return (bold ? 1u : 0u) + (italic ? 2u : 0u);
}

// The faces the page's texts use, to embed those alone.
using UsedFaces = std::array<std::array<bool, 4>, kEmbeddedFamilies.size()>;

std::string Base64(std::string_view bytes) {
  static constexpr char kDigits[] =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = 0;
    for (std::size_t k = 0; k < 3; ++k) {
      const auto byte = k < n ? static_cast<unsigned char>(bytes[i + k]) : 0u;
      group = (group << 8) | byte;
    }
    for (std::size_t k = 0; k < 4; ++k) {
      out += k <= n ? kDigits[(group >> (18 - 6 * k)) & 0x3Fu] : '=';
    }
  }
  return out;
}

// A face's data as base64, encoded once per process: the text is the same in every file
// written, and encoding it took most of the time of writing one.
const std::string& FaceBase64(std::size_t family, std::size_t face) {
  static std::array<std::array<std::once_flag, 4>, kEmbeddedFamilies.size()> once;
  static std::array<std::array<std::string, 4>, kEmbeddedFamilies.size()> encoded;
  std::call_once(once[family][face], [family, face] {
    encoded[family][face] = Base64(kEmbeddedFamilies[family].faces[face]());
  });
  return encoded[family][face];
}

// One rule per face the page uses, its data inline: the file needs nothing beside it.
std::string FontFaces(const UsedFaces& used) {
  std::string out;
  for (std::size_t family = 0; family < kEmbeddedFamilies.size(); ++family) {
    for (std::size_t face = 0; face < 4; ++face) {
      if (!used[family][face]) continue;
      out += "@font-face { font-family: '";
      out += kEmbeddedFamilies[family].cssName;
      out += (face & 1u) != 0 ? "'; font-weight: bold" : "'; font-weight: normal";
      out += (face & 2u) != 0 ? "; font-style: italic" : "; font-style: normal";
      out += "; src: url(data:font/woff2;base64,";
      out += FaceBase64(family, face);
      out += ") format('woff2'); }\n";
    }
  }
  return out;
}

// The embedded fonts' licence notice, as an HTML comment (which cannot hold "--").
std::string FontLicenceComment() {
  std::string text(resources::LiberationLicenceText());
  for (std::size_t pos; (pos = text.find("--")) != std::string::npos;) text.replace(pos, 2, "- -");
  return "<!--\n" + text + "-->\n";
}

// Lines break only at blanks, as on paper: a word with characters where a browser would
// also break (hyphens, slashes, signs) is kept in one piece.
void AppendWords(std::string& out, std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t end = std::min(text.find_first_of(" \t", pos), text.size());
    if (end == pos) {
      out += text[pos++];
      continue;
    }
    const std::string_view word = text.substr(pos, end - pos);
    // The characters next to which browsers find break opportunities inside a word.
    std::size_t second = 0;
    exportdetail::NextCodePoint(word, second);
    const bool plain =
        second == word.size() || std::none_of(word.begin(), word.end(), [](char c) {
          return static_cast<unsigned char>(c) >= 0x80 ||
                 std::string_view("-/\\?!%+|(){}[]").find(c) != std::string_view::npos;
        });
    if (!plain) out += "<span class=\"w\">";
    AppendHtmlEscaped(out, word);
    if (!plain) out += "</span>";
    pos = end;
  }
}

// Font family names come from the page design; quotes are dropped all the same, so that a
// family can never end the style attribute.
std::string QuotedFamily(std::string_view family) {
  std::string safe;
  for (const char c : family) {
    if (c != '\'' && c != '"' && c != '\\' && c != '<' && c != '>' && c != ';') safe += c;
  }
  return "'" + safe + "'";
}

std::string CssFamilies(std::string_view family) {
  const exportdetail::FontInfo info = exportdetail::FontInfoFor(family);
  if (info.rtfFamily != "fnil") return std::string(info.cssFamilies);
  return QuotedFamily(family) + ", sans-serif";
}

// The family a memo's text was measured in: the one the layout used, else the design's.
std::string_view MeasuredFamily(const Memo& memo) {
  return memo.fit.done && !memo.fit.family.empty() ? std::string_view(memo.fit.family)
                                                   : std::string_view(memo.font.family);
}

// The embedded face of the measured family first; then a fitted text in the family it was
// measured in, and the design's, for characters the embedded fonts leave out.
std::string CssFamilies(const Memo& memo, bool fitted, std::size_t embedded) {
  std::string families;
  if (embedded != kNoEmbeddedFamily) {
    families = QuotedFamily(kEmbeddedFamilies[embedded].cssName) + ", ";
  }
  const MemoFit& fit = memo.fit;
  if (fitted && !fit.family.empty() && fit.family != memo.font.family) {
    families += QuotedFamily(fit.family) + ", ";
  }
  return families + CssFamilies(memo.font.family);
}

// Blanks at the end of a text line take no room on paper (the layout drops them): a browser
// would keep them, and a right-aligned or centred line would start too far left.
void DropTrailingBlanks(std::vector<TextRun>& line) {
  while (!line.empty()) {
    std::string& text = line.back().text;
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.pop_back();
    if (!text.empty()) break;
    line.pop_back();
  }
}

void AppendRun(std::string& out, const FontSpec& font, const TextRun& run, bool wordSpans) {
  std::string close;
  if (run.bold != font.bold) {
    out += run.bold ? "<b>" : "<span class=\"r\">";
    close = run.bold ? "</b>" : "</span>";
  }
  if (run.script > 0) out += "<sup>";
  if (run.script < 0) out += "<sub>";
  if (wordSpans) {
    AppendWords(out, run.text);
  } else {
    AppendHtmlEscaped(out, run.text);
  }
  if (run.script > 0) out += "</sup>";
  if (run.script < 0) out += "</sub>";
  out += close;
}

void AppendMemo(std::string& out, UsedFaces& used, const ReportPage& page, const Memo& memo) {
  const FontSpec& font = memo.font;
  // A text that the layout had to break, shrink or cut is written line by line as laid
  // out, in its box cut back to the printable area; any other stands as it is.
  const MemoFit& fit = memo.fit;
  const bool fitted = fit.done && fit.explicitLines;
  const double sizePt = fitted ? fit.sizePt : font.sizePt;
  const double width = fitted ? fit.widthMm : memo.w;
  const double height = fitted ? fit.heightMm : memo.h;
  out += "<div class=\"m";
  if (memo.align == HAlign::Center) out += " c";
  if (memo.align == HAlign::Right) out += " e";
  out += "\" id=\"";
  AppendHtmlEscaped(out, memo.name);
  out += "\" style=\"left:" + CssNumber(page.marginLeftMm + memo.x) +
         "mm;top:" + CssNumber(page.marginTopMm + memo.y) + "mm;width:" + CssNumber(width) +
         "mm;height:" + CssNumber(height) + "mm;font-family:";
  const std::size_t embedded = EmbeddedFamilyFor(MeasuredFamily(memo));
  const auto use = [&](const TextRun& run) {
    if (embedded != kNoEmbeddedFamily && !run.text.empty()) {
      used[embedded][FaceIndex(run.bold, font.italic)] = true;
    }
  };
  AppendHtmlEscaped(out, CssFamilies(memo, fitted, embedded));
  out += ";font-size:" + CssNumber(sizePt) + "pt";
  out += font.bold ? ";font-weight:bold" : "";
  out += font.italic ? ";font-style:italic" : "";
  out += font.underline ? ";text-decoration:underline" : "";
  out += ";color:" + exportdetail::HexColour(font.color);
  if (memo.ruleBelowPx > 0) {
    out += ";border-bottom:" + CssNumber(memo.ruleBelowPx) + "px solid " +
           exportdetail::HexColour(memo.ruleColor);
  }
  if (fitted) out += ";white-space:pre;overflow:hidden";
  // Lines follow each other at the design's pitch with the glyphs at the top of each
  // line, as on paper; a browser would centre them in the line box, so the box is moved
  // up by the difference.
  const double pitch = fitted ? fit.linePitchPx : MemoLinePitchPx(memo);
  const double cell = sizePt * 96.0 / 72.0 * exportdetail::FontInfoFor(font.family).cellHeightEm;
  // Only whole lines are shown: a line whose letters do not fit above the bottom edge is
  // left out rather than showing the tops of its letters. The first line always shows.
  const double emPx = sizePt * 96.0 / 72.0;
  const double room = height * 96.0 / 25.4 - kMemoGapTopPx;
  const double shownLines = fitted ? std::max(static_cast<double>(fit.lines.size()), 1.0)
                                   : std::max(std::floor((room - emPx) / pitch) + 1, 1.0);
  out += "\"><div class=\"t\" style=\"line-height:" + CssNumber(pitch) +
         "px;margin-top:" + CssNumber((cell - pitch) / 2) +
         "px;height:" + CssNumber((shownLines - 1) * pitch + std::max(pitch, cell)) + "px\">";

  if (fitted) {
    for (std::size_t i = 0; i < fit.lines.size(); ++i) {
      if (i > 0) out += "<br>";
      for (const FittedRun& run : fit.lines[i].runs) {
        use(run.run);
        AppendRun(out, font, run.run, false);
      }
    }
  } else {
    auto lines = ParseMemoText(memo, memo.text);
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (i > 0) out += "<br>";
      DropTrailingBlanks(lines[i]);
      for (const TextRun& run : lines[i]) {
        use(run);
        AppendRun(out, font, run, true);
      }
    }
  }
  out += "</div></div>\n";
}

void AppendLine(std::string& out, const ReportPage& page, const HLine& line) {
  // The rule is centred on its y position, as a pen of that width would draw it.
  out += "<div class=\"l\" id=\"";
  AppendHtmlEscaped(out, line.name);
  out += "\" style=\"left:" + CssNumber(page.marginLeftMm + line.x1) + "mm;top:calc(" +
         CssNumber(page.marginTopMm + line.y) + "mm - " + CssNumber(line.widthPx / 2) +
         "px);width:" + CssNumber(line.x2 - line.x1) + "mm;border-top:" + CssNumber(line.widthPx) +
         "px solid " + exportdetail::HexColour(line.color) + "\"></div>\n";
}

// Memos keep the inner gap on top and on the side their text starts from (both sides when
// centred); the far gap is left to the text, so that design texts that fill their memo to
// the last character stay on one line. Texts the layout broke, shrank or cut come with their
// lines and size (white-space: pre); for the others the layout found that they fit as they
// stand. Glyphs advance by the fonts' own widths, unkerned, as the layout measured them: a
// browser that hints them rounds each advance to whole pixels, and a line of 12 pt Courier
// grows by a character in 25.
constexpr std::string_view kStyleSheet = R"(@page { size: A4 portrait; margin: 0; }
html, body { margin: 0; padding: 0; background: transparent; }
.sheet { position: relative; overflow: hidden; break-after: page; page-break-after: always; }
.sheet:last-child { break-after: auto; page-break-after: auto; }
.m { position: absolute; box-sizing: border-box; padding: @top 0 0 @side; white-space: pre-wrap;
     text-align: left; overflow: hidden; text-rendering: geometricPrecision;
     font-kerning: none; }
.m.c { padding: @top @side 0 @side; text-align: center; }
.m.e { padding: @top @side 0 0; text-align: right; }
.m sup, .m sub { font-size: 66%; line-height: 0; }
.m sup { vertical-align: 0.45em; }
.m sub { vertical-align: -0.2em; }
.r { font-weight: normal; }
.w { white-space: nowrap; }
.t { overflow: hidden; }
@supports (overflow: clip) { .m, .t { overflow: visible; overflow-y: clip; } }
.l { position: absolute; height: 0; }
@media screen { .sheet { outline: 1px solid #C0C0C0; margin-bottom: 5mm; } }
)";

// The style sheet with the memos' inner gaps, the ones the layout leaves.
std::string StyleSheet() {
  std::string sheet(kStyleSheet);
  const auto replace = [&sheet](std::string_view field, const std::string& value) {
    for (std::size_t pos; (pos = sheet.find(field)) != std::string::npos;) {
      sheet.replace(pos, field.size(), value);
    }
  };
  replace("@top", CssNumber(kMemoGapTopPx) + "px");
  replace("@side", CssNumber(kMemoGapXPx) + "px");
  return sheet;
}

}  // namespace

void AppendHtmlEscaped(std::string& out, std::string_view text) {
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t start = pos;
    const char32_t cp = exportdetail::NextCodePoint(text, pos);
    switch (cp) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      case 0xFFFD:
        out += "\xEF\xBF\xBD";
        break;
      default:
        if (cp < 0x20 && cp != '\t') {
          out += "\xEF\xBF\xBD";  // control characters have no place in HTML text
        } else {
          out.append(text.substr(start, pos - start));
        }
    }
  }
}

std::string WriteHtml(const PreparedReport& report) {
  if (report.pages.empty()) {
    throw ExportError(Translated("valdix-report-no-page", "The report has no page to show"));
  }
  std::string out;
  out += "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>";
  AppendHtmlEscaped(out, report.title);
  out += "</title>\n<meta name=\"author\" content=\"";
  AppendHtmlEscaped(out, report.author);
  out += "\">\n<meta name=\"generator\" content=\"";
  AppendHtmlEscaped(out, report.author);
  out += "\">\n";
  // The pages first: they tell which faces to embed.
  UsedFaces used{};
  std::string body;
  for (const ReportPage& page : report.pages) {
    body += "<div class=\"sheet\" id=\"page-";
    AppendHtmlEscaped(body, page.name);
    body += "\" style=\"width:" + CssNumber(page.paperWidthMm) +
            "mm;height:" + CssNumber(page.paperHeightMm) + "mm\">\n";
    for (const Memo& memo : page.memos) {
      if (memo.text.empty() && memo.ruleBelowPx <= 0) continue;
      AppendMemo(body, used, page, memo);
    }
    for (const HLine& line : page.lines) AppendLine(body, page, line);
    body += "</div>\n";
  }
  const std::string faces = FontFaces(used);
  if (!faces.empty()) out += FontLicenceComment();
  out += "<style>\n";
  out += faces;
  out += StyleSheet();
  out += "</style>\n</head>\n<body>\n";
  out += body;
  out += "</body>\n</html>\n";
  return out;
}

}  // namespace valdix
