// SPDX-License-Identifier: GPL-3.0-or-later
// The report pages filled from a run's result: the detector page "DR", the system page "ADR"
// and the optional suitability page. The memos keep the last text written into them from one
// run to the next, so a fill writes only what its run computed.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "calc/run.h"
#include "calc/settings.h"
#include "report/memo_writer.h"

namespace valdix {

// What the pages take from beside the run.
struct PageContext {
  char decimalSeparator = '.';
  std::string serialNumber;  // the SN box
  std::string versionText;   // the program version in the footers
  // A file's modification time as the short date, a blank and the first five characters of
  // the long time (the platform knows the formats).
  std::function<std::string(const std::string& path)> fileTimeText;
};

// Which pages the run gives: the detector page with a detector record, the system page with
// computed statistics, the suitability page when asked for and computed.
struct PagesShown {
  bool detector = false;
  bool system = false;
  bool suitability = false;

  bool any() const { return detector || system; }
  int count() const { return int{detector} + int{system} + int{suitability}; }
};
PagesShown PagesOf(const RunResult& result, const AppSettings& settings);
// The page names of the document with whether each is shown.
std::vector<std::pair<std::string_view, bool>> PageVisibility(const PagesShown& pages);

// Everything the run writes into the report, in the designed order: the detector page, "SN"
// and "vials", the grid's conclusion with "Mode" and "Cell", the system page, the suitability
// page.
void FillReport(MemoWriter& report, const RunResult& result, const AppSettings& settings,
                const PageContext& context);

// The steps of FillReport, for the tests.
void FillDetectorPage(MemoWriter& report, const RunResult& result, const AppSettings& settings,
                      const PageContext& context);
void FillSystemPage(MemoWriter& report, const RunResult& result, const AppSettings& settings,
                    const PageContext& context);
void FillSuitabilityPage(MemoWriter& report, const RunResult& result, const AppSettings& settings,
                         const PageContext& context);

}  // namespace valdix
