// SPDX-License-Identifier: GPL-3.0-or-later
// Report preparation and the writers that need no window system (HTML, RTF).
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "report/annex.h"
#include "report/document.h"
#include "report/memo_fit.h"
#include "report/trace.h"

namespace valdix {

// The visible pages of a document, in document order, with the design fields "[Date]" and
// "[Time]" replaced by the given texts (already in the user's formats), and the annex pages
// after them when the report has an annex.
// Where a saved PDF names each page's design ("DR", "ADR", ...): the page's /PieceInfo
// data of this name holds /Private << /Design (name) >>, so that a signature finds the
// design's signature lines again.
inline constexpr char kPdfPieceInfoName[] = "/Valdix";

struct PreparedReport {
  std::vector<ReportPage> pages;
  std::string title;   // document title for the metadata
  std::string author;  // the program's name and version
  // Input files, settings and version for the PDF metadata; empty: none written.
  ReportTrace trace;
};

// Lays out every memo (Memo::fit) with the measurer: the one layout that the preview, the
// printer and every saved format follow. The trace goes with the report; by its annex mode
// the report gets the annex pages (report/annex.h) when a page had to cut a text, always or
// never, and then every cut text says so and the footers count the pages of the whole
// report. fileTimeText gives the annex the input files' modification times. Throws
// ExportError when no page is visible: there is nothing to show, print or save.
PreparedReport PrepareReport(const ReportDocument& document, std::string_view dateText,
                             std::string_view timeText, const TextMeasurer& measurer,
                             const ReportTrace& trace = {},
                             const FileTimeFunction& fileTimeText = {});

// One self-contained HTML file: each page a fixed A4 sheet with absolutely positioned boxes.
// Every text is escaped; only the markup of rich memos becomes elements.
std::string WriteHtml(const PreparedReport& report);
// Appends UTF-8 text with & < > " ' as entities; invalid bytes and control characters become
// U+FFFD. Every text that enters HTML goes through here.
void AppendHtmlEscaped(std::string& out, std::string_view text);
// RTF with positioned frames and drawn lines; every text escaped, non-ASCII characters as
// \u escapes, the markup of rich memos as character formatting.
// Both writers throw ExportError for a report without pages rather than write an empty file.
std::string WriteRtf(const PreparedReport& report);

class ExportError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes bytes to a temporary file in the target folder and renames it into place, so that a
// failed save never destroys an existing file. Throws ExportError with a message for the
// error box.
void SaveFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace valdix
