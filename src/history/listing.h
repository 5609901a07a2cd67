// SPDX-License-Identifier: GPL-3.0-or-later
// The history as people read it: runs with the reports saved from them, as text lines and as
// CSV, the same for the command line and the History window.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "history/record.h"
#include "history/store.h"

namespace valdix::history {

struct RunRow {
  StoredEntry run;
  std::vector<StoredEntry> reports;          // saved from this run, oldest first
  std::vector<StoredEntry> signatures = {};  // put on its reports, oldest first
};

// The runs of entries (newest first, as Entries lists them), each with its reports.
std::vector<RunRow> GroupRuns(std::vector<StoredEntry> entries);

// "OK!" or "FAILED!", empty for a figure the run did not have.
std::string VerdictText(const Figure& figure);
// A figure's value in the main window's form: drift and noise as exponents, the RSDs with
// three decimals.
std::string FigureValueText(double value, bool exponent, char separator);

// One line per run for a terminal.
std::string RunsText(const std::vector<RunRow>& rows, char separator);
// A header line and one line per run; numbers in full precision with a decimal point. Without
// the header: the lines that follow it, for a listing written a page at a time.
std::string RunsCsv(const std::vector<RunRow>& rows, bool withHeader = true);
// The same with another field separator and decimal separator (";" and "," for a spreadsheet
// of a region that writes decimal commas). A field separator that is the decimal separator is
// refused as std::invalid_argument.
struct CsvForm {
  char field = ',';
  char decimal = '.';
};
std::string RunsCsv(const std::vector<RunRow>& rows, const CsvForm& form, bool withHeader = true);

// "2026-12-20T06:30:03.123Z" as milliseconds since 1970, none for a text not of that form.
std::optional<double> UtcMilliseconds(const std::string& utc);

// What the History window draws of every run of a serial number, oldest first: read one run at
// a time from the listed columns (never the payloads), kept compact, so that a million runs
// stay about a hundred megabytes. A long history is read in up to `parts` parts side by side,
// each of entriesPerPart entries at least and on a connection of its own to the same store.
// Throws HistoryError.
struct SeriesFigure {
  double value = kNoValue;
  double limit = kNoValue;
  bool present = false;
  bool failed = false;
  bool notJudged = false;
};
struct SeriesFigures {
  SeriesFigure drift, noise, rsdRetentionTime, rsdArea;
  bool AnyFailed() const {
    return drift.failed || noise.failed || rsdRetentionTime.failed || rsdArea.failed;
  }
};
struct RunSeries {
  std::vector<std::int64_t> ids;
  std::vector<std::int64_t> seqs;
  std::vector<double> times;  // ms since 1970, 0 where the recorded time cannot be read
  std::vector<SeriesFigures> figures;
  std::size_t size() const { return ids.size(); }
};
RunSeries ReadRunSeries(HistoryStore& store, const std::string& serialNumber, int parts = 4,
                        std::int64_t entriesPerPart = 20000);
// One page of the runs of a serial number, newest first: those older than beforeId (0: from
// the newest), at most limit of them, without payloads.
std::vector<StoredEntry> RunsPage(HistoryStore& store, const std::string& serialNumber,
                                  std::int64_t beforeId, std::int64_t limit);

}  // namespace valdix::history
