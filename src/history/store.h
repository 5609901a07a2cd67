// SPDX-License-Identifier: GPL-3.0-or-later
// The qualification history: an append-only store of entries, one hash chain per serial
// number, in one SQLite file on the PC or in a laboratory's PostgreSQL database.
//
// Every entry carries the hash of the entry before it in its serial number's chain, inside
// the canonical text its own hash is taken over; changing, removing or reordering entries
// breaks the chain where it happened. A per-chain head (last sequence number and hash) is the
// one row an append changes: it serialises the appends of one serial number and shows a chain
// that lost its newest entries.
#pragma once

#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "history/record.h"

namespace valdix::history {

// An error of the store; the message names the store's location.
class HistoryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A store opened for reading that is not there: no file, or a file or database without the
// history's tables.
class NoHistoryError : public HistoryError {
 public:
  using HistoryError::HistoryError;
};

struct Location {
  enum class Kind { Sqlite, Postgres };
  Kind kind = Kind::Sqlite;
  std::string target;  // the SQLite file (UTF-8) or the libpq connection string
  // How long a PostgreSQL history may keep the program waiting, in seconds. A run is never
  // held up for long by its record: a server that does not answer within the connect timeout,
  // a chain head that another connection holds past the lock timeout (an append takes
  // milliseconds) and a statement that runs past the statement timeout (a verify of a million
  // entries reads in pieces far shorter) each end the attempt with a message.
  int connectTimeout = 10;
  int statementTimeout = 60;
  int lockTimeout = 15;
  // For messages: the file, or the server and database (never a password).
  std::string Describe() const;
};

// The variable that points tests and CI at a history of their own: a SQLite file, or
// "postgresql:" followed by a libpq connection string.
inline constexpr const char* kLocationVariable = "VALDIX_HISTORY";
// Section and value of the settings store that name a laboratory's server.
inline constexpr const char* kSettingsSection = "History";
inline constexpr const char* kSettingsConnection = "Connection";
// The Location's timeouts in whole seconds, from 1 to kMaxTimeoutSeconds; absent or empty: the
// default.
inline constexpr const char* kSettingsConnectTimeout = "ConnectTimeout";
inline constexpr const char* kSettingsStatementTimeout = "StatementTimeout";
inline constexpr const char* kSettingsLockTimeout = "LockTimeout";
inline constexpr int kMaxTimeoutSeconds = 3600;

// The variable wins; then the setting (a libpq connection string such as "host=db dbname=qc",
// a postgresql:// address, or a bare service name from the libpq service file); empty: the
// SQLite file given.
Location ResolveLocation(const std::string& connectionSetting,
                         const std::string& defaultSqliteFile);

struct Query {
  std::optional<std::string> serialNumber;  // none: every serial number
  std::string sinceUtc;                     // entries recorded at or after this UTC text
  bool withPayload = false;  // without it, the previous hash and the payload are left empty
  // A page of a long listing: runs only, older than beforeId (0: from the newest), at most
  // limit entries (0: all).
  bool runsOnly = false;
  std::int64_t beforeId = 0;
  std::int64_t limit = 0;
};

// The judged figures of one run, what the trend charts draw.
struct FigurePoint {
  std::int64_t id = 0;
  RunFigures figures;
};

// A run's figures with its number and recorded time: what a dated trend draws.
struct TimedFigures {
  std::int64_t id = 0;
  std::int64_t seq = 0;
  std::string recordedUtc;
  RunFigures figures;
};

struct ChainHead {
  std::string serialNumber;
  std::int64_t seq = 0;
  std::string hash;
};

struct VerifyResult {
  struct Break {
    std::string serialNumber;
    std::int64_t seq = 0;  // of the first broken entry (0: the chain as a whole)
    std::int64_t id = 0;
    std::string recordedUtc;
    std::string reason;
  };
  std::int64_t entries = 0;
  std::int64_t chains = 0;
  std::vector<Break> breaks;  // the first break of each broken chain, in chain order
  // What the database's own checks found, chains aside: damage its integrity check reports
  // (an index that no longer matches its table), and a rule that refuses changes (a trigger,
  // a constraint) that is missing, altered or disabled.
  std::vector<std::string> storeProblems;
  // The heads the chains were checked against, as Heads gives them: an anchor vouches for
  // these, not for entries appended after the check read the store.
  std::vector<ChainHead> heads;
  bool ok() const { return breaks.empty() && storeProblems.empty(); }
};

class HistoryStore {
 public:
  virtual ~HistoryStore() = default;

  virtual const Location& Where() const = 0;
  // What the operator should know about the store as it was opened (a PostgreSQL user that
  // could lift the database's append-only rule); none for most stores.
  virtual std::vector<std::string> Warnings() const { return {}; }

  // Appends at the end of the serial number's chain, in one transaction. Throws HistoryError.
  StoredEntry AppendRun(const RunRecord& record);
  // The same with the files as views (see CaptureRunInPlace) instead of the record's own.
  StoredEntry AppendRun(const RunRecord& record, const RunFiles& files);
  StoredEntry AppendReport(const ReportRecord& record);
  StoredEntry AppendSignature(const SignatureRecord& record);

