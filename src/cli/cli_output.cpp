// SPDX-License-Identifier: GPL-3.0-or-later
// What valdix-cli prints: one JSON object, or a short summary for a person.
#include <QCoreApplication>
#include <algorithm>
#include <atomic>
#include <exception>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "base/format.h"
#include "base/string_table.h"
#include "chrom/description.h"
#include "cli/cli.h"
#include "cli/json_writer.h"
#include "report/page_fill.h"
#include "report/run_texts.h"
#include "report/suitability_text.h"

namespace valdix::cli {
namespace {

std::string WithLineFeeds(const std::string& text) {
  if (text.find('\r') == std::string::npos) return text;
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r') {
      out.push_back('\n');
      if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    } else {
      out.push_back(text[i]);
    }
  }
  return out;
}

// A limit that is not set is null.
void Optional(JsonWriter& w, std::string_view name, const std::optional<double>& value) {
  w.Key(name);
  if (value) {
    w.Number(*value);
  } else {
    w.Null();
  }
}

// Writes the key as well as the object, so the call itself must stand at the sorted place of its
// name.
void Summary(JsonWriter& w, std::string_view name, const FigureSummary& s) {
  w.Key(name);
  w.BeginObject();
  w.Member("mean", s.mean);
  w.Member("rsd", s.rsd);
  w.Member("sd", s.sd);
  w.EndObject();
}

// The JSON's name of a requirement: its verdict's key.
const char* RequirementKey(Requirement requirement) {
  switch (requirement) {
    case Requirement::Plates:
      return "plates";
    case Requirement::Symmetry:
      return "symmetry";
    case Requirement::Resolution:
      return "resolution";
    case Requirement::SignalToNoise:
      return "signalToNoise";
    case Requirement::RsdTime:
      return "rsdRetentionTime";
    case Requirement::RsdArea:
      return "rsdArea";
    case Requirement::RsdMax:
      break;
  }
  return "rsdAreaWithinRsdMax";
}

// One injection's figures of a peak: the bulk of the text, the same for every injection of a
// long run.
void InjectionJson(JsonWriter& w, const PeakSuitability& p, std::size_t i) {
  const PeakShape& s = p.shapes[i];
  const bool hasNext = i < p.resolution.size();
  w.BeginObject();
  w.Member("area", s.area);
  w.Member("baselineFrom", s.baselineFrom);
  w.Member("baselineTo", s.baselineTo);
  w.Member("frontDistance5", s.frontDistance5);
  w.Member("halfWidth", s.halfWidth);
  w.Member("height", s.height);
  w.Member("noiseFrom", p.noiseFrom[i]);
  w.Member("noiseRange", p.noiseRange[i]);
  w.Member("noiseSource", NoiseSourceName(p.noiseSource[i]));
  w.Member("noiseTo", p.noiseTo[i]);
  w.Member("noiseWindowCut", static_cast<bool>(p.noiseCut[i]));
  w.Member("plates", s.plates);
  w.Member("problem", s.problem.English());
  w.Key("resolution");
  if (hasNext) {
    w.Number(p.resolution[i]);
  } else {
    w.Null();
  }
  w.Member("retentionTime", s.retentionTime);
  w.Member("signalToNoise", p.signalToNoise[i]);
  w.Member("signalToNoiseProblem", p.signalToNoiseProblem[i].English());
  w.Member("symmetry", s.symmetry);
  w.Key("verdicts");
  w.BeginObject();
  w.Member("plates", VerdictName(p.platesVerdict[i]));
  w.Key("resolution");
  if (hasNext) {
    w.String(VerdictName(p.resolutionVerdict[i]));
  } else {
    w.Null();
  }
  w.Member("signalToNoise", VerdictName(p.signalToNoiseVerdict[i]));
  w.Member("symmetry", VerdictName(p.symmetryVerdict[i]));
  w.EndObject();
  w.Member("width5", s.width5);
  w.EndObject();
}

