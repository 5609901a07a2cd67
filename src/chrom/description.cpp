// SPDX-License-Identifier: GPL-3.0-or-later
#include "chrom/description.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "base/byte_cursor.h"
#include "base/format.h"
#include "base/string_table.h"

namespace valdix {
namespace {

// Turns INI text into optional typed values and merges them into a loaded record, keeping account
// of who supplied each field. ParseDescription splits the text into lines and passes each value to
// SetField, which checks it and stores it. ApplyDescription first marks what the record's format
// carries, then refuses contradictions, then fills the remaining fields. The origins array in the
// record links these steps: it decides whether a value may be written, and DescriptionOrigins
// later reports it. The key table is indexed by DescriptionField, so its order must match the
// enumerators.
constexpr std::array<std::string_view, kDescriptionFieldCount> kKeys = {
    "FlowRate", "Wavelength",   "SampleVolume",      "Operator",    "SampleName",  "EluentA",
    "EluentB",  "ColumnNumber", "ColumnDescription", "Temperature", "Pressure",    "MeasureTime",
    "TwoBeam",  "LowerCell",    "Linearity",         "Gradient",    "SignalFactor"};

// Stands in for an eluent with no name when the other one is supplied, so that the joined text
// still has two filled lines.
constexpr std::string_view kMissingEluent = "NNNNNN";
// Byte offsets into the record's method block. The step count is a 16-bit value in bytes 8 and 9,
// so the steps begin at 10.
constexpr std::size_t kStepCountOffset = 8;
constexpr std::size_t kStepsOffset = 10;

// The result is a view into the caller's text, so it lives no longer than that text. Text of
// blanks alone comes back empty. A line feed is not stripped.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\r')) {
    s.remove_prefix(1);
  }
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) {
    s.remove_suffix(1);
  }
  return s;
}

// Folds only the ASCII letters, so the result does not depend on the locale. The size test comes
// first because std::equal reads as many characters from b as a has.
bool SameKey(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
           return lower(x) == lower(y);
         });
}

// A decimal number with "." or "," as the point, nothing else around it.
bool ParseNumber(std::string_view text, double& out) {
  // A copy is needed because the decimal comma is rewritten in place. "1,5" gives 1.5, while
  // "1,234.5" becomes "1.234.5", where parsing stops at the second point and the end test rejects
  // it.
  std::string s(Trim(text));
  std::replace(s.begin(), s.end(), ',', '.');
  if (s.empty() || s.front() == '+') return false;
  const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), out);
  // The end test rejects trailing text such as a unit. The isfinite test is needed because
  // from_chars accepts "inf" and "nan".
  return error == std::errc() && end == s.data() + s.size() && std::isfinite(out);
}

// Both bounds are inclusive. The text goes through ParseNumber, so "2,0" and "1e3" count as whole
// numbers (2 and 1000) but "2.5" does not.
bool ParseWhole(std::string_view text, std::int32_t low, std::int32_t high, std::int32_t& out) {
  double value = 0;
  if (!ParseNumber(text, value) || value != std::trunc(value) || value < low || value > high) {
    return false;
  }
  // The range test has to come before this cast, since converting a double that does not fit the
  // integer type is undefined.
  out = static_cast<std::int32_t>(value);
  return true;
}

