// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/page_fill.h"

#include <cmath>
#include <cstddef>
#include <initializer_list>

#include "base/ascii.h"
#include "base/format.h"
#include "base/string_table.h"
#include "report/document.h"
#include "report/run_texts.h"
#include "report/suitability_text.h"

namespace valdix {
namespace {

// Plus-minus sign, UTF-8 as every report text.
constexpr const char* kReportPlusMinus = "\xC2\xB1";

// Scans from left to right and writes into a separate string, so text that has been put in is not
// searched again, even if it contains the pattern. Case is folded for ASCII letters only. The
// pattern must not be empty, because a match moves i on by the pattern's length.
std::string ReplaceNoCase(const std::string& text, std::string_view pattern,
                          const std::string& replacement) {
  std::string out;
  std::size_t i = 0;
  while (i < text.size()) {
    // The length test comes first, so that the comparison below cannot read past the end of the
    // text.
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

// A limit written as the requirement texts of the page designs write theirs, in one rule for
// every value: a number the pattern writes as "1*10<sup>-4</sup>" keeps that form (the mantissa
// with its trailing zeros dropped, the exponent without a plus sign); any other the general
// form, whose exponent for very small or large values (5E-5) becomes a superscript alike.
// Zero is "0" in either form: "0*10<sup>0</sup>" would claim a magnitude it does not have.
std::string LimitAsDesigned(double value, bool exponentForm, char sep) {
  // The general form is the default, and zero and non-finite values keep it even where the pattern
  // uses a power of ten.
  std::string text = FormatGeneral(value, sep);
  if (exponentForm && std::isfinite(value) && value != 0) {
    text = FormatExponent(value, 15, 1, sep);
    const std::size_t e = text.find('E');
    std::string mantissa = text.substr(0, e);
    // Zeros are dropped only behind a separator, since those of a whole number count: "1.50"
    // becomes "1.5" and "1.00" becomes "1", but "10" would stay. The separator also stops the loop
    // before the mantissa can run empty.
    if (mantissa.find(sep) != std::string::npos) {
      while (mantissa.back() == '0') mantissa.pop_back();
      if (mantissa.back() == sep) mantissa.pop_back();
    }
    std::string exponent = text.substr(e + 1);
    if (!exponent.empty() && exponent.front() == '+') exponent.erase(0, 1);
    text = mantissa + "E" + exponent;
  }
  // Both forms pass through here with a plain "E", so the superscript markup is made in one place.
  return ExponentToHtml(text);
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
    // Only a digit directly after the "<" makes it a comparison. The "<" of "<sup>" is therefore
    // copied as it stands, and so is one followed by a blank.
    const bool comparison = pattern[i] == '<' && i + 1 < pattern.size() && IsDigit(pattern[i + 1]);
    // When the limits run out, later numbers keep the values written in the pattern; limits beyond
    // the last comparison are ignored.
    if (!comparison || next == limits.end()) {
      out += pattern[i++];
      continue;
    }
    out += '<';
    // Either decimal mark is accepted whatever `sep` is, because the pattern is a text of its own
    // and need not use the separator chosen for the output.
    std::size_t end = i + 1;
    while (end < pattern.size() &&
           (IsDigit(pattern[end]) || pattern[end] == '.' || pattern[end] == ',')) {
      ++end;
    }
    bool exponentForm = false;
    constexpr std::string_view kPower = "*10<sup>";
    // In "<1*10<sup>-4</sup>" the number scan stops at the "*". This step then passes the sign and
    // the digits of the exponent, and the whole power is replaced together with its mantissa.
    // Otherwise the old power would be left standing behind the new limit.
    if (pattern.substr(end).starts_with(kPower)) {
      std::size_t e = end + kPower.size();
      if (e < pattern.size() && (pattern[e] == '-' || pattern[e] == '+')) ++e;
      while (e < pattern.size() && IsDigit(pattern[e])) ++e;
      // Without the closing tag `end` stays behind the plain number, so only that number is
      // replaced and the rest is copied as text.
      if (pattern.substr(e).starts_with("</sup>")) {
        exponentForm = true;
        end = e + 6;
      }
    }
    // Limits are taken strictly in list order, so a caller must pass them in the order in which
    // the pattern names them.
    out += LimitAsDesigned(*next++, exponentForm, sep);
    // Resuming behind the replaced number keeps the old digits and their tags out of the output.
    i = end;
  }
  return out;
}

}  // namespace

PagesShown PagesOf(const RunResult& result, const AppSettings& settings) {
  PagesShown pages;
  pages.detector = result.detector.has_value();
  // Without computed statistics the page would carry zeros or an earlier run's figures.
  pages.system = result.repeatability.has_value();
  // The setting alone is not enough: the page also needs computed results. FillSuitabilityPage
  // asks this same function, so the page is filled under the same condition under which it is
  // shown.
  pages.suitability = settings.suitability.page && result.suitability.computed;
  return pages;
}

std::vector<std::pair<std::string_view, bool>> PageVisibility(const PagesShown& pages) {
  return {{"DR", pages.detector}, {"ADR", pages.system}, {kSuitabilityPageName, pages.suitability}};
}

void FillReport(MemoWriter& report, const RunResult& result, const AppSettings& settings,
                const PageContext& context) {
  // The pages speak the report's language, whatever the program's own is.
  const ScopedTextLanguage language(ReportLanguageText(settings.report.language));
  // This has to follow the language scope above, because a writer gives its designed texts in the
  // text language current at the call. It also precedes the fills, whose texts are meant to
  // replace the designed ones.
  report.UseDesignLanguage();
  // The three page fills are called without a condition: each checks for its own results and
  // returns before writing anything when they are missing.
  FillDetectorPage(report, result, settings, context);
  report.SetMemoText("SN", context.serialNumber);
  if (!result.vials.empty()) report.SetMemoText("vials", result.vials);
  // These memos need only the statistics, while FillSystemPage also asks for at least two
  // chromatograms. For the conclusion, a verdict other than Failed does not stand in the way of
  // "ready"; the detector page is stricter and wants Passed for both of its verdicts.
  if (result.repeatability) {
    const RepeatabilityOutcome& r = *result.repeatability;
    // Without a complete run description the window shows no verdict, nor does this line.
    report.SetMemoText("SD_conclusion", !r.notShownReason.empty() ? std::string()
                                        : r.time != Verdict::Failed && r.signal != Verdict::Failed
                                            ? Str(StrId::DeviceReady)
                                            : Str(StrId::DeviceProhibited));
    report.SetMemoText("Mode", result.twoBeam ? Str(StrId::TwoBeams) : Str(StrId::OneBeam));
    report.SetMemoText("Cell", result.lowerCell ? Str(StrId::LowerCell) : Str(StrId::UpperCell));
  }
  FillSystemPage(report, result, settings, context);
  FillSuitabilityPage(report, result, settings, context);
}

namespace {

// Values the operator supplied for a data file that lacked them are marked with a trailing
// "*", which the page's footnote explains; values read from the file stay as they are.
class SuppliedMarks {
 public:
  // Only a reference is kept, so the record must outlive this object.
  explicit SuppliedMarks(const CHROM& record) : record_(record) {}
  // One supplied field is enough for the mark, and the text gets a single "*" however many of its
  // fields were supplied. The call also remembers that a mark was set, so Footnote() gives the
  // right answer only after the last marked value of the page.
  std::string operator()(std::string text, std::initializer_list<DescriptionField> fields) {
    for (const DescriptionField field : fields) {
      if (record_.Origin(field) == FieldOrigin::Operator) {
        any_ = true;
        return text + "*";
      }
    }
    return text;
  }
  // The footnote, or nothing when no value on the page was supplied.
  std::string Footnote() const { return any_ ? Str(StrId::SuppliedFootnote) : std::string(); }