// The depth of the elements of "injections" in each peak of "suitability".
constexpr std::size_t kInjectionDepth = 5;

// One peak's figures; injections: its injections' elements, as InjectionJson wrote them in
// consecutive runs.
void PeakJson(JsonWriter& w, const PeakSuitability& p, std::size_t k,
              std::vector<std::string>& injections) {
  w.BeginObject();
  Summary(w, "area", p.area);
  Summary(w, "halfWidth", p.halfWidth);
  Summary(w, "height", p.height);
  w.Key("injections");
  w.BeginArray();
  for (std::string& elements : injections) w.Elements(std::move(elements), kInjectionDepth);
  w.EndArray();
  w.Member("peak", k + 1);
  Summary(w, "plates", p.plates);
  if (p.resolution.empty()) {
    w.Member("resolution", nullptr);
  } else {
    Summary(w, "resolution", p.resolutionSummary);
  }
  Summary(w, "retentionTime", p.retentionTime);
  w.Member("rsdMax", p.rsdMax);
  Summary(w, "signalToNoise", p.signalToNoiseSummary);
  Summary(w, "symmetry", p.symmetry);
  w.Key("verdicts");
  w.BeginObject();
  w.Member("rsdArea", VerdictName(p.rsdAreaVerdict));
  w.Member("rsdAreaWithinRsdMax", VerdictName(p.rsdAreaMaxVerdict));
  w.Member("rsdRetentionTime", VerdictName(p.rsdTimeVerdict));
  w.EndObject();
  w.EndObject();
}

// The depth of the elements of "suitability"'s "injections".
constexpr std::size_t kSuitabilityInjectionDepth = 3;

void SuitabilityInjectionJson(JsonWriter& w, const InjectionInfo& info) {
  w.BeginObject();
  w.Member("path", info.path);
  w.Member("vial", info.vial);
  w.EndObject();
}

// Members of every object in ascending byte order of their names (JsonWriter checks it).
// injectionList: the elements of "injections" in runs as SuitabilityInjectionJson wrote them;
// injections: the elements of every peak's injections (see PeakJson).
void SuitabilityJson(JsonWriter& w, const SuitabilityResult& r, bool page,
                     std::vector<std::string>& injectionList,
                     std::vector<std::vector<std::string>>& injections) {
  const SuitabilitySettings& limits = r.settings;
  w.BeginObject();
  w.Member("baseline", kSuitabilityBaseline);
  w.Key("blank");
  w.BeginObject();
  if (r.blankPath.empty()) {
    w.Member("path", nullptr);
  } else {
    w.Member("path", r.blankPath);
  }
  w.Member("problem", r.blankProblem.English());
  w.EndObject();
  w.Member("computed", r.computed);

  const DetectorSuitability& d = r.detector;
  w.Key("detector");
  if (d.present) {
    w.BeginObject();
    w.Member("drift", d.drift);
    w.Member("durationMinutes", d.durationMinutes);
    w.Member("segmentCount", d.segmentCount);
    w.Member("segmentMinutes", kNoiseSegmentMinutes);
    w.Member("shortTermNoise", d.shortTermNoise);
    w.Member("shorterThanOneHour", d.shorterThanOneHour);
    w.EndObject();
  } else {
    w.Null();
  }

  w.Key("injections");
  w.BeginArray();
  for (std::string& elements : injectionList) {
    w.Elements(std::move(elements), kSuitabilityInjectionDepth);
  }
  w.EndArray();

  w.Key("limits");
  w.BeginObject();
  Optional(w, "B", limits.assayUpperLimit);
  Optional(w, "platesMin", limits.minPlates);
  Optional(w, "resolutionMin", limits.minResolution);
  Optional(w, "rsdAreaMax", limits.maxRsdArea);
  Optional(w, "rsdRetentionTimeMax", limits.maxRsdTime);
  Optional(w, "signalToNoiseMin", limits.minSignalToNoise);
  Optional(w, "symmetryMax", limits.maxSymmetry);
  Optional(w, "symmetryMin", limits.minSymmetry);
  w.EndObject();
  w.Member("noiseProblem", r.noiseProblem.English());
  w.Member("noiseWindowHalfWidths", r.noiseWindowFactor);
  w.Member("page", page);

  w.Key("peaks");
  w.BeginArray();
  for (std::size_t k = 0; k < r.peaks.size(); ++k) PeakJson(w, r.peaks[k], k, injections[k]);
  w.EndArray();

  w.Member("reason", r.reason.English());
  w.Member("reference", kSuitabilityReference);
  w.Member("rsdMaxReason", r.rsdMaxReason.English());
  w.Key("unjudged");
  w.BeginArray();
  for (const UnjudgedRequirement& u : r.unjudged) {
    w.BeginObject();
    w.Key("injections");
    w.BeginArray();
    for (const std::size_t i : u.injections) w.UInt(i);
    w.EndArray();
    w.Member("peak", u.peak + 1);
    w.Member("reason", u.reason.English());
    w.Member("requirement", RequirementKey(u.requirement));
    w.EndObject();
  }
  w.EndArray();
  w.Member("verdict", SuitabilityVerdictName(r.verdict));
  w.EndObject();
}

