// SPDX-License-Identifier: GPL-3.0-or-later
// A listing read a page at a time: the runs of a query, newest first, each with the reports
// saved from it, handed on as soon as it is complete. What a listing or an export holds is one
// page, however long the history.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "history/listing.h"
#include "history/store.h"

namespace valdix::history {

// Entries per page: a few megabytes with their payloads.
inline constexpr std::int64_t kListingPage = 1000;

// Groups entries read newest first, page after page, into runs with their reports and
// signatures (which are newer than their run, so come first). The same rows as GroupRuns over
// all the pages at once.
class RunGrouper {
 public:
  // The runs of the page (newest first), each with the reports seen so far.
  std::vector<RunRow> Add(std::vector<StoredEntry> page);

 private:
  // Reports and signatures waiting for their run, by its hash, newest first.
  std::unordered_map<std::string, std::vector<StoredEntry>> waiting_;
};

// Gives the signature entries of a listing read without payloads their payloads, which alone
// hold what a listing shows of them (meaning, signer, certificate): one lookup each, and
// signatures are few beside the runs.
void FillSignaturePayloads(HistoryStore& store, std::vector<StoredEntry>& entries);

// Reads the query's entries a page at a time (its beforeId and limit are set here) and calls
// visit with the runs of each page that has any, their signatures with payloads. Throws
// HistoryError.
void ForEachRunPage(HistoryStore& store, Query query,
                    const std::function<void(const std::vector<RunRow>&)>& visit);

}  // namespace valdix::history
