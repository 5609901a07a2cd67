// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/run_texts.h"

#include <algorithm>

#include "base/format.h"
#include "base/path_text.h"
#include "base/string_table.h"

namespace valdix {

// Both verdicts without a word give an empty string, so the caller's field stays blank.
std::string VerdictWord(Verdict verdict) {
  switch (verdict) {
    case Verdict::Passed:
      return Str(StrId::Ok);
    case Verdict::Failed:
      return Str(StrId::Failed);
    case Verdict::NotDetermined:  // only the suitability's figures are ever not determined
    case Verdict::NotJudged:
      break;
  }
  return {};
}

std::string TimeVerdictText(Verdict verdict) {
  // Everything except NotJudged and Failed gets the passed text, so a verdict of NotDetermined
  // must not be handed in. SignalVerdictText works the same way.
  if (verdict == Verdict::NotJudged) return {};
  return verdict == Verdict::Failed ? Str(StrId::TimeTestFailed) : Str(StrId::TimeTestPassed);
}

std::string SignalVerdictText(Verdict verdict) {
  if (verdict == Verdict::NotJudged) return {};
  return verdict == Verdict::Failed ? Str(StrId::SignalTestFailed) : Str(StrId::SignalTestPassed);
}

std::string DetectorFigureText(double value, char decimalSeparator) {
  return FormatExponent(value, 3, 1, decimalSeparator);
}

std::string NotUsedFilesText(const RepeatabilityOutcome& r) {
  std::string text;
  if (!r.notUsedFiles.empty()) {
    text = "Not in the statistics (vial 0): ";
    for (std::size_t i = 0; i < r.notUsedFiles.size(); ++i) {
      if (i > 0) text += ", ";
      text += FileNameOfPath(r.notUsedFiles[i]);
    }
  }
  // Whole paths are compared here, although only file names are shown. With a and b used, c left
  // out and also the source of the description, the text names c twice: first as not in the
  // statistics, then after "; " as the description's origin.
  const bool described =
      std::find(r.usedFiles.begin(), r.usedFiles.end(), r.descriptionFile) != r.usedFiles.end();
  if (!described && !r.descriptionFile.empty()) {
    if (!text.empty()) text += "; ";
    text += "run description from " + FileNameOfPath(r.descriptionFile);
  }
  return text;
}

GridTexts ResultsGridTexts(const RunResult& result, char sep) {
  GridTexts g;
  // Without a repeatability outcome the grid has no cells at all, unlike the blank cells written
  // for missing peaks.
  if (!result.repeatability) return g;
  const RepeatabilityOutcome& r = *result.repeatability;
  const RepeatabilityStats& s = r.stats;
  // Rows of peaks the run did not compute stay blank rather than show zeros.
  double areaSum = 0;
  // Peak k fills row k + 1, which leaves row 4 to the totals only while kMaxStatPeaks is at most
  // 3. The entry is referenced before the peakRows test, so perPeak needs kMaxStatPeaks entries
  // even when fewer were computed.
  for (int k = 0; k < kMaxStatPeaks; ++k) {
    const PeakStats& p = s.perPeak[k];
    const bool shown = k < r.peakRows;
    g.cells.push_back({k + 1, 1, shown ? FormatFixed(p.meanRetentionTime, 5, 3, sep) : ""});
    g.cells.push_back({k + 1, 2, shown ? FormatFixed(p.rsdRetentionTime, 3, 3, sep) : ""});
    g.cells.push_back({k + 1, 3, shown ? FormatFixed(p.meanArea, 6, 3, sep) : ""});
    g.cells.push_back({k + 1, 4, shown ? FormatFixed(p.rsdArea, 3, 3, sep) : ""});
    // Only shown peaks count: with peakRows 2 and mean areas 10, 20 and 5, the sum is 30.
    if (shown) areaSum += p.meanArea;
  }
  g.cells.push_back({4, 2, FormatFixed(s.rsdRetentionTimeTotal, 6, 3, sep)});
  g.cells.push_back({4, 3, "S: " + FormatFixed(areaSum, 6, 3, sep)});
  g.cells.push_back({4, 4, FormatFixed(s.rsdAreaTotal, 6, 3, sep)});
  g.usedChrs = FormatInteger(static_cast<long long>(r.usedFiles.size()));
  // Not judged: no verdict of an earlier run may stand beside these figures.
  g.verdictsShown = r.notShownReason.empty();
  if (g.verdictsShown) {
    g.timeResult = TimeVerdictText(r.time);
    g.signalResult = SignalVerdictText(r.signal);
  }
  return g;
}

}  // namespace valdix