// From this many files on, the longest parts of the text (each injection's figures, the files,
// the trace) are written in runs of elements on several threads: the text of a long run is
// megabytes, and the run has no other work left.
constexpr std::size_t kThreadedRecords = 200;
// Elements written by one task: enough that a task outweighs handing it out.
constexpr std::size_t kElementsPerTask = 256;

// Texts written by tasks on a few threads, the calling one among them, each into its slot.
class TextTasks {
 public:
  // A whole value that stands at depth in the document. Returns the slot.
  std::size_t AddValue(std::size_t depth, std::function<void(JsonWriter&)> write) {
    tasks_.push_back([depth, write = std::move(write)] {
      JsonWriter w(depth);
      write(w);
      return w.Take();
    });
    return tasks_.size() - 1;
  }

  // A run of elements of an array whose elements stand at depth: write(w, i) writes element i
  // for each i from begin to end, bytesEach a guess at one element's length. Returns the slot.
  std::size_t AddElements(std::size_t depth, std::size_t begin, std::size_t end,
                          std::size_t bytesEach,
                          std::function<void(JsonWriter&, std::size_t)> write) {
    tasks_.push_back([depth, begin, end, bytesEach, write = std::move(write)] {
      JsonWriter w = JsonWriter::ElementsWriter(depth, begin > 0);
      // Room for the run as its first element times their count, and an eighth more: text
      // past a short estimate is copied as it doubles, and a long one is memory touched for
      // nothing, on a long run megabytes either way.
      w.Reserve(2 * bytesEach);
      for (std::size_t i = begin; i < end; ++i) {
        write(w, i);
        if (i == begin) w.Reserve(w.Text().size() / 8 * 9 * (end - begin) + 256);
      }
      return w.Take();
    });
    return tasks_.size() - 1;
  }
  // Runs of elements from 0 to count, one slot each, in order.
  std::vector<std::size_t> AddAllElements(
      std::size_t depth, std::size_t count, std::size_t bytesEach,
      const std::function<void(JsonWriter&, std::size_t)>& write) {
    std::vector<std::size_t> runs;
    for (std::size_t begin = 0; begin < count; begin += kElementsPerTask) {
      runs.push_back(
          AddElements(depth, begin, std::min(count, begin + kElementsPerTask), bytesEach, write));
    }
    return runs;
  }

  // Runs every task; on threads of their own when threaded and they can be started.
  void Run(bool threaded) {
    texts_.resize(tasks_.size());
    errors_.resize(tasks_.size());
    std::vector<std::thread> threads;
    if (threaded) {
      const std::size_t wanted = std::min<std::size_t>(
          std::clamp(std::thread::hardware_concurrency(), 1u, 16u), tasks_.size());
      try {
        for (std::size_t t = 1; t < wanted; ++t) threads.emplace_back([this] { Work(); });
      } catch (const std::system_error&) {
        // the threads started, and this one, do the rest
      }
    }
    Work();
    for (std::thread& t : threads) t.join();
  }

