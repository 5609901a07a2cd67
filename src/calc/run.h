// SPDX-License-Identifier: GPL-3.0-or-later
// The calculation run: file list in, records, statistics, main-window texts and report memos
// out. It talks to its surroundings only through the two interfaces below, so that the whole
// run is exercised without a GUI.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "calc/detector_evidence.h"
#include "calc/input_file_trace.h"
#include "calc/memo_writer.h"
#include "calc/settings.h"
#include "calc/stats.h"
#include "calc/suitability.h"
#include "chrom/chrom.h"

namespace valdix {

inline constexpr std::uint32_t kColourRed = 0xFF0000;
inline constexpr std::uint32_t kColourGreen = 0x008000;

// What the run needs of the main window.
class MainView {
 public:
  virtual ~MainView() = default;

  // File list: number of entries and entry i (a full path, UTF-8).
  virtual int FileCount() const = 0;
  virtual std::string FileAt(int index) const = 0;
  // Text of the serial-number box.
  virtual std::string SerialNumber() const = 0;
  // Regional settings: decimal separator, and a file's modification time as the short date,
  // a blank and the first five characters of the long time (the UI knows the formats).
  virtual char DecimalSeparator() const = 0;
  virtual std::string FileTimeText(const std::string& path) const = 0;

  // A modal message with an OK button; returns when it has been closed.
  virtual void ShowMessage(const std::string& text) = 0;
  virtual void SetNoiseFileLabel(const std::string& text) = 0;
  // RTF documents; the plus-minus sign is the Windows-1251 byte 0xB1.
  virtual void SetDriftRtf(const std::string& rtf) = 0;
  virtual void SetNoiseRtf(const std::string& rtf) = 0;
  virtual void SetDriftResult(const std::string& text, std::uint32_t colour) = 0;
  virtual void SetNoiseResult(const std::string& text, std::uint32_t colour) = 0;

  // Results grid (rows 1..4, columns 1..4) and the labels beside it.
  virtual void SetResultCell(int row, int column, const std::string& text) = 0;
  virtual void SetUsedChrs(const std::string& text) = 0;
  virtual void SetTimeResult(const std::string& text, std::uint32_t colour) = 0;
  virtual void SetSignalResult(const std::string& text, std::uint32_t colour) = 0;

  // Called for every constructed record, before the run keeps or releases it.
  virtual void RecordLoaded(int /*index*/, const CHROM& /*record*/) {}
  // How far the run is: before file i it reports (i, total), and (total, total) once the whole
  // run is done, after the last of the other calls. A window can show progress and repaint
  // here; it must not start anything that changes the file list or the run state.
  virtual void Progress(int /*done*/, int /*total*/) {}
  // Called about every 20 ms while the run waits for a file that is still being loaded (the
  // files are loaded on other threads), so that a window can repaint; the same limits apply.
  virtual void StillLoading() {}
  // The entry the operator marked as the blank run, or -1. The mark only tells the
  // suitability where to read the noise; the run loads and reports that entry as any other.
  virtual int BlankIndex() const { return -1; }
};

class Calculation {
 public:
  static constexpr double signalScaleFactor = kSignalScaleFactor;

  Calculation(MainView& view, MemoWriter& report, const AppSettings& settings);
  ~Calculation();

  void RunCalculation();
  // Releases chromatograms and detectorRecord (the print command does this after showing).
  void ReleaseRecords();

  // Steps of the run, public for the tests and the desktop program. ShowNoiseDrift puts
  // noiseDriftResult into the main window's detector fields and verdicts.
  void ShowNoiseDrift();
  void FillDetectorPage();
  void FillSystemPage();
  void FillResultsTable();
  // Drift, noise and their verdicts from noiseDriftResult under the settings in force.
  DetectorFigures DetectorFiguresInForce() const;
  // The system-suitability figures of the kept records, and the optional page that shows
  // them. Neither touches what the designed steps show or write.
  void ComputeRunSuitability();
  void FillSuitabilityPage();

  // Whether the run computes the SHA-256 of every file it loads, while reading it, for
  // inputTrace. Off where nothing shows a trace; a run that needs one is run with it on.
  bool digestInputs = false;
  // Threads that load the files (1: one after the other, in the calling thread).
  int loadThreads = 0;  // 0: one per core

  // Run state, owned here and nowhere else.
  std::vector<std::unique_ptr<CHROM>> chromatograms;
  // Once the run has computed drift, noise and detectorEvidence from it, the detector record
  // holds no samples any more.
  std::unique_ptr<CHROM> detectorRecord;
  // Every listed file in list order as this run loaded it: path, and for a file the run used
  // (a kept chromatogram or the detector record) the digest of the bytes it calculated with,
  // when digestInputs was on.
  std::vector<InputFileTrace> inputTrace;
  // The figures behind the detector's verdicts, computed while the run held its samples.
  std::optional<DetectorEvidence> detectorEvidence;
  NoiseDriftResult noiseDriftResult;
  RepeatabilityStats repeatabilityStats;
  // True when the last run computed the statistics (at least two contributing records);
  // reset at the start of every run. statisticsPeakRows: how many of the three rows of
  // perPeak that run computed (the first chromatogram's peak count, at most three).
  bool statisticsComputed = false;
  int statisticsPeakRows = 0;
  // Every record the last run constructed, in file-list order, as loading left it.
  struct LoadOutcome {
    std::string path;
    ChromStatus status = 0;
    std::int32_t vial = 0;
  };
  std::vector<LoadOutcome> loadOutcomes;

  // What loading measured on each kept chromatogram, in the order of chromatograms, and the
  // blank run's channel when one was marked and loaded that far.
  std::vector<InjectionMeasure> chromatogramMeasures;
  std::optional<SignalTrace> blankTrace;
  std::string blankPath;
  int blankChromatogram = -1;  // index in chromatograms when the blank loaded with its peaks
  SuitabilityResult suitability;

  // Main-window flags that the page fills set and the print command reads.
  bool showDetectorPage = true;
  bool showSystemPage = true;
  bool showSuitabilityPage = false;  // only ever true with Suitability/Page on
  std::string versionText;

 private:
  MainView& view_;
  MemoWriter& report_;
  const AppSettings& settings_;
};

}  // namespace valdix
