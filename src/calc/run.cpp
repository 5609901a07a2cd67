// The calculation run and the fills of the results grid and the two report pages.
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

  const int count = view_.FileCount();
  std::vector<std::string> paths;
  paths.reserve(static_cast<std::size_t>(std::max(count, 0)));
  for (int i = 0; i < count; ++i) paths.push_back(view_.FileAt(i));
  inputTrace.reserve(paths.size());
  // Later steps read one channel of each record: the peak search the channel at the
  // wavelength, the detector fit that one or channel 0.
  LoadOptions options;
  options.oneChannel = true;
  options.digest = digestInputs;
  RecordLoader loader(paths, settings_.detection, options,
                      loadThreads > 0 ? loadThreads : RecordLoader::DefaultThreads());
  const auto waiting = [this] { view_.StillLoading(); };

  for (int i = 0; i < count; ++i) {
    view_.Progress(i, count);
    const std::string& path = paths[static_cast<std::size_t>(i)];
    std::unique_ptr<CHROM> record = loader.Take(static_cast<std::size_t>(i), waiting);
    view_.RecordLoaded(i, *record);
    const bool used = record->status == kStatusLoaded && record->vial >= -1;
    inputTrace.push_back({path, used ? record->sha256Hex : std::string(),
                          used && !record->sha256Hex.empty() ? record->sizeBytes : 0});
    loadOutcomes.push_back({path, record->status, record->vial});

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
      chromatograms.push_back(std::move(record));
    } else {
      // A failed load, or a vial number below -1, which loads without peaks and could only
      // ever be counted as a used chromatogram that contributes nothing: both are reported
      // and dropped.
      view_.ShowMessage(LeadText(record->status) + path + Str(StrId::DeletedFromList));
    }
  }

  if (detectorRecord) {
    ComputeNoiseDrift(noiseDriftResult, *detectorRecord, settings_.measureStart,
                      settings_.detection.wavelength);
    detectorEvidence = ComputeDetectorEvidence(*detectorRecord, settings_.measureStart,
                                               settings_.detection.wavelength);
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
  view_.Progress(count, count);
}

DetectorFigures Calculation::DetectorFiguresInForce() const {
  return ComputeDetectorFigures(noiseDriftResult, settings_.driftLimit, settings_.noiseLimit);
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
