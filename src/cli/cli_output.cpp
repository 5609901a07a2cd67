// What valdix-cli prints: one JSON object, or a short summary for a person.
#include <cmath>
#include <nlohmann/json.hpp>
#include <utility>

#include "base/format.h"
#include "base/string_table.h"
#include "cli/cli.h"

namespace valdix::cli {
namespace {

using nlohmann::json;

// nlohmann writes the shortest text that reads back as the same double (at most 17
// significant digits) and null for NaN and infinities.
json Number(double value) { return std::isfinite(value) ? json(value) : json(nullptr); }

std::string WithLineFeeds(const std::string& text) {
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

json Optional(const std::optional<double>& value) { return value ? Number(*value) : json(nullptr); }

json Summary(const FigureSummary& s) {
  return {{"mean", Number(s.mean)}, {"sd", Number(s.sd)}, {"rsd", Number(s.rsd)}};
}

json SuitabilityJson(const SuitabilityResult& r, bool page) {
  const SuitabilitySettings& limits = r.settings;
  json out = {{"reference", kSuitabilityReference},
              {"baseline", kSuitabilityBaseline},
              {"computed", r.computed},
              {"reason", r.reason},
              {"noiseWindowHalfWidths", r.noiseWindowFactor},
              {"blank",
               {{"path", r.blankPath.empty() ? json(nullptr) : json(r.blankPath)},
                {"problem", r.blankProblem}}},
              {"noiseProblem", r.noiseProblem},
              {"limits",
               {{"platesMin", Optional(limits.minPlates)},
                {"symmetryMin", Optional(limits.minSymmetry)},
                {"symmetryMax", Optional(limits.maxSymmetry)},
                {"resolutionMin", Optional(limits.minResolution)},
                {"signalToNoiseMin", Optional(limits.minSignalToNoise)},
                {"rsdRetentionTimeMax", Optional(limits.maxRsdTime)},
                {"rsdAreaMax", Optional(limits.maxRsdArea)},
                {"B", Optional(limits.assayUpperLimit)}}},
              {"rsdMaxReason", r.rsdMaxReason},
              {"page", page},
              {"verdict", !r.anyJudged ? "not judged" : (r.allPassed ? "passed" : "failed")}};
  json injections = json::array();
  for (const InjectionInfo& info : r.injections) {
    injections.push_back({{"path", info.path}, {"vial", info.vial}});
  }
  out["injections"] = std::move(injections);

  json peaks = json::array();
  for (std::size_t k = 0; k < r.peaks.size(); ++k) {
    const PeakSuitability& p = r.peaks[k];
    json rows = json::array();
    for (std::size_t i = 0; i < p.shapes.size(); ++i) {
      const PeakShape& s = p.shapes[i];
      const bool hasNext = i < p.resolution.size();
      rows.push_back(
          {{"retentionTime", Number(s.retentionTime)},
           {"area", Number(s.area)},
           {"height", Number(s.height)},
           {"baselineFrom", Number(s.baselineFrom)},
           {"baselineTo", Number(s.baselineTo)},
           {"halfWidth", Number(s.halfWidth)},
           {"width5", Number(s.width5)},
           {"frontDistance5", Number(s.frontDistance5)},
           {"plates", Number(s.plates)},
           {"symmetry", Number(s.symmetry)},
           {"resolution", hasNext ? Number(p.resolution[i]) : json(nullptr)},
           {"noiseRange", Number(p.noiseRange[i])},
           {"noiseSource", NoiseSourceName(p.noiseSource[i])},
           {"noiseFrom", Number(p.noiseFrom[i])},
           {"noiseTo", Number(p.noiseTo[i])},
           {"noiseWindowCut", static_cast<bool>(p.noiseCut[i])},
           {"signalToNoise", Number(p.signalToNoise[i])},
           {"problem", s.problem},
           {"verdicts",
            {{"plates", VerdictName(p.platesVerdict[i])},
             {"symmetry", VerdictName(p.symmetryVerdict[i])},
             {"resolution", hasNext ? json(VerdictName(p.resolutionVerdict[i])) : json(nullptr)},
             {"signalToNoise", VerdictName(p.signalToNoiseVerdict[i])}}}});
    }
    peaks.push_back(
        {{"peak", k + 1},
         {"injections", std::move(rows)},
         {"retentionTime", Summary(p.retentionTime)},
         {"area", Summary(p.area)},
         {"height", Summary(p.height)},
         {"halfWidth", Summary(p.halfWidth)},
         {"plates", Summary(p.plates)},
         {"symmetry", Summary(p.symmetry)},
         {"resolution", p.resolution.empty() ? json(nullptr) : Summary(p.resolutionSummary)},
         {"signalToNoise", Summary(p.signalToNoiseSummary)},
         {"rsdMax", Number(p.rsdMax)},
         {"verdicts",
          {{"rsdRetentionTime", VerdictName(p.rsdTimeVerdict)},
           {"rsdArea", VerdictName(p.rsdAreaVerdict)},
           {"rsdAreaWithinRsdMax", VerdictName(p.rsdAreaMaxVerdict)}}}});
  }
  out["peaks"] = std::move(peaks);

  const DetectorSuitability& d = r.detector;
  if (d.present) {
    out["detector"] = {{"shortTermNoise", Number(d.shortTermNoise)},
                       {"segmentCount", d.segmentCount},
                       {"segmentMinutes", kNoiseSegmentMinutes},
                       {"drift", Number(d.drift)},
                       {"durationMinutes", Number(d.durationMinutes)},
                       {"shorterThanOneHour", d.shorterThanOneHour}};
  } else {
    out["detector"] = nullptr;
  }
  return out;
}

}  // namespace

std::string JsonText(const RunOutcome& outcome) {
  const CliView& view = outcome.view;
  const Calculation& calc = outcome.calc;
  json root = json::object();

  json files = json::array();
  for (const LoadedFile& file : view.loaded) {
    json peaks = json::array();
    for (const PeakResult& p : file.peaks) {
      peaks.push_back({{"retentionTime", Number(p.retentionTime)}, {"area", Number(p.area)}});
    }
    files.push_back({{"path", file.path},
                     {"status", file.status},
                     {"vial", file.vial},
                     {"peakCount", file.peakCount},
                     {"peaks", std::move(peaks)},
                     {"channelCount", file.channelCount},
                     {"sampleCount", file.sampleCount},
                     {"timeStep", Number(file.timeStep)}});
  }
  root["files"] = std::move(files);
  root["messages"] = view.messages;

  if (outcome.hadDetector) {
    const NoiseDriftResult& r = calc.noiseDriftResult;
    const DetectorFigures shown = calc.DetectorFiguresInForce();
    root["noiseDrift"] = {{"slope", Number(r.slope)},
                          {"residualSD", Number(r.residualSD)},
                          {"slopeSD", Number(r.slopeSD)},
                          {"wavelength", r.wavelength},
                          {"drift", Number(shown.drift)},
                          {"driftUncertainty", Number(shown.driftUncertainty)},
                          {"noise", Number(shown.noise)},
                          {"driftResult", view.driftResult.text},
                          {"noiseResult", view.noiseResult.text}};
  } else {
    root["noiseDrift"] = nullptr;
  }

  if (calc.statisticsComputed) {
    const RepeatabilityStats& s = calc.repeatabilityStats;
    json perPeak = json::array();
    for (int k = 0; k < calc.statisticsPeakRows; ++k) {
      const PeakStats& p = s.perPeak[k];
      perPeak.push_back({{"meanArea", Number(p.meanArea)},
                         {"sdArea", Number(p.sdArea)},
                         {"rsdArea", Number(p.rsdArea)},
                         {"meanRetentionTime", Number(p.meanRetentionTime)},
                         {"sdRetentionTime", Number(p.sdRetentionTime)},
                         {"rsdRetentionTime", Number(p.rsdRetentionTime)}});
    }
    root["repeatability"] = {{"perPeak", std::move(perPeak)},
                             {"rsdAreaTotal", Number(s.rsdAreaTotal)},
                             {"rsdRetentionTimeTotal", Number(s.rsdRetentionTimeTotal)},
                             {"timeResult", view.timeResult.text},
                             {"signalResult", view.signalResult.text}};
  } else {
    root["repeatability"] = nullptr;
  }

  if (outcome.detectorEvidence) {
    const DetectorEvidence& e = *outcome.detectorEvidence;
    root["detectorEvidence"] = {{"fitDefined", e.fitDefined},
                                {"channel", e.channel},
                                {"fitStart", e.fitStart},
                                {"fitCount", e.fitCount},
                                {"intercept", Number(e.intercept)},
                                {"drift", Number(e.drift)},
                                {"noise4SD", Number(e.noise4SD)},
                                {"noise6SD", Number(e.noise6SD)},
                                {"noiseRMS", Number(e.noiseRMS)},
                                {"noisePeakToPeak", Number(e.noisePeakToPeak)},
                                {"segmentCount", e.segmentCount},
                                {"durationMinutes", Number(e.durationMinutes)},
                                {"fitMinutes", Number(e.fitMinutes)},
                                {"shorterThanOneHour", e.shorterThanOneHour},
                                // The figure the verdict is passed on; the others are beside it.
                                {"judged", "noise4SD"}};
  } else {
    root["detectorEvidence"] = nullptr;
  }

  root["suitability"] = SuitabilityJson(calc.suitability, calc.showSuitabilityPage);
  root["pages"] = {{"DR", calc.showDetectorPage}, {"ADR", calc.showSystemPage}};

  json memos = json::object();
  for (const ReportPage& page : outcome.document.Pages()) {
    for (const Memo& memo : page.memos) memos[memo.name] = WithLineFeeds(memo.text);
  }
  root["memos"] = std::move(memos);

  json trace = json::object();
  json traceFiles = json::array();
  json traceSettings = json::object();
  if (outcome.trace) {
    trace["programVersion"] = outcome.trace->programVersion;
    for (const InputFileTrace& file : outcome.trace->files) {
      // A file that could not be read has neither digest nor size (0 would claim it empty).
      const bool read = !file.sha256Hex.empty();
      traceFiles.push_back({{"path", file.path},
                            {"sha256", read ? json(file.sha256Hex) : json(nullptr)},
                            {"size", read ? json(file.sizeBytes) : json(nullptr)}});
    }
    for (const auto& [name, value] : outcome.trace->settings) traceSettings[name] = value;
  }
  trace["files"] = std::move(traceFiles);
  trace["settings"] = std::move(traceSettings);
  root["trace"] = std::move(trace);
  if (outcome.recorded) {
    root["history"] = {{"serialNumber", outcome.recorded->columns.serialNumber},
                       {"seq", outcome.recorded->columns.seq},
                       {"hash", outcome.recorded->hash}};
  } else {
    root["history"] = nullptr;
  }
  // Texts that are not valid UTF-8 (a path from the command line) are replaced, not fatal.
  return root.dump(2, ' ', false, json::error_handler_t::replace) + "\n";
}

std::string SummaryText(const RunOutcome& outcome) {
  const CliView& view = outcome.view;
  const Calculation& calc = outcome.calc;
  const char sep = view.separator;
  std::string out;

  if (outcome.hadDetector) {
    const DetectorFigures shown = calc.DetectorFiguresInForce();
    out += "Detector file: " + view.noiseFile + "\n";
    out += "  Drift, AU/h= " + FormatExponent(shown.drift, 3, 1, sep) + " \xC2\xB1 " +
           FormatExponent(shown.driftUncertainty, 3, 1, sep) + "  " + view.driftResult.text + "\n";
    out += "  Noise, AU= " + FormatExponent(shown.noise, 3, 1, sep) + "  " + view.noiseResult.text +
           "\n";
  }
  if (calc.statisticsComputed) {
    out += "Chromatogramms used: " + view.usedChrs + "\n";
    const auto pad = [](std::string text, std::size_t width) {
      if (text.size() < width) text.append(width - text.size(), ' ');
      return text;
    };
    const std::size_t width = 18;
    std::string header;
    for (int column = 0; column <= 4; ++column)
      header += pad(Str(StrId::GridPeakNumber, column), width);
    out += "  " + header + "\n";
    for (int row = 1; row <= 4; ++row) {
      std::string line = pad(row <= 3 ? FormatInteger(row) : Str(StrId::GridAverage), width);
      for (int column = 1; column <= 4; ++column) line += pad(view.Cell(row, column), width);
      while (!line.empty() && line.back() == ' ') line.pop_back();
      out += "  " + line + "\n";
    }
    if (!view.timeResult.text.empty()) out += "  " + view.timeResult.text + "\n";
    if (!view.signalResult.text.empty()) out += "  " + view.signalResult.text + "\n";
  }
  if (calc.suitability.computed) {
    const SuitabilityResult& r = calc.suitability;
    out += std::string("System suitability (USP <621>, Ph. Eur. 2.2.46): ") +
           (!r.anyJudged ? "not judged" : (r.allPassed ? "passed" : "failed")) +
           "; every figure with --json\n";
  }
  if (!outcome.hadDetector && !calc.statisticsComputed) {
    out += "Nothing to report: no detector record and fewer than two usable chromatograms.\n";
  }
  return out;
}

}  // namespace valdix::cli
