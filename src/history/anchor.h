// SPDX-License-Identifier: GPL-3.0-or-later
// Outside anchors: chain heads kept where the database cannot reach them (a saved report's
// metadata, a paper logbook, a write-once store), and the check of a history against them.
// Verify alone sees every change inside a chain; only an anchor sees a history rewritten as a
// whole, cut back with its heads, or put back from an older copy.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "history/store.h"
#include "report/trace.h"

namespace valdix::history {

struct SourcedAnchor {
  HistoryAnchor anchor;
  std::string source;  // where it was found, for messages: a report's name, "FILE line 3"
};

// The heads in the logbook's short form, a line each (serial numbers in the order of their
// bytes, names with control characters made visible), after a line that says what and when.
std::string AnchorLines(const std::vector<ChainHead>& heads, const std::string& where,
                        const std::string& utcNow);

// The anchors of a logbook's text: a line each as AnchorLines writes them; blank lines and
// lines starting with "# " are skipped. A line that is not an anchor gives an error naming the
// source and the line, and no anchors.
std::vector<SourcedAnchor> ParseAnchorLines(const std::string& text, const std::string& source,
                                            std::string& error);

struct AnchorBreak {
  SourcedAnchor anchor;
  std::string reason;
};

// Checks that each anchor's entry is still in its chain, as it was: its contents still hash to
// the anchor's (leading) digits. A serial number with its control characters shown as symbols
// (as AnchorLines writes it) names that chain. Throws HistoryError.
std::vector<AnchorBreak> CheckAnchors(HistoryStore& store,
                                      const std::vector<SourcedAnchor>& anchors);

}  // namespace valdix::history
