// SPDX-License-Identifier: GPL-3.0-or-later
// The report trace.
#include "report/trace.h"

#include <utility>

#include "base/string_table.h"

namespace valdix {

std::string ReportSubject(const std::string& serialNumber) {
  std::string subject =
      "Validation report of " + EnglishStr(static_cast<int>(StrId::DetectorPageFirst));
  if (!serialNumber.empty()) subject += " serial " + serialNumber;
  return subject;
}

ReportTrace MakeReportTrace(std::vector<InputFileTrace> files, const AppSettings& settings,
                            const std::string& serialNumber, char decimalSeparator) {
  ReportTrace trace;
  trace.programVersion = VALDIX_VERSION;
  trace.files = std::move(files);
  trace.subject = ReportSubject(serialNumber);
  trace.annex = settings.report.annex;
  trace.language = ReportLanguageText(settings.report.language);
  // The suitability page is judged by its own section: with the page, the trace names it too.
  for (StoredValue& value :
       StoredValueTexts(settings, serialNumber, decimalSeparator, /*withReadOnly=*/true)) {
    if (value.section == "Suitability" && !settings.suitability.page) continue;
    // Pages in the designed English say nothing of a language; translated ones name theirs.
    if (value.section == "Report" && value.name == "Language" &&
        settings.report.language == ReportLanguage::English) {
      continue;
    }
    trace.settings.emplace_back(
        value.section.empty() ? value.name : value.section + "/" + value.name,
        std::move(value.text));
  }
  return trace;
}

}  // namespace valdix
