// SPDX-License-Identifier: GPL-3.0-or-later
// What ties a signed report to its data without a server: the SHA-256 of every input file
// the run used, the settings in force and the program version, written into the saved report's
// metadata and the command-line tool's output.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/sha256.h"
#include "calc/input_file_trace.h"
#include "calc/settings.h"

namespace valdix {

struct ReportTrace {
  std::string programVersion;
  std::vector<InputFileTrace> files;
  // "Section/Name" (just "SN" for the serial number) and the text the settings store writes,
  // in the store's order.
  std::vector<std::pair<std::string, std::string>> settings;
  // What a saved PDF's document information says besides: the instrument and serial number
  // the report is of (ReportSubject), and the hash of the run's entry in the history, set
  // once the run is recorded (empty: it was not).
  std::string subject;
  std::string historyHash;
  std::int64_t historySeq = 0;  // the run's entry in its serial number's chain
  // Whether the report made with this trace gets its annex (Report/Annex among the settings):
  // it travels with the trace so that every output of the run follows the settings it names.
  AnnexMode annex = AnnexMode::Auto;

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
