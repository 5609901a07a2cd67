// SPDX-License-Identifier: GPL-3.0-or-later
// The limits and choices the system suitability is judged by: the section "Suitability" of
// the settings, whose rows the settings table (calc/settings.cpp) reads.
#pragma once

#include <optional>

namespace valdix {

// The noise range h is taken over at least 5 widths at half height, as Ph. Eur. 2.2.46 (as
// revised in the harmonised text) and USP <621> (2022) define S/N; 20 widths, the earlier
// texts' window, remains a setting.
inline constexpr int kDefaultNoiseWindowFactor = 5;

// The initial values are the defaults the store falls back on. An absent or empty limit is
// not judged. There is no dialog: these are read from the store and never written back.
struct SuitabilitySettings {
  std::optional<double> minPlates;         // N at least
  std::optional<double> minSymmetry;       // As at least
  std::optional<double> maxSymmetry;       // As at most
  std::optional<double> minResolution;     // Rs at least
  std::optional<double> minSignalToNoise;  // S/N at least
  std::optional<double> maxRsdTime;        // %, RSD of t_R at most
  std::optional<double> maxRsdArea;        // %, RSD of the area at most
  std::optional<double> assayUpperLimit;   // B, %: upper limit of the content minus 100 %
  int noiseWindowFactor = kDefaultNoiseWindowFactor;  // h over 5 (or 20) widths at half height
  bool page = false;                                  // the third report page
};

}  // namespace valdix