// "volume:percentB:flow" steps separated by ";".
bool ParseGradient(std::string_view text, std::vector<GradientStep>& steps, std::string& why) {
  // Text with no steps in it, such as ";" alone, succeeds and leaves an empty list.
  steps.clear();
  while (!Trim(text).empty()) {
    const std::size_t semicolon = text.find(';');
    const std::string_view step = Trim(text.substr(0, semicolon));
    text = semicolon == std::string_view::npos ? std::string_view() : text.substr(semicolon + 1);
    // Tolerates a trailing or doubled semicolon.
    if (step.empty()) continue;
    std::array<std::int32_t, 3> parts{};
    std::string_view rest = step;
    for (std::size_t k = 0; k < parts.size(); ++k) {
      const std::size_t colon = rest.find(':');
      // The first two parts must be followed by a colon and the third must not. "0:5:800" passes,
      // "0:5" fails at k = 1 and "0:5:800:1" fails at k = 2. The int16 limits make the narrowing
      // casts below lossless.
      if ((colon == std::string_view::npos) != (k == 2) ||
          !ParseWhole(rest.substr(0, colon), std::numeric_limits<std::int16_t>::min(),
                      std::numeric_limits<std::int16_t>::max(), parts[k])) {
        why = Translated("valdix-description-step",
                         "the step \"%1\" is not volume:percentB:flow in whole numbers", {step});
        return false;
      }
      rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
    // Tested before the push, so exactly kMaxGradientSteps steps are still accepted and the next
    // one is an error.
    if (steps.size() == static_cast<std::size_t>(kMaxGradientSteps)) {
      why = Translated("valdix-description-steps", "more than %1 steps",
                       {FormatInteger(kMaxGradientSteps)});
      return false;
    }
    steps.push_back({static_cast<std::int16_t>(parts[0]), static_cast<std::int16_t>(parts[1]),
                     static_cast<std::int16_t>(parts[2])});
  }
  return true;
}

// Returns an empty text on success, otherwise the reason without line or key, which
// ParseDescription adds. A rejected value leaves its field as it was, and a key given twice keeps
// the later value.
std::string SetField(RunDescription& d, DescriptionField field, std::string_view value) {
  const std::string text(value);
  double number = 0;
  std::int32_t whole = 0;
  // Only the exact texts "0" and "1" pass. The value must already be trimmed, as ParseDescription
  // does.
  const auto flag = [&](std::optional<bool>& out) -> std::string {
    if (text != "0" && text != "1") return Translated("valdix-description-flag", "must be 0 or 1");
    out = text == "1";
    return {};
  };
  switch (field) {
    case DescriptionField::FlowRate:
      if (!ParseWhole(value, 1, 1000000, whole)) {
        return Translated("valdix-description-flow-value",
                          "must be a whole number of ul/min above 0");
      }
      d.flowRate = whole;
      return {};
    case DescriptionField::Wavelength:
      if (!ParseWhole(value, 1, 10000, whole)) {
        return Translated("valdix-description-wavelength-value",
                          "must be a whole number of nm above 0");
      }
      d.wavelength = whole;
      return {};
    case DescriptionField::SampleVolume:
      if (!ParseWhole(value, 0, 1000000, whole)) {
        return Translated("valdix-description-volume-value", "must be a whole number of ul");
      }
      d.sampleVolume = whole;
      return {};
    case DescriptionField::Operator:
      d.operatorName = text;
      return {};
    case DescriptionField::SampleName:
      d.sampleName = text;
      return {};
    case DescriptionField::EluentA:
      d.eluentA = text;
      return {};
    case DescriptionField::EluentB:
      d.eluentB = text;
      return {};
    case DescriptionField::ColumnNumber:
      d.columnNumber = text;
      return {};
    case DescriptionField::ColumnDescription:
      d.columnDescription = text;
      return {};
    case DescriptionField::Temperature:
      if (!ParseNumber(value, number)) {
        return Translated("valdix-description-temperature-value", "must be a number (degrees C)");
      }
      d.temperature = number;
      return {};
    case DescriptionField::Pressure:
      if (!ParseNumber(value, number)) {
        return Translated("valdix-description-pressure-value", "must be a number (MPa)");
      }
      d.pressure = number;
      return {};
    case DescriptionField::MeasureTime:
      if (!ParseNumber(value, number) || number <= 0) {
        return Translated("valdix-description-time-value", "must be a number of seconds above 0");
      }
      d.measureTime = number;
      return {};
    case DescriptionField::TwoBeam:
      return flag(d.twoBeam);
    case DescriptionField::LowerCell:
      return flag(d.lowerCell);
    case DescriptionField::Linearity:
      return flag(d.linearity);
    case DescriptionField::Gradient: {
      // Parsed into a local list so that an error halfway through cannot leave a partial gradient
      // in the description.
      std::vector<GradientStep> steps;
      std::string why;
      if (!ParseGradient(value, steps, why)) return why;
      d.gradient = std::move(steps);
      return {};
    }
    case DescriptionField::SignalFactor:
      if (!ParseNumber(value, number) || number <= 0) {
        return Translated("valdix-description-factor-value", "must be a number of AU above 0");
      }
      d.signalFactor = number;
      return {};
  }
  return Translated("valdix-description-unknown-field", "is not known");
}

void Mark(CHROM& record, DescriptionField field, FieldOrigin origin) {
  record.origins[static_cast<std::size_t>(field)] = origin;
}

// What each native format carries; an exchange file's reader marks its own fields.
void MarkFileFields(CHROM& record) {
  using F = DescriptionField;
  if (record.format == ChromFormat::Instrument) {
    // The instrument format carries every field but SignalFactor. Formats other than the two
    // handled here keep the origins they already have.
    for (std::size_t k = 0; k < kDescriptionFieldCount; ++k) {
      if (static_cast<F>(k) != F::SignalFactor) record.origins[k] = FieldOrigin::File;
    }
  } else if (record.format == ChromFormat::Archive) {
    for (const F f : {F::FlowRate, F::Wavelength, F::SampleVolume, F::Temperature, F::Pressure}) {
      Mark(record, f, FieldOrigin::File);
    }
  }
}

// The measurement time code k (0..31) at which the detector's time is seconds, or -1.
std::int32_t MeasureTimeCode(CHROM& record, double seconds) {
  // Tries each code in the record itself, because MeasurementTime() works from the record's own
  // fields. On a match the code stays set. The small tolerance absorbs floating-point rounding.
  for (std::int32_t k = 0; k < 32; ++k) {
    record.measureTimeCode = k;
    if (std::fabs(record.MeasurementTime() - seconds) < 1e-9) return k;
  }
  // Do not leave the last code tried in the record when none matches.
  record.measureTimeCode = 0;
  return -1;
}

// Returns false so that a caller can refuse and leave in one statement.
bool Refuse(CHROM& record, TypedText detail) {
  record.status = kStatusRefused;
  record.statusDetail = std::move(detail);
  return false;
}

}  // namespace

