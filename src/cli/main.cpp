// SPDX-License-Identifier: GPL-3.0-or-later
// valdix-cli: the desktop program's calculation run and report over paths given on the
// command line. See UsageText() for the contract.
#include <QByteArray>
#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

#ifdef Q_OS_WIN
#include <fcntl.h>
#include <io.h>

#include "base/windows_api.h"
#endif

#include "base/string_table.h"
#include "calc/file_list.h"
#include "calc/run.h"
#include "calc/settings.h"
#include "calc/suitability.h"
#include "chrom/aia_writer.h"
#include "chrom/description.h"
#include "cli/cli.h"
#include "cli/module_loader.h"
#include "cli/report_module.h"
#include "history/after_run.h"
#include "platform/app_data.h"
#include "platform/language.h"
#include "platform/native_path.h"
#include "platform/qsettings_store.h"
#include "platform/regional.h"
#include "report/document.h"
#include "report/export.h"
#include "report/page_fill.h"
#include "report/trace.h"

namespace valdix::cli {
namespace {

// "Detection, Drift, Limits and Path": the sections of the settings, in their order.
std::string SectionList() {
  std::vector<std::string> sections;
  for (const auto& [section, name] : StoredValueNames()) {
    if (!section.empty() &&
        std::find(sections.begin(), sections.end(), section) == sections.end()) {
      sections.push_back(section);
    }
  }
  std::string list;
  for (std::size_t i = 0; i < sections.size(); ++i) {
    if (i + 1 == sections.size() && i > 0) {
      list = Translated("valdix-cli-list-last", "%1 and %2", {list, sections[i]});
    } else {
      list += (i > 0 ? ", " : "") + sections[i];
    }
  }
  return list;
}

// What recording the run left.
struct Recording {
  std::optional<history::StoredEntry> entry;
  std::string problem;
  std::vector<std::string> warnings;
};

// Records on a thread of its own, or when the result is taken if no thread can be started.
std::future<Recording> StartRecording(const std::function<Recording()>& record) {
  try {
    return std::async(std::launch::async, record);
  } catch (const std::system_error&) {
    return std::async(std::launch::deferred, record);
  }
}

// A sanitized build frees everything at exit, so that the leak checker sees every allocation.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kFreeAtExit = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kFreeAtExit = true;
#else
constexpr bool kFreeAtExit = false;
#endif
#else
constexpr bool kFreeAtExit = false;
#endif

// Output that did not all reach its file (a full disk, a closed pipe) was not given: the
// command failed, whatever it found.
int CheckedOutput(int status) {
  if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return status;
  PrintError(Translated("valdix-cli-output-not-written",
                        "valdix-cli: the results could not be written to the standard output"));
  return status == kExitUsage ? status : kExitFailed;
}

// Ends a run whose output is written, all of it flushed and every file closed. The run's
// result is tens of thousands of allocations for a long file list, and freeing them one by one
// took longer than the calculation of ten files: the system takes the memory back at once.
int EndRun(int status) {
  if (kFreeAtExit) return status;  // main checks the output on its way out
  status = CheckedOutput(status);
  std::fflush(stderr);
  std::_Exit(status);
}

// Throws ExportError, in `language` as every message of the run.
void SaveReport(const ReportModule& reports, const ReportDocument& document,
                const ReportTrace& trace, const QString& path, ReportFormat format,
                const std::string& language) {
  const QDateTime now = QDateTime::currentDateTime();
  const std::string problem =
      reports.saveReport(document, trace, path, format, ShortDateText(now).toStdString(),
                         LongTimeText(now).toStdString(), language);
  if (!problem.empty()) throw ExportError(problem);
}

int Run(const Options& options, const ReportModule* reports) {
  // The JSON is read by programs: the run's texts (its messages among them) stay the designed
  // English with it, whatever language the summary speaks.
  std::optional<ScopedTextLanguage> english;
  if (options.json) english.emplace("en");
  AppSettings settings;
  std::string storedSerial;
  const char separator = valdix::DecimalSeparator();
  history::Location historyAt;
  try {
    if (options.settingsFile) {
      // A settings file that is not there, or holds nothing the store knows (junk, a binary
      // or UTF-16 file), would silently give the defaults, and a validation against limits
      // other than the intended ones. One that is not a readable file the store refuses.
      const QString shown = QDir::toNativeSeparators(*options.settingsFile);
      if (!QFileInfo(*options.settingsFile).exists()) {
        throw SettingsError(Translated("valdix-cli-settings-unreadable",
                                       "Cannot read the settings file %1", {shown.toStdString()}));
      }
      QSettingsStore store(*options.settingsFile);
      if (!store.HoldsSettings()) {
        throw SettingsError(Translated("valdix-cli-settings-empty",
                                       "The settings file %1 holds none of the sections %2 and "
                                       "no SN",
                                       {shown.toStdString(), SectionList()}));
      }
      LoadSettings(store, settings, storedSerial, separator);
      historyAt = HistoryLocationOf(store);
      // The file's General/Language, where it sets one, rather than the user's own.
      if (const QString language = LanguageSetting(store); !language.isEmpty()) {
        InstallLanguage(ChooseLanguage(language));
      }
    } else {
      QSettingsStore store;
      LoadSettings(store, settings, storedSerial, separator);
      historyAt = HistoryLocationOf(store);
    }
  } catch (const SettingsError& e) {
    PrintError(e.what());
    return kExitFailed;
  }

  RunDescription description;
  if (options.descriptionFile) {
    const QString shown = QDir::toNativeSeparators(*options.descriptionFile);
    QFile file(*options.descriptionFile);
    if (!file.open(QIODevice::ReadOnly)) {
      PrintError(Translated("valdix-cli-description-unreadable",
                            "Cannot read the run description %1", {shown.toStdString()}));
      return kExitFailed;
    }
    const QByteArray text = file.readAll();
    const std::string problem = ParseDescription(
        std::string_view(text.constData(), static_cast<std::size_t>(text.size())), description);
    if (!problem.empty()) {
      PrintError(Translated("valdix-cli-description-problem", "The run description %1: %2",
                            {shown.toStdString(), problem}));
      return kExitFailed;
    }
  }

  const std::string serial =
      options.serialNumber ? options.serialNumber->toStdString() : storedSerial;
  CliView view;
  // The file list holds full paths, as the file dialog gives them, in the system's bytes.
  std::vector<std::string> paths = FullNativePaths(options.paths);
  // The blank is found in the list, and appended when absent, by the file list's own rule on
  // the system's bytes of the paths (which a name that is not UTF-8 keeps).
  std::vector<std::string> foldedPaths;  // made for the first marked file
  const auto markedKey = [&paths, &foldedPaths](const std::optional<QString>& marked) {
    if (!marked) return std::string();
    if (foldedPaths.empty()) {
      foldedPaths.reserve(paths.size() + 2);
      for (const std::string& path : paths) foldedPaths.push_back(FoldCase(path));
    }
    std::string full = std::move(FullNativePaths({*marked}).front());
    std::string key = FoldCase(full);
    if (std::find(foldedPaths.begin(), foldedPaths.end(), key) == foldedPaths.end()) {
      paths.push_back(std::move(full));
      foldedPaths.push_back(key);
    }
    return key;
  };
  const std::string blankKey = markedKey(options.blank);
  const std::string detectorKey = markedKey(options.detector);
  // A detector record holds no chromatogram to read a blank's noise in.
  if (options.blank && options.detector && blankKey == detectorKey) {
    PrintError("valdix-cli: " + Translated("valdix-cli-blank-is-detector",
                                           "--blank and --detector name the same file"));
    return kExitUsage;
  }
  RunInput input;
  const std::string warning = AddToFileList(input.files, std::move(paths));
  if (!warning.empty()) view.ShowMessage(warning);
  for (std::size_t i = 0; (options.blank || options.detector) && i < input.files.size(); ++i) {
    const std::string key = FoldCase(input.files[i]);
    if (options.blank && key == blankKey) input.blankIndex = static_cast<int>(i);
    if (options.detector && key == detectorKey) input.detectorIndex = static_cast<int>(i);
  }
  if (!description.empty()) input.description = &description;

  ReportDocument document = ReportDocument::FromDesign();
  if (settings.suitability.page) document.AddSuitabilityPage();
  RunOptions runOptions;
  // The summary shows no trace; the JSON, a saved report and the history do, from the bytes
  // the run read.
  runOptions.digestInputs = options.json || options.reportFile.has_value() || !options.noHistory;
  // The history's store opens while the run calculates. Only for a list that is recorded: a run
  // over an empty list leaves no entry, nor a new store.
  std::future<std::unique_ptr<history::HistoryStore>> store;
  if (!options.noHistory && !input.files.empty()) {
    const auto open = [&historyAt] { return history::OpenStore(historyAt); };
    try {
      store = std::async(std::launch::async, open);
    } catch (const std::system_error&) {
      store = std::async(std::launch::deferred, open);
    }
  }
  RunResult run = RunCalculation(input, settings, view, runOptions);
  ReportTrace trace = history::TraceOfRun(run, settings, serial, separator);
  // The history records the run on a thread of its own while the report is filled and the JSON
  // written: its store and payload take as long as the JSON of a long run. Both only read the
  // run and the trace; the run's entry is in the history before anything is printed.
  std::future<Recording> recording;
  if (!options.noHistory) {
    recording = StartRecording([&] {
      // The store's messages in the run's language: a thread has the program's own.
      std::optional<ScopedTextLanguage> runLanguage;
      if (english) runLanguage.emplace("en");
      Recording r;
      const history::StoreOpener opened = [&store, &historyAt] {
        return store.valid() ? store.get() : history::OpenStore(historyAt);
      };
      r.entry = history::RecordRun(opened, run, trace, settings, serial, r.problem, &r.warnings);
      return r;
    });
  }
  const PageContext context{separator, serial, Str(StrId::Version),
                            [](const std::string& path) { return valdix::FileTimeText(path); }};
  FillReport(document, run, settings, context);
  // Nothing after this reads the records (the history does not), and the AIA export and the
  // report's pages need their memory. A run that ends with its output leaves them to the
  // system (EndRun): freeing the records of a long list one by one held up the JSON.
  const bool endsWithOutput = !kFreeAtExit && !options.reportFile && !options.exportAiaDir;
  if (!endsWithOutput) run.ReleaseRecords();
  // The JSON of a run that saves nothing else, written before the run's entry is known.
  std::optional<JsonPieces> json;
  const bool jsonOnly = options.json && !options.exportAiaDir && !options.reportFile;
  if (jsonOnly) {
    json =
        JsonOfRun(RunOutcome{run, settings, view.messages, document, separator, &trace, nullptr});
  }

  std::optional<history::StoredEntry> recorded;
  bool lostRecord = false;
  if (recording.valid()) {
    Recording r = recording.get();
    recorded = std::move(r.entry);
    for (const std::string& w : r.warnings) {
      PrintError("valdix-cli: " + Translated("valdix-cli-warning", "warning: %1", {w}));
    }
    // A saved PDF names the entry in its keywords and carries the chain's head.
    if (recorded) history::AnchorTrace(trace, *recorded);
    if (!r.problem.empty()) {
      PrintError("valdix-cli: " + Translated("valdix-cli-run-not-recorded",
                                             "the run was not recorded in the history. %1",
                                             {r.problem}));
      lostRecord = true;
    }
  }

  int status = kExitCompleted;
  if (options.exportAiaDir) {
    const std::string dir = QDir(*options.exportAiaDir).absolutePath().toStdString();
    if (!QDir().mkpath(*options.exportAiaDir)) {
      PrintError(Translated("valdix-cli-folder-not-made", "Cannot create the folder %1", {dir}));
      status = kExitFailed;
    }
    for (std::size_t i = 0; status == kExitCompleted && i < run.records.size(); ++i) {
      const RecordOutcome& record = run.records[i];
      if (record.status != kStatusLoaded) continue;
      std::string written;
      const std::string problem = ExportAia(record.path, settings.detection.wavelength,
                                            input.description, record.peaks, dir, written);
      if (!problem.empty()) {
        PrintError(problem);
        status = kExitFailed;
      }
    }
  }
  const PagesShown pages = PagesOf(run, settings);
  if (options.reportFile) {
    for (const auto& [name, visible] : PageVisibility(pages)) {
      if (ReportPage* page = document.FindPage(name)) page->visible = visible;
    }
    try {
      if (!pages.any()) {
        throw ExportError(Translated("valdix-cli-no-page",
                                     "There is no report page to save: the run had no detector "
                                     "record and fewer than two usable chromatograms"));
      }
      if (reports == nullptr) {
        throw ExportError(
            Translated("valdix-cli-report-module-absent", "The report module was not loaded"));
      }
      SaveReport(*reports, document, trace, *options.reportFile, options.reportFormat,
                 options.json ? "en" : InstalledLanguage().toStdString());
      if (recorded) {
        const SavedReportPath saved = SavedReportPathOf(*options.reportFile);
        const std::string problem =
            history::RecordSavedReport(historyAt, *recorded, saved.shown, saved.system,
                                       ReportFormatName(options.reportFormat));
        if (!problem.empty()) {
          PrintError("valdix-cli: " +
                     Translated("valdix-cli-report-not-recorded",
                                "the saved report was not recorded in the history. %1", {problem}));
          lostRecord = true;
        }
      }
    } catch (const std::exception& e) {
      PrintError(e.what());
      status = kExitFailed;
    }
  }

  const RunOutcome outcome{
      run, settings, view.messages, document, separator, &trace, recorded ? &*recorded : nullptr};
  if (options.json) {
    if (json) {
      SetHistory(*json, outcome.recorded);
    } else {
      json = JsonOfRun(outcome);
    }
    for (const std::string& piece : json->pieces) PrintOut(piece);
  } else {
    PrintOut(SummaryText(outcome));
  }
  // A report that could not be saved is the graver fault; it keeps its own status.
  if (status == kExitCompleted && lostRecord) status = kExitNotRecorded;
  // A saved report is left to end as the report module's application ends.
  return options.reportFile ? status : EndRun(status);
}

// Only a saved report draws text: the summary, the JSON and the history commands need no
// fonts, and the GUI libraries take longer to load and a GUI application longer to start and
// end (the font database is loaded at exit only to be torn down) than a run over ten files
// takes. The option's name is ASCII in every code page, so the raw arguments tell; a path that
// merely looks like it costs only time.
bool SavesReport(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    if (std::string_view(argv[i]).starts_with("--report")) return true;
  }
  return false;
}

}  // namespace
}  // namespace valdix::cli

