// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the system-suitability figures that both the suitability page and the
// Suitability window show, so that a figure, a limit, a verdict or the conclusion reads the
// same in both.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "calc/suitability.h"

namespace valdix {

// Joins the words of one requirement or verdict phrase, so that a memo breaks only between
// whole phrases (U+00A0, which the fitting rule does not break at).
inline constexpr const char* kNoBreakSpace = "\xC2\xA0";

// The figures as the page and the window show them.
enum class SuitabilityFigure {
  RetentionTime,
  Area,
  Rsd,
  Height,
  HalfWidth,
  Plates,
  Symmetry,
  Resolution,
  SignalToNoise,
  RsdMax,
};
// A figure rounded to its digits and never padded past them (FormatSignificant): the retention
// time, the area and the RSDs to five significant digits and at most three decimals, as the
// system page rounds them, so that the two pages show the same value. A value that is not a
// finite number reads "not determined", or "n.d." in a table column (shortForm).
std::string SuitabilityFigureText(SuitabilityFigure figure, double value, char sep,
                                  bool shortForm = false);
inline constexpr const char* kNotDeterminedShort = "n.d.";

// The injections named as the reader finds them: by vial ("vial 3", "vials 3, 4"), or by file
// name when two injections share a vial; "every injection" when all are meant.
std::string SuitabilityInjectionNames(const SuitabilityResult& r,
                                      const std::vector<std::size_t>& injections);

// Where the noise h was taken, per peak where that differs, with the blank's problem after it.
std::string SuitabilityNoiseText(const SuitabilityResult& r);
// The limits that are set ("N >= 2000; RSD tR <= 1 %"), each one unbroken, or "none set".
std::string SuitabilityLimitsText(const SuitabilitySettings& config, char sep);
// The text of one requirement as the limits text writes it ("S/N >= 10"), unbroken.
std::string SuitabilityRequirementText(Requirement requirement, const SuitabilitySettings& config,
                                       char sep);
// One peak's verdicts ("N OK!  Rs FAILED! (vial 2)  S/N not determined (every injection)"),
// each phrase unbroken and two blanks between them, or "not judged".
std::string SuitabilityPeakVerdicts(const SuitabilityResult& r, std::size_t peak);
// One line per reason a requirement that is set could not be judged, naming the peaks and
// the injections; empty when every requirement set was judged.
std::string SuitabilityUnjudgedText(const SuitabilityResult& r, char sep);
// The RSDmax formula, or why there is none.
std::string RsdMaxNote(const SuitabilityResult& r);
// The detector's figures beside the designed ones; exponent turns an exponent-form number
// into the output's own form (superscript on the page, as it is in the window).
std::string SuitabilityDetectorText(const DetectorSuitability& d, char sep,
                                    std::string (*exponent)(std::string_view));
// The verdict's word as SuitabilityVerdictName gives it ("passed", "not all judged"), in the
// current language, for the outputs a person reads.
std::string SuitabilityVerdictWord(SuitabilityVerdict verdict);
// The same for a verdict kept by its name (a history entry); a name no verdict has is given as
// it stands.
std::string SuitabilityVerdictWord(const std::string& name);
// Met, not met, not all requirements judged (with the reasons), or no limits set.
std::string SuitabilityConclusion(const SuitabilityResult& r);

}  // namespace valdix
