// SPDX-License-Identifier: GPL-3.0-or-later
// What ties a signed report to its data without a server: the SHA-256 of every input file
// the run used, the settings in force and the program version, written into the saved report's
// metadata and the command-line tool's output.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/sha256.h"
#include "calc/input_file_trace.h"
#include "calc/settings.h"

namespace valdix {

// The head of the history's chain for a serial number at one moment: the sequence number and
// hash of its newest entry. Kept outside the database (in a saved report, in a logbook), it
// shows a history rewritten, cut back or put back from an older copy since, which the chains
// alone cannot.
struct HistoryAnchor {
  std::string serialNumber;
  std::int64_t seq = 0;
  std::string hash;  // 64 hex digits; an anchor written by hand may give only the first ones
  bool empty() const { return hash.empty(); }
};

// The fewest leading hex digits of a hash an anchor may give: 64 bits, beyond forging.
inline constexpr std::size_t kAnchorShortDigits = 16;

// "K-17 #12 3f2a...": the serial number, "#" and the sequence number, and the hash's first
// hashDigits digits.
std::string HistoryAnchorText(const HistoryAnchor& anchor, std::size_t hashDigits = 64);
// The anchor such a text gives (blanks around it ignored, hex digits in either case); none
// for a text that is not one.
std::optional<HistoryAnchor> ParseHistoryAnchor(std::string_view text);
// The anchor in a saved PDF report's metadata (the last one, should the file have been
// updated); none when it carries none.
std::optional<HistoryAnchor> HistoryAnchorOfPdf(std::string_view pdf);
// The XMP property that carries it, in the trace's namespace.
inline constexpr const char* kHistoryAnchorProperty = "valdix:historyHead";

// Of an input file in an exchange format or one the operator completed: its format and where
// each field of its run description came from, (key, "file" or "operator").
struct FileDescriptionTrace {
  std::size_t file = 0;  // index in ReportTrace::files
  std::string format;
  std::vector<std::pair<std::string, std::string>> origins;
};

struct ReportTrace {
  std::string programVersion;
  std::vector<InputFileTrace> files;
  // Only for the files that have one (native files read as they are have none).
  std::vector<FileDescriptionTrace> descriptions;
  // "Section/Name" (just "SN" for the serial number) and the text the settings store writes,
  // in the store's order.
  std::vector<std::pair<std::string, std::string>> settings;
  // What a saved PDF's document information says besides: the instrument and serial number
  // the report is of (ReportSubject), and the hash of the run's entry in the history, set
  // once the run is recorded (empty: it was not).
  std::string subject;
  std::string historyHash;
  // The chain's head when the report was made: the run's own entry, just recorded.
  HistoryAnchor historyHead;
  std::int64_t historySeq = 0;  // the run's entry in its serial number's chain
  // Whether the report made with this trace gets its annex (Report/Annex among the settings):
  // it travels with the trace so that every output of the run follows the settings it names.
  AnnexMode annex = AnnexMode::Auto;
  // The language of the report's pages (Report/Language, named among the settings when it is
  // not the designed English), for the same reason.
  std::string language = "en";

  bool empty() const { return programVersion.empty() && files.empty() && settings.empty(); }
};

// "Validation report of HPLC 'Brelvatron K-17' serial K-17": the instrument as the pages'
// headings name it; without a serial number the sentence ends after the instrument.
std::string ReportSubject(const std::string& serialNumber);

// The files as a run loaded them (Calculation::inputTrace, in list order) and the settings as
// SaveSettings would write them, with Suitability/Page on the section "Suitability" after
// them, and the section "Report" last; the subject for the serial number.
ReportTrace MakeReportTrace(std::vector<InputFileTrace> files, const AppSettings& settings,
                            const std::string& serialNumber, char decimalSeparator);

}  // namespace valdix
