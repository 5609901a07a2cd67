// SPDX-License-Identifier: GPL-3.0-or-later
// The calculation run: file list in, one typed result out. The run shows nothing and writes
// no report itself: the window, the report pages, the JSON and the history each read the
// RunResult. While it runs it talks to its surroundings only through MainView (progress and
// the modal messages, in order), so that the whole run is exercised without a GUI.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/typed_text.h"
#include "calc/detector_evidence.h"
#include "calc/input_file_trace.h"
#include "calc/settings.h"
#include "calc/stats.h"
#include "calc/suitability.h"
#include "chrom/chrom.h"

namespace valdix {

// What the run needs of the window while it runs.
class MainView {
 public:
  virtual ~MainView() = default;

  // A modal message with an OK button; returns when it has been closed.
  virtual void ShowMessage(const std::string& text) = 0;
  // How far the run is: before file i it reports (i, total), and (total, total) once the whole
  // run is done, after the last message. A window can show progress and repaint here; it must
  // not start anything that changes the file list or the run state.
  virtual void Progress(int /*done*/, int /*total*/) {}
  // Called about every 20 ms while the run waits for a file that is still being loaded (the
  // files are loaded on other threads), so that a window can repaint; the same limits apply.
  virtual void StillLoading() {}
};

struct RunInput {
  // The file list: full paths (UTF-8, or the system's bytes), in list order.
  std::vector<std::string> files;
  // The entry the operator marked as the blank run, or -1. The mark only tells the
  // suitability where to read the noise; the run loads and reports that entry as any other.
  int blankIndex = -1;
  // The entry the operator marked as the detector's zero-signal record, or -1: it is loaded
  // as a detector record whatever its file says.
  int detectorIndex = -1;
  // The operator's run description for files that lack one; none: the files alone. Must
  // outlive the run.
  const RunDescription* description = nullptr;
};

struct RunOptions {
  // Whether the run computes the SHA-256 of every file it loads, while reading it, for the
  // input trace. Off where nothing shows a trace.
  bool digestInputs = false;
  // Threads that load the files (1: one after the other, in the calling thread; 0: one per
  // core).
  int loadThreads = 0;
};

// One listed file as loading left it.
struct RecordOutcome {
  std::string path;
  ChromStatus status = kStatusLoaded;
  std::int32_t vial = 0;
  std::int32_t peakCount = 0;
  std::vector<PeakResult> peaks;
  std::int32_t channelCount = 0;
  std::int32_t sampleCount = 0;
  double timeStep = 0;
  ChromFormat format = ChromFormat::None;
  // (key, "file" or "operator") in key order; see DescriptionOrigins.
  std::vector<std::pair<std::string, std::string>> origins;
  // The file's own peak table, for comparison with peaks.
  std::vector<FilePeak> filePeaks;
};

// An exchange-format file, or one whose description the operator completed: where its
// description came from is kept with the run (history, trace); a native file read as it is
// keeps nothing more than it always did.
bool KeepsDescriptionOrigins(const RecordOutcome& record);

// The detector's drift and noise and their verdicts (passed or failed: both are always
// judged, a value that is not a number passing as the comparison is strict).
struct DetectorOutcome {
  std::string fileName;  // as listed
  // The record itself, without its samples: its description fills the detector page.
  std::unique_ptr<CHROM> record;
  NoiseDriftResult fit;
  // The figures behind the verdicts, computed while the run held the samples.
  DetectorEvidence evidence;
  // Scaled as shown and judged under the limits in force.
  DetectorFigures figures;
  Verdict drift = Verdict::NotJudged;
  Verdict noise = Verdict::NotJudged;
};

// The repeatability of the kept chromatograms, computed from at least two contributing
// records.
struct RepeatabilityOutcome {
  RepeatabilityStats stats;
  // How many of the three rows of perPeak were computed (the first chromatogram's peak
  // count, at most three).
  int peakRows = 0;
  // Every kept chromatogram, contributing or not.
  int keptChromatograms = 0;
  // The files whose records the statistics took, in list order: the chromatograms "used",
  // wherever a count or a list of them is shown.
  std::vector<std::string> usedFiles;
  // The kept chromatograms the statistics left out (a vial of 0), in list order.
  std::vector<std::string> notUsedFiles;
  // The file the run description (operator, eluents, column, method, sample) is taken from:
  // the first chromatogram, which need not be among the used files.
  std::string descriptionFile;
  // The combined RSDs against the limits.
  Verdict time = Verdict::NotJudged;
  Verdict signal = Verdict::NotJudged;
  // Why the window and the summary leave the verdicts out (the first chromatogram has no
  // complete run description); empty when they show them.
  TypedText notShownReason;
};

struct RunResult {
  // Every listed file in list order, and what its loading left.
  std::vector<RecordOutcome> records;
  // The messages the run showed, in order (each output renders them in its language).
  std::vector<TypedText> messages;
  // Every listed file in list order: path, and for a file the run used (a kept chromatogram
  // or the detector record) the digest of the bytes it calculated with, when digestInputs was
  // on.
  std::vector<InputFileTrace> inputTrace;

  // The kept chromatograms in list order, without their samples; the first is called the
  // first chromatogram.
  std::vector<std::unique_ptr<CHROM>> chromatograms;
  std::optional<DetectorOutcome> detector;
  std::optional<RepeatabilityOutcome> repeatability;
  SuitabilityResult suitability;

  // The vial of every listed record that is not a detector record (one whose vial was read),
  // joined with ",".
  std::string vials;
  // The first listed record's mode and cell texts, whatever its kind and fate.
  std::string modeText;
  std::string cellText;
  // What those texts say, for outputs in another language than the run's.
  bool twoBeam = false;
  bool lowerCell = false;

  // Releases the records; every figure stays.
  void ReleaseRecords();
};

// The detector's figures and verdicts from d.fit, under the limits in force.
void JudgeDetector(DetectorOutcome& d, const AppSettings& settings);
// The verdicts on r.stats under the limits in force, and which of the kept chromatograms (at
// least one) the statistics used; the first of them decides whether the verdicts are shown.
void JudgeRepeatability(RepeatabilityOutcome& r,
                        const std::vector<std::unique_ptr<CHROM>>& chromatograms,
                        const AppSettings& settings);

// Loads every listed file, reports the failed ones through view.ShowMessage in list order,
// and computes drift and noise, the repeatability and the suitability.
RunResult RunCalculation(const RunInput& input, const AppSettings& settings, MainView& view,
                         const RunOptions& options = {});

}  // namespace valdix
