// SPDX-License-Identifier: GPL-3.0-or-later
#include "history/capture.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "calc/run.h"
#include "calc/settings.h"
#include "chrom/description.h"
#include "report/trace.h"

namespace valdix::history {
namespace {

double LimitOf(const std::optional<double>& limit) { return limit ? *limit : kNoValue; }

// The worst verdict over the injections: failed, then not determined, then passed.
std::string WorstOf(const std::vector<Verdict>& verdicts) {
  Verdict worst = Verdict::NotJudged;
  for (const Verdict v : verdicts) {
    if (v == Verdict::Failed) return VerdictName(v);
    if (v == Verdict::NotDetermined || (v == Verdict::Passed && worst == Verdict::NotJudged)) {
      worst = v;
    }
  }
  return VerdictName(worst);
}

SuitabilityEntry SuitabilityOfRun(const SuitabilityResult& s) {
  SuitabilityEntry e;
  if (!s.computed) return e;
  e.present = true;
  const SuitabilitySettings& l = s.settings;
  e.limits = {LimitOf(l.minPlates),     LimitOf(l.minSymmetry),      LimitOf(l.maxSymmetry),
              LimitOf(l.minResolution), LimitOf(l.minSignalToNoise), LimitOf(l.maxRsdTime),
              LimitOf(l.maxRsdArea),    LimitOf(l.assayUpperLimit),  s.noiseWindowFactor};
  for (const PeakSuitability& p : s.peaks) {
    PeakSuitabilityEntry k;
    k.plates = {p.plates.mean, WorstOf(p.platesVerdict)};
    k.symmetry = {p.symmetry.mean, WorstOf(p.symmetryVerdict)};
    k.resolution = {p.resolution.empty() ? kNoValue : p.resolutionSummary.mean,
                    WorstOf(p.resolutionVerdict)};
    k.signalToNoise = {p.signalToNoiseSummary.mean, WorstOf(p.signalToNoiseVerdict)};
    k.rsdRetentionTime = {p.retentionTime.rsd, VerdictName(p.rsdTimeVerdict)};
    // RSDmax, when there is one, judges the area as well; the worse of the two stands.
    k.rsdArea = {p.area.rsd, WorstOf({p.rsdAreaVerdict, p.rsdAreaMaxVerdict})};
    e.peaks.push_back(std::move(k));
  }
  e.verdict = SuitabilityVerdictName(s.verdict);
  return e;
}

}  // namespace

CapturedRun CaptureRunInPlace(const RunResult& run, const ReportTrace& trace,
                              const AppSettings& settings, const std::string& serialNumber,
                              RecordContext context) {
  CapturedRun captured;
  RunRecord& r = captured.record;
  r.context = std::move(context);
  if (r.context.programVersion.empty()) r.context.programVersion = trace.programVersion;
  r.serialNumber = serialNumber;
  r.settings = trace.settings;
  captured.files = {run.records.size(), [&run, &trace](std::size_t i) {
                      const RecordOutcome& load = run.records[i];
                      FileView f;
                      f.path = load.path;
                      f.status = load.status;
                      f.vial = load.vial;
                      if (i < trace.files.size() && trace.files[i].path == load.path) {
                        f.readable = !trace.files[i].sha256Hex.empty();
                        f.sizeBytes = f.readable ? trace.files[i].sizeBytes : 0;
                        f.sha256Hex = trace.files[i].sha256Hex;
                      }
                      if (KeepsDescriptionOrigins(load)) {
                        f.described = true;
                        f.format = FormatName(load.format);
                        f.origins = load.origins;
                      }
                      return f;
                    }};

  // Drift and noise only when this run had a detector record.
  if (run.detector) {
    const DetectorFigures& d = run.detector->figures;
    r.figures.drift = {true, d.drift, settings.driftLimit, run.detector->drift == Verdict::Failed};
    r.figures.noise = {true, d.noise, settings.noiseLimit, run.detector->noise == Verdict::Failed};
    r.driftUncertainty = d.driftUncertainty;
    r.wavelength = run.detector->fit.wavelength;
  }
  if (run.repeatability) {
    const RepeatabilityOutcome& rep = *run.repeatability;
    const RepeatabilityStats& s = rep.stats;
    for (int k = 0; k < rep.peakRows && k < kMaxStatPeaks; ++k) {
      const PeakStats& p = s.perPeak[k];
      r.perPeak.push_back({p.meanRetentionTime, p.sdRetentionTime, p.rsdRetentionTime, p.meanArea,
                           p.sdArea, p.rsdArea});
    }
    // Judged as the window and the page conclude: without a complete run description neither
    // concludes, and no verdict is recorded.
    const bool shown = rep.notShownReason.empty();
    // Kept in the designed English, whatever language the window speaks.
    const std::string englishNotShownWhy = rep.notShownReason.English();
    r.figures.rsdRetentionTime = {
        true,   s.rsdRetentionTimeTotal, settings.timeLimit, shown && rep.time == Verdict::Failed,
        !shown, englishNotShownWhy};
    r.figures.rsdArea = {
        true,   s.rsdAreaTotal,    settings.signalLimit, shown && rep.signal == Verdict::Failed,
        !shown, englishNotShownWhy};
  }
  r.suitability = SuitabilityOfRun(run.suitability);
  return captured;
}

RunRecord CaptureRun(const RunResult& run, const ReportTrace& trace, const AppSettings& settings,
                     const std::string& serialNumber, RecordContext context) {
  CapturedRun captured = CaptureRunInPlace(run, trace, settings, serialNumber, std::move(context));
  RunRecord& r = captured.record;
  r.files.reserve(captured.files.count);
  for (std::size_t i = 0; i < captured.files.count; ++i) {
    const FileView f = captured.files.at(i);
    r.files.push_back(
        {std::string(f.path), f.readable, f.sizeBytes, std::string(f.sha256Hex), f.status, f.vial});
    if (f.described) {
      r.descriptions.push_back(
          {i, {std::string(f.format), std::vector(f.origins.begin(), f.origins.end())}});
    }
  }
  return std::move(captured.record);
}

}  // namespace valdix::history