  // The text of a slot; rethrows what its task threw.
  std::string Take(std::size_t slot) {
    if (errors_[slot]) std::rethrow_exception(errors_[slot]);
    return std::move(texts_[slot]);
  }

 private:
  void Work() {
    // The JSON is read by programs: its texts stay the designed English on every thread.
    const ScopedTextLanguage english("en");
    for (;;) {
      const std::size_t i = next_.fetch_add(1);
      if (i >= tasks_.size()) return;
      try {
        texts_[i] = tasks_[i]();
      } catch (...) {
        errors_[i] = std::current_exception();
      }
    }
  }

  std::vector<std::function<std::string()>> tasks_;
  std::vector<std::string> texts_;
  std::vector<std::exception_ptr> errors_;
  std::atomic<std::size_t> next_{0};
};

// The depths of the elements of "files" and of "trace"'s "files".
constexpr std::size_t kFileDepth = 2;
constexpr std::size_t kTraceFileDepth = 3;

void FileJson(JsonWriter& w, const RecordOutcome& file) {
  w.BeginObject();
  w.Member("channelCount", file.channelCount);
  // Where each field of the run description came from: the file or the operator.
  w.Key("description");
  w.BeginObject();
  for (const auto& [key, origin] : file.origins) w.Member(key, origin);
  w.EndObject();
  // The file's own peak table (exchange files), beside the peaks found here.
  w.Key("filePeaks");
  w.BeginArray();
  for (const FilePeak& p : file.filePeaks) {
    w.BeginObject();
    w.Member("area", p.area);
    w.Member("retentionTime", p.retentionTime);
    w.EndObject();
  }
  w.EndArray();
  if (file.format == ChromFormat::None) {
    w.Key("format");
    w.Null();
  } else {
    w.Member("format", FormatName(file.format));
  }
  w.Member("path", file.path);
  w.Member("peakCount", file.peakCount);
  w.Key("peaks");
  w.BeginArray();
  for (const PeakResult& p : file.peaks) {
    w.BeginObject();
    w.Member("area", p.area);
    w.Member("retentionTime", p.retentionTime);
    w.EndObject();
  }
  w.EndArray();
  w.Member("sampleCount", file.sampleCount);
  w.Member("status", file.status);
  w.Member("timeStep", file.timeStep);
  w.Member("vial", file.vial);
  w.EndObject();
}

void TraceFileJson(JsonWriter& w, const ReportTrace& trace,
                   const std::vector<RecordOutcome>& records, std::size_t i) {
  const InputFileTrace& file = trace.files[i];
  // A file that could not be read has neither digest nor size (0 would claim it empty).
  const bool read = !file.sha256Hex.empty();
  // The run's record of the same file: its format and where its description came from.
  const RecordOutcome* record =
      i < records.size() && records[i].path == file.path ? &records[i] : nullptr;
  w.BeginObject();
  w.Key("description");
  w.BeginObject();
  if (record != nullptr) {
    for (const auto& [key, origin] : record->origins) w.Member(key, origin);
  }
  w.EndObject();
  w.Member("format", record != nullptr ? FormatName(record->format) : std::string_view());
  w.Member("path", file.path);
  if (read) {
    w.Member("sha256", file.sha256Hex);
    w.Member("size", file.sizeBytes);
  } else {
    w.Member("sha256", nullptr);
    w.Member("size", nullptr);
  }
  w.EndObject();
}

// The "history" member's value: the run's entry, or null.
std::string HistoryJson(const history::StoredEntry* recorded) {
  JsonWriter w(1);
  if (recorded) {
    w.BeginObject();
    w.Member("hash", recorded->hash);
    w.Member("seq", recorded->columns.seq);
    w.Member("serialNumber", recorded->columns.serialNumber);
    w.EndObject();
  } else {
    w.Null();
  }
  return w.Take();
}

}  // namespace