bool RunDescription::empty() const {
  // Tests presence, not content: a flag given as 0 still makes the description non-empty.
  return !flowRate && !wavelength && !sampleVolume && !operatorName && !sampleName && !eluentA &&
         !eluentB && !columnNumber && !columnDescription && !temperature && !pressure &&
         !measureTime && !twoBeam && !lowerCell && !linearity && !gradient && !signalFactor;
}

std::string_view DescriptionKey(DescriptionField field) {
  return kKeys[static_cast<std::size_t>(field)];
}

std::string_view OriginName(FieldOrigin origin) {
  switch (origin) {
    case FieldOrigin::File:
      return "file";
    case FieldOrigin::Operator:
      return "operator";
    case FieldOrigin::None:
      break;
  }
  return "";
}

std::string ParseDescription(std::string_view text, RunDescription& out) {
  // Values from an earlier call do not survive. After an error, out holds the fields read before
  // the bad line.
  out = RunDescription{};
  // Skips a UTF-8 byte order mark. Left in place, it would hide a "[" at the start of the first
  // line.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  bool inSection = false;
  bool sawSection = false;
  int lineNumber = 0;
  while (!text.empty()) {
    ++lineNumber;
    const std::size_t newline = text.find('\n');
    // Trimming also removes the carriage return of a CRLF line end.
    const std::string_view line = Trim(text.substr(0, newline));
    text = newline == std::string_view::npos ? std::string_view() : text.substr(newline + 1);
    // Comments are recognised only at the start of a line; a ";" or "#" later on belongs to the
    // value, and gradient steps rely on that.
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    const std::string where =
        Translated("valdix-description-line", "line %1: ", {FormatInteger(lineNumber)});
    if (line.front() == '[') {
      // A lone "[" is caught here too, so the line has at least two characters when size() - 2 is
      // computed below.
      if (line.back() != ']') {
        return where + Translated("valdix-description-section", "a section name without \"]\"");
      }
      // Recomputed at each header, so another section ends this one and a second [Description]
      // resumes it.
      inSection = SameKey(Trim(line.substr(1, line.size() - 2)), "Description");
      sawSection = sawSection || inSection;
      continue;
    }
    // Lines of other sections are skipped unchecked, so they need not have the key=value form.
    if (!inSection) continue;
    // Splits at the first "=", so a value may itself contain one.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos)
      return where + Translated("valdix-description-no-equals", "no \"=\" in \"%1\"", {line});
    const std::string_view key = Trim(line.substr(0, equals));
    const std::string_view value = Trim(line.substr(equals + 1));
    const auto known = std::find_if(kKeys.begin(), kKeys.end(),
                                    [&](std::string_view k) { return SameKey(k, key); });
    if (known == kKeys.end()) {
      return where + Translated("valdix-description-unknown-key", "the key %1 is not known", {key});
    }
    if (value.empty()) continue;  // an empty value supplies nothing
    // The position in kKeys is the enumerator's value.
    const auto field = static_cast<DescriptionField>(known - kKeys.begin());
    const std::string problem = SetField(out, field, value);
    if (!problem.empty()) {
      std::string message = where;
      message.append(*known).append(" ").append(problem).append(" (\"").append(value).append("\")");
      return message;
    }
  }
  // A section that is present but empty is accepted; only its absence is an error.
  if (!sawSection) {
    return Translated("valdix-description-no-section", "there is no [Description] section");
  }
  return {};
}