  // Newest first. Throws HistoryError.
  virtual std::vector<StoredEntry> Entries(const Query& query) = 0;
  // The figures of every run of a serial number, oldest first; read from an index of their
  // own, so that a hundred thousand runs come in a fraction of a second.
  virtual std::vector<FigurePoint> FigureSeries(const std::string& serialNumber) = 0;
  // The same with each run's number and time, oldest first, one run at a time: constant
  // memory for a series of any length (the time is read from the entry's row). Only the runs
  // with fromId <= id < toId (toId 0: no end), so that parts can be read side by side.
  virtual void ForEachTimedFigures(const std::string& serialNumber, std::int64_t fromId,
                                   std::int64_t toId,
                                   const std::function<void(const TimedFigures&)>& visit) = 0;
  // The reports saved from each run of a serial number: run hash and count.
  virtual std::vector<std::pair<std::string, std::int64_t>> ReportCounts(
      const std::string& serialNumber) = 0;
  // The report and signature entries of a file digest, with payloads, oldest first.
  virtual std::vector<StoredEntry> ReportsWithDigest(const std::string& sha256Hex) = 0;
  // The report entries saved from the run of a hash, with payloads, oldest first.
  virtual std::vector<StoredEntry> ReportsOfRun(const std::string& runHash) = 0;
  // The signature entries put on reports of the run of a hash, with payloads, oldest first.
  virtual std::vector<StoredEntry> SignaturesOfRun(const std::string& runHash) = 0;
  // The entry of a hash, with its payload.
  virtual std::optional<StoredEntry> EntryWithHash(const std::string& hash) = 0;
  virtual std::optional<StoredEntry> EntryWithId(std::int64_t id) = 0;
  // The entry at seq of a serial number's chain, with its payload.
  virtual std::optional<StoredEntry> EntryAt(const std::string& serialNumber, std::int64_t seq) = 0;
  // Every chain's head, serial numbers in the order of their bytes.
  virtual std::vector<ChainHead> Heads() = 0;

  // Runs the database's own checks, then checks every chain from its first entry to its head.
  VerifyResult Verify();

 protected:
  using BuildPayload = std::function<EntryText(std::int64_t seq, const std::string& prevHash)>;
  // Locks the chain head of serialNumber, builds the payload after it, stores the entry and
  // moves the head, all in one transaction.
  virtual StoredEntry AppendChained(const std::string& serialNumber, const BuildPayload& build) = 0;
  // Every entry with its payload in chain order (serial number, then seq), handed over a piece
  // at a time: the verification hashes a piece on several threads while the next is read.
  // Returns the chains' heads (as Heads) read in the same snapshot as the entries: an append
  // that lands meanwhile shows in neither, and is not taken for a chain that lost its end.
  using Piece = std::vector<StoredEntry>;
  virtual std::vector<ChainHead> ForEachInChainOrder(const std::function<void(Piece&&)>& visit) = 0;
  // What the database's own checks find wrong with the store (see VerifyResult); empty when
  // they find nothing.
  virtual std::vector<std::string> StoreProblems() = 0;
  // The same, begun before the walk of the chains and taken after it: a back end that can check
  // on a connection of its own does so beside the walk; by default it runs when taken.
  virtual std::future<std::vector<std::string>> StartStoreProblems() {
    return std::async(std::launch::deferred, [this] { return StoreProblems(); });
  }

  // The entry a payload makes (columns, and the hash unless its writer took it); throws
  // HistoryError for a payload that is not canonical, which only a fault of ours could give.
  // Columns its writer gave are taken as they are: CheckColumns reads them back.
  StoredEntry EntryOf(EntryText text) const;
  // Reads the entry's columns back from its text as verify reads them, on a thread of its own
  // beside the store's work: whether they are the entry's. The entry stays as it is until then.
  static std::future<bool> CheckColumns(const StoredEntry& entry);
  // What EntryOf and CheckColumns throw.
  HistoryError NotCanonical() const;
};

struct StoreOptions {
  // Every append reaches the disk before it is reported as written. Off only to build large
  // stores for benchmarks quickly: a power cut may then lose the latest entries.
  bool durable = true;
};

enum class OpenMode {
  Write,     // creates the store when absent and migrates it
  ReadOnly,  // never creates or changes anything; a store that is not there is NoHistoryError
};

// Opens (creating when absent) and migrates the store. Throws HistoryError.
std::unique_ptr<HistoryStore> OpenStore(const Location& location, const StoreOptions& options = {});
// Opens the store as the mode says. Throws HistoryError (NoHistoryError: nothing to read).
std::unique_ptr<HistoryStore> OpenStore(const Location& location, OpenMode mode,
                                        const StoreOptions& options = {});

// The schema version this program writes; older stores are migrated step by step on opening,
// newer ones are refused.
inline constexpr int kSchemaVersion = 1;

}  // namespace valdix::history
