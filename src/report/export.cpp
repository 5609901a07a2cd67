// SPDX-License-Identifier: GPL-3.0-or-later
// Report preparation, atomic saving and the helpers the two writers share.
#include "report/export.h"

#include <cmath>
#include <filesystem>

#include "base/atomic_file.h"
#include "base/file_io.h"
#include "base/format.h"
#include "base/string_table.h"
#include "report/export_internal.h"

namespace valdix {
namespace exportdetail {

FontInfo FontInfoFor(std::string_view family) {
  // Cell heights are the families' ascent + descent; the free look-alikes share them.
  if (family == "Courier New") {
    return {"'Courier New', 'Liberation Mono', Cousine, monospace", "fmodern", "Liberation Mono", 1,
            1.1328};
  }
  if (family == "Arial") {
    return {"Arial, 'Liberation Sans', Arimo, Helvetica, sans-serif", "fswiss", "Liberation Sans",
            2, 1.1499};
  }
  if (family == "Arial Narrow") {
    return {"'Arial Narrow', 'Liberation Sans Narrow', 'Nimbus Sans Narrow', Arial, sans-serif",
            "fswiss", "Liberation Sans Narrow", 2, 1.1499};
  }
  if (family == "Times New Roman") {
    return {"'Times New Roman', 'Liberation Serif', Tinos, Times, serif", "froman",
            "Liberation Serif", 2, 1.1499};
  }
  if (family == "Tahoma") {
    // DejaVu Sans Condensed is the closest in width; plain DejaVu Sans would not fit the
    // footer's date into its memo.
    return {"Tahoma, 'DejaVu Sans Condensed', 'DejaVu Sans', Verdana, sans-serif", "fswiss",
            "DejaVu Sans Condensed", 2, 1.2070};
  }
  return {"sans-serif", "fnil", "", 2, 1.15};
}

std::string CssNumber(double value) { return FormatGeneral(std::round(value * 1000.0) / 1000.0); }

long long MmToTwips(double mm) { return std::llround(mm * 1440.0 / 25.4); }

std::string HexColour(std::uint32_t rgb) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string out = "#";
  for (int shift = 20; shift >= 0; shift -= 4) out += kDigits[(rgb >> shift) & 0xFu];
  return out;
}

}  // namespace exportdetail

namespace {

void ReplaceAll(std::string& text, std::string_view field, std::string_view value) {
  std::size_t pos = 0;
  while ((pos = text.find(field, pos)) != std::string::npos) {
    text.replace(pos, field.size(), value);
    pos += value.size();
  }
}

}  // namespace

namespace {

// A paper copy names its electronic record: on every page, in the free space beside the
// footer's date and time (no designed memo moves), the run's history entry and the first 16
// hex digits of its hash, so that a printed and ink-signed page is matched with the record.
// A run that was not recorded gets none, and its report is the designed one.
void AddRecordLine(PreparedReport& report, const TextMeasurer& measurer) {
  const ReportTrace& trace = report.trace;
  if (trace.historyHash.empty()) return;
  Memo memo;
  memo.name = "historyRecord";
  memo.x = 101.5;
  memo.y = 274.3;
  memo.w = 32.0;
  memo.h = 2.7;
  memo.font.family = "Arial";
  memo.font.sizePt = 6;
  memo.lineSpacingPx = 0;
  memo.text = Str(StrId::RecordLine) + " #" + FormatInteger(trace.historySeq) + " " +
              trace.historyHash.substr(0, 16);
  memo.designText = memo.text;
  for (ReportPage& page : report.pages) {
    page.memos.push_back(memo);
    page.memos.back().fit = FitMemo(page, page.memos.back(), measurer);
  }
}

}  // namespace

PreparedReport PrepareReport(const ReportDocument& document, std::string_view dateText,
                             std::string_view timeText, const TextMeasurer& measurer,
                             const ReportTrace& trace, const FileTimeFunction& fileTimeText) {
  // The annex speaks the language of the pages it belongs to.
  const ScopedTextLanguage language(trace.language);
  PreparedReport report;
  for (const ReportPage& page : document.Pages()) {
    if (!page.visible) continue;
    ReportPage copy = page;
    for (Memo& memo : copy.memos) {
      // Only the design's own fields are substituted; a text the program wrote (which
      // may come from a data file) is shown as it is, even if it reads "[Date]".
      if (memo.text != memo.designText) continue;
      ReplaceAll(memo.text, "[Date]", dateText);
      ReplaceAll(memo.text, "[Time]", timeText);
    }
    FitPage(copy, measurer);
    report.pages.push_back(std::move(copy));
  }
  if (report.pages.empty()) {
    throw ExportError(Translated("valdix-report-no-page", "The report has no page to show"));
  }
  report.title = "Valdix validation report";
  report.author = std::string("Valdix ") + VALDIX_VERSION;
  report.trace = trace;

  std::vector<CutText> cuts = CutTextsOf(report.pages);
  const bool annex =
      trace.annex == AnnexMode::Always || (trace.annex == AnnexMode::Auto && !cuts.empty());
  if (!annex) {
    AddRecordLine(report, measurer);
    return report;
  }
  // Where a page cut a text, it says where the whole text is.
  for (ReportPage& page : report.pages) {
    for (Memo& memo : page.memos) {
      if (memo.fit.cut) memo.fit = FitMemo(page, memo, measurer, /*annexed=*/true);
    }
  }
  AnnexSources sources;
  sources.trace = &trace;
  sources.fileTimeText = fileTimeText;
  if (const Memo* serial = document.FindMemo("SN")) sources.serialNumber = serial->text;
  sources.footerText = Str(StrId::SystemPageCreatedBy) + " " + Str(StrId::Version);
  sources.dateText = std::string(dateText);
  sources.timeText = std::string(timeText);
  for (ReportPage& page : MakeAnnexPages(cuts, sources, measurer)) {
    report.pages.push_back(std::move(page));
  }
  // The annex belongs to the pages whose texts it holds: the sheets are counted together, so
  // that a missing one shows.
  const std::size_t count = report.pages.size();
  for (std::size_t i = 0; i < count; ++i) {
    ReportPage& page = report.pages[i];
    for (Memo& memo : page.memos) {
      if (!memo.pageCount) continue;
      memo.text = PageCountText(i + 1, count);
      memo.fit = FitMemo(page, memo, measurer);
    }
  }
  AddRecordLine(report, measurer);
  return report;
}

void SaveFileAtomically(const std::string& path, std::string_view bytes) {
  const std::string quoted = "\"" + path + "\"";
  if (path.empty()) {
    throw ExportError(
        Translated("valdix-report-no-file-name", "No file name was given for the report"));
  }
  std::filesystem::path target;
  try {
    target = PathFromUtf8(path);
  } catch (const std::exception&) {
    // Conversion to the system's path encoding can fail on a malformed name.
    throw ExportError(Translated(
        "valdix-report-cannot-save", "Cannot save %1: %2",
        {quoted, Translated("valdix-report-invalid-name", "the file name is not valid")}));
  }
  if (!target.has_filename()) {
    throw ExportError(Translated("valdix-report-cannot-save", "Cannot save %1: %2",
                                 {quoted, Translated("valdix-save-no-name", "no file name")}));
  }
  try {
    ReplaceFileAtomically(target, bytes);
  } catch (const AtomicWriteError& e) {
    throw ExportError(
        Translated("valdix-report-cannot-save", "Cannot save %1: %2", {quoted, e.what()}));
  }
}

}  // namespace valdix