std::vector<std::pair<std::string, std::string>> DescriptionOrigins(const CHROM& record) {
  std::vector<std::pair<std::string, std::string>> origins;
  for (std::size_t k = 0; k < kDescriptionFieldCount; ++k) {
    if (record.origins[k] == FieldOrigin::None) continue;
    origins.emplace_back(kKeys[k], OriginName(record.origins[k]));
  }
  std::sort(origins.begin(), origins.end());
  return origins;
}

std::string_view FormatName(ChromFormat format) {
  switch (format) {
    case ChromFormat::Archive:
      return "archive";
    case ChromFormat::Instrument:
      return "instrument";
    case ChromFormat::Aia:
      return "aia";
    case ChromFormat::None:
      break;
  }
  return "";
}

bool ApplyDescription(CHROM& record, const RunDescription* description) {
  using F = DescriptionField;
  // Done before the null test, so a record loaded without a description still has its origins
  // marked.
  MarkFileFields(record);
  if (description == nullptr) return true;
  const RunDescription& d = *description;
  const auto fromFile = [&](F f) { return record.Origin(f) == FieldOrigin::File; };
  // Marks the field as a side effect, so it must be called only once a value is known to be
  // present; hence its place after the && below.
  const auto supply = [&](F f) {
    if (fromFile(f)) return false;
    Mark(record, f, FieldOrigin::Operator);
    return true;
  };

  // The values every figure depends on: a contradiction is a mistake of one of the two.
  if (d.flowRate && fromFile(F::FlowRate) && *d.flowRate != record.flowRate) {
    return Refuse(record, TypedText::Translated(
                              "valdix-description-flow",
                              "the run description gives FlowRate %1 ul/min, the file %2 ul/min",
                              {FormatInteger(*d.flowRate), FormatInteger(record.flowRate)}));
  }
  if (d.sampleVolume && fromFile(F::SampleVolume) && *d.sampleVolume != record.sampleVolume) {
    return Refuse(record,
                  TypedText::Translated(
                      "valdix-description-volume",
                      "the run description gives SampleVolume %1 ul, the file %2 ul",
                      {FormatInteger(*d.sampleVolume), FormatInteger(record.sampleVolume)}));
  }
  // Keeps the search within the wavelengths array whatever count the record holds.
  const int channels = std::clamp(record.channelCount, 0, kMaxChannels);
  if (d.wavelength && fromFile(F::Wavelength)) {
    const auto* first = record.wavelengths.data();
    // A match with one channel is enough: 280 agrees with a file holding 260 and 280.
    if (std::find(first, first + channels, *d.wavelength) == first + channels) {
      std::string held;
      for (int c = 0; c < channels; ++c) {
        held +=
            (c > 0 ? ", " : "") + FormatInteger(record.wavelengths[static_cast<std::size_t>(c)]);
      }
      return Refuse(
          record,
          held.empty()
              ? TypedText::Translated("valdix-description-wavelength-none",
                                      "the run description gives Wavelength %1 nm, the file none",
                                      {FormatInteger(*d.wavelength)})
              : TypedText::Translated("valdix-description-wavelength",
                                      "the run description gives Wavelength %1 nm, the file %2 nm",
                                      {FormatInteger(*d.wavelength), held}));
    }
  }

  // From here on the file's value wins silently: other fields that differ from it, such as names
  // or temperature, are neither applied nor refused.
  if (d.flowRate && supply(F::FlowRate)) record.flowRate = *d.flowRate;
  if (d.wavelength && supply(F::Wavelength)) {
    // A record without channels gets one, so that the wavelength has a place to go. With several
    // channels, all receive the same value.
    if (record.channelCount == 0) record.channelCount = 1;
    for (int c = 0; c < std::clamp(record.channelCount, 0, kMaxChannels); ++c) {
      record.wavelengths[static_cast<std::size_t>(c)] = *d.wavelength;
    }
  }
  if (d.sampleVolume && supply(F::SampleVolume)) record.sampleVolume = *d.sampleVolume;
  if (d.operatorName && supply(F::Operator)) record.operatorName = *d.operatorName;
  if (d.sampleName && supply(F::SampleName)) record.sampleName = *d.sampleName;
  // Both results are needed before the text is rebuilt, because the record keeps the two eluents
  // in one string, A before the line feed and B after it.
  const bool eluentA = d.eluentA && supply(F::EluentA);
  const bool eluentB = d.eluentB && supply(F::EluentB);
  if (eluentA || eluentB) {
    const std::size_t newline = record.eluents.find('\n');
    std::string a = record.eluents.substr(0, newline);
    std::string b =
        newline == std::string::npos ? std::string() : record.eluents.substr(newline + 1);
    if (eluentA) a = *d.eluentA;
    if (eluentB) b = *d.eluentB;
    // With no eluents in the record and only EluentB given as "Buffer", the result is "NNNNNN", a
    // line feed and "Buffer".
    record.eluents = (a.empty() ? std::string(kMissingEluent) : a) + "\n" +
                     (b.empty() ? std::string(kMissingEluent) : b);
  }
  if (d.columnNumber && supply(F::ColumnNumber)) record.columnNumber = *d.columnNumber;
  if (d.columnDescription && supply(F::ColumnDescription)) {
    record.columnDescription = *d.columnDescription;
  } else if (d.columnNumber && record.Origin(F::ColumnNumber) == FieldOrigin::Operator &&
             record.columnDescription.empty()) {
    // The native format's description of a column known by its number alone.
    record.columnDescription = "N=" + *d.columnNumber;
    // The derived text counts as the operator's, since it comes from the supplied number: 12 gives
    // "N=12".
    Mark(record, F::ColumnDescription, FieldOrigin::Operator);
  }
  if (d.temperature && supply(F::Temperature)) record.temperature = *d.temperature;
  if (d.pressure && supply(F::Pressure)) record.pressure = *d.pressure;
  if (d.twoBeam && supply(F::TwoBeam)) record.twoBeam = *d.twoBeam ? 1 : 0;
  if (d.lowerCell && supply(F::LowerCell)) record.lowerCell = *d.lowerCell ? 1 : 0;
  if (d.linearity && supply(F::Linearity)) record.linearityMode = *d.linearity ? 1 : 0;
  // Comes after TwoBeam and Linearity are stored, since the times the detector can have depend on
  // them. It tests fromFile rather than calling supply, so the origin is marked only once a code
  // is found.
  if (d.measureTime && !fromFile(F::MeasureTime)) {
    if (MeasureTimeCode(record, *d.measureTime) < 0) {
      return Refuse(record, TypedText::Translated(
                                "valdix-description-measure-time",
                                "the run description's MeasureTime %1 s is no measurement time "
                                "of the detector with its TwoBeam and Linearity",
                                {FormatGeneral(*d.measureTime)}));
    }
    Mark(record, F::MeasureTime, FieldOrigin::Operator);
  }
  if (d.gradient && supply(F::Gradient)) {
    // Writes low byte first. The unsigned copy keeps the bit pattern of negative values: -2 is
    // 0xFFFE and is stored as FE, FF.
    const auto store16 = [&](std::size_t offset, std::int16_t value) {
      const auto bits = static_cast<std::uint16_t>(value);
      record.methodBlock[offset] = static_cast<std::uint8_t>(bits & 0xFF);
      record.methodBlock[offset + 1] = static_cast<std::uint8_t>(bits >> 8);
    };
    store16(kStepCountOffset, static_cast<std::int16_t>(d.gradient->size()));
    for (std::size_t k = 0; k < d.gradient->size(); ++k) {
      const GradientStep& s = (*d.gradient)[k];
      // Each step takes six bytes, three 16-bit values. The second step (k = 1) has its volume at
      // 16, percentB at 18 and flow at 20.
      store16(kStepsOffset + 6 * k, s.volume);
      store16(kStepsOffset + 6 * k + 2, s.percentB);
      store16(kStepsOffset + 6 * k + 4, s.flow);
    }
  }
  return true;
}

}  // namespace valdix
