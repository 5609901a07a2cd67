// SPDX-License-Identifier: GPL-3.0-or-later
// The run description an operator supplies for files that do not carry one (an exchange
// format has no flow rate, eluents or column): read from a [Description] INI text, and laid
// over a loaded record where the file is silent.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "chrom/chrom.h"

namespace valdix {

struct RunDescription {
  std::optional<std::int32_t> flowRate;      // ul/min
  std::optional<std::int32_t> wavelength;    // nm
  std::optional<std::int32_t> sampleVolume;  // ul
  std::optional<std::string> operatorName;
  std::optional<std::string> sampleName;
  std::optional<std::string> eluentA;
  std::optional<std::string> eluentB;
  std::optional<std::string> columnNumber;
  std::optional<std::string> columnDescription;
  std::optional<double> temperature;  // degrees C
  std::optional<double> pressure;     // MPa
  std::optional<double> measureTime;  // s, one the detector can have with the flags below
  std::optional<bool> twoBeam;
  std::optional<bool> lowerCell;
  std::optional<bool> linearity;
  std::optional<std::vector<GradientStep>> gradient;
  std::optional<double> signalFactor;  // AU per file unit

  bool empty() const;
};

// The key of a field in the [Description] section ("FlowRate", ...), also its name in the
// JSON and the trace.
std::string_view DescriptionKey(DescriptionField field);
// "file", "operator" or "" (neither).
std::string_view OriginName(FieldOrigin origin);

// Reads the [Description] section of an INI text (UTF-8; "." or "," as the decimal point).
// Returns an empty text, or what is wrong and on which line.
std::string ParseDescription(std::string_view text, RunDescription& out);

// The record's fields with an origin, as (key, "file" or "operator"), in ascending key order:
// what the JSON, the trace and the history say of where the description came from.
std::vector<std::pair<std::string, std::string>> DescriptionOrigins(const CHROM& record);
// "archive", "instrument", "aia", or "" for none.
std::string_view FormatName(ChromFormat format);

// Fills what the record's file did not carry from the description and marks each field's
// origin. A supplied flow rate, wavelength or sample volume that differs from the file's is
// refused (kStatusRefused, statusDetail naming both); returns false then.
bool ApplyDescription(CHROM& record, const RunDescription* description);

}  // namespace valdix
