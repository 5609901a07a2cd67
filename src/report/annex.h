// SPDX-License-Identifier: GPL-3.0-or-later
// The annex: pages after the designed ones that give in full every text a page had to cut,
// each under the label it stands beside, and the list of the report's input files with size,
// modification time and SHA-256, so that nothing the pages name is lost and the paper names
// the electronic records it was made from. Its frame is the design ANX.design; the texts
// flow through the frame's area page by page, laid out by the one fitting rule's line breaker
// at their design size, never shrunk and never cut.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "report/document.h"
#include "report/memo_fit.h"
#include "report/trace.h"

namespace valdix {

// A file's modification time as the pages write it (the platform knows the formats); empty
// when it cannot be read.
using FileTimeFunction = std::function<std::string(const std::string& path)>;

// A text a page had to cut: where it stands, and its memo with the whole text.
struct CutText {
  std::string heading;  // the page's title and the memo's label
  Memo memo;
};

// The cut texts of the prepared pages, in page and design order; white memos (not on
// paper) are left out.
std::vector<CutText> CutTextsOf(const std::vector<ReportPage>& pages);

// What the annex shows besides the cut texts, and the texts of its frame.
struct AnnexSources {
  const ReportTrace* trace = nullptr;  // none: the annex says that no files are recorded
  FileTimeFunction fileTimeText;
  std::string serialNumber;
  std::string footerText;  // the program and version, as the designed footers write them
  std::string dateText;
  std::string timeText;
};

// The annex pages, laid out: their memos carry their fits, and the page count memo is left
// for the caller, which knows the whole report.
std::vector<ReportPage> MakeAnnexPages(const std::vector<CutText>& cuts,
                                       const AnnexSources& sources, const TextMeasurer& measurer);

// "Page 2/3": the footers' count when an annex follows the designed pages.
std::string PageCountText(std::size_t page, std::size_t count);

}  // namespace valdix
