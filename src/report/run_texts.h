// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of a run's result that more than one output shows: the window, the report pages,
// the command-line tool's summary and JSON all take them from here, so that a verdict or a
// figure reads the same wherever it appears.
#pragma once

#include <string>
#include <vector>

#include "calc/run.h"

namespace valdix {

// "OK!" or "FAILED!"; empty when not judged.
std::string VerdictWord(Verdict verdict);
// The grid's verdicts on the combined RSDs ("Time test passed" and so on); empty when not
// judged.
std::string TimeVerdictText(Verdict verdict);
std::string SignalVerdictText(Verdict verdict);

// Drift, its uncertainty and noise as they are shown: exponent form, three digits.
std::string DetectorFigureText(double value, char decimalSeparator);

// The results grid as the run fills it: only the cells it sets (rows 1..4, columns 1..4), and
// the labels beside it. The verdicts are empty when they are not shown.
struct GridCellText {
  int row = 0;
  int column = 0;
  std::string text;
};
struct GridTexts {
  std::vector<GridCellText> cells;
  std::string usedChrs;
  std::string timeResult;
  std::string signalResult;
  bool verdictsShown = false;
};
GridTexts ResultsGridTexts(const RunResult& result, char sep);

// What the system page says beside the used files: the kept chromatograms the statistics left
// out ("Not in the statistics (vial 0): run1.chr, run3.chr"), and the file the run description
// is taken from when it is not among the used ones; empty when there is neither.
std::string NotUsedFilesText(const RepeatabilityOutcome& r);

}  // namespace valdix
