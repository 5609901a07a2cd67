// The calculation run and the fills of the results grid and the two report pages.
#include "calc/run.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <initializer_list>
#include <new>
#include <string_view>
#include <utility>

#include "base/ascii.h"
#include "base/format.h"
#include "base/string_table.h"
#include "calc/file_list.h"
#include "calc/record_loader.h"
#include "chrom/peak.h"

namespace valdix {
namespace {

// Plus-minus sign: the Windows-1251 byte for the main window's RTF, UTF-8 for the report.
constexpr char kRtfPlusMinus = static_cast<char>(0xB1);
constexpr const char* kReportPlusMinus = "\xC2\xB1";

// Lead text of the message for a failed record.
std::string LeadText(ChromStatus status) {
  switch (status) {
    case kStatusTooFewPeaks:
      return Str(StrId::PeakNotFound);
    case kStatusWavelengthAbsent:
      return Str(StrId::WavelengthAbsent);
    case kStatusNoMemory:
      return Str(StrId::LowMemory);
    case kStatusCloseFailed:
    case kStatusReadError:
    case kStatusCannotOpen:
      return Str(StrId::ReadError);
    default:
      return {};
  }
}

// A reader failure leaves vial at its initial 0 when the reader never got as far as the vial
// field (cannot open, unknown format, the instrument reader's early out of memory or read
// error). Such a 0 is no vial of the operator's, so it is not listed.
bool VialWasRead(const CHROM& record) {
  const bool readerFailure =
      record.status <= kStatusCannotOpen && record.status >= kStatusUnknownFormat;
  return !(readerFailure && record.vial == 0);
}

std::string RtfDocument(const std::string& text) { return "{\\rtf " + text + " \\par}"; }

std::string ReplaceNoCase(const std::string& text, std::string_view pattern,
                          const std::string& replacement) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    bool match = i + pattern.size() <= text.size();
    for (std::size_t j = 0; match && j < pattern.size(); ++j) {
      match = LowerAscii(text[i + j]) == LowerAscii(pattern[j]);
    }
    if (match) {
      out += replacement;
      i += pattern.size();
    } else {
      out.push_back(text[i]);
      ++i;
    }
  }
  return out;
}

// A limit written as the requirement texts of the page designs write theirs: for a number of
// the form "1*10<sup>-4</sup>" the mantissa with its trailing zeros dropped and the exponent
// without a plus sign, otherwise the general form.
std::string LimitAsDesigned(double value, bool exponentForm, char sep) {
  if (!exponentForm || !std::isfinite(value)) return FormatGeneral(value, sep);
  const std::string text = FormatExponent(value, 15, 1, sep);
  const std::size_t e = text.find('E');
  if (e == std::string::npos) return FormatGeneral(value, sep);
  std::string mantissa = text.substr(0, e);
  if (mantissa.find(sep) != std::string::npos) {
    while (mantissa.back() == '0') mantissa.pop_back();
    if (mantissa.back() == sep) mantissa.pop_back();
  }
  std::string exponent = text.substr(e + 1);
  if (!exponent.empty() && exponent.front() == '+') exponent.erase(0, 1);
  return mantissa + "*10<sup>" + exponent + "</sup>";
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The requirement text with the limits in force: the string-table entry is the pattern, and
// each number standing after a "<" that is a comparison rather than a tag is replaced, in
// order, by the next limit, in the form the pattern writes that number in.
std::string RequirementText(std::string_view pattern, std::initializer_list<double> limits,
                            char sep) {
  std::string out;
  const double* next = limits.begin();
  std::size_t i = 0;
  while (i < pattern.size()) {
    const bool comparison = pattern[i] == '<' && i + 1 < pattern.size() && IsDigit(pattern[i + 1]);
    if (!comparison || next == limits.end()) {
      out += pattern[i++];
      continue;
    }
    out += '<';
    std::size_t end = i + 1;
    while (end < pattern.size() &&
           (IsDigit(pattern[end]) || pattern[end] == '.' || pattern[end] == ',')) {
      ++end;
    }
    bool exponentForm = false;
    constexpr std::string_view kPower = "*10<sup>";
    if (pattern.substr(end).starts_with(kPower)) {
      std::size_t e = end + kPower.size();
      if (e < pattern.size() && (pattern[e] == '-' || pattern[e] == '+')) ++e;
      while (e < pattern.size() && IsDigit(pattern[e])) ++e;
      if (pattern.substr(e).starts_with("</sup>")) {
        exponentForm = true;
        end = e + 6;
      }
    }
    out += LimitAsDesigned(*next++, exponentForm, sep);
    i = end;
  }
  return out;
}

}  // namespace

