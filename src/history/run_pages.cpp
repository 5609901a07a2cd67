// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/run_pages.h"

#include <algorithm>
#include <utility>

namespace valdix::history {

// Works only if the same grouper gets the pages in order, newest first: a report on one page stays
// in waiting_ until a later page brings its run. Entries of Unknown kind are dropped.
std::vector<RunRow> RunGrouper::Add(std::vector<StoredEntry> page) {
  std::vector<RunRow> rows;
  for (StoredEntry& e : page) {
    if (e.columns.kind == EntryKind::Report || e.columns.kind == EntryKind::Signature) {
      waiting_[e.columns.refHash].push_back(std::move(e));
    } else if (e.columns.kind == EntryKind::Run) {
      RunRow row{std::move(e), {}, {}};
      // Looks up by row.run.hash because e has already been moved from.
      if (const auto it = waiting_.find(row.run.hash); it != waiting_.end()) {
        // Newest first in, oldest first out.
        for (auto w = it->second.rbegin(); w != it->second.rend(); ++w) {
          (w->columns.kind == EntryKind::Report ? row.reports : row.signatures)
              .push_back(std::move(*w));
        }
        waiting_.erase(it);
      }
      rows.push_back(std::move(row));
    }
  }
  return rows;
}

void FillSignaturePayloads(HistoryStore& store, std::vector<StoredEntry>& entries) {
  for (StoredEntry& e : entries) {
    if (e.columns.kind != EntryKind::Signature || !e.payload.empty()) continue;
    // An entry the store does not return keeps its empty payload.
    if (std::optional<StoredEntry> full = store.EntryWithId(e.id))
      e.payload = std::move(full->payload);
  }
}

void ForEachRunPage(HistoryStore& store, Query query,
                    const std::function<void(const std::vector<RunRow>&)>& visit) {
  RunGrouper grouper;
  query.beforeId = 0;
  query.limit = kListingPage;
  for (;;) {
    std::vector<StoredEntry> page = store.Entries(query);
    // A full page may not be the last: 2000 matching entries take three reads, of 1000, 1000 and
    // 0.
    const bool last = static_cast<std::int64_t>(page.size()) < kListingPage;
    // Must come before the page is moved into the grouper; the oldest id read bounds the next
    // page.
    if (!page.empty()) query.beforeId = page.back().id;
    if (!query.withPayload) FillSignaturePayloads(store, page);
    const std::vector<RunRow> rows = grouper.Add(std::move(page));
    if (!rows.empty()) visit(rows);
    if (last) return;
  }
}

}  // namespace valdix::history
