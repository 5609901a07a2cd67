// SPDX-License-Identifier: GPL-3.0-or-later
// What the history keeps of a completed run, taken from the run's result.
#pragma once

#include <string>

#include "history/record.h"

namespace valdix {
struct RunResult;
struct AppSettings;
struct ReportTrace;
}  // namespace valdix

namespace valdix::history {

// The record of a completed run: every listed file with its load outcome, the trace (digests
// and settings) and the figures with the verdicts as the run gave them.
RunRecord CaptureRun(const RunResult& run, const ReportTrace& trace, const AppSettings& settings,
                     const std::string& serialNumber, RecordContext context);

// The same as it is appended, without a copy of the files: the record holds none, and files
// views them in the run and the trace, which must outlive it.
struct CapturedRun {
  RunRecord record;
  RunFiles files;
};
CapturedRun CaptureRunInPlace(const RunResult& run, const ReportTrace& trace,
                              const AppSettings& settings, const std::string& serialNumber,
                              RecordContext context);

}  // namespace valdix::history