Calculation::Calculation(MainView& view, MemoWriter& report, const AppSettings& settings)
    : versionText(Str(StrId::Version)), view_(view), report_(report), settings_(settings) {}

Calculation::~Calculation() = default;

void Calculation::ReleaseRecords() {
  chromatograms.clear();
  detectorRecord.reset();
  detectorEvidence.reset();
  chromatogramMeasures.clear();
  blankTrace.reset();
}

void Calculation::RunCalculation() {
  ReleaseRecords();
  statisticsComputed = false;
  statisticsPeakRows = 0;
  loadOutcomes.clear();
  std::string vialsText;
  std::string modeText;
  std::string cellText;
  inputTrace.clear();
  std::size_t detectorTraceIndex = 0;

  blankPath.clear();
  blankChromatogram = -1;
  const int blankIndex = view_.BlankIndex();
  const int count = view_.FileCount();
  std::vector<std::string> paths;
  paths.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) paths.push_back(view_.FileAt(i));
  inputTrace.reserve(paths.size());
  // Later steps read one channel of each record: the peak search the channel at the
  // wavelength, the detector fit that one or channel 0.
  RecordLoaderOptions options;
  options.load.oneChannel = true;
  options.load.digest = digestInputs;
  // The suitability figures need the samples, which loading releases: they are measured in
  // the selection step, on the loading threads, and come with the record.
  const int noiseWindow = settings_.suitability.noiseWindowFactor;
  const std::string blankFile =
      blankIndex >= 0 && blankIndex < count ? paths[static_cast<std::size_t>(blankIndex)] : "";
  options.measure = [noiseWindow, blankFile](const CHROM& r, int channel, const PEAK_TABLE& all,
                                             const PeakSelection& choice) {
    const bool keep = !blankFile.empty() && r.fileName == blankFile;
    return MeasureInjection(r, channel, all, choice.selected, noiseWindow, keep);
  };
  RecordLoader loader(paths, settings_.detection, options,
                      loadThreads > 0 ? loadThreads : RecordLoader::DefaultThreads());
  const auto waiting = [this] { view_.StillLoading(); };

  for (int i = 0; i < count; ++i) {
    view_.Progress(i, count);
    const std::string& path = paths[static_cast<std::size_t>(i)];
    LoadedRecord loaded = loader.Take(static_cast<std::size_t>(i), waiting);
    std::unique_ptr<CHROM> record = std::move(loaded.record);
    view_.RecordLoaded(i, *record);
    const bool used = record->status == kStatusLoaded && record->vial >= -1;
    inputTrace.push_back({path, used ? record->sha256Hex : std::string(),
                          used && !record->sha256Hex.empty() ? record->sizeBytes : 0});
    loadOutcomes.push_back({path, record->status, record->vial});
    // What the selection step measured for the suitability, and the blank's signal.
    InjectionMeasure measure = std::move(loaded.measure);
    const bool isBlank = i == blankIndex;
    if (isBlank) {
      blankPath = path;
      if (measure.blank) blankTrace = std::move(measure.blank);
      measure.blank.reset();
    }

    if (record->vial != -1 && VialWasRead(*record)) {
      vialsText += FormatInteger(record->vial) + ",";
    }
    if (i == 0) {
      modeText = record->twoBeam != 0 ? Str(StrId::TwoBeams) : Str(StrId::OneBeam);
      cellText = record->lowerCell != 0 ? Str(StrId::LowerCell) : Str(StrId::UpperCell);
    }

    if (record->status == kStatusLoaded && record->vial == -1) {
      // A detector record kept earlier is released, and was not used after all.
      if (detectorRecord) {
        inputTrace[detectorTraceIndex] = {inputTrace[detectorTraceIndex].path, {}, 0};
      }
      detectorTraceIndex = inputTrace.size() - 1;
      detectorRecord = std::move(record);
    } else if (record->status == kStatusLoaded && record->vial >= 0) {
      if (isBlank) blankChromatogram = static_cast<int>(chromatograms.size());
      chromatograms.push_back(std::move(record));
      chromatogramMeasures.push_back(std::move(measure));
    } else {
      // A failed load, or a vial number below -1, which loads without peaks and could only
      // ever be counted as a used chromatogram that contributes nothing: both are reported
      // and dropped.
      const std::string lead = record->status == kStatusLoaded
                                   ? "Vial " + FormatInteger(record->vial) +
                                         " is below -1: the record holds no chromatogram the "
                                         "calculation can use\n"
                                   : LeadText(record->status);
      view_.ShowMessage(lead + path + Str(StrId::DeletedFromList));
    }
  }

  if (detectorRecord) {
    detectorEvidence = ComputeDetectorEvidence(*detectorRecord, settings_.measureStart,
                                               settings_.detection.wavelength);
    // The evidence's fit is the run's: one pass of the fit over the detector signal.
    noiseDriftResult = detectorEvidence->fit;
    // Nothing after this reads the signal (the chromatogram view reads its file itself).
    std::vector<std::int32_t>().swap(detectorRecord->samples);
    ShowNoiseDrift();
  }

  FillDetectorPage();
  report_.SetMemoText("SN", view_.SerialNumber());
  if (!vialsText.empty()) {
    vialsText.pop_back();
    report_.SetMemoText("vials", vialsText);
  }

  if (chromatograms.size() >= 2 && chromatograms.front()->peakCount > 0) {
    const int contributing =
        ComputeRepeatability(repeatabilityStats, chromatograms.front()->peakCount, chromatograms,
                             static_cast<int>(chromatograms.size()));
    // Below two contributing records nothing was computed: the zero totals must not be
    // judged, shown or reported.
    statisticsComputed = contributing >= 2;
    if (statisticsComputed) {
      statisticsPeakRows = std::clamp(chromatograms.front()->peakCount, 0, kMaxStatPeaks);
      FillResultsTable();
      report_.SetMemoText("Mode", modeText);
      report_.SetMemoText("Cell", cellText);
    }
  }

  FillSystemPage();
  ComputeRunSuitability();
  FillSuitabilityPage();
  view_.Progress(count, count);
}

