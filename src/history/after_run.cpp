// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/after_run.h"

#include <algorithm>
#include <cstddef>
#include <exception>
#include <future>
#include <memory>
#include <system_error>
#include <vector>

#include "base/format.h"
#include "base/string_table.h"
#include "base/utf8.h"
#include "chrom/description.h"
#include "history/capture.h"
#include "history/file_digest.h"

namespace valdix::history {

namespace {

// A timeout in whole seconds; a value outside the range is refused rather than taken as the
// default, so that a mistyped setting does not leave a run waiting for the wrong time.
int TimeoutSetting(SettingsStore& store, const char* name, int defaultSeconds) {
  const std::string text = store.ReadString(kSettingsSection, name, "");
  // An empty text, which is also the fallback passed to ReadString, keeps the caller's default, so
  // only a value somebody entered can be refused.
  if (text.empty()) return defaultSeconds;
  const std::optional<int> seconds = ParseInteger(text);
  // The test for no number comes first, since the comparisons read the optional. Both ends are
  // allowed: 1 passes, 0 and kMaxTimeoutSeconds + 1 throw.
  if (!seconds || *seconds < 1 || *seconds > kMaxTimeoutSeconds) {
    throw SettingsError(Translated(
        "valdix-history-timeout-setting",
        "The value %1 of the section %2 must be a whole number of "
        "seconds from 1 to %3, not \"%4\"",
        {name, kSettingsSection, FormatInteger(kMaxTimeoutSeconds), VisibleControls(text)}));
  }
  return *seconds;
}

}  // namespace

Location LocationFromSettings(SettingsStore& store, const std::string& defaultSqliteFile) {
  Location location = ResolveLocation(store.ReadString(kSettingsSection, kSettingsConnection, ""),
                                      defaultSqliteFile);
  // A reference, so the three assignments below change the location that is returned. Each passes
  // the timeout ResolveLocation gave as the default, so a setting left empty changes nothing.
  Location& l = location;
  l.connectTimeout = TimeoutSetting(store, kSettingsConnectTimeout, l.connectTimeout);
  l.statementTimeout = TimeoutSetting(store, kSettingsStatementTimeout, l.statementTimeout);
  l.lockTimeout = TimeoutSetting(store, kSettingsLockTimeout, l.lockTimeout);
  return location;
}

namespace {

// The records of a long run are traced in runs on a few threads: copying the files' paths and
// digests and looking through their descriptions took a millisecond at 5000 files, with the
// run's other threads done.
constexpr std::size_t kTracedPerThread = 1024;
// Counts the calling thread too, which traces the first piece itself: at most three more are
// started.
constexpr std::size_t kMostTraceThreads = 4;

// The files and descriptions of the records from begin to end, into files (sized for all).
std::vector<FileDescriptionTrace> TraceRecords(const RunResult& run, std::size_t begin,
                                               std::size_t end,
                                               std::vector<InputFileTrace>& files) {
  std::vector<FileDescriptionTrace> descriptions;
  for (std::size_t i = begin; i < end; ++i) {
    // Each call writes only the elements from begin to end, and the vector is never resized
    // meanwhile, so the threads share it without a lock.
    files[i] = run.inputTrace[i];
    // There can be more files than records; such a file still gets its trace, only no description.
    if (i >= run.records.size()) continue;
    const RecordOutcome& r = run.records[i];
    if (KeepsDescriptionOrigins(r)) {
      // The index is that of the whole run, not of the piece, so it still names the right record
      // once the pieces are joined.
      descriptions.push_back({i, std::string(FormatName(r.format)), r.origins});
    }
  }
  return descriptions;
}

}  // namespace

ReportTrace TraceOfRun(const RunResult& run, const AppSettings& settings,
                       const std::string& serialNumber, char decimalSeparator) {
  const std::size_t count = run.inputTrace.size();
  std::vector<InputFileTrace> files(count);
  // 2047 files make one piece, 2048 two, and from 4096 on it stays at four. The lower bound of 1
  // keeps the division below from dividing by zero when there are few files or none.
  const std::size_t runs = std::clamp<std::size_t>(count / kTracedPerThread, 1, kMostTraceThreads);
  // Rounded up, so that the pieces cover every file: 4097 files in four pieces give 1025 each and
  // 1022 for the last. With no files it is 0, and the loop below ends before its first step.
  const std::size_t each = (count + runs - 1) / runs;
  // Declared after files on purpose: if something below throws, the futures go first, and one from
  // a started thread waits for it, so no thread writes into a vector that is gone.
  std::vector<std::future<std::vector<FileDescriptionTrace>>> others;
  for (std::size_t begin = each; begin < count; begin += each) {
    const auto trace = [&run, &files, begin, end = std::min(count, begin + each)] {
      return TraceRecords(run, begin, end, files);
    };
    try {
      others.push_back(std::async(std::launch::async, trace));
    } catch (const std::system_error&) {
      // No thread could be started: the piece is kept and runs on this thread when get() is called
      // below, so the trace is still complete, only slower.
      others.push_back(std::async(std::launch::deferred, trace));
    }
  }
  std::vector<FileDescriptionTrace> descriptions =
      TraceRecords(run, 0, std::min(count, each), files);
  // Taken in the order of the pieces, not of their finishing, so the descriptions stay sorted by
  // record. get() also waits for the piece and passes on what it threw; all must be done before
  // files is moved away below.
  for (auto& other : others) {
    for (FileDescriptionTrace& d : other.get()) descriptions.push_back(std::move(d));
  }
  // Records past the files, which a run does not make, are traced as before.
  for (std::size_t i = count; i < run.records.size(); ++i) {
    const RecordOutcome& r = run.records[i];
    if (KeepsDescriptionOrigins(r)) {
      descriptions.push_back({i, std::string(FormatName(r.format)), r.origins});
    }
  }
  ReportTrace trace = MakeReportTrace(std::move(files), settings, serialNumber, decimalSeparator);
  trace.descriptions = std::move(descriptions);
  return trace;
}

std::optional<StoredEntry> RecordRun(const Location& where, const RunResult& run,
                                     const ReportTrace& trace, const AppSettings& settings,
                                     const std::string& serialNumber, std::string& problem,
                                     std::vector<std::string>* warnings) {
  // Capturing by reference is enough, as the opener is called before this returns, and only when
  // there is a record to store.
  return RecordRun([&where] { return OpenStore(where); }, run, trace, settings, serialNumber,
                   problem, warnings);
}

std::optional<StoredEntry> RecordRun(const StoreOpener& open, const RunResult& run,
                                     const ReportTrace& trace, const AppSettings& settings,
                                     const std::string& serialNumber, std::string& problem,
                                     std::vector<std::string>* warnings) {
  problem.clear();
  // The problem is already cleared here, so a caller can tell this case from a failure: no entry,
  // but an empty text.
  if (run.records.empty()) return std::nullopt;
  try {
    const std::unique_ptr<HistoryStore> store = open();
    // Read before the run is appended, so the caller has the warnings even when the append fails.
    if (warnings) *warnings = store->Warnings();
    const CapturedRun captured =
        CaptureRunInPlace(run, trace, settings, serialNumber, CurrentContext());
    return store->AppendRun(captured.record, captured.files);
  } catch (const std::exception& e) {
    problem = e.what();
    return std::nullopt;
  }
}

void AnchorTrace(ReportTrace& trace, const StoredEntry& recorded) {
  trace.historyHash = recorded.hash;
  trace.historySeq = recorded.columns.seq;
  // All three values come from the one entry, so the hash and number in the trace cannot disagree
  // with its head.
  trace.historyHead = {recorded.columns.serialNumber, recorded.columns.seq, recorded.hash};
}

std::string RecordSavedReport(const Location& where, const StoredEntry& run,
                              const std::string& shownPath, const std::string& systemPath,
                              const std::string& formatName) {
  // The file is read by the system's bytes of its name, while the record below keeps the path as
  // shown.
  const FileDigest digest = DigestOfFile(systemPath);
  ReportRecord r;
  r.context = CurrentContext();
  r.serialNumber = run.columns.serialNumber;
  r.runHash = run.hash;
  r.runSeq = run.columns.seq;
  r.path = shownPath;
  r.format = formatName;
  r.sizeBytes = digest.sizeBytes;
  r.sha256Hex = digest.sha256Hex;
  try {
    // Thrown only to reach the catch below, which returns the message; the store is not opened for
    // a file without a digest.
    if (!digest.readable) {
      throw HistoryError(Translated("valdix-history-report-unreadable",
                                    "The saved report %1 cannot be read back.", {r.path}));
    }
    OpenStore(where)->AppendReport(r);
  } catch (const std::exception& e) {
    return e.what();
  }
  return {};
}

std::optional<StoredEntry> RecordSigning(const Location& where, SignatureRecord record,
                                         std::string& problem) {
  try {
    const std::unique_ptr<HistoryStore> store = OpenStore(where);
    std::optional<StoredEntry> saved;
    // Entries of other kinds are passed over. If the same file was recorded as a report more than
    // once, the last one the store lists wins.
    for (const StoredEntry& e : store->ReportsWithDigest(record.unsignedSha256)) {
      if (e.columns.kind == EntryKind::Report) saved = e;
    }
    if (!saved) {
      throw HistoryError(Translated("valdix-history-report-no-run",
                                    "the history at %1 has no run that saved this report "
                                    "(SHA-256 %2)",
                                    {where.Describe(), record.unsignedSha256}));
    }
    record.serialNumber = saved->columns.serialNumber;
    // The report entry's reference is the hash of its run, so the signature is tied to the run and
    // not to the report entry.
    record.runHash = saved->columns.refHash;
    // Without a run entry of that hash, runSeq keeps the value the caller passed, and the signing
    // is still appended.
    if (const std::optional<StoredEntry> run = store->EntryWithHash(saved->columns.refHash)) {
      record.runSeq = run->columns.seq;
    }
    return store->AppendSignature(record);
  } catch (const std::exception& e) {
    problem = e.what();
    return std::nullopt;
  }
}

}  // namespace valdix::history
