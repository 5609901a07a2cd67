// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/after_run.h"

#include <exception>
#include <memory>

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
  if (text.empty()) return defaultSeconds;
  const std::optional<int> seconds = ParseInteger(text);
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
  Location& l = location;
  l.connectTimeout = TimeoutSetting(store, kSettingsConnectTimeout, l.connectTimeout);
  l.statementTimeout = TimeoutSetting(store, kSettingsStatementTimeout, l.statementTimeout);
  l.lockTimeout = TimeoutSetting(store, kSettingsLockTimeout, l.lockTimeout);
  return location;
}

ReportTrace TraceOfRun(const RunResult& run, const AppSettings& settings,
                       const std::string& serialNumber, char decimalSeparator) {
  ReportTrace trace = MakeReportTrace(run.inputTrace, settings, serialNumber, decimalSeparator);
  for (std::size_t i = 0; i < run.records.size(); ++i) {
    const RecordOutcome& r = run.records[i];
    if (KeepsDescriptionOrigins(r)) {
      trace.descriptions.push_back({i, std::string(FormatName(r.format)), r.origins});
    }
  }
  return trace;
}

std::optional<StoredEntry> RecordRun(const Location& where, const RunResult& run,
                                     const ReportTrace& trace, const AppSettings& settings,
                                     const std::string& serialNumber, std::string& problem,
                                     std::vector<std::string>* warnings) {
  return RecordRun([&where] { return OpenStore(where); }, run, trace, settings, serialNumber,
                   problem, warnings);
}

std::optional<StoredEntry> RecordRun(const StoreOpener& open, const RunResult& run,
                                     const ReportTrace& trace, const AppSettings& settings,
                                     const std::string& serialNumber, std::string& problem,
                                     std::vector<std::string>* warnings) {
  problem.clear();
  if (run.records.empty()) return std::nullopt;
  try {
    const std::unique_ptr<HistoryStore> store = open();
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
  trace.historyHead = {recorded.columns.serialNumber, recorded.columns.seq, recorded.hash};
}

std::string RecordSavedReport(const Location& where, const StoredEntry& run,
                              const std::string& shownPath, const std::string& systemPath,
                              const std::string& formatName) {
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
    record.runHash = saved->columns.refHash;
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
