// SPDX-License-Identifier: GPL-3.0-or-later
// What both programs do once a run is done: find the history, record the run with the trace of
// its inputs, and record a report saved from it. Recording never fails a run: a store that
// cannot be written gives a problem text, and each program says it in its own way.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/run.h"
#include "calc/settings.h"
#include "history/store.h"
#include "report/trace.h"

namespace valdix::history {

// The store named by the settings store's section "History" (or the variable), else the
// user's own SQLite file, with the section's timeouts. Throws what the store throws for a
// setting it cannot read, and SettingsError for a timeout that is not a number of seconds.
Location LocationFromSettings(SettingsStore& store, const std::string& defaultSqliteFile);

// The trace of the run's inputs: the files as it loaded them, the settings and serial number
// it used.
ReportTrace TraceOfRun(const RunResult& run, const AppSettings& settings,
                       const std::string& serialNumber, char decimalSeparator);

// Records the run. A run over an empty list calculated nothing and is not recorded. On
// failure returns none and sets problem to the store's message. warnings, when given, gets
// the store's warnings (HistoryStore::Warnings).
std::optional<StoredEntry> RecordRun(const Location& where, const RunResult& run,
                                     const ReportTrace& trace, const AppSettings& settings,
                                     const std::string& serialNumber, std::string& problem,
                                     std::vector<std::string>* warnings = nullptr);
// The same in the store that open gives, which a program may have begun to open while the run
// calculated (a store takes milliseconds to open and check); what open throws is the problem.
using StoreOpener = std::function<std::unique_ptr<HistoryStore>()>;
std::optional<StoredEntry> RecordRun(const StoreOpener& open, const RunResult& run,
                                     const ReportTrace& trace, const AppSettings& settings,
                                     const std::string& serialNumber, std::string& problem,
                                     std::vector<std::string>* warnings = nullptr);

// What a report made from the recorded run carries of the history: the run's entry in its
// keywords, and the chain's head (that entry, the newest when it was recorded) as its anchor.
void AnchorTrace(ReportTrace& trace, const StoredEntry& recorded);

// Records a report file saved from the run's entry: shownPath is the full path as the user
// sees it, systemPath the system's bytes of it (which a name that is not UTF-8 keeps),
// formatName "pdf", "rtf" or "html". Returns the problem, empty when it was recorded.
std::string RecordSavedReport(const Location& where, const StoredEntry& run,
                              const std::string& shownPath, const std::string& systemPath,
                              const std::string& formatName);

// Records a signing of a saved report: the report entry whose digest is the unsigned
// report's (record.unsignedSha256) names the serial number and the run, which the record gets.
// On failure returns none and sets problem (a store that cannot be written, or a report the
// history does not know).
std::optional<StoredEntry> RecordSigning(const Location& where, SignatureRecord record,
                                         std::string& problem);

}  // namespace valdix::history