static int Main(int argc, char** argv) {
  using namespace valdix::cli;
#ifdef Q_OS_WIN
  // The same bytes as on every other platform: UTF-8 with bare line feeds, never CRLF, so that
  // the JSON and the summary read the same wherever they are compared. The PDF writer draws
  // through the windows platform, which needs no display and has the system's fonts.
  _setmode(_fileno(stdout), _O_BINARY);
  _setmode(_fileno(stderr), _O_BINARY);
  // A console shows the UTF-8 texts (Cyrillic paths) as such rather than in its OEM code page.
  SetConsoleOutputCP(CP_UTF8);
#endif
  // The desktop program's language, from the same setting (the JSON keys stay as they are),
  // once the application object that holds the translators exists.
  const auto speak = [] {
    QCoreApplication::setApplicationName(QStringLiteral("Valdix"));
    QCoreApplication::setOrganizationName(QStringLiteral("Tarnwel"));
    valdix::InstallLanguage(valdix::ChooseLanguage(valdix::UserLanguageSetting()));
  };
  auto app = std::make_unique<QCoreApplication>(argc, argv);
  speak();
  const ReportModule* reports = nullptr;
  if (SavesReport(argc, argv)) {
    std::string problem;
    reports = LoadModule<ReportModule>(ReportModuleFile(), problem);
    if (reports == nullptr) {
      PrintError("valdix-cli: " + valdix::Translated("valdix-cli-no-report-module",
                                                     "%1; no report can be saved", {problem}));
      return kExitFailed;
    }
    app.reset();
    app.reset(reports->createApplication(argc, argv));
    speak();  // the translators again, into the new application
  }

  // The system's own bytes for the paths: Qt's arguments lose a name that is not UTF-8.
  const QStringList arguments = valdix::ProgramArguments(argc, argv).mid(1);
  if (!arguments.isEmpty() && arguments.front() == QLatin1String("history")) {
    return RunHistoryCommand(arguments.mid(1));
  }
  if (!arguments.isEmpty() && arguments.front() == QLatin1String("sign")) {
    return RunSignCommand(arguments.mid(1));
  }
  if (!arguments.isEmpty() && arguments.front() == QLatin1String("verify-report")) {
    return RunVerifyReportCommand(arguments.mid(1));
  }
  const ParseResult parsed = ParseArguments(arguments);
  if (parsed.help) {
    PrintOut(UsageText().toStdString());
    return kExitCompleted;
  }
  if (!parsed.error.isEmpty()) {
    PrintError(("valdix-cli: " + parsed.error + "\n" + UsageText()).toStdString());
    return kExitUsage;
  }
  try {
    return Run(parsed.options, reports);
  } catch (const std::exception& e) {
    PrintError(std::string("valdix-cli: ") + e.what());
    return kExitFailed;
  }
}

int main(int argc, char** argv) { return valdix::cli::CheckedOutput(Main(argc, argv)); }
