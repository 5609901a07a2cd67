// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line tool: the desktop program's calculation and report over a list of paths,
// with the main window replaced by a view that records what it would have shown.
#pragma once

#include <QString>
#include <QStringList>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "calc/run.h"
#include "history/store.h"
#include "platform/file_filter.h"
#include "platform/qsettings_store.h"
#include "report/document.h"
#include "report/trace.h"

namespace valdix::cli {

struct Options {
  std::optional<QString> settingsFile;
  std::optional<QString> serialNumber;
  bool json = false;
  std::optional<QString> reportFile;
  std::optional<QString> blank;  // the blank run; listed like the PATHs (appended if absent)
  // The detector's zero-signal record, in any format; listed like the blank.
  std::optional<QString> detector;
  // The run description ([Description] INI) for files that lack one.
  std::optional<QString> descriptionFile;
  // Where every loaded record is written as an AIA exchange file.
  std::optional<QString> exportAiaDir;
  ReportFormat reportFormat = ReportFormat::Html;  // follows reportFile's extension
  bool noHistory = false;
  QStringList paths;
};

// Parses the arguments after the program name. Returns the options, or an error text for a
// usage error; help is set when the usage was asked for.
struct ParseResult {
  Options options;
  QString error;
  bool help = false;
};
ParseResult ParseArguments(const QStringList& arguments);
QString UsageText();

// One option of a command line, "--name value" or "--name=value", as every command reads it.
struct OptionArg {
  QString name;  // without an inline "=value"
  std::optional<QString> inlineValue;
};
// Splits an argument that starts with "--" at its first "="; any other is a name as it is.
OptionArg SplitOption(const QString& arg);
// The option's value: its inline one, else the next argument (i then points at it); none when
// the arguments end.
std::optional<QString> TakeOptionValue(const OptionArg& option, const QStringList& arguments,
                                       qsizetype& i);

// The main window as the run sees it. Messages go to stderr at once and are kept in order.
class CliView : public MainView {
 public:
  std::vector<std::string> messages;
  void ShowMessage(const std::string& text) override;
};

// Everything a run leaves for the output.
struct RunOutcome {
  const RunResult& run;
  const AppSettings& settings;
  const std::vector<std::string>& messages;  // every message shown, in order
  const ReportDocument& document;
  char decimalSeparator = '.';
  // The inputs, settings and version behind the results ("trace"); none: an empty trace.
  const ReportTrace* trace = nullptr;
  // The run's entry in the qualification history; none: not recorded.
  const history::StoredEntry* recorded = nullptr;
};

// The JSON in pieces, to be written one after the other; the last ends the text with a line
// feed. The piece at history is the "history" member's value (outcome.recorded), which
// SetHistory replaces, so that the rest can be written while the run is being recorded.
struct JsonPieces {
  std::vector<std::string> pieces;
  std::size_t history = 0;
};
JsonPieces JsonOfRun(const RunOutcome& outcome);
void SetHistory(JsonPieces& json, const history::StoredEntry* recorded);
std::string SummaryText(const RunOutcome& outcome);

inline constexpr int kExitCompleted = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;
// The run completed and its results were printed, but the run or its saved report is not in
// the qualification history: a lost record, which a script must not take for a success.
inline constexpr int kExitNotRecorded = 3;

// Writes stdout text as it stands (UTF-8), at once.
void PrintOut(const std::string& text);
// Writes stderr text as UTF-8, one message per line.
void PrintError(const std::string& text);

// The settings store of the history, sign and verify-report commands: the file of --settings,
// whose General/Language the messages then follow where it sets one, or the user's own. nullptr,
// with the message printed, when the file cannot be read.
std::unique_ptr<QSettingsStore> OpenSettingsOption(const std::optional<QString>& file);

// The qualification history. The store named by the settings store's "History" section, or
// the user's own SQLite file.
history::Location HistoryLocationOf(SettingsStore& store);
// "valdix-cli history ...": the arguments after "history"; returns the exit status.
int RunHistoryCommand(const QStringList& arguments);
// "valdix-cli sign ..." and "valdix-cli verify-report ...": the arguments after the command.
int RunSignCommand(const QStringList& arguments);
int RunVerifyReportCommand(const QStringList& arguments);

}  // namespace valdix::cli
