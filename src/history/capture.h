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

}  // namespace valdix::history
