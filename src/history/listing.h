// SPDX-License-Identifier: GPL-3.0-or-later
// The history as people read it: runs with the reports saved from them, as text lines and as
// CSV, the same for the command line and the History window.
#pragma once

#include <string>
#include <vector>

#include "history/record.h"

namespace valdix::history {

struct RunRow {
  StoredEntry run;
  std::vector<StoredEntry> reports;          // saved from this run, oldest first
  std::vector<StoredEntry> signatures = {};  // put on its reports, oldest first
};

// The runs of entries (newest first, as Entries lists them), each with its reports.
std::vector<RunRow> GroupRuns(std::vector<StoredEntry> entries);

// "OK!" or "FAILED!", empty for a figure the run did not have.
std::string VerdictText(const Figure& figure);
// A figure's value in the main window's form: drift and noise as exponents, the RSDs with
// three decimals.
std::string FigureValueText(double value, bool exponent, char separator);

// One line per run for a terminal.
std::string RunsText(const std::vector<RunRow>& rows, char separator);
// A header line and one line per run; numbers in full precision with a decimal point.
std::string RunsCsv(const std::vector<RunRow>& rows);

}  // namespace valdix::history
