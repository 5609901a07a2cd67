// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/anchor.h"

#include "base/format.h"
#include "base/sha256.h"
#include "base/string_table.h"
#include "base/utf8.h"

namespace valdix::history {

std::string AnchorLines(const std::vector<ChainHead>& heads, const std::string& where,
                        const std::string& utcNow) {
  // A logbook's own line: "# " marks it as none of the anchors.
  std::string out = "# " +
                    Translated("valdix-history-anchor-heading",
                               "Heads of the history at %1, %2 (serial number, #entry, first "
                               "hash digits):",
                               {where, utcNow}) +
                    "\n";
  for (const ChainHead& head : heads) {
    if (head.seq == 0) continue;  // a head whose first append did not complete
    // Control characters, a line break among them, would split or garble the line. CheckAnchors
    // finds the real serial number again by applying the same replacement to the heads.
    out += VisibleControls(
               HistoryAnchorText({head.serialNumber, head.seq, head.hash}, kAnchorShortDigits)) +
           "\n";
  }
  return out;
}

// All or nothing: one bad line gives an empty list and an error naming it. A text with only blank
// and heading lines gives an empty list too, but with no error.
std::vector<SourcedAnchor> ParseAnchorLines(const std::string& text, const std::string& source,
                                            std::string& error) {
  std::vector<SourcedAnchor> anchors;
  error.clear();
  std::size_t start = 0;
  for (long long number = 1; start < text.size(); ++number) {
    std::size_t end = text.find('\n', start);
    // The last line need not end in a line break; start then moves past the end of the text, which
    // ends the loop.
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    start = end + 1;
    if (line.find_first_not_of(" \t\r") == std::string::npos || line.rfind("# ", 0) == 0) {
      continue;
    }
    const std::optional<HistoryAnchor> anchor = ParseHistoryAnchor(line);
    const std::string where =
        Translated("valdix-history-anchor-line", "%1 line %2", {source, FormatInteger(number)});
    if (!anchor) {
      error = Translated("valdix-history-not-anchor",
                         "%1 is not an anchor (serial number, #entry, at least %2 hash digits): %3",
                         {where, FormatInteger(static_cast<long long>(kAnchorShortDigits)),
                          VisibleControls(line)});
      return {};
    }
    anchors.push_back({*anchor, where});
  }
  return anchors;
}

std::vector<AnchorBreak> CheckAnchors(HistoryStore& store,
                                      const std::vector<SourcedAnchor>& anchors) {
  std::vector<AnchorBreak> breaks;
  std::vector<ChainHead> heads;
  bool headsRead = false;
  for (const SourcedAnchor& a : anchors) {
    // A copy, since the serial number may be replaced below, while the break reported keeps the
    // anchor as it was given.
    HistoryAnchor anchor = a.anchor;
    std::optional<StoredEntry> entry = store.EntryAt(anchor.serialNumber, anchor.seq);
    if (!entry) {
      // A logbook line shows a serial number's control characters as symbols: it names the
      // chain it shows.
      if (!headsRead) {
        // Read at most once, and only when some entry is not found directly. An anchor that
        // reaches the checks after the lookup has always come through here, so heads is filled
        // there.
        heads = store.Heads();
        headsRead = true;
      }
      for (const ChainHead& head : heads) {
        if (head.serialNumber != anchor.serialNumber &&
            VisibleControls(head.serialNumber) == anchor.serialNumber) {
          // Kept even when the entry is still not found, so that the search for the chain's end
          // below uses the real serial number.
          anchor.serialNumber = head.serialNumber;
          entry = store.EntryAt(anchor.serialNumber, anchor.seq);
          break;
        }
      }
    }
    if (entry) {
      // The entry's contents, not its hash column: the anchor vouches for what was recorded.
      if (Sha256Hex(entry->payload).rfind(anchor.hash, 0) != 0) {
        // The comparison above asks whether the digest starts with the anchor's digits, as an
        // anchor may carry only the first ones.
        breaks.push_back({a, Translated("valdix-history-anchor-rewritten",
                                        "entry %1 is no longer the one recorded then (the "
                                        "history was rewritten from there or before)",
                                        {FormatInteger(anchor.seq)})});
      }
      continue;
    }
    // -1 stands for no chain at all; 0 is a head whose first append did not complete and counts as
    // a chain that ends before the anchor. For an anchor at entry 12, a head at 15 means deleted,
    // a head at 9 cut off, and no head that the chain is gone.
    std::int64_t last = -1;
    for (const ChainHead& head : heads) {
      if (head.serialNumber == anchor.serialNumber) last = head.seq;
    }
    std::string why;
    if (last < 0) {
      why = Translated("valdix-history-anchor-chain-gone",
                       "the serial number's chain is not in the history (removed, "
                       "or the history was put back from an older copy)");
    } else if (last >= anchor.seq) {
      // The head still counts past it: the entry was taken out of the middle.
      why = Translated("valdix-history-anchor-deleted",
                       "entry %1 is missing although the chain goes on to entry %2 (it was "
                       "deleted)",
                       {FormatInteger(anchor.seq), FormatInteger(last)});
    } else {
      why = Translated("valdix-history-anchor-cut",
                       "entry %1 is missing: the chain now ends at entry %2 (entries "
                       "were cut off, or the history was put back from an older copy)",
                       {FormatInteger(anchor.seq), FormatInteger(last)});
    }
    breaks.push_back({a, why});
  }
  return breaks;
}

}  // namespace valdix::history