DetectorFigures Calculation::DetectorFiguresInForce() const {
  return ComputeDetectorFigures(noiseDriftResult, settings_.driftLimit, settings_.noiseLimit);
}

void Calculation::ComputeRunSuitability() {
  // The records the repeatability takes (vial above 0), without the blank.
  std::vector<SuitabilityInjection> injections;
  for (std::size_t k = 0; k < chromatograms.size() && k < chromatogramMeasures.size(); ++k) {
    const CHROM& record = *chromatograms[k];
    if (record.vial <= 0 || static_cast<int>(k) == blankChromatogram) continue;
    injections.push_back({{record.fileName, record.vial}, &chromatogramMeasures[k]});
  }
  // A marked run that yielded the selected peaks is no blank: its peaks would be taken for
  // noise.
  const bool blankUsable = blankTrace && blankChromatogram < 0;
  suitability =
      ComputeSuitability(injections, settings_.detection.numberOfPeaks,
                         blankUsable ? &*blankTrace : nullptr, blankPath, settings_.suitability);
  if (blankChromatogram >= 0) {
    suitability.blankProblem =
        "the marked blank yielded the selected peaks: it is not used as the blank, and the "
        "designed pages count it as an injection";
  }
  if (detectorRecord && detectorEvidence) {
    const DetectorEvidence& e = *detectorEvidence;
    DetectorSuitability& d = suitability.detector;
    d.present = true;
    d.shortTermNoise = e.noisePeakToPeak;
    d.segmentCount = e.segmentCount;
    d.drift = e.drift;
    d.durationMinutes = e.durationMinutes;
    d.shorterThanOneHour = e.shorterThanOneHour;
  }
}