// Members of every object in ascending byte order of their names (JsonWriter checks it).
JsonPieces JsonOfRun(const RunOutcome& outcome) {
  // The JSON is read by programs: its texts stay the designed English in every language.
  const ScopedTextLanguage english("en");
  const RunResult& run = outcome.run;
  const char sep = outcome.decimalSeparator;
  const bool threaded = run.records.size() >= kThreadedRecords;
  TextTasks tasks;
  // The longest tasks first, so that the threads end close together.
  std::vector<std::vector<std::size_t>> injections;
  for (const PeakSuitability& p : run.suitability.peaks) {
    injections.push_back(
        tasks.AddAllElements(kInjectionDepth, p.shapes.size(), 1280,
                             [&p](JsonWriter& w, std::size_t i) { InjectionJson(w, p, i); }));
  }
  const std::vector<std::size_t> files =
      tasks.AddAllElements(kFileDepth, run.records.size(), 256,
                           [&run](JsonWriter& w, std::size_t i) { FileJson(w, run.records[i]); });
  std::vector<std::size_t> traceFiles;
  if (outcome.trace) {
    traceFiles = tasks.AddAllElements(kTraceFileDepth, outcome.trace->files.size(), 320,
                                      [&outcome, &run](JsonWriter& w, std::size_t i) {
                                        TraceFileJson(w, *outcome.trace, run.records, i);
                                      });
  }
  const std::vector<std::size_t> injectionList =
      tasks.AddAllElements(kSuitabilityInjectionDepth, run.suitability.injections.size(), 96,
                           [&run](JsonWriter& w, std::size_t i) {
                             SuitabilityInjectionJson(w, run.suitability.injections[i]);
                           });
  // The memos as the report's pages show them; a memo named twice keeps its last text. The
  // list of used files is one of them: on a long run, a text of megabytes.
  const std::size_t memos = tasks.AddValue(1, [&outcome](JsonWriter& w) {
    std::map<std::string, std::string> texts;
    for (const ReportPage& page : outcome.document.Pages()) {
      for (const Memo& memo : page.memos) texts[memo.name] = WithLineFeeds(memo.text);
    }
    w.BeginObject();
    for (const auto& [name, text] : texts) w.Member(name, text);
    w.EndObject();
  });
  tasks.Run(threaded);

  JsonWriter w;
  // The runs of elements and the memos are pieces of their own: this writer has the rest.
  w.Reserve(65536);
  w.BeginObject();

  w.Key("detectorEvidence");
  if (run.detector) {
    const DetectorEvidence& e = run.detector->evidence;
    w.BeginObject();
    w.Member("channel", e.channel);
    w.Member("drift", e.drift);
    w.Member("durationMinutes", e.durationMinutes);
    w.Member("fitCount", e.fitCount);
    w.Member("fitDefined", e.fitDefined);
    w.Member("fitMinutes", e.fitMinutes);
    w.Member("fitStart", e.fitStart);
    // A long stretch of one value: the record may be flat (the verdicts stand as judged).
    w.Key("flatWarning");
    if (e.flatWarning) {
      w.BeginObject();
      w.Member("minutes", e.constantMinutes);
      w.Member("samples", e.constantCount);
      w.Member("startMinutes", e.constantFromMinutes);
      w.Member("thresholdMinutes", kFlatStretchMinutes);
      w.EndObject();
    } else {
      w.Null();
    }
    w.Member("intercept", e.intercept);
    // The figure the verdict is passed on; the others are beside it.
    w.Member("judged", "noise4SD");
    w.Member("noise4SD", e.noise4SD);
    w.Member("noise6SD", e.noise6SD);
    w.Member("noisePeakToPeak", e.noisePeakToPeak);
    w.Member("noiseRMS", e.noiseRMS);
    w.Member("segmentCount", e.segmentCount);
    w.Member("shorterThanOneHour", e.shorterThanOneHour);
    w.EndObject();
  } else {
    w.Null();
  }

  w.Key("files");
  w.BeginArray();
  for (const std::size_t slot : files) w.Elements(tasks.Take(slot), kFileDepth);
  w.EndArray();

  w.Key("history");
  const std::size_t historyPiece = w.Hole();
  w.Fill(historyPiece, HistoryJson(outcome.recorded));

  w.Key("memos");
  w.Raw(tasks.Take(memos));

  w.Key("messages");
  w.BeginArray();
  for (const std::string& message : outcome.messages) w.String(message);
  w.EndArray();

  w.Key("noiseDrift");
  if (run.detector) {
    const NoiseDriftResult& r = run.detector->fit;
    const DetectorFigures& shown = run.detector->figures;
    w.BeginObject();
    w.Member("drift", shown.drift);
    w.Member("driftResult", VerdictWord(run.detector->drift));
    w.Member("driftUncertainty", shown.driftUncertainty);
    w.Member("noise", shown.noise);
    w.Member("noiseResult", VerdictWord(run.detector->noise));
    w.Member("residualSD", r.residualSD);
    w.Member("slope", r.slope);
    w.Member("slopeSD", r.slopeSD);
    w.Member("wavelength", r.wavelength);
    w.EndObject();
  } else {
    w.Null();
  }

  const PagesShown pages = PagesOf(run, outcome.settings);
  w.Key("pages");
  w.BeginObject();
  w.Member("ADR", pages.system);
  w.Member("DR", pages.detector);
  w.EndObject();

  w.Key("repeatability");
  if (run.repeatability) {
    const RepeatabilityStats& s = run.repeatability->stats;
    const GridTexts grid = ResultsGridTexts(run, sep);
    w.BeginObject();
    w.Key("perPeak");
    w.BeginArray();
    for (int k = 0; k < run.repeatability->peakRows; ++k) {
      const PeakStats& p = s.perPeak[k];
      w.BeginObject();
      w.Member("meanArea", p.meanArea);
      w.Member("meanRetentionTime", p.meanRetentionTime);
      w.Member("rsdArea", p.rsdArea);
      w.Member("rsdRetentionTime", p.rsdRetentionTime);
      w.Member("sdArea", p.sdArea);
      w.Member("sdRetentionTime", p.sdRetentionTime);
      w.EndObject();
    }
    w.EndArray();
    w.Member("rsdAreaTotal", s.rsdAreaTotal);
    w.Member("rsdRetentionTimeTotal", s.rsdRetentionTimeTotal);
    w.Member("signalResult", grid.signalResult);
    w.Member("timeResult", grid.timeResult);
    w.EndObject();
  } else {
    w.Null();
  }

  std::vector<std::string> injectionListTexts;
  injectionListTexts.reserve(injectionList.size());
  for (const std::size_t slot : injectionList) injectionListTexts.push_back(tasks.Take(slot));
  std::vector<std::vector<std::string>> injectionTexts;
  for (const std::vector<std::size_t>& runs : injections) {
    std::vector<std::string>& texts = injectionTexts.emplace_back();
    for (const std::size_t slot : runs) texts.push_back(tasks.Take(slot));
  }
  w.Key("suitability");
  SuitabilityJson(w, run.suitability, pages.suitability, injectionListTexts, injectionTexts);

  w.Key("trace");
  w.BeginObject();
  w.Key("files");
  w.BeginArray();
  for (const std::size_t slot : traceFiles) w.Elements(tasks.Take(slot), kTraceFileDepth);
  w.EndArray();
  if (outcome.trace) w.Member("programVersion", outcome.trace->programVersion);
  // A setting named twice keeps its last value.
  std::map<std::string_view, std::string_view> settings;
  if (outcome.trace) {
    for (const auto& [name, value] : outcome.trace->settings) settings[name] = value;
  }
  w.Key("settings");
  w.BeginObject();
  for (const auto& [name, value] : settings) w.Member(name, value);
  w.EndObject();
  w.EndObject();

  w.EndObject();
  JsonPieces json{w.TakePieces(), historyPiece};
  json.pieces.back() += '\n';
  return json;
}

