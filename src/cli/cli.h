// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line tool: the desktop program's calculation and report over a list of paths,
// with the main window replaced by a view that records what it would have shown.
#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "calc/detector_evidence.h"
#include "calc/run.h"
#include "history/store.h"
#include "platform/file_filter.h"
#include "report/document.h"
#include "report/trace.h"

namespace valdix::cli {

struct Options {
  std::optional<QString> settingsFile;
  std::optional<QString> serialNumber;
  bool json = false;
  std::optional<QString> reportFile;
  std::optional<QString> blank;  // the blank run; listed like the PATHs (appended if absent)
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

// The file-list rules of one selection: a path already listed (letter case ignored) and a
// second detector file are refused. Returns the warning text, empty when nothing was refused.
std::string AddToFileList(std::vector<std::string>& list, const QStringList& selection);

// One record as loading left it, for the JSON output.
struct LoadedFile {
  std::string path;
  ChromStatus status = 0;
  std::int32_t vial = 0;
  std::int32_t peakCount = 0;
  std::vector<PeakResult> peaks;
  std::int32_t channelCount = 0;
  std::int32_t sampleCount = 0;
  double timeStep = 0;
};

struct Label {
  std::string text;
  std::uint32_t colour = 0;
};

// The main window as the run sees it. Messages go to stderr at once and are kept in order.
class CliView : public MainView {
 public:
  std::vector<std::string> files;
  int blankIndex = -1;
  std::string serial;
  char separator = '.';

  std::vector<std::string> messages;
  std::vector<LoadedFile> loaded;
  std::string noiseFile, driftRtf, noiseRtf, usedChrs;
  Label driftResult, noiseResult, timeResult, signalResult;
  std::map<std::pair<int, int>, std::string> cells;

  int FileCount() const override { return static_cast<int>(files.size()); }
  std::string FileAt(int index) const override { return files[static_cast<std::size_t>(index)]; }
  std::string SerialNumber() const override { return serial; }
  char DecimalSeparator() const override { return separator; }
  std::string FileTimeText(const std::string& path) const override;

  void ShowMessage(const std::string& text) override;
  void SetNoiseFileLabel(const std::string& text) override { noiseFile = text; }
  void SetDriftRtf(const std::string& rtf) override { driftRtf = rtf; }
  void SetNoiseRtf(const std::string& rtf) override { noiseRtf = rtf; }
  void SetDriftResult(const std::string& text, std::uint32_t colour) override {
    driftResult = {text, colour};
  }
  void SetNoiseResult(const std::string& text, std::uint32_t colour) override {
    noiseResult = {text, colour};
  }
  void SetResultCell(int row, int column, const std::string& text) override {
    cells[{row, column}] = text;
  }
  void SetUsedChrs(const std::string& text) override { usedChrs = text; }
  void SetTimeResult(const std::string& text, std::uint32_t colour) override {
    timeResult = {text, colour};
  }
  void SetSignalResult(const std::string& text, std::uint32_t colour) override {
    signalResult = {text, colour};
  }
  void RecordLoaded(int index, const CHROM& record) override;
  int BlankIndex() const override { return blankIndex; }

  std::string Cell(int row, int column) const;
};

// Everything a run leaves for the output.
struct RunOutcome {
  const CliView& view;
  const Calculation& calc;
  const ReportDocument& document;
  bool hadDetector = false;
  // The inputs, settings and version behind the results ("trace"); none: an empty trace.
  const ReportTrace* trace = nullptr;
  // The figures beside the judged noise, computed while the detector record was held.
  std::optional<DetectorEvidence> detectorEvidence;
  // The run's entry in the qualification history; none: not recorded.
  const history::StoredEntry* recorded = nullptr;
};

std::string JsonText(const RunOutcome& outcome);
std::string SummaryText(const RunOutcome& outcome);

inline constexpr int kExitCompleted = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// Writes stdout text as it stands (UTF-8), at once.
void PrintOut(const std::string& text);
// Writes stderr text as UTF-8, one message per line.
void PrintError(const std::string& text);

// The qualification history. The store named by the settings store's "History" section, or
// the user's own SQLite file.
std::string DefaultHistoryFile();
history::Location HistoryLocationOf(SettingsStore& store);
// Recording never fails a run: a store that cannot be written gives one message on stderr
// with its location.
std::optional<history::StoredEntry> RecordRun(const history::Location& where,
                                              const history::RunRecord& record);
void RecordReport(const history::Location& where, const history::StoredEntry& run,
                  const QString& reportFile, ReportFormat format);
// "valdix-cli history ...": the arguments after "history"; returns the exit status.
int RunHistoryCommand(const QStringList& arguments);

}  // namespace valdix::cli