void Calculation::ShowNoiseDrift() {
  if (!detectorRecord) return;
  const char sep = view_.DecimalSeparator();
  view_.SetNoiseFileLabel(detectorRecord->fileName);

  const DetectorFigures f = DetectorFiguresInForce();
  std::string driftText = ExponentToRtf(FormatExponent(f.drift, 3, 1, sep));
  driftText.push_back(kRtfPlusMinus);
  driftText += ExponentToRtf(FormatExponent(f.driftUncertainty, 3, 1, sep));
  view_.SetDriftRtf(RtfDocument(driftText));
  view_.SetNoiseRtf(RtfDocument(ExponentToRtf(FormatExponent(f.noise, 3, 1, sep))));

  if (f.driftPassed) {
    view_.SetDriftResult(Str(StrId::Ok), kColourGreen);
  } else {
    view_.SetDriftResult(Str(StrId::Failed), kColourRed);
  }
  if (f.noisePassed) {
    view_.SetNoiseResult(Str(StrId::Ok), kColourGreen);
  } else {
    view_.SetNoiseResult(Str(StrId::Failed), kColourRed);
  }
}

void Calculation::FillResultsTable() {
  const char sep = view_.DecimalSeparator();
  const RepeatabilityStats& s = repeatabilityStats;
  const int rows = statisticsComputed ? statisticsPeakRows : 0;

  // Rows of peaks the run did not compute stay blank rather than show zeros.
  double areaSum = 0;
  for (int k = 0; k < kMaxStatPeaks; ++k) {
    const PeakStats& p = s.perPeak[k];
    const bool shown = k < rows;
    view_.SetResultCell(k + 1, 1, shown ? FormatFixed(p.meanRetentionTime, 5, 3, sep) : "");
    view_.SetResultCell(k + 1, 2, shown ? FormatFixed(p.rsdRetentionTime, 3, 3, sep) : "");
    view_.SetResultCell(k + 1, 3, shown ? FormatFixed(p.meanArea, 6, 3, sep) : "");
    view_.SetResultCell(k + 1, 4, shown ? FormatFixed(p.rsdArea, 3, 3, sep) : "");
    if (shown) areaSum += p.meanArea;
  }
  view_.SetResultCell(4, 2, FormatFixed(s.rsdRetentionTimeTotal, 6, 3, sep));
  view_.SetResultCell(4, 3, "S: " + FormatFixed(areaSum, 6, 3, sep));
  view_.SetResultCell(4, 4, FormatFixed(s.rsdAreaTotal, 6, 3, sep));
  view_.SetUsedChrs(FormatInteger(static_cast<long long>(chromatograms.size())));

  if (chromatograms.empty() || !chromatograms.front()->HasCompleteDescription()) {
    // Not judged: no verdict of an earlier run may stand beside these figures.
    view_.SetTimeResult("", kColourGreen);
    view_.SetSignalResult("", kColourGreen);
    report_.SetMemoText("SD_conclusion", "");
    return;
  }

  const bool timeFailed = ExceedsLimit(s.rsdRetentionTimeTotal, settings_.timeLimit);
  const bool signalFailed = ExceedsLimit(s.rsdAreaTotal, settings_.signalLimit);
  if (timeFailed) {
    view_.SetTimeResult(Str(StrId::TimeTestFailed), kColourRed);
  } else {
    view_.SetTimeResult(Str(StrId::TimeTestPassed), kColourGreen);
  }
  if (signalFailed) {
    view_.SetSignalResult(Str(StrId::SignalTestFailed), kColourRed);
  } else {
    view_.SetSignalResult(Str(StrId::SignalTestPassed), kColourGreen);
  }
  report_.SetMemoText("SD_conclusion", !timeFailed && !signalFailed ? Str(StrId::DeviceReady)
                                                                    : Str(StrId::DeviceProhibited));
}