 private:
  const CHROM& record_;
  bool any_ = false;
};

}  // namespace

void FillDetectorPage(MemoWriter& report, const RunResult& result, const AppSettings& settings,
                      const PageContext& context) {
  // Nothing is written in this case, so the memos keep the texts they had.
  if (!result.detector || !result.detector->record) return;
  const DetectorOutcome& d = *result.detector;
  const CHROM& record = *d.record;
  const char sep = context.decimalSeparator;

  // The texts dp1 to dp29 come from consecutive string-table entries, dp1 from offset 0 and dp29
  // from offset 28. The loop must run first, because dp19 and dp27 are written again below with
  // limits and version filled in.
  for (int i = 1; i <= 29; ++i)
    report.SetMemoText("dp" + FormatInteger(i), Str(StrId::DetectorPageFirst, i - 1));
  report.SetMemoText("dp19", RequirementText(Str(StrId::DetectorRequirements),
                                             {settings.driftLimit, settings.noiseLimit}, sep));
  using F = DescriptionField;
  SuppliedMarks mark(record);
  report.SetMemoText("rptPerson", mark(record.operatorName, {F::Operator}));
  report.SetMemoText("rptDriftWave", mark(FormatInteger(d.fit.wavelength), {F::Wavelength}));
  report.SetMemoText("rptMeasurementTime", mark(FormatFixed(record.MeasurementTime(), 2, 2, sep),
                                                {F::MeasureTime, F::TwoBeam, F::Linearity}));
  report.SetMemoText(
      "rptDetectorRegime",
      mark(record.linearityMode != 0 ? Str(StrId::TwoBeams) : Str(StrId::OneBeam), {F::Linearity}));
  // Stands after the last use of `mark`, since an earlier call could miss a value supplied further
  // down.
  report.SetMemoText("dpSupplied", mark.Footnote());
  report.SetMemoText(
      "rptDriftFile",
      record.fileName + Str(StrId::Got) +
          (context.fileTimeText ? context.fileTimeText(record.fileName) : std::string()));

  const DetectorFigures& f = d.figures;
  report.SetMemoText("rptDrift", ExponentToHtml(DetectorFigureText(f.drift, sep)) + " " +
                                     kReportPlusMinus + " " +
                                     ExponentToHtml(DetectorFigureText(f.driftUncertainty, sep)));
  report.SetMemoText("rptNoise", ExponentToHtml(DetectorFigureText(f.noise, sep)));

  report.SetMemoText("rptDriftResult", VerdictWord(d.drift));
  report.SetMemoText("rptNoiseResult", VerdictWord(d.noise));
  // Any verdict other than Passed, on either figure, leads to the negative conclusion, not just a
  // Failed one.
  report.SetMemoText("Conclusion", d.drift == Verdict::Passed && d.noise == Verdict::Passed
                                       ? Str(StrId::DetectorReady)
                                       : Str(StrId::DetectorProhibited));
  report.SetMemoText("dp27", Str(StrId::DetectorPageCreatedBy) + " " + context.versionText);
}

void FillSystemPage(MemoWriter& report, const RunResult& result, const AppSettings& settings,
                    const PageContext& context) {
  if (!result.repeatability || result.chromatograms.size() < 2) return;
  const RepeatabilityOutcome& r = *result.repeatability;
  // The run description on this page (date, eluents, column, gradient, sample) is that of the
  // first chromatogram alone; the statistics come from `r`. The size check above makes front()
  // valid.
  const CHROM& first = *result.chromatograms.front();
  const RepeatabilityStats& s = r.stats;
  const char sep = context.decimalSeparator;

  // As on the detector page, the plain texts go in first: adr22, adr31 and adr35 are overwritten
  // further down.
  for (int i = 1; i <= 40; ++i)
    report.SetMemoText("adr" + FormatInteger(i), Str(StrId::SystemPageFirst, i - 1));
  report.SetMemoText("adr22", RequirementText(Str(StrId::SystemRequirements),
                                              {settings.timeLimit, settings.signalLimit}, sep));

  // The files whose records the statistics took, in list order, and their number: files
  // that failed to load or did not contribute are not "used".
  std::string usedFiles;
  for (const std::string& file : r.usedFiles) usedFiles += file + "\n";
  report.SetMemoText("UsedFiles", usedFiles);
  report.SetMemoText("rptUsedChrs", FormatInteger(static_cast<long long>(r.usedFiles.size())));
  report.SetMemoText("NotUsedFiles", NotUsedFilesText(r));
  report.SetMemoText("ad_eval_date", FormatInteger(first.runDate.year) + "/" +
                                         FormatInteger(first.runDate.month) + "/" +
                                         FormatInteger(first.runDate.day) + " " +
                                         FormatInteger(first.runTime.hour) + ":" +
                                         FormatInteger(first.runTime.minute));

  double areaSum = 0;
  // Runs over every row the page can hold, not just the `peakRows` in use, so that unused rows are
  // blanked. With two peak rows, the third and later ones get empty texts and add nothing to the
  // area sum.
  for (int k = 0; k < kMaxStatPeaks; ++k) {
    const PeakStats& p = s.perPeak[k];
    const std::string digit = FormatInteger(k + 1);
    const bool shown = k < r.peakRows;
    report.SetMemoText("rptT" + digit, shown ? FormatFixed(p.meanRetentionTime, 5, 3, sep) : "");
    report.SetMemoText("rptSKOT" + digit, shown ? FormatFixed(p.rsdRetentionTime, 5, 3, sep) : "");
    report.SetMemoText("rptArea" + digit, shown ? FormatFixed(p.meanArea, 5, 3, sep) : "");
    report.SetMemoText("rptSKOArea" + digit, shown ? FormatFixed(p.rsdArea, 5, 3, sep) : "");
    if (shown) areaSum += p.meanArea;
  }
  // The name without a digit is the total of the rows shown; the rows themselves are rptArea1 and
  // onwards.
  report.SetMemoText("rptArea", FormatFixed(areaSum, 6, 3, sep));
  report.SetMemoText("rptSKOT", FormatFixed(s.rsdRetentionTimeTotal, 4, 3, sep));
  report.SetMemoText("rptSKOArea", FormatFixed(s.rsdAreaTotal, 4, 3, sep));
  report.SetMemoText("rptSKOTimeResult", TimeVerdictText(r.time));
  report.SetMemoText("rptSKOAreaResult", SignalVerdictText(r.signal));

  using F = DescriptionField;
  SuppliedMarks mark(first);
  report.SetMemoText("rptPerson1", mark(first.operatorName, {F::Operator}));
  report.SetMemoText("rptEluentName",
                     mark(ReplaceNoCase(first.eluents, "NNNNNN", Str(StrId::NotSpecified)),
                          {F::EluentA, F::EluentB}));
  report.SetMemoText("rptColumn",
                     mark(first.columnDescription, {F::ColumnNumber, F::ColumnDescription}));

  // The page has three gradient columns. Columns past the record's steps are blanked, so that
  // an earlier run's method never shows beside this one.
  const int steps = first.GradientStepCount();
  // These names count from zero (gt0 to gt2), unlike the peak rows above. A record with more than
  // three steps shows its first three.
  for (int k = 0; k < 3; ++k) {
    const std::string prefix = "gt" + FormatInteger(k);
    const bool present = k < steps;
    const GradientStep step = present ? first.GradientStepAt(k) : GradientStep{};
    // The gradient is a single description field, so one "*" on the volume stands for the whole
    // step.
    report.SetMemoText(prefix + "V",
                       present ? mark(FormatInteger(step.volume), {F::Gradient}) : "");
    report.SetMemoText(prefix + "B", present ? FormatInteger(step.percentB) : "");
    report.SetMemoText(prefix + "F", present ? FormatInteger(step.flow) : "");
  }

  report.SetMemoText("rptPressure", mark(FormatGeneral(first.pressure, sep), {F::Pressure}));
  report.SetMemoText("rptTemperature", mark(FormatGeneral(first.temperature, sep) + "<sup>o</sup>C",
                                            {F::Temperature}));
  // This wavelength comes from the settings and not from the record, so it takes no mark.
  report.SetMemoText("rptWaveCalc", FormatInteger(settings.detection.wavelength));
  report.SetMemoText("rptSampleName", mark(first.sampleName, {F::SampleName}));
  report.SetMemoText(
      "rptSampleVolume",
      mark(FormatInteger(first.sampleVolume) + Str(StrId::Microlitres), {F::SampleVolume}));
  report.SetMemoText("SN1", context.serialNumber);
  report.SetMemoText("adr31", Str(StrId::SystemPageCreatedBy) + " " + context.versionText);
  report.SetMemoText(
      "adr35", mark(Str(StrId::MeasurementTime) + FormatFixed(first.MeasurementTime(), 2, 2, sep) +
                        " " + Str(StrId::Seconds),
                    {F::MeasureTime, F::TwoBeam, F::Linearity}));
  // `mark` belongs to this page alone, so a value marked on the detector page does not bring the
  // footnote here.
  report.SetMemoText("adrSupplied", mark.Footnote());
  report.SetMemoText("Probe", first.sampleName);
}

void FillSuitabilityPage(MemoWriter& report, const RunResult& result, const AppSettings& settings,
                         const PageContext& context) {
  if (!PagesOf(result, settings).suitability) return;
  const SuitabilityResult& r = result.suitability;
  const char sep = context.decimalSeparator;

  report.SetMemoText("SN2", context.serialNumber);
  std::string vials;
  // Vials are listed in injection order and repeats are kept: three injections from vials 4, 4 and
  // 5 give "3 (vials 4,4,5)" with the English pattern.
  for (const InjectionInfo& info : r.injections) {
    if (!vials.empty()) vials += ',';
    vials += FormatInteger(info.vial);
  }
  report.SetMemoText(
      "sstInjections",
      Translated("valdix-sst-injections", "%1 (vials %2)",
                 {FormatInteger(static_cast<long long>(r.injections.size())), vials}));
  report.SetMemoText("sstNoise", SuitabilityNoiseText(r));
  report.SetMemoText("sstLimits", SuitabilityLimitsText(settings.suitability, sep));

  // Each string is one table column, written to its own memo with one line per peak. The rows
  // match up only while every column gets exactly one non-empty text for each peak.
  std::string peak, tR, rsdT, area, rsdA, rsdMax, w, plates, as, rs, sn, verdicts;
  // One line per peak; an empty text adds none.
  const auto line = [](std::string& column, const std::string& text) {
    if (text.empty()) return;
    if (!column.empty()) column += '\n';
    column += text;
  };
  // A table cell: "n.d." where the figure is not determined, which the note below explains.
  bool undetermined = false;
  const auto cell = [&](SuitabilityFigure figure, double value) {
    // Once set, the flag stays set for the whole table, so all cells must be made before the note
    // that reads it.
    undetermined = undetermined || !std::isfinite(value);
    return SuitabilityFigureText(figure, value, sep, true);
  };
  using F = SuitabilityFigure;
  for (std::size_t k = 0; k < r.peaks.size(); ++k) {
    const PeakSuitability& p = r.peaks[k];
    const std::string number = FormatInteger(static_cast<long long>(k) + 1);
    line(peak, number);
    line(tR, cell(F::RetentionTime, p.retentionTime.mean));
    line(rsdT, cell(F::Rsd, p.retentionTime.rsd));
    line(area, cell(F::Area, p.area.mean));
    line(rsdA, cell(F::Rsd, p.area.rsd));
    // The "-" bypasses `cell`, so a peak without a maximum RSD does not call up the "n.d." note.
    // It also holds the row's place, as an empty text would move later peaks up a line.
    line(rsdMax, std::isfinite(p.rsdMax) ? cell(F::RsdMax, p.rsdMax) : "-");
    line(w, cell(F::HalfWidth, p.halfWidth.mean));
    line(plates, cell(F::Plates, p.plates.mean));
    line(as, cell(F::Symmetry, p.symmetry.mean));
    // No resolution values at all gives "-", while values whose mean is not finite go through
    // `cell` and do call up the note.
    line(rs, p.resolution.empty() ? "-" : cell(F::Resolution, p.resolutionSummary.mean));
    line(sn, cell(F::SignalToNoise, p.signalToNoiseSummary.mean));
    line(verdicts, Translated("valdix-sst-peak-verdicts", "Peak %1: %2",
                              {number, SuitabilityPeakVerdicts(r, k)}));
  }
  // Follows the peaks' verdicts as the last entry; if it is empty, no blank line is left behind.
  line(verdicts, SuitabilityUnjudgedText(r, sep));
  report.SetMemoText("sstPeak", peak);
  report.SetMemoText("sstT", tR);
  report.SetMemoText("sstRsdT", rsdT);
  report.SetMemoText("sstArea", area);
  report.SetMemoText("sstRsdA", rsdA);
  report.SetMemoText("sstRsdMax", rsdMax);
  report.SetMemoText("sstW", w);
  report.SetMemoText("sstN", plates);
  report.SetMemoText("sstAs", as);
  report.SetMemoText("sstRs", rs);
  report.SetMemoText("sstSN", sn);
  report.SetMemoText("sstRsdMaxNote",
                     RsdMaxNote(r) + (undetermined ? std::string("; ") + kNotDeterminedShort +
                                                         Translated("valdix-sst-nd-note",
                                                                    ": not determined (the reasons "
                                                                    "are under Noise h and "
                                                                    "Validation results)")
                                                   : std::string()));
  report.SetMemoText("sstVerdicts", verdicts);
  report.SetMemoText("sstDetector", SuitabilityDetectorText(r.detector, sep, &ExponentToHtml));
  report.SetMemoText("sstConclusion", SuitabilityConclusion(r));
  report.SetMemoText("sstFooter", Str(StrId::SystemPageCreatedBy) + " " + context.versionText);
}

}  // namespace valdix
