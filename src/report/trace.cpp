// SPDX-License-Identifier: GPL-3.0-or-later
// The report trace.
#include "report/trace.h"

#include <charconv>
#include <utility>

#include "base/format.h"
#include "base/string_table.h"

namespace valdix {

std::string ReportSubject(const std::string& serialNumber) {
  // The instrument's name is taken through EnglishStr, and the words around it are fixed, so the
  // subject does not follow the report's language setting.
  std::string subject =
      "Validation report of " + EnglishStr(static_cast<int>(StrId::DetectorPageFirst));
  if (!serialNumber.empty()) subject += " serial " + serialNumber;
  return subject;
}

std::string HistoryAnchorText(const HistoryAnchor& anchor, std::size_t hashDigits) {
  std::string text = anchor.serialNumber;
  // Without a serial number the text starts at "#", a form ParseHistoryAnchor accepts. substr
  // stops at the end of the hash, so asking for more digits than it has does no harm.
  if (!text.empty()) text += ' ';
  return text + "#" + FormatInteger(anchor.seq) + " " + anchor.hash.substr(0, hashDigits);
}

std::optional<HistoryAnchor> ParseHistoryAnchor(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  // From the right: the hash, "#seq", and the serial number, which may hold blanks itself.
  const std::size_t space = text.find_last_of(' ');
  // The ends are already trimmed, so a blank found here has text on both sides. A single word
  // cannot hold both a sequence number and a hash.
  if (space == std::string_view::npos) return std::nullopt;
  HistoryAnchor anchor;
  for (const char c : text.substr(space + 1)) {
    // Upper-case digits are lowered, so the hash can be compared as text with one written in lower
    // case.
    const char lower = c >= 'A' && c <= 'F' ? static_cast<char>(c - 'A' + 'a') : c;
    if (!((lower >= '0' && lower <= '9') || (lower >= 'a' && lower <= 'f'))) return std::nullopt;
    anchor.hash += lower;
  }
  if (anchor.hash.size() < kAnchorShortDigits || anchor.hash.size() > 64) return std::nullopt;
  std::string_view rest = text.substr(0, space);
  const std::size_t hashMark = rest.find_last_of('#');
  // The mark must open the text or follow a blank. As it is searched from the right, a serial
  // number may contain "#" itself: "A#1 #12 ..." gives the serial number "A#1".
  if (hashMark == std::string_view::npos || (hashMark > 0 && rest[hashMark - 1] != ' ')) {
    return std::nullopt;
  }
  const std::string_view seq = rest.substr(hashMark + 1);
  const auto [end, error] = std::from_chars(seq.data(), seq.data() + seq.size(), anchor.seq);
  // from_chars stops at the first character that is no digit, so the end is checked too and "12x"
  // is refused. It also reads a minus sign, which is why values below 1 are tested, and it reports
  // an overflow as an error.
  if (seq.empty() || error != std::errc() || end != seq.data() + seq.size() || anchor.seq < 1) {
    return std::nullopt;
  }
  // Drops the blank before the mark. In "K-17 #12" the mark is at 5, so the first 4 characters
  // remain.
  anchor.serialNumber = std::string(rest.substr(0, hashMark > 0 ? hashMark - 1 : 0));
  return anchor;
}

namespace {

// The text of an XML element's content: the five entities and the numeric references the
// metadata writer uses; none for anything else.
std::optional<std::string> XmlContent(std::string_view xml) {
  std::string out;
  for (std::size_t i = 0; i < xml.size(); ++i) {
    if (xml[i] != '&') {
      out += xml[i];
      continue;
    }
    const std::size_t end = xml.find(';', i);
    // An ampersand without its semicolon makes the whole content invalid, rather than being kept
    // as text.
    if (end == std::string_view::npos) return std::nullopt;
    const std::string_view entity = xml.substr(i + 1, end - i - 1);
    static constexpr std::pair<std::string_view, char> kNamed[] = {
        {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}};
    bool named = false;
    for (const auto& [name, c] : kNamed) {
      if (entity == name) {
        out += c;
        named = true;
      }
    }
    if (!named) {
      unsigned code = 0;
      if (entity.size() < 2 || entity[0] != '#') return std::nullopt;
      const auto [p, error] =
          std::from_chars(entity.data() + 1, entity.data() + entity.size(), code);
      // Only decimal references pass: "#x41" stops at the x and is refused. The range 1 to 0x7f
      // keeps the result to one byte, which is a complete UTF-8 character.
      if (error != std::errc() || p != entity.data() + entity.size() || code == 0 || code > 0x7f) {
        return std::nullopt;
      }
      out += static_cast<char>(code);
    }
    // Moves to the semicolon; the loop's own increment then steps past it.
    i = end;
  }
  return out;
}

}  // namespace

std::optional<HistoryAnchor> HistoryAnchorOfPdf(std::string_view pdf) {
  const std::string open = std::string("<") + kHistoryAnchorProperty + ">";
  const std::string close = std::string("</") + kHistoryAnchorProperty + ">";
  // The tags are searched as plain bytes, so the property is found only where the metadata is
  // stored uncompressed.
  const std::size_t start = pdf.rfind(open);
  if (start == std::string_view::npos) return std::nullopt;
  const std::size_t end = pdf.find(close, start);
  if (end == std::string_view::npos) return std::nullopt;
  const std::optional<std::string> text =
      XmlContent(pdf.substr(start + open.size(), end - start - open.size()));
  // Bad escapes and a text that is no anchor end the same way as a missing property: no anchor.
  return text ? ParseHistoryAnchor(*text) : std::nullopt;
}

ReportTrace MakeReportTrace(std::vector<InputFileTrace> files, const AppSettings& settings,
                            const std::string& serialNumber, char decimalSeparator) {
  // The descriptions and the history fields keep their defaults here; they are not among this
  // function's inputs.
  ReportTrace trace;
  trace.programVersion = VALDIX_VERSION;
  trace.files = std::move(files);
  trace.subject = ReportSubject(serialNumber);
  trace.annex = settings.report.annex;
  trace.language = ReportLanguageText(settings.report.language);
  // The suitability page is judged by its own section: with the page, the trace names it too.
  for (StoredValue& value :
       StoredValueTexts(settings, serialNumber, decimalSeparator, /*withReadOnly=*/true)) {
    // This drops the section's stored values as a whole, so a trace made without the page does not
    // mention them.
    if (value.section == "Suitability" && !settings.suitability.page) continue;
    // Pages in the designed English say nothing of a language; translated ones name theirs.
    if (value.section == "Report" && value.name == "Language" &&
        settings.report.language == ReportLanguage::English) {
      continue;
    }
    // A value without a section goes by its name alone, others as "Section/Name". The loop
    // variable is a non-const reference so that the text can be moved out.
    trace.settings.emplace_back(
        value.section.empty() ? value.name : value.section + "/" + value.name,
        std::move(value.text));
  }
  return trace;
}

}  // namespace valdix