void Calculation::FillDetectorPage() {
  if (!detectorRecord) {
    showDetectorPage = false;
    return;
  }
  showDetectorPage = true;
  const CHROM& record = *detectorRecord;
  const char sep = view_.DecimalSeparator();

  for (int i = 1; i <= 29; ++i)
    report_.SetMemoText("dp" + FormatInteger(i), Str(StrId::DetectorPageFirst, i - 1));
  report_.SetMemoText("dp19", RequirementText(Str(StrId::DetectorRequirements),
                                              {settings_.driftLimit, settings_.noiseLimit}, sep));
  report_.SetMemoText("rptPerson", record.operatorName);
  report_.SetMemoText("rptDriftWave", FormatInteger(noiseDriftResult.wavelength));
  report_.SetMemoText("rptMeasurementTime", FormatFixed(record.MeasurementTime(), 2, 2, sep));
  report_.SetMemoText("rptDetectorRegime",
                      record.linearityMode != 0 ? Str(StrId::TwoBeams) : Str(StrId::OneBeam));
  report_.SetMemoText("rptDriftFile",
                      record.fileName + Str(StrId::Got) + view_.FileTimeText(record.fileName));

  const DetectorFigures f = DetectorFiguresInForce();
  report_.SetMemoText("rptDrift",
                      ExponentToHtml(FormatExponent(f.drift, 3, 1, sep)) + " " + kReportPlusMinus +
                          " " + ExponentToHtml(FormatExponent(f.driftUncertainty, 3, 1, sep)));
  report_.SetMemoText("rptNoise", ExponentToHtml(FormatExponent(f.noise, 3, 1, sep)));

  const bool driftPassed = f.driftPassed;
  const bool noisePassed = f.noisePassed;
  report_.SetMemoText("rptDriftResult", driftPassed ? Str(StrId::Ok) : Str(StrId::Failed));
  report_.SetMemoText("rptNoiseResult", noisePassed ? Str(StrId::Ok) : Str(StrId::Failed));
  report_.SetMemoText("Conclusion", driftPassed && noisePassed ? Str(StrId::DetectorReady)
                                                               : Str(StrId::DetectorProhibited));
  report_.SetMemoText("dp27", Str(StrId::DetectorPageCreatedBy) + " " + versionText);
}

