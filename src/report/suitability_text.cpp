// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/suitability_text.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <set>
#include <utility>

#include "base/format.h"
#include "base/path_text.h"
#include "base/string_table.h"

namespace valdix {
namespace {

// The phrase with its blanks made unbreakable.
std::string Unbroken(const std::string& phrase) {
  std::string out;
  // Each blank grows from one byte to two; the 8 is only spare room for a short phrase, not a
  // limit on its blanks.
  out.reserve(phrase.size() + 8);
  for (const char c : phrase) {
    // Only the plain blank is replaced, so other bytes, those of multi-byte UTF-8 characters
    // included, pass through unchanged.
    if (c == ' ') {
      out += kNoBreakSpace;
    } else {
      out.push_back(c);
    }
  }
  return out;
}

// "N >= 2000" and the like; empty when the limit is not set.
std::string LimitText(const char* figure, const char* rule, const std::optional<double>& limit,
                      const char* unit, char sep) {
  // An unset limit gives an empty text, which AppendTo drops, so callers need not test each limit
  // first. With figure "RSD tR", rule " <= ", limit 1 and unit " %" the phrase is "RSD tR <= 1 %",
  // its four blanks all unbreakable.
  if (!limit) return {};
  return Unbroken(std::string(figure) + rule + FormatGeneral(*limit, sep) + unit);
}

// The separator goes in only between two non-empty items, so callers can append every candidate in
// turn: an empty one leaves neither a gap nor a doubled separator.
void AppendTo(std::string& list, const std::string& item, const char* separator) {
  if (item.empty()) return;
  if (!list.empty()) list += separator;
  list += item;
}

// "1", "1 and 2", "1, 2 and 3": the peaks' numbers.
std::string PeakNumbers(const std::vector<std::size_t>& peaks) {
  // The word is chosen by the count and brings its own trailing blank, so a translation has to
  // keep that blank.
  std::string out = peaks.size() == 1 ? Translated("valdix-sst-peak", "peak ")
                                      : Translated("valdix-sst-peaks", "peaks ");
  for (std::size_t i = 0; i < peaks.size(); ++i) {
    // Only the last of several numbers is joined by "and"; the indices count from 0 and are shown
    // from 1. So {0, 1, 2} gives "peaks 1, 2 and 3".
    if (i > 0) out += i + 1 == peaks.size() ? Translated("valdix-sst-and", " and ") : ", ";
    out += FormatInteger(static_cast<long long>(peaks[i]) + 1);
  }
  return out;
}

// What the short figure name of a requirement is in the verdicts.
const char* FigureName(Requirement requirement) {
  // These names match the ones the limit texts and the verdict lines use. SuitabilityUnjudgedText
  // falls back on them when a requirement has no limit text to show.
  switch (requirement) {
    case Requirement::Plates:
      return "N";
    case Requirement::Symmetry:
      return "As";
    case Requirement::Resolution:
      return "Rs";
    case Requirement::SignalToNoise:
      return "S/N";
    case Requirement::RsdTime:
      return "RSD tR";
    case Requirement::RsdArea:
      return "RSD S";
    case Requirement::RsdMax:
      break;
  }
  return "RSD S <= RSDmax";
}

// One figure's verdict over the injections: the injections that failed it, and those where it
// could not be determined, by name.
std::string VerdictText(const SuitabilityResult& r, const char* figure,
                        const std::vector<Verdict>& verdicts) {
  // Stays false when the list is empty or holds nothing but NotJudged; the text is then empty and
  // the figure drops out of the peak's line.
  bool judged = false;
  std::vector<std::size_t> failed;
  std::vector<std::size_t> undetermined;
  for (std::size_t i = 0; i < verdicts.size(); ++i) {
    if (verdicts[i] == Verdict::NotJudged) continue;
    judged = true;
    if (verdicts[i] == Verdict::Failed) failed.push_back(i);
    if (verdicts[i] == Verdict::NotDetermined) undetermined.push_back(i);
  }
  if (!judged) return {};
  std::string text = figure;
  // The plain OK needs both lists empty: an injection that could not be determined is enough to
  // withhold it.
  if (failed.empty() && undetermined.empty()) return Unbroken(text + " " + Str(StrId::Ok));
  if (!failed.empty()) {
    text += " " + Str(StrId::Failed) + " (" + SuitabilityInjectionNames(r, failed) + ")";
  }
  if (!undetermined.empty()) {
    // The comma is needed only after a list of failures. Passed, Failed and NotDetermined for
    // vials 1, 2 and 3 give "N FAILED! (vial 2), not determined (vial 3)".
    text += std::string(failed.empty() ? " " : ", ") +
            Translated("valdix-sst-not-determined-in", "not determined (%1)",
                       {SuitabilityInjectionNames(r, undetermined)});
  }
  return Unbroken(text);
}

// A figure of the whole run (an RSD): its verdict alone; no injection failed it.
std::string VerdictText(const char* figure, Verdict verdict) {
  // NotJudged leaves the switch and gives an empty text, which AppendTo skips, just as in the
  // overload for lists of verdicts.
  switch (verdict) {
    case Verdict::Passed:
      return Unbroken(std::string(figure) + " " + Str(StrId::Ok));
    case Verdict::Failed:
      return Unbroken(std::string(figure) + " " + Str(StrId::Failed));
    case Verdict::NotDetermined:
      return Unbroken(std::string(figure) + " " +
                      Translated("valdix-sst-not-determined", "not determined"));
    case Verdict::NotJudged:
      break;
  }
  return {};
}

// The unjudged requirements with the same requirement, injections and reason, over the peaks.
struct UnjudgedGroup {
  // The first three fields are the key GroupUnjudged compares; the peaks are what it gathers under
  // that key.
  Requirement requirement;
  std::vector<std::size_t> injections;
  TypedText reason;
  std::vector<std::size_t> peaks;
};
// Groups keep the order in which their first entry appears in r.unjudged. The injection lists are
// compared element by element, so two peaks share a line only when exactly the same injections are
// concerned.
std::vector<UnjudgedGroup> GroupUnjudged(const SuitabilityResult& r) {
  std::vector<UnjudgedGroup> groups;
  for (const UnjudgedRequirement& u : r.unjudged) {
    auto same = std::find_if(groups.begin(), groups.end(), [&](const UnjudgedGroup& g) {
      return g.requirement == u.requirement && g.injections == u.injections && g.reason == u.reason;
    });
    if (same == groups.end()) {
      groups.push_back({u.requirement, u.injections, u.reason, {}});
      // push_back may have moved the storage and made the iterator invalid, so it is taken anew
      // before the peak is added.
      same = groups.end() - 1;
    }
    same->peaks.push_back(u.peak);
  }
  return groups;
}

}  // namespace

std::string SuitabilityFigureText(SuitabilityFigure figure, double value, char sep,
                                  bool shortForm) {
  // Tested before any rounding, so that NaN and infinities become words and never reach
  // FormatSignificant.
  if (!std::isfinite(value)) {
    return shortForm ? kNotDeterminedShort
                     : Translated("valdix-sst-not-determined", "not determined");
  }
  // The two numbers are the significant digits and the most decimals; whichever is stricter
  // decides. With 5 and 3, 12.34567 reads 12.346, but 1234.567 reads 1234.6. Plates, with no
  // decimals, are whole numbers.
  switch (figure) {
    case SuitabilityFigure::RetentionTime:
    case SuitabilityFigure::Area:
    case SuitabilityFigure::Rsd:
      return FormatSignificant(value, 5, 3, sep);
    case SuitabilityFigure::Height:
    case SuitabilityFigure::HalfWidth:
      return FormatSignificant(value, 4, 4, sep);
    case SuitabilityFigure::Plates:
      return FormatSignificant(value, 7, 0, sep);
    case SuitabilityFigure::Symmetry:
    case SuitabilityFigure::RsdMax:
      return FormatSignificant(value, 3, 2, sep);
    case SuitabilityFigure::Resolution:
      return FormatSignificant(value, 4, 2, sep);
    case SuitabilityFigure::SignalToNoise:
      break;
  }
  return FormatSignificant(value, 6, 1, sep);
}

std::string SuitabilityInjectionNames(const SuitabilityResult& r,
                                      const std::vector<std::size_t>& injections) {
  // Only the counts are compared, so the indices passed in must be distinct. A run with a single
  // injection is still named by its vial or file.
  if (injections.size() == r.injections.size() && injections.size() > 1) {
    return Translated("valdix-sst-every-injection", "every injection");
  }
  // A set drops repeats, so a smaller set means a shared vial: vials 1, 1 and 2 leave two entries
  // for three injections, and file names are used. The whole run is looked at, not only the
  // injections named, so that all texts of one result name them the same way.
  std::set<std::int32_t> vials;
  for (const InjectionInfo& info : r.injections) vials.insert(info.vial);
  const bool byVial = vials.size() == r.injections.size();
  std::string out;
  if (byVial) {
    out = injections.size() == 1 ? Translated("valdix-sst-vial", "vial ")
                                 : Translated("valdix-sst-vials", "vials ");
  }
  for (std::size_t k = 0; k < injections.size(); ++k) {
    if (k > 0) out += ", ";
    const std::size_t i = injections[k];
    if (i >= r.injections.size()) continue;
    out += byVial ? FormatInteger(r.injections[i].vial) : FileNameOfPath(r.injections[i].path);
  }
  return out;
}

std::string SuitabilityNoiseText(const SuitabilityResult& r) {
  // This one text fills the window's place in all three phrasings below; a factor of 20 reads "20
  // x W1/2".
  const std::string window = FormatInteger(r.noiseWindowFactor) + " x W1/2";
  // The peaks, and the injections, whose h gives no S/N (none was found, or it is 0), with the
  // reasons, so that the note never claims a stretch for a peak that had none.
  std::vector<UnjudgedGroup> missing;
  // Both counters run over every pair of peak and injection; when they are equal at the end, no
  // noise was read anywhere.
  std::size_t noneCount = 0;
  std::size_t total = 0;
  for (std::size_t k = 0; k < r.peaks.size(); ++k) {
    const PeakSuitability& p = r.peaks[k];
    // Grouping takes two steps. First the injections of this one peak are gathered by reason;
    // then, below, peaks with the same reason and the same injections are merged. If peaks 1 and 2
    // both lack h in vial 3 for one reason, the note mentions them once, as "peaks 1 and 2 (vial
    // 3)".
    std::vector<std::pair<TypedText, std::vector<std::size_t>>> reasons;
    // The index also reads noiseSource and signalToNoiseProblem, so the three lists of a peak must
    // be equally long.
    for (std::size_t i = 0; i < p.noiseRange.size(); ++i) {
      ++total;
      if (p.noiseSource[i] == NoiseSource::None) ++noneCount;
      const double h = p.noiseRange[i];
      const TypedText& reason = p.signalToNoiseProblem[i];
      // A finite h other than 0 is usable and needs no mention, whatever the problem text says.
      // Without a reason there is nothing to report either.
      if ((std::isfinite(h) && h != 0) || reason.empty()) continue;
      auto same = std::find_if(reasons.begin(), reasons.end(),
                               [&](const auto& e) { return e.first == reason; });
      if (same == reasons.end()) {
        reasons.push_back({reason, {}});
        same = reasons.end() - 1;
      }
      same->second.push_back(i);
    }
    for (auto& group : reasons) {
      const TypedText& reason = group.first;
      std::vector<std::size_t>& injections = group.second;
      // The requirement is not compared here, since every group in this list is entered as
      // SignalToNoise.
      auto same = std::find_if(missing.begin(), missing.end(), [&](const UnjudgedGroup& g) {
        return g.reason == reason && g.injections == injections;
      });
      if (same == missing.end()) {
        missing.push_back({Requirement::SignalToNoise, injections, reason, {}});
        same = missing.end() - 1;
      }
      same->peaks.push_back(k);
    }
  }

  std::string noise;
  // The first test keeps a result without peaks, where both counters are 0, out of this branch.
  if (noneCount > 0 && noneCount == total) {
    // Nothing was read anywhere: no "nearest stretch" to speak of.
    noise = Translated("valdix-sst-noise-nowhere",
                       "no blank run, and no peak-free stretch of %1 in the chromatograms: S/N "
                       "not determined",
                       {window});
  } else {
    if (!r.blankPath.empty()) {
      noise = Translated("valdix-sst-noise-blank",
                         "range over %1 at each peak's place in the blank run %2",
                         {window, r.blankPath});
    } else {
      noise = Translated("valdix-sst-noise-same",
                         "range over %1 in the nearest peak-free stretch of the same "
                         "chromatogram (no blank run)",
                         {window});
    }
    // These exceptions follow the general statement, so that it holds only for the peaks and
    // injections not listed here.
    for (const UnjudgedGroup& g : missing) {
      noise += Translated(
          "valdix-sst-noise-missing", "; for %1 (%2): %3, so S/N is not determined",
          {PeakNumbers(g.peaks), SuitabilityInjectionNames(r, g.injections), g.reason.Render()});
    }
  }
  // Added after either phrasing, so a problem with the blank is told even when no noise was read
  // at all.
  if (!r.blankProblem.empty()) noise += "; " + r.blankProblem.Render();
  return noise;
}

// Each limit is unbreakable within itself, while the "; " between two keeps a plain blank, the
// only place where a line may break. The two symmetry bounds are separate entries, so either can
// be set alone.
std::string SuitabilityLimitsText(const SuitabilitySettings& config, char sep) {
  std::string limits;
  AppendTo(limits, LimitText("N", " >= ", config.minPlates, "", sep), "; ");
  AppendTo(limits, LimitText("As", " >= ", config.minSymmetry, "", sep), "; ");
  AppendTo(limits, LimitText("As", " <= ", config.maxSymmetry, "", sep), "; ");
  AppendTo(limits, LimitText("Rs", " >= ", config.minResolution, "", sep), "; ");
  AppendTo(limits, LimitText("S/N", " >= ", config.minSignalToNoise, "", sep), "; ");
  AppendTo(limits, LimitText("RSD tR", " <= ", config.maxRsdTime, " %", sep), "; ");
  AppendTo(limits, LimitText("RSD S", " <= ", config.maxRsdArea, " %", sep), "; ");
  // Written with an equals sign because the set value is not itself the bound: it is the B in the
  // formula RsdMaxNote shows, from which the bound on the RSD follows.
  AppendTo(limits, LimitText("RSD S <= RSDmax, B", " = ", config.assayUpperLimit, " %", sep), "; ");
  return limits.empty() ? Translated("valdix-sst-none-set", "none set") : limits;
}

std::string SuitabilityRequirementText(Requirement requirement, const SuitabilitySettings& config,
                                       char sep) {
  switch (requirement) {
    case Requirement::Plates:
      return LimitText("N", " >= ", config.minPlates, "", sep);
    case Requirement::Symmetry: {
      // Both bounds belong to one requirement and are joined by a comma, for example "As >= 0.8,
      // As <= 1.5". With one bound set only that one appears; with none the text is empty.
      std::string both;
      AppendTo(both, LimitText("As", " >= ", config.minSymmetry, "", sep), ", ");
      AppendTo(both, LimitText("As", " <= ", config.maxSymmetry, "", sep), ", ");
      return both;
    }
    case Requirement::Resolution:
      return LimitText("Rs", " >= ", config.minResolution, "", sep);
    case Requirement::SignalToNoise:
      return LimitText("S/N", " >= ", config.minSignalToNoise, "", sep);
    case Requirement::RsdTime:
      return LimitText("RSD tR", " <= ", config.maxRsdTime, " %", sep);
    case Requirement::RsdArea:
      return LimitText("RSD S", " <= ", config.maxRsdArea, " %", sep);
    case Requirement::RsdMax:
      break;
  }
  // The bound is computed and not a setting, so the phrase carries no number.
  return Unbroken("RSD S <= RSDmax");
}

std::string SuitabilityPeakVerdicts(const SuitabilityResult& r, std::size_t peak) {
  // An index past the last peak reads the same as a peak without any verdict.
  if (peak >= r.peaks.size()) return Translated("valdix-sst-not-judged", "not judged");
  const PeakSuitability& p = r.peaks[peak];
  std::string line;
  // The first four figures have a verdict for each injection and need r to name those that failed.
  // The three RSDs are figures of the whole run and take the overload with a single verdict.
  AppendTo(line, VerdictText(r, "N", p.platesVerdict), "  ");
  AppendTo(line, VerdictText(r, "As", p.symmetryVerdict), "  ");
  AppendTo(line, VerdictText(r, "Rs", p.resolutionVerdict), "  ");
  AppendTo(line, VerdictText(r, "S/N", p.signalToNoiseVerdict), "  ");
  AppendTo(line, VerdictText("RSD tR", p.rsdTimeVerdict), "  ");
  AppendTo(line, VerdictText("RSD S", p.rsdAreaVerdict), "  ");
  AppendTo(line, VerdictText("RSD S <= RSDmax", p.rsdAreaMaxVerdict), "  ");
  return line.empty() ? Translated("valdix-sst-not-judged", "not judged") : line;
}

std::string SuitabilityUnjudgedText(const SuitabilityResult& r, char sep) {
  std::string out;
  for (const UnjudgedGroup& g : GroupUnjudged(r)) {
    // The limits come from the settings kept in the result, so the text names those the result
    // carries even if the current settings differ.
    std::string line = SuitabilityRequirementText(g.requirement, r.settings, sep);
    // Without a limit to print the line would begin with nothing, so the bare figure name stands
    // in for it.
    if (line.empty()) line = Unbroken(FigureName(g.requirement));
    line += Translated("valdix-sst-not-judged-for", " not judged for %1", {PeakNumbers(g.peaks)});
    // An entry that names no injections gets no brackets. A full line reads like "N >= 2000 not
    // judged for peaks 1 and 2 (vial 3): " and then the reason.
    if (!g.injections.empty()) line += " (" + SuitabilityInjectionNames(r, g.injections) + ")";
    AppendTo(out, line + ": " + g.reason.Render(), "\n");
  }
  return out;
}

std::string RsdMaxNote(const SuitabilityResult& r) {
  // An empty reason means there is an RSDmax. The formula is given as it stands, in every
  // language; only the refusal is translated.
  return r.rsdMaxReason.empty()
             ? "RSDmax = 0.349 x B x sqrt(n) / t(90 %, n-1)"
             : Translated("valdix-sst-no-rsdmax", "No RSDmax: %1", {r.rsdMaxReason.Render()});
}

std::string SuitabilityDetectorText(const DetectorSuitability& d, char sep,
                                    std::string (*exponent)(std::string_view)) {
  // Returns before any figure is read, so the fields of an absent record never reach the text.
  if (!d.present) return Translated("valdix-sst-no-detector", "no detector record in this run");
  // Noise and drift are first written in exponent form and then passed through exponent, which is
  // called unconditionally and so must not be null. The duration is a plain number and does not
  // need it.
  std::string detector = Translated(
      "valdix-sst-detector",
      "short-term noise (mean peak-to-peak over %1 segments of 0.5 min, x0.153) %2 AU; drift %3 "
      "AU/h over a record of %4 min",
      {FormatInteger(d.segmentCount), exponent(FormatExponent(d.shortTermNoise, 3, 1, sep)),
       exponent(FormatExponent(d.drift, 3, 1, sep)),
       FormatSignificant(d.durationMinutes, 5, 1, sep)});
  if (d.shorterThanOneHour) {
    detector += Translated("valdix-sst-short-record", "; the record is shorter than one hour");
  }
  return detector;
}

std::string SuitabilityVerdictWord(SuitabilityVerdict verdict) {
  // NoLimits leaves the switch and shares the final return, so a value outside the enumeration
  // would read "not judged" as well.
  switch (verdict) {
    case SuitabilityVerdict::Met:
      return Translated("valdix-sst-verdict-passed", "passed");
    case SuitabilityVerdict::NotMet:
      return Translated("valdix-sst-verdict-failed", "failed");
    case SuitabilityVerdict::NotAllJudged:
      return Translated("valdix-sst-verdict-not-all-judged", "not all judged");
    case SuitabilityVerdict::NoLimits:
      break;
  }
  return Translated("valdix-sst-verdict-not-judged", "not judged");
}

std::string SuitabilityVerdictWord(const std::string& name) {
  // The stored name is matched against SuitabilityVerdictName, not against the translated word, so
  // an entry is recognised whatever the current language. A new verdict has to join this list, or
  // its name would be shown untranslated.
  for (const SuitabilityVerdict v :
       {SuitabilityVerdict::Met, SuitabilityVerdict::NotMet, SuitabilityVerdict::NotAllJudged,
        SuitabilityVerdict::NoLimits}) {
    if (name == SuitabilityVerdictName(v)) return SuitabilityVerdictWord(v);
  }
  return name;
}

std::string SuitabilityConclusion(const SuitabilityResult& r) {
  // The reasons once each: the verdicts name the requirements and the peaks.
  std::vector<TypedText> seen;
  std::string reasons;
  for (const UnjudgedRequirement& u : r.unjudged) {
    // Compared before rendering. One reason that holds for three peaks has three entries in
    // r.unjudged but is told once.
    if (std::find(seen.begin(), seen.end(), u.reason) != seen.end()) continue;
    seen.push_back(u.reason);
    AppendTo(reasons, u.reason.Render(), "; ");
  }
  switch (r.verdict) {
    case SuitabilityVerdict::Met:
      return Translated("valdix-sst-met", "The system suitability requirements are met");
    case SuitabilityVerdict::NotMet:
      // A failed requirement decides the verdict even when others could not be judged; the second
      // wording keeps those from going unmentioned.
      return reasons.empty()
                 ? Translated("valdix-sst-not-met",
                              "The system suitability requirements are not met")
                 : Translated("valdix-sst-not-met-unjudged",
                              "The system suitability requirements are not met; not all could be "
                              "judged (%1)",
                              {reasons});
    case SuitabilityVerdict::NotAllJudged:
      return Translated("valdix-sst-not-all-judged", "Not all requirements could be judged (%1)",
                        {reasons});
    // Leaves the switch for the return below, so that the function ends with a text on every path.
    case SuitabilityVerdict::NoLimits:
      break;
  }
  return Translated("valdix-sst-no-limits",
                    "No acceptance limits are set: the figures are not judged");
}

}  // namespace valdix
