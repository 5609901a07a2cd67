// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/store.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <map>
#include <set>
#include <system_error>
#include <thread>
#include <unordered_set>

#include "base/format.h"
#include "base/string_table.h"
#include "base/utf8.h"
#include "history/pg_connection.h"
#include "report/trace.h"

namespace valdix::history {

std::unique_ptr<HistoryStore> OpenSqliteStore(const Location& location, OpenMode mode,
                                              const StoreOptions& options);
std::unique_ptr<HistoryStore> OpenPostgresStore(const Location& location, OpenMode mode,
                                                const StoreOptions& options);

std::string Location::Describe() const {
  return VisibleControls(kind == Kind::Sqlite ? target : DescribeConnection(target));
}

// The environment variable wins over the setting, and the setting over the default file.
Location ResolveLocation(const std::string& connectionSetting,
                         const std::string& defaultSqliteFile) {
  Location location;
  const char* variable = std::getenv(kLocationVariable);
  const std::string forced = variable ? std::string(variable) : std::string();
  const std::string pgPrefix = "postgresql:";
  if (!forced.empty()) {
    // A plain "postgresql:" prefix just marks the kind and is cut off: "postgresql:service=lab"
    // becomes "service=lab". With "//" after it the text is a connection URI and is kept whole.
    // Any other value is taken as a SQLite file.
    if (forced.rfind(pgPrefix, 0) == 0 && forced.rfind("postgresql://", 0) != 0) {
      location.kind = Location::Kind::Postgres;
      location.target = forced.substr(pgPrefix.size());
    } else if (forced.rfind("postgresql://", 0) == 0 || forced.rfind("postgres://", 0) == 0) {
      location.kind = Location::Kind::Postgres;
      location.target = forced;
    } else {
      location.target = forced;
    }
    return location;
  }
  // Blanks around the setting are no part of it.
  const std::size_t first = connectionSetting.find_first_not_of(" \t");
  // For "  lab " first is 2 and the last non-blank is 4, so the length is 3.
  const std::string setting =
      first == std::string::npos
          ? std::string()
          : connectionSetting.substr(first, connectionSetting.find_last_not_of(" \t") - first + 1);
  if (setting.empty()) {
    location.target = defaultSqliteFile;
    return location;
  }
  location.kind = Location::Kind::Postgres;
  const bool address = setting.find("://") != std::string::npos;
  const bool keywords = setting.find('=') != std::string::npos;
  // A single word names a libpq service: "lab" becomes "service=lab". A URI or keyword=value text
  // passes unchanged.
  location.target = address || keywords ? setting : "service=" + setting;
  return location;
}

std::unique_ptr<HistoryStore> OpenStore(const Location& location, const StoreOptions& options) {
  return OpenStore(location, OpenMode::Write, options);
}

std::unique_ptr<HistoryStore> OpenStore(const Location& location, OpenMode mode,
                                        const StoreOptions& options) {
  return location.kind == Location::Kind::Sqlite ? OpenSqliteStore(location, mode, options)
                                                 : OpenPostgresStore(location, mode, options);
}

StoredEntry HistoryStore::EntryOf(EntryText text) const {
  std::string& payload = text.payload;
  // The columns as verify reads them back, straight from the text just written: a whole parse
  // and a second dump of it would cost as much again as writing it. A text is canonical as it
  // is written unless a text that was not UTF-8 was replaced: replaced keys can fall out of
  // their order or into one another, so such a text takes the whole check. Columns that the
  // writer gave are read back beside the store's work instead (CheckColumns).
  const bool replaced = payload.find("\xEF\xBF\xBD") != std::string::npos;
  std::optional<EntryColumns> columns = replaced       ? ColumnsOfPayload(payload)
                                        : text.columns ? std::move(text.columns)
                                                       : ChainColumnsOfPayload(payload);
  if (!columns) throw NotCanonical();
  StoredEntry e;
  e.columns = std::move(*columns);
  e.hash = text.hash.empty() ? Sha256Hex(payload) : std::move(text.hash);
  e.payload = std::move(payload);
  return e;
}

HistoryError HistoryStore::NotCanonical() const {
  return HistoryError(Translated("valdix-history-not-canonical",
                                 "The history at %1 was not written: the entry could not be put "
                                 "in its canonical form",
                                 {Where().Describe()}));
}

namespace {
// From this length on, an entry's columns are read back on a thread beside the insert.
constexpr std::size_t kColumnsCheckThreadBytes = std::size_t{64} * 1024;
}  // namespace

std::future<bool> HistoryStore::CheckColumns(const StoredEntry& entry) {
  const auto check = [&entry] {
    const std::optional<EntryColumns> read = ChainColumnsOfPayload(entry.payload);
    return read && *read == entry.columns;
  };
  // A short text is read back when the result is asked for: a thread of its own would take
  // longer to start than the reading.
  if (entry.payload.size() < kColumnsCheckThreadBytes) {
    return std::async(std::launch::deferred, check);
  }
  try {
    return std::async(std::launch::async, check);
  } catch (const std::system_error&) {
    return std::async(std::launch::deferred, check);
  }
}

StoredEntry HistoryStore::AppendRun(const RunRecord& record) {
  return AppendRun(record, FilesOf(record));
}

StoredEntry HistoryStore::AppendRun(const RunRecord& record, const RunFiles& files) {
  // All but the chain's place is written and hashed before the chain is locked.
  RunEntryDraft draft(record, files);
  return AppendChained(record.serialNumber, [&draft](std::int64_t seq, const std::string& prev) {
    return draft.Finish(seq, prev);
  });
}

StoredEntry HistoryStore::AppendReport(const ReportRecord& record) {
  return AppendChained(record.serialNumber, [&record](std::int64_t seq, const std::string& prev) {
    return EntryText{ReportPayload(record, seq, prev), {}, {}};
  });
}

StoredEntry HistoryStore::AppendSignature(const SignatureRecord& record) {
  return AppendChained(record.serialNumber, [&record](std::int64_t seq, const std::string& prev) {
    return EntryText{SignaturePayload(record, seq, prev), {}, {}};
  });
}

namespace {

// A hash as its 32 bytes, so that the runs of a long chain take a third of the memory their
// texts would; none for a text that is not 64 lower-case hex digits (it names no run).
using Digest = std::array<unsigned char, 32>;
std::optional<Digest> DigestOf(const std::string& hex) {
  if (hex.size() != 64) return std::nullopt;
  Digest d{};
  for (std::size_t i = 0; i < hex.size(); ++i) {
    const char c = hex[i];
    const bool digit = c >= '0' && c <= '9';
    if (!digit && !(c >= 'a' && c <= 'f')) return std::nullopt;
    const auto nibble = static_cast<unsigned>(digit ? c - '0' : c - 'a' + 10);
    d[i / 2] = static_cast<unsigned char>(d[i / 2] | (i % 2 == 0 ? nibble << 4 : nibble));
  }
  return d;
}
struct DigestHash {
  std::size_t operator()(const Digest& d) const {
    std::size_t h = 0;
    std::memcpy(&h, d.data(), sizeof h);
    return h;
  }
};

// What an entry shows on its own: whether its contents still match its hash, and the columns
// its contents imply (read only when they match).
struct EntryCheck {
  bool hashMatches = false;
  std::optional<EntryColumns> columns;
};

// Hashing and reading the contents are most of a verification's work and need no other entry:
// a piece is split over a few threads. A few: the reading of the next piece, on the caller's
// thread (and the database's), is what the walk then waits for.
constexpr unsigned kMaxCheckThreads = 4;
constexpr std::size_t kMinEntriesPerThread = 256;

std::vector<EntryCheck> CheckEntries(const std::vector<StoredEntry>& piece) {
  std::vector<EntryCheck> checks(piece.size());
  const auto check = [&piece, &checks](std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
      const StoredEntry& e = piece[i];
      checks[i].hashMatches = Sha256Hex(e.payload) == e.hash;
      if (checks[i].hashMatches) checks[i].columns = ChainColumnsOfPayload(e.payload);
    }
  };
  const std::size_t threads =
      std::clamp<std::size_t>(std::min<std::size_t>(std::thread::hardware_concurrency(),
                                                    piece.size() / kMinEntriesPerThread),
                              1, kMaxCheckThreads);
  const std::size_t share = (piece.size() + threads - 1) / threads;
  // Destroyed (joined) before checks: a thread that fails leaves none running on it.
  std::vector<std::future<void>> others;
  for (std::size_t t = 1; t < threads; ++t) {
    others.push_back(std::async(std::launch::async, check, std::min(piece.size(), t * share),
                                std::min(piece.size(), (t + 1) * share)));
  }
  check(0, std::min(piece.size(), share));
  for (std::future<void>& f : others) f.get();
  return checks;
}

}  // namespace