void Calculation::FillSystemPage() {
  // Without computed statistics the page would carry zeros or an earlier run's figures.
  if (chromatograms.size() < 2 || !statisticsComputed) {
    showSystemPage = false;
    return;
  }
  showSystemPage = true;
  const CHROM& first = *chromatograms.front();
  const RepeatabilityStats& s = repeatabilityStats;
  const char sep = view_.DecimalSeparator();

  for (int i = 1; i <= 40; ++i)
    report_.SetMemoText("adr" + FormatInteger(i), Str(StrId::SystemPageFirst, i - 1));
  report_.SetMemoText("adr22", RequirementText(Str(StrId::SystemRequirements),
                                               {settings_.timeLimit, settings_.signalLimit}, sep));

  // The files whose records the statistics took, in list order, and their number: files
  // that failed to load or did not contribute are not "used".
  std::string usedFiles;
  long long usedCount = 0;
  for (const auto& record : chromatograms) {
    if (!ContributesToRepeatability(*record, first.peakCount)) continue;
    usedFiles += record->fileName + "\n";
    ++usedCount;
  }
  report_.SetMemoText("UsedFiles", usedFiles);
  report_.SetMemoText("rptUsedChrs", FormatInteger(usedCount));
  report_.SetMemoText("ad_eval_date", FormatInteger(first.runDate.year) + "/" +
                                          FormatInteger(first.runDate.month) + "/" +
                                          FormatInteger(first.runDate.day) + " " +
                                          FormatInteger(first.runTime.hour) + ":" +
                                          FormatInteger(first.runTime.minute));

  const int rows = statisticsComputed ? statisticsPeakRows : 0;
  double areaSum = 0;
  for (int k = 0; k < kMaxStatPeaks; ++k) {
    const PeakStats& p = s.perPeak[k];
    const std::string digit = FormatInteger(k + 1);
    const bool shown = k < rows;
    report_.SetMemoText("rptT" + digit, shown ? FormatFixed(p.meanRetentionTime, 5, 3, sep) : "");
    report_.SetMemoText("rptSKOT" + digit, shown ? FormatFixed(p.rsdRetentionTime, 5, 3, sep) : "");
    report_.SetMemoText("rptArea" + digit, shown ? FormatFixed(p.meanArea, 5, 3, sep) : "");
    report_.SetMemoText("rptSKOArea" + digit, shown ? FormatFixed(p.rsdArea, 5, 3, sep) : "");
    if (shown) areaSum += p.meanArea;
  }
  report_.SetMemoText("rptArea", FormatFixed(areaSum, 6, 3, sep));
  report_.SetMemoText("rptSKOT", FormatFixed(s.rsdRetentionTimeTotal, 4, 3, sep));
  report_.SetMemoText("rptSKOArea", FormatFixed(s.rsdAreaTotal, 4, 3, sep));
  report_.SetMemoText("rptSKOTimeResult", ExceedsLimit(s.rsdRetentionTimeTotal, settings_.timeLimit)
                                              ? Str(StrId::TimeTestFailed)
                                              : Str(StrId::TimeTestPassed));
  report_.SetMemoText("rptSKOAreaResult", ExceedsLimit(s.rsdAreaTotal, settings_.signalLimit)
                                              ? Str(StrId::SignalTestFailed)
                                              : Str(StrId::SignalTestPassed));

  report_.SetMemoText("rptPerson1", first.operatorName);
  report_.SetMemoText("rptEluentName",
                      ReplaceNoCase(first.eluents, "NNNNNN", Str(StrId::NotSpecified)));
  report_.SetMemoText("rptColumn", first.columnDescription);

  // The page has three gradient columns. Columns past the record's steps are blanked, so that
  // an earlier run's method never shows beside this one.
  const int steps = first.GradientStepCount();
  for (int k = 0; k < 3; ++k) {
    const std::string prefix = "gt" + FormatInteger(k);
    const bool present = k < steps;
    const GradientStep step = present ? first.GradientStepAt(k) : GradientStep{};
    report_.SetMemoText(prefix + "V", present ? FormatInteger(step.volume) : "");
    report_.SetMemoText(prefix + "B", present ? FormatInteger(step.percentB) : "");
    report_.SetMemoText(prefix + "F", present ? FormatInteger(step.flow) : "");
  }

  report_.SetMemoText("rptPressure", FormatGeneral(first.pressure, sep));
  report_.SetMemoText("rptTemperature", FormatGeneral(first.temperature, sep) + "<sup>o</sup>C");
  report_.SetMemoText("rptWaveCalc", FormatInteger(settings_.detection.wavelength));
  report_.SetMemoText("rptSampleName", first.sampleName);
  report_.SetMemoText("rptSampleVolume",
                      FormatInteger(first.sampleVolume) + Str(StrId::Microlitres));
  report_.SetMemoText("SN1", view_.SerialNumber());
  report_.SetMemoText("adr31", Str(StrId::SystemPageCreatedBy) + " " + versionText);
  report_.SetMemoText("adr35", Str(StrId::MeasurementTime) +
                                   FormatFixed(first.MeasurementTime(), 2, 2, sep) + " " +
                                   Str(StrId::Seconds));
  report_.SetMemoText("Probe", first.sampleName);
}

}  // namespace valdix

