// SPDX-License-Identifier: GPL-3.0-or-later
// The calculation run: loading, the fate of each record, and the figures of the run.
#include "calc/run.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <string_view>
#include <utility>

#include "base/ascii.h"
#include "base/format.h"
#include "base/string_table.h"
#include "calc/file_list.h"
#include "calc/record_loader.h"
#include "chrom/description.h"
#include "chrom/peak.h"

namespace valdix {
namespace {

// Lead text of the message for a failed record.
TypedText LeadText(ChromStatus status) {
  switch (status) {
    case kStatusTooFewPeaks:
      return TypedText::Entry(StrId::PeakNotFound);
    case kStatusWavelengthAbsent:
      return TypedText::Entry(StrId::WavelengthAbsent);
    case kStatusNoMemory:
      return TypedText::Entry(StrId::LowMemory);
    case kStatusCloseFailed:
    case kStatusReadError:
    case kStatusCannotOpen:
      return TypedText::Entry(StrId::ReadError);
    default:
      return {};
  }
}

// A reader failure leaves vial at its initial 0 when the reader never got as far as the vial
// field (cannot open, unknown format, the instrument reader's early out of memory or read
// error). Such a 0 is no vial of the operator's, so it is not listed.
bool VialWasRead(const CHROM& record) {
  const bool readerFailure = record.status <= kStatusCannotOpen && record.status >= kStatusRefused;
  return !(readerFailure && record.vial == 0);
}

}  // namespace

void RunResult::ReleaseRecords() {
  chromatograms.clear();
  if (detector) detector->record.reset();
}

namespace {

// The suitability figures of the injections gathered while loading, beside the designed ones.
SuitabilityResult RunSuitability(const RunResult& r, SuitabilityInjections&& injections,
                                 const std::optional<SignalTrace>& blankTrace,
                                 const std::string& blankPath, int blankChromatogram,
                                 const AppSettings& settings) {
  // A marked run that yielded the selected peaks is no blank: its peaks would be taken for
  // noise.
  const bool blankUsable = blankTrace && blankChromatogram < 0;
  SuitabilityResult suitability = ComputeSuitability(
      std::move(injections), blankUsable ? &*blankTrace : nullptr, blankPath, settings.suitability);
  if (blankChromatogram >= 0) suitability.blankProblem = BlankWithPeaksProblem(blankPath);
  if (r.detector) {
    const DetectorEvidence& e = r.detector->evidence;
    DetectorSuitability& d = suitability.detector;
    d.present = true;
    d.shortTermNoise = e.noisePeakToPeak;
    d.segmentCount = e.segmentCount;
    d.drift = e.drift;
    d.durationMinutes = e.durationMinutes;
    d.shorterThanOneHour = e.shorterThanOneHour;
  }
  return suitability;
}

Verdict PassedUnless(bool failed) { return failed ? Verdict::Failed : Verdict::Passed; }

}  // namespace

void JudgeDetector(DetectorOutcome& d, const AppSettings& settings) {
  d.figures = ComputeDetectorFigures(d.fit, settings.driftLimit, settings.noiseLimit);
  d.drift = PassedUnless(!d.figures.driftPassed);
  d.noise = PassedUnless(!d.figures.noisePassed);
}

namespace {

// JudgeRepeatability but for the lists of the files used and not used.
void JudgeRepeatabilityOf(RepeatabilityOutcome& r,
                          const std::vector<std::unique_ptr<CHROM>>& chromatograms,
                          const AppSettings& settings) {
  const CHROM& first = *chromatograms.front();
  r.keptChromatograms = static_cast<int>(chromatograms.size());
  r.descriptionFile = first.fileName;
  r.time = PassedUnless(ExceedsLimit(r.stats.rsdRetentionTimeTotal, settings.timeLimit));
  r.signal = PassedUnless(ExceedsLimit(r.stats.rsdAreaTotal, settings.signalLimit));
  r.notShownReason = {};
  if (!first.HasCompleteDescription()) {
    r.notShownReason = TypedText::Translated(
        "valdix-run-no-description",
        "the first chromatogram used has no complete run description (operator, eluents, "
        "column number)");
  }
}

}  // namespace

void JudgeRepeatability(RepeatabilityOutcome& r,
                        const std::vector<std::unique_ptr<CHROM>>& chromatograms,
                        const AppSettings& settings) {
  const CHROM& first = *chromatograms.front();
  r.usedFiles.clear();
  r.notUsedFiles.clear();
  for (const auto& record : chromatograms) {
    (ContributesToRepeatability(*record, first.peakCount) ? r.usedFiles : r.notUsedFiles)
        .push_back(record->fileName);
  }
  JudgeRepeatabilityOf(r, chromatograms, settings);
}

bool KeepsDescriptionOrigins(const RecordOutcome& record) {
  return record.format == ChromFormat::Aia ||
         std::any_of(record.origins.begin(), record.origins.end(),
                     [](const auto& o) { return o.second == "operator"; });
}

RunResult RunCalculation(const RunInput& input, const AppSettings& settings, MainView& view,
                         const RunOptions& runOptions) {
  RunResult result;
  const std::vector<std::string>& paths = input.files;
  const int count = static_cast<int>(paths.size());
  const int blankIndex = input.blankIndex;
  result.inputTrace.reserve(paths.size());
  result.records.reserve(paths.size());
  std::size_t detectorTraceIndex = 0;
  std::unique_ptr<CHROM> detectorRecord;
  DetectorEvidence detectorEvidence;

  // Later steps read one channel of each record: the peak search the channel at the
  // wavelength, the detector fit that one or channel 0.
  RecordLoaderOptions options;
  options.load.oneChannel = true;
  options.load.description = input.description;
  options.detectorIndex = input.detectorIndex;
  options.load.digest = runOptions.digestInputs;
  // The suitability figures need the samples, which loading releases: they are measured in
  // the selection step, on the loading threads, and come with the record.
  const int noiseWindow = settings.suitability.noiseWindowFactor;
  const std::string blankFile =
      blankIndex >= 0 && blankIndex < count ? paths[static_cast<std::size_t>(blankIndex)] : "";
  options.measure = [noiseWindow, blankFile](const CHROM& r, int channel, const PEAK_TABLE& all,
                                             const PeakSelection& choice) {
    const bool keep = !blankFile.empty() && r.fileName == blankFile;
    return MeasureInjection(r, channel, all, choice.selected, noiseWindow, keep);
  };
  RecordLoader loader(
      paths, settings.detection, options,
      runOptions.loadThreads > 0 ? runOptions.loadThreads : RecordLoader::DefaultThreads());
  const auto waiting = [&view] { view.StillLoading(); };

  // The records the repeatability takes (vial above 0) are the suitability's injections: a
  // marked blank that loaded with its peaks among them, as on the designed pages, so that one
  // run has one set of injections.
  // Without a blank, each injection's own figures are formed as it is taken.
  const bool blankMarked = blankIndex >= 0 && blankIndex < count;
  SuitabilityInjections injections(
      settings.detection.numberOfPeaks,
      blankMarked ? std::nullopt : std::optional<SuitabilitySettings>(settings.suitability));
  injections.Reserve(paths.size());
  std::optional<SignalTrace> blankTrace;
  std::string blankPath;
  int blankChromatogram = -1;  // index in chromatograms when the blank loaded with its peaks
  // The repeatability's sums and lists as the records are kept, over the first kept record's
  // peaks.
  std::optional<RepeatabilitySums> repeatabilitySums;
  std::vector<std::string> usedFiles;
  std::vector<std::string> notUsedFiles;

  for (int i = 0; i < count; ++i) {
    view.Progress(i, count);
    const std::string& path = paths[static_cast<std::size_t>(i)];
    LoadedRecord loaded = loader.Take(static_cast<std::size_t>(i), waiting);
    std::unique_ptr<CHROM> record = std::move(loaded.record);
    const bool used = record->status == kStatusLoaded && record->vial >= -1;
    result.inputTrace.push_back({path, used ? record->sha256Hex : std::string(),
                                 used && !record->sha256Hex.empty() ? record->sizeBytes : 0});
    result.records.push_back({path, record->status, record->vial, record->peakCount, record->peaks,
                              record->channelCount, record->sampleCount, record->timeStep,
                              record->format, DescriptionOrigins(*record), record->filePeaks});
    // What the selection step measured for the suitability, and the blank's signal.
    InjectionMeasure measure = std::move(loaded.measure);
    const bool isBlank = i == blankIndex;
    if (isBlank) {
      blankPath = path;
      if (measure.blank) blankTrace = std::move(measure.blank);
      measure.blank.reset();
    }

    if (record->vial != -1 && VialWasRead(*record)) {
      if (!result.vials.empty()) result.vials += ',';
      result.vials += FormatInteger(record->vial);
    }
    if (i == 0) {
      result.modeText = record->twoBeam != 0 ? Str(StrId::TwoBeams) : Str(StrId::OneBeam);
      result.cellText = record->lowerCell != 0 ? Str(StrId::LowerCell) : Str(StrId::UpperCell);
      result.twoBeam = record->twoBeam != 0;
      result.lowerCell = record->lowerCell != 0;
    }

    if (record->status == kStatusLoaded && record->vial == -1) {
      // A detector record kept earlier is released, and was not used after all.
      if (detectorRecord) {
        InputFileTrace& replaced = result.inputTrace[detectorTraceIndex];
        replaced.sha256Hex.clear();
        replaced.sizeBytes = 0;
      }
      detectorTraceIndex = result.inputTrace.size() - 1;
      // Its figures now, while the threads still load the files after it.
      detectorEvidence =
          ComputeDetectorEvidence(*record, settings.measureStart, settings.detection.wavelength);
      // Nothing after this reads the signal (the chromatogram view reads its file itself).
      std::vector<std::int32_t>().swap(record->samples);
      detectorRecord = std::move(record);
    } else if (record->status == kStatusLoaded && record->vial >= 0) {
      if (isBlank) blankChromatogram = static_cast<int>(result.chromatograms.size());
      if (!repeatabilitySums) repeatabilitySums.emplace(record->peakCount);
      (repeatabilitySums->Add(*record) ? usedFiles : notUsedFiles).push_back(record->fileName);
      if (record->vial > 0) injections.Add({record->fileName, record->vial}, std::move(measure));
      result.chromatograms.push_back(std::move(record));
    } else {
      // A failed load, or a vial number below -1, which loads without peaks and could only
      // ever be counted as a used chromatogram that contributes nothing: both are reported
      // and dropped.
      const TypedText lead =
          record->status == kStatusLoaded
              ? TypedText::Translated("valdix-run-vial-below",
                                      "Vial %1 is below -1: the record holds no chromatogram the "
                                      "calculation can use\n",
                                      {FormatInteger(record->vial)})
          : record->status == kStatusRefused ? record->statusDetail + "\n"
                                             : LeadText(record->status);
      result.messages.push_back(lead + path + TypedText::Entry(StrId::DeletedFromList));
      view.ShowMessage(result.messages.back().Render());
    }
  }

  if (detectorRecord) {
    DetectorOutcome& d = result.detector.emplace();
    d.evidence = detectorEvidence;
    // The evidence's fit is the run's: one pass of the fit over the detector signal.
    d.fit = d.evidence.fit;
    d.fileName = detectorRecord->fileName;
    d.record = std::move(detectorRecord);
    JudgeDetector(d, settings);
  }

  const auto& kept = result.chromatograms;
  if (kept.size() >= 2 && kept.front()->peakCount > 0) {
    RepeatabilityOutcome r;
    const int contributing = repeatabilitySums->Finish(r.stats);
    // Below two contributing records nothing was computed: the zero totals must not be
    // judged, shown or reported.
    if (contributing >= 2) {
      r.peakRows = std::clamp(kept.front()->peakCount, 0, kMaxStatPeaks);
      r.usedFiles = std::move(usedFiles);
      r.notUsedFiles = std::move(notUsedFiles);
      JudgeRepeatabilityOf(r, kept, settings);
      result.repeatability = std::move(r);
    }
  }

  result.suitability = RunSuitability(result, std::move(injections), blankTrace, blankPath,
                                      blankChromatogram, settings);
  view.Progress(count, count);
  return result;
}

}  // namespace valdix
