// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/after_run.h"

#include <exception>
#include <memory>

#include "history/capture.h"
#include "history/file_digest.h"

namespace valdix::history {

Location LocationFromSettings(SettingsStore& store, const std::string& defaultSqliteFile) {
  return ResolveLocation(store.ReadString(kSettingsSection, kSettingsConnection, ""),
                         defaultSqliteFile);
}

ReportTrace TraceOfRun(const RunResult& run, const AppSettings& settings,
                       const std::string& serialNumber, char decimalSeparator) {
  return MakeReportTrace(run.inputTrace, settings, serialNumber, decimalSeparator);
}

std::optional<StoredEntry> RecordRun(const Location& where, const RunResult& run,
                                     const ReportTrace& trace, const AppSettings& settings,
                                     const std::string& serialNumber, std::string& problem) {
  problem.clear();
  if (run.records.empty()) return std::nullopt;
  try {
    return OpenStore(where)->AppendRun(
        CaptureRun(run, trace, settings, serialNumber, CurrentContext()));
  } catch (const std::exception& e) {
    problem = e.what();
    return std::nullopt;
  }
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
      throw HistoryError("The saved report " + r.path + " cannot be read back.");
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
      throw HistoryError("the history at " + where.Describe() +
                         " has no run that saved this report (SHA-256 " + record.unsignedSha256 +
                         ")");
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