namespace valdix {
namespace {

// "N at least 2000" and the like, for the requirement line; empty when the limit is not set.
std::string LimitText(const char* figure, const char* rule, const std::optional<double>& limit,
                      const char* unit, char sep) {
  if (!limit) return {};
  return std::string(figure) + rule + FormatGeneral(*limit, sep) + unit;
}

void AppendTo(std::string& list, const std::string& item, const char* separator) {
  if (item.empty()) return;
  if (!list.empty()) list += separator;
  list += item;
}

// One figure's verdict over the injections: failed when any injection failed, with their
// numbers (1-based, in the order of the injections).
std::string VerdictText(const char* figure, const std::vector<Verdict>& verdicts) {
  bool judged = false;
  std::string failed;
  for (std::size_t i = 0; i < verdicts.size(); ++i) {
    if (verdicts[i] == Verdict::NotJudged) continue;
    judged = true;
    if (verdicts[i] == Verdict::Failed) {
      AppendTo(failed, FormatInteger(static_cast<long long>(i + 1)), ", ");
    }
  }
  if (!judged) return {};
  return std::string(figure) + " " +
         (failed.empty() ? Str(StrId::Ok) : Str(StrId::Failed) + " (injection " + failed + ")");
}

// A figure of the whole run (an RSD): its verdict alone; no injection failed it.
std::string VerdictText(const char* figure, Verdict verdict) {
  if (verdict == Verdict::NotJudged) return {};
  return std::string(figure) + " " +
         (verdict == Verdict::Failed ? Str(StrId::Failed) : Str(StrId::Ok));
}

}  // namespace

void Calculation::FillSuitabilityPage() {
  const SuitabilitySettings& config = settings_.suitability;
  showSuitabilityPage = config.page && suitability.computed;
  if (!showSuitabilityPage) return;
  const SuitabilityResult& r = suitability;
  const char sep = view_.DecimalSeparator();

  report_.SetMemoText("SN2", view_.SerialNumber());
  std::string vials;
  for (const InjectionInfo& info : r.injections) AppendTo(vials, FormatInteger(info.vial), ",");
  report_.SetMemoText("sstInjections", FormatInteger(static_cast<long long>(r.injections.size())) +
                                           " (vials " + vials + ")");

  const std::string window = FormatInteger(r.noiseWindowFactor) + " x W1/2";
  std::string noise;
  if (!r.blankPath.empty()) {
    noise = "range over " + window + " at each peak's place in the blank run " + r.blankPath;
  } else {
    noise = "range over " + window +
            " in the nearest peak-free stretch of the same chromatogram (no blank run)";
  }
  if (!r.blankProblem.empty()) noise += "; " + r.blankProblem;
  if (!r.noiseProblem.empty()) noise += "; " + r.noiseProblem;
  report_.SetMemoText("sstNoise", noise);

  std::string limits;
  AppendTo(limits, LimitText("N", " >= ", config.minPlates, "", sep), "; ");
  AppendTo(limits, LimitText("As", " >= ", config.minSymmetry, "", sep), "; ");
  AppendTo(limits, LimitText("As", " <= ", config.maxSymmetry, "", sep), "; ");
  AppendTo(limits, LimitText("Rs", " >= ", config.minResolution, "", sep), "; ");
  AppendTo(limits, LimitText("S/N", " >= ", config.minSignalToNoise, "", sep), "; ");
  AppendTo(limits, LimitText("RSD tR", " <= ", config.maxRsdTime, " %", sep), "; ");
  AppendTo(limits, LimitText("RSD S", " <= ", config.maxRsdArea, " %", sep), "; ");
  AppendTo(limits, LimitText("RSD S <= RSDmax, B", " = ", config.assayUpperLimit, " %", sep), "; ");
  report_.SetMemoText("sstLimits", limits.empty() ? "none set" : limits);

  std::string peak, tR, rsdT, area, rsdA, rsdMax, w, plates, as, rs, sn, verdicts;
  for (std::size_t k = 0; k < r.peaks.size(); ++k) {
    const PeakSuitability& p = r.peaks[k];
    const std::string number = FormatInteger(static_cast<long long>(k + 1));
    AppendTo(peak, number, "\n");
    AppendTo(tR, FormatFixed(p.retentionTime.mean, 5, 3, sep), "\n");
    AppendTo(rsdT, FormatFixed(p.retentionTime.rsd, 4, 3, sep), "\n");
    AppendTo(area, FormatFixed(p.area.mean, 6, 3, sep), "\n");
    AppendTo(rsdA, FormatFixed(p.area.rsd, 4, 3, sep), "\n");
    AppendTo(rsdMax, std::isfinite(p.rsdMax) ? FormatFixed(p.rsdMax, 3, 2, sep) : "-", "\n");
    AppendTo(w, FormatFixed(p.halfWidth.mean, 4, 4, sep), "\n");
    AppendTo(plates, FormatFixed(p.plates.mean, 7, 0, sep), "\n");
    AppendTo(as, FormatFixed(p.symmetry.mean, 3, 2, sep), "\n");
    AppendTo(rs, p.resolution.empty() ? "-" : FormatFixed(p.resolutionSummary.mean, 3, 2, sep),
             "\n");
    AppendTo(sn, FormatFixed(p.signalToNoiseSummary.mean, 6, 1, sep), "\n");

    std::string line;
    AppendTo(line, VerdictText("N", p.platesVerdict), "  ");
    AppendTo(line, VerdictText("As", p.symmetryVerdict), "  ");
    AppendTo(line, VerdictText("Rs", p.resolutionVerdict), "  ");
    AppendTo(line, VerdictText("S/N", p.signalToNoiseVerdict), "  ");
    AppendTo(line, VerdictText("RSD tR", p.rsdTimeVerdict), "  ");
    AppendTo(line, VerdictText("RSD S", p.rsdAreaVerdict), "  ");
    AppendTo(line, VerdictText("RSD S <= RSDmax", p.rsdAreaMaxVerdict), "  ");
    AppendTo(verdicts, "Peak " + number + ": " + (line.empty() ? "not judged" : line), "\n");
  }
  report_.SetMemoText("sstPeak", peak);
  report_.SetMemoText("sstT", tR);
  report_.SetMemoText("sstRsdT", rsdT);
  report_.SetMemoText("sstArea", area);
  report_.SetMemoText("sstRsdA", rsdA);
  report_.SetMemoText("sstRsdMax", rsdMax);
  report_.SetMemoText("sstW", w);
  report_.SetMemoText("sstN", plates);
  report_.SetMemoText("sstAs", as);
  report_.SetMemoText("sstRs", rs);
  report_.SetMemoText("sstSN", sn);
  report_.SetMemoText("sstRsdMaxNote", r.rsdMaxReason.empty()
                                           ? "RSDmax = 0.349 x B x sqrt(n) / t(90 %, n-1)"
                                           : "No RSDmax: " + r.rsdMaxReason);
  report_.SetMemoText("sstVerdicts", verdicts);

  const DetectorSuitability& d = r.detector;
  std::string detector;
  if (d.present) {
    detector = "short-term noise (mean peak-to-peak over " + FormatInteger(d.segmentCount) +
               " segments of 0.5 min, x0.153) " +
               ExponentToHtml(FormatExponent(d.shortTermNoise, 3, 1, sep)) + " AU; drift " +
               ExponentToHtml(FormatExponent(d.drift, 3, 1, sep)) + " AU/h over a record of " +
               FormatFixed(d.durationMinutes, 5, 1, sep) + " min";
    if (d.shorterThanOneHour) detector += "; the record is shorter than one hour";
  } else {
    detector = "no detector record in this run";
  }
  report_.SetMemoText("sstDetector", detector);

  std::string conclusion;
  if (!r.anyJudged) {
    conclusion = "No acceptance limits are set: the figures are not judged";
  } else if (r.allPassed) {
    conclusion = "The system suitability requirements are met";
  } else {
    conclusion = "The system suitability requirements are not met";
  }
  report_.SetMemoText("sstConclusion", conclusion);
  report_.SetMemoText("sstFooter", Str(StrId::SystemPageCreatedBy) + " " + versionText);
}

}  // namespace valdix