void SetHistory(JsonPieces& json, const history::StoredEntry* recorded) {
  json.pieces.at(json.history) = HistoryJson(recorded);
}

namespace {
// The context of the summary's texts for the translations.
struct CliSummary {
  Q_DECLARE_TR_FUNCTIONS(CliSummary)
};

}  // namespace

std::string SummaryText(const RunOutcome& outcome) {
  const RunResult& run = outcome.run;
  const char sep = outcome.decimalSeparator;
  std::string out;

  if (run.detector) {
    const DetectorOutcome& d = *run.detector;
    const DetectorFigures& shown = d.figures;
    out += CliSummary::tr("Detector file: ").toStdString() + d.fileName + "\n";
    out += "  " + CliSummary::tr("Drift, AU/h= ").toStdString() +
           DetectorFigureText(shown.drift, sep) + " \xC2\xB1 " +
           DetectorFigureText(shown.driftUncertainty, sep) + "  " + VerdictWord(d.drift) + "\n";
    out += "  " + CliSummary::tr("Noise, AU= ").toStdString() +
           DetectorFigureText(shown.noise, sep) + "  " + VerdictWord(d.noise) + "\n";
    const DetectorEvidence& e = d.evidence;
    if (e.flatWarning) {
      out += "  " +
             CliSummary::tr(
                 "Warning: flat record, one value for %1 min (%2 scans) from %3 min; "
                 "drift and noise are understated there")
                 .arg(QString::fromStdString(FormatFixed(e.constantMinutes, 15, 2, sep)),
                      QString::fromStdString(FormatInteger(e.constantCount)),
                      QString::fromStdString(FormatFixed(e.constantFromMinutes, 15, 2, sep)))
                 .toStdString() +
             "\n";
    }
  }
  if (run.repeatability) {
    const GridTexts grid = ResultsGridTexts(run, sep);
    const auto cell = [&grid](int row, int column) {
      for (const GridCellText& c : grid.cells) {
        if (c.row == row && c.column == column) return c.text;
      }
      return std::string();
    };
    out += CliSummary::tr("Chromatogramms used: ").toStdString() + grid.usedChrs + "\n";
    const auto pad = [](std::string text, std::size_t width) {
      // In characters, not bytes: a translated heading is Cyrillic or has umlauts.
      const auto length = static_cast<std::size_t>(
          std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
      if (length < width) text.append(width - length, ' ');
      return text;
    };
    const std::size_t width = 18;
    std::string header;
    for (int column = 0; column <= 4; ++column)
      header += pad(Str(StrId::GridPeakNumber, column), width);
    out += "  " + header + "\n";
    for (int row = 1; row <= 4; ++row) {
      std::string line = pad(row <= 3 ? FormatInteger(row) : Str(StrId::GridAverage), width);
      for (int column = 1; column <= 4; ++column) line += pad(cell(row, column), width);
      while (!line.empty() && line.back() == ' ') line.pop_back();
      out += "  " + line + "\n";
    }
    if (!grid.timeResult.empty()) out += "  " + grid.timeResult + "\n";
    if (!grid.signalResult.empty()) out += "  " + grid.signalResult + "\n";
  }
  if (run.suitability.computed) {
    out += CliSummary::tr("System suitability (USP <621>, Ph. Eur. 2.2.46): ").toStdString() +
           SuitabilityVerdictWord(run.suitability.verdict) +
           CliSummary::tr("; every figure with --json").toStdString() + "\n";
  }
  if (!run.detector && !run.repeatability) {
    out += CliSummary::tr(
               "Nothing to report: no detector record and fewer than two usable "
               "chromatograms.")
               .toStdString() +
           "\n";
  }
  return out;
}

}  // namespace valdix::cli
