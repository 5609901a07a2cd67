// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/suitability_text.h"

#include <cstddef>
#include <optional>
#include <vector>

#include "base/format.h"
#include "base/string_table.h"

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
      AppendTo(failed, FormatInteger(static_cast<long long>(i) + 1), ", ");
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

std::string SuitabilityNoiseText(const SuitabilityResult& r) {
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
  return noise;
}

std::string SuitabilityLimitsText(const SuitabilitySettings& config, char sep) {
  std::string limits;
  AppendTo(limits, LimitText("N", " >= ", config.minPlates, "", sep), "; ");
  AppendTo(limits, LimitText("As", " >= ", config.minSymmetry, "", sep), "; ");
  AppendTo(limits, LimitText("As", " <= ", config.maxSymmetry, "", sep), "; ");
  AppendTo(limits, LimitText("Rs", " >= ", config.minResolution, "", sep), "; ");
  AppendTo(limits, LimitText("S/N", " >= ", config.minSignalToNoise, "", sep), "; ");
  AppendTo(limits, LimitText("RSD tR", " <= ", config.maxRsdTime, " %", sep), "; ");
  AppendTo(limits, LimitText("RSD S", " <= ", config.maxRsdArea, " %", sep), "; ");
  AppendTo(limits, LimitText("RSD S <= RSDmax, B", " = ", config.assayUpperLimit, " %", sep), "; ");
  return limits.empty() ? "none set" : limits;
}

std::string SuitabilityPeakVerdicts(const PeakSuitability& p) {
  std::string line;
  AppendTo(line, VerdictText("N", p.platesVerdict), "  ");
  AppendTo(line, VerdictText("As", p.symmetryVerdict), "  ");
  AppendTo(line, VerdictText("Rs", p.resolutionVerdict), "  ");
  AppendTo(line, VerdictText("S/N", p.signalToNoiseVerdict), "  ");
  AppendTo(line, VerdictText("RSD tR", p.rsdTimeVerdict), "  ");
  AppendTo(line, VerdictText("RSD S", p.rsdAreaVerdict), "  ");
  AppendTo(line, VerdictText("RSD S <= RSDmax", p.rsdAreaMaxVerdict), "  ");
  return line.empty() ? "not judged" : line;
}

std::string RsdMaxNote(const SuitabilityResult& r) {
  return r.rsdMaxReason.empty() ? "RSDmax = 0.349 x B x sqrt(n) / t(90 %, n-1)"
                                : "No RSDmax: " + r.rsdMaxReason;
}

std::string SuitabilityDetectorText(const DetectorSuitability& d, char sep,
                                    std::string (*exponent)(std::string_view)) {
  if (!d.present) return "no detector record in this run";
  std::string detector = "short-term noise (mean peak-to-peak over " +
                         FormatInteger(d.segmentCount) + " segments of 0.5 min, x0.153) " +
                         exponent(FormatExponent(d.shortTermNoise, 3, 1, sep)) + " AU; drift " +
                         exponent(FormatExponent(d.drift, 3, 1, sep)) + " AU/h over a record of " +
                         FormatFixed(d.durationMinutes, 5, 1, sep) + " min";
  if (d.shorterThanOneHour) detector += "; the record is shorter than one hour";
  return detector;
}

std::string SuitabilityConclusion(const SuitabilityResult& r) {
  if (!r.anyJudged) return "No acceptance limits are set: the figures are not judged";
  return r.allPassed ? "The system suitability requirements are met"
                     : "The system suitability requirements are not met";
}

}  // namespace valdix