VerifyResult HistoryStore::Verify() {
  struct Chain {
    std::int64_t seq = 0;
    std::string hash = kGenesisHash;
    std::unordered_set<Digest, DigestHash> runs;  // hashes of the chain's runs so far
    bool broken = false;
  };
  const auto isRunOf = [](const Chain& chain, const std::string& hash) {
    const std::optional<Digest> d = DigestOf(hash);
    return d && chain.runs.contains(*d);
  };
  std::map<std::string, Chain> chains;
  Chain* current = nullptr;  // map entries stay where they are
  std::string currentSerial;
  VerifyResult result;
  std::future<std::vector<std::string>> storeProblems = StartStoreProblems();
  auto fail = [&result](Chain& chain, const StoredEntry& e, const std::string& reason) {
    chain.broken = true;
    result.breaks.push_back(
        {e.columns.serialNumber, e.columns.seq, e.id, e.columns.recordedUtc, reason});
  };

  const auto walk = [&](const StoredEntry& e, const EntryCheck& check) {
    ++result.entries;
    // Entries come a chain at a time: the chain of the one before, unless it changes.
    if (current == nullptr || e.columns.serialNumber != currentSerial) {
      current = &chains[e.columns.serialNumber];
      currentSerial = e.columns.serialNumber;
    }
    Chain& chain = *current;
    if (chain.broken) return;
    const std::int64_t expected = chain.seq + 1;
    if (!check.hashMatches) {
      fail(chain, e,
           Translated("valdix-history-hash-mismatch",
                      "its contents do not match its hash (changed after it was recorded)"));
      return;
    }
    // The stored bytes are hashed as they are, and only what the chain checks is read of them.
    const std::optional<EntryColumns>& columns = check.columns;
    if (!columns) {
      fail(chain, e,
           Translated("valdix-history-entry-not-canonical",
                      "its contents are not a history entry in canonical form"));
      return;
    }
    if (e.columns.seq != expected) {
      fail(chain, e,
           e.columns.seq > expected
               ? Translated("valdix-history-entry-before-missing", "entry %1 before it is missing",
                            {FormatInteger(expected)})
               : Translated("valdix-history-out-of-order",
                            "it is out of order: entry %1 was expected here",
                            {FormatInteger(expected)}));
      return;
    }
    if (*columns != e.columns) {
      fail(chain, e,
           Translated("valdix-history-columns-differ",
                      "its listed columns differ from its recorded contents"));
      return;
    }
    if (e.columns.prevHash != chain.hash) {
      fail(chain, e,
           Translated("valdix-history-chain-broken",
                      "it does not follow the entry before it (hash chain broken)"));
      return;
    }
    if ((e.columns.kind == EntryKind::Report || e.columns.kind == EntryKind::Signature) &&
        !isRunOf(chain, e.columns.refHash)) {
      fail(chain, e,
           Translated("valdix-history-run-not-in-chain",
                      "it names a run that is not in the chain before it"));
      return;
    }
    if (e.columns.kind == EntryKind::Run) {
      if (const std::optional<Digest> d = DigestOf(e.hash)) chain.runs.insert(*d);
    }
    chain.seq = e.columns.seq;
    chain.hash = e.hash;
  };
  // Each piece is hashed on threads of its own as soon as it is read, beside the chain checks of
  // the piece before, which its own then follow: the store reads on meanwhile, with two pieces
  // at most in hand.
  struct InHand {
    Piece piece;
    std::shared_future<void> checked;
  };
  std::deque<InHand> inHand;
  // Every piece's checks are over before any failure of theirs is passed on: none may still
  // run on a piece that goes away.
  const auto finish = [&inHand](bool rethrow) {
    for (const InHand& h : inHand) h.checked.wait();
    if (rethrow) {
      for (const InHand& h : inHand) h.checked.get();
    }
    inHand.clear();
  };
  const auto take = [&](Piece&& piece) {
    while (inHand.size() >= 2) {
      inHand.front().checked.get();
      inHand.pop_front();
    }
    const std::shared_future<void> before =
        inHand.empty() ? std::shared_future<void>() : inHand.back().checked;
    inHand.push_back({std::move(piece), {}});
    const Piece& entries = inHand.back().piece;  // a deque keeps it in place
    inHand.back().checked = std::async(std::launch::async, [&walk, &entries, before] {
                              const std::vector<EntryCheck> checks = CheckEntries(entries);
                              if (before.valid()) before.get();
                              for (std::size_t i = 0; i < entries.size(); ++i) {
                                walk(entries[i], checks[i]);
                              }
                            }).share();
  };
  try {
    try {
      result.heads = ForEachInChainOrder(take);
    } catch (...) {
      // The pieces in hand are done with before what they work on is read or goes away.
      finish(false);
      throw;
    }
    finish(true);
  } catch (const HistoryError& e) {
    // A database too damaged to read its entries to the end: what its own check found says
    // why, and no chain can be vouched for.
    result.storeProblems = storeProblems.get();
    if (result.storeProblems.empty()) throw;
    result.storeProblems.push_back(e.what());
    result.chains = static_cast<std::int64_t>(chains.size());
    return result;
  }
  result.storeProblems = storeProblems.get();

  // The heads show what the entries alone cannot: entries missing at the end of a chain, or a
  // whole chain gone.
  std::set<std::string> headed;
  for (const ChainHead& head : result.heads) {
    headed.insert(head.serialNumber);
    const auto it = chains.find(head.serialNumber);
    VerifyResult::Break b{head.serialNumber, head.seq, 0, "", ""};
    if (it == chains.end()) {
      if (head.seq == 0) continue;  // a head whose first append did not complete
      b.reason = Translated("valdix-history-entries-all-missing", "its %1 entries are missing",
                            {FormatInteger(head.seq)});
      result.breaks.push_back(b);
      continue;
    }
    const Chain& chain = it->second;
    if (chain.broken) continue;
    if (head.seq != chain.seq || head.hash != chain.hash) {
      b.seq = chain.seq + 1;
      b.reason = head.seq > chain.seq
                     ? Translated("valdix-history-entries-missing", "entries %1 to %2 are missing",
                                  {FormatInteger(chain.seq + 1), FormatInteger(head.seq)})
                     : Translated("valdix-history-head-mismatch",
                                  "the chain head does not match its last entry");
      result.breaks.push_back(b);
    }
  }
  for (const auto& [serial, chain] : chains) {
    if (!headed.contains(serial) && !chain.broken) {
      result.breaks.push_back(
          {serial, 0, 0, "", Translated("valdix-history-no-head", "the chain has no head")});
    }
  }
  result.chains = static_cast<std::int64_t>(chains.size());
  return result;
}

}  // namespace valdix::history
