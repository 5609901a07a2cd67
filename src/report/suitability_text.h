// SPDX-License-Identifier: GPL-3.0-or-later
// The texts of the system-suitability figures that both the suitability page and the
// Suitability window show, so that a limit, a verdict or the conclusion reads the same in both.
#pragma once

#include <string>
#include <string_view>

#include "calc/suitability.h"

namespace valdix {

// Where the noise h was taken, with the blank's and the noise's problems after it.
std::string SuitabilityNoiseText(const SuitabilityResult& r);
// The limits that are set ("N >= 2000; RSD tR <= 1 %"), or "none set".
std::string SuitabilityLimitsText(const SuitabilitySettings& config, char sep);
// One peak's verdicts ("N OK!  Rs FAILED! (injection 2)"), or "not judged".
std::string SuitabilityPeakVerdicts(const PeakSuitability& p);
// The RSDmax formula, or why there is none.
std::string RsdMaxNote(const SuitabilityResult& r);
// The detector's figures beside the designed ones; exponent turns an exponent-form number
// into the output's own form (superscript on the page, as it is in the window).
std::string SuitabilityDetectorText(const DetectorSuitability& d, char sep,
                                    std::string (*exponent)(std::string_view));
// Met, not met, or not judged.
std::string SuitabilityConclusion(const SuitabilityResult& r);

}  // namespace valdix
