// SPDX-License-Identifier: GPL-3.0-or-later
// The AIA/ANDI chromatography exchange format: one detector signal per netCDF classic file,
// with the few description fields the template has. Names follow the template; the plural
// forms that real exports use are taken too.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <new>
#include <optional>
#include <string_view>

#include "base/utf8.h"
#include "chrom/chrom.h"
#include "chrom/netcdf_classic.h"

namespace valdix {
namespace {

using netcdf::Attribute;
using netcdf::File;
using netcdf::Type;
using netcdf::Variable;

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerTrimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  std::string out;
  for (const char c : s) out.push_back(Lower(c));
  return out;
}

// Exchange files are written by many programs: UTF-8 is kept, anything else is taken as
// Latin-1, so that no text reaches a page as broken UTF-8.
std::string TextFromFile(std::string_view raw) {
  std::size_t pos = 0;
  bool utf8 = true;
  while (pos < raw.size()) {
    char32_t cp = 0;
    const std::size_t length = Utf8Sequence(raw, pos, cp);
    if (length == 0 || cp == kReplacementCharacter) {
      utf8 = false;
      break;
    }
    pos += length;
  }
  if (utf8) return std::string(raw);
  std::string out;
  for (const char c : raw) AppendUtf8(out, static_cast<unsigned char>(c));
  return out;
}

class AiaReader {
 public:
  AiaReader(CHROM& record, const unsigned char* data, std::size_t size, double signalFactor)
      : record_(record), data_(data), size_(size), signalFactor_(signalFactor) {}

  ChromStatus Read() {
    TypedText problem;
    const netcdf::Outcome outcome = netcdf::ParseHeader(data_, size_, file_, problem);
    switch (outcome) {
      case netcdf::Outcome::Parsed:
        break;
      case netcdf::Outcome::NotNetcdf:
        return kStatusUnknownFormat;
      case netcdf::Outcome::Truncated:
      case netcdf::Outcome::Malformed:
        return Refuse(TypedText::Translated("valdix-aia-damaged", "this netCDF file is damaged: %1",
                                            {problem}));
      case netcdf::Outcome::Netcdf4:
      case netcdf::Outcome::Cdf5:
        return Refuse(problem);
    }
    record_.format = ChromFormat::Aia;
    ordinate_ = file_.FindVariable("ordinate_values");
    if (ordinate_ == nullptr) {
      return Refuse(TypedText::Translated(
          "valdix-aia-no-ordinate",
          "this netCDF file holds no ordinate_values: it is no AIA chromatogram"));
    }
    if (ordinate_->type == Type::Char) {
      return Refuse(TypedText::Translated("valdix-aia-ordinate-text",
                                          "ordinate_values holds text, not numbers"));
    }
    if (const std::string flag = LowerTrimmed(Text("uniform_sampling_flag"));
        !flag.empty() && flag[0] == 'n') {
      return Refuse(TypedText::Translated(
          "valdix-aia-not-uniform",
          "the signal is not sampled at equal intervals (uniform_sampling_flag N): resample it "
          "on export"));
    }
    if (ChromStatus s = TimeAxis(); s != kStatusLoaded) return s;
    if (ChromStatus s = Signal(); s != kStatusLoaded) return s;
    Description();
    FilePeaks();
    return kStatusLoaded;
  }

 private:
  ChromStatus Refuse(TypedText detail) {
    record_.statusDetail = std::move(detail);
    return kStatusRefused;
  }

  // A named value: a global attribute, an attribute of ordinate_values, or a variable.
  const Attribute* NamedAttribute(std::string_view name) const {
    if (const Attribute* a = file_.FindGlobal(name)) return a;
    if (ordinate_ != nullptr) return ordinate_->FindAttribute(name);
    return nullptr;
  }

  std::string Text(std::string_view name) const {
    if (const Attribute* a = NamedAttribute(name); a != nullptr && a->IsText()) {
      return TextFromFile(a->Text());
    }
    if (const Variable* v = file_.FindVariable(name); v != nullptr && v->type == Type::Char) {
      return TextFromFile(netcdf::TextOf(file_, *v, data_));
    }
    return {};
  }
  std::string Text(std::initializer_list<std::string_view> names) const {
    for (const std::string_view name : names) {
      if (std::string t = Text(name); !t.empty()) return t;
    }
    return {};
  }

  // A named number: an attribute or the first value of a variable; text that reads as a
  // number counts too. Absent: nullopt; present but no finite number: *bad set.
  std::optional<double> Number(std::string_view name, bool* bad = nullptr) const {
    double value = 0;
    bool found = false;
    if (const Attribute* a = NamedAttribute(name)) {
      if (a->IsText() && a->Text().empty()) return std::nullopt;
      found = a->IsText() ? ParseText(a->Text(), value) : a->Number(0, value);
    } else if (const Variable* v = file_.FindVariable(name)) {
      if (v->count == 0) return std::nullopt;
      if (v->type == Type::Char) {
        found = ParseText(netcdf::TextOf(file_, *v, data_), value);
      } else {
        value = netcdf::ValueAt(file_, *v, data_, 0);
        found = true;
      }
    } else {
      return std::nullopt;
    }
    if (found && std::isfinite(value)) return value;
    if (bad != nullptr) *bad = true;
    return std::nullopt;
  }

  static bool ParseText(std::string_view text, double& out) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty()) return false;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
    return error == std::errc() && end == text.data() + text.size() && std::isfinite(out);
  }

  // The retention unit's factor to minutes: seconds unless it says minutes.
  double ToMinutes() const {
    const std::string unit = LowerTrimmed(Text({"retention_unit", "retention_units"}));
    return unit.find("min") != std::string::npos ? 1.0 : 1.0 / 60.0;
  }

  ChromStatus TimeAxis() {
    bool bad = false;
    const std::optional<double> interval = Number("actual_sampling_interval", &bad);
    if (bad || !interval || !(*interval > 0)) {
      return Refuse(TypedText::Translated(
          "valdix-aia-no-interval", "actual_sampling_interval is missing or not a time above 0"));
    }
    const double toMinutes = ToMinutes();
    // Instruments sample at whole milliseconds; such an interval gives the very time step
    // the native format's millisecond stamps give. The template stores it as a float, whose
    // 0.1 s is 0.100000001 s: within a millionth of whole milliseconds counts as whole.
    const double ms = *interval * toMinutes * 60000.0;
    const double wholeMs = std::round(ms);
    record_.timeStep = wholeMs >= 1 && std::fabs(ms - wholeMs) <= 1e-6 * wholeMs
                           ? wholeMs / 60000.0
                           : *interval * toMinutes;
    // Below a nanosecond or above a year no detector samples; such values are damage.
    if (!(record_.timeStep >= 1e-9 / 60) || !(record_.timeStep <= 525960.0)) {
      return Refuse(
          TypedText::Translated("valdix-aia-bad-interval",
                                "actual_sampling_interval is no usable time between two samples"));
    }
    bool badDelay = false;
    const std::optional<double> delay = Number("actual_delay_time", &badDelay);
    if (badDelay) {
      return Refuse(
          TypedText::Translated("valdix-aia-delay-nan", "actual_delay_time is not a number"));
    }
    if (delay) {
      // A delay of whole sampling intervals is counted in whole scans, so that retention
      // times come out as for the same signal recorded from the injection on.
      const double scans = *delay / *interval;
      if (!std::isfinite(scans) || std::fabs(scans) > 1e12) {
        return Refuse(TypedText::Translated("valdix-aia-bad-delay",
                                            "actual_delay_time is no time a signal can start at"));
      }
      const double whole = std::round(scans);
      record_.startScan =
          std::fabs(scans - whole) <= 1e-6 * std::max(1.0, std::fabs(whole)) ? whole : scans;
    }
    return kStatusLoaded;
  }

  // The factor from the file's signal unit to AU, or 0 when the unit is no absorbance.
  static double AbsorbanceFactor(std::string unit) {
    for (const std::string_view micro : {"\xC2\xB5", "\xCE\xBC", "\xB5"}) {
      if (unit.starts_with(micro)) unit = "u" + unit.substr(micro.size());
    }
    std::string lower = LowerTrimmed(unit);
    if (lower == "au" || lower == "absorbance units" || lower == "absorbance unit") return 1.0;
    if (unit == "mAU" || lower == "milliabsorbance units") return 1e-3;
    if (unit == "uAU") return 1e-6;
    return 0;
  }

  ChromStatus Signal() {
    const std::string unit = Text({"detector_unit", "detector_units"});
    double factor = AbsorbanceFactor(unit);
    if (factor == 0) {
      if (!(signalFactor_ > 0)) {
        return Refuse(TypedText::Translated(
            "valdix-aia-unit",
            "the signal unit \"%1\" is no absorbance (AU, mAU, uAU): give the run "
            "description's SignalFactor in AU per %2",
            {unit, unit.empty() ? TypedText::Translated("valdix-aia-file-unit", "file unit")
                                : TypedText(unit)}));
      }
      factor = signalFactor_;
      record_.origins[static_cast<std::size_t>(DescriptionField::SignalFactor)] =
          FieldOrigin::Operator;
    }
    double scale = 1;
    double offset = 0;
    if (const Attribute* a = ordinate_->FindAttribute("scale_factor")) a->Number(0, scale);
    if (const Attribute* a = ordinate_->FindAttribute("add_offset")) a->Number(0, offset);
    if (!std::isfinite(scale) || !std::isfinite(offset)) {
      return Refuse(TypedText::Translated(
          "valdix-aia-scale-nan",
          "ordinate_values has a scale_factor or add_offset that is not a number"));
    }
    if (ordinate_->count > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) {
      return Refuse(TypedText::Translated("valdix-aia-too-long",
                                          "ordinate_values holds more values than a record can"));
    }
    const auto count = static_cast<std::size_t>(ordinate_->count);
    try {
      record_.samples.resize(count);
    } catch (const std::bad_alloc&) {
      return kStatusNoMemory;
    }
    // The file's decimals rarely land on the record's 1/65536 AU grid exactly (1.2345 mAU
    // is no binary fraction), so the nearest sample unit is taken, not the one below.
    const double toUnits = factor * kSampleUnitsPerAU;
    constexpr double kHigh = std::numeric_limits<std::int32_t>::max();
    constexpr double kLow = std::numeric_limits<std::int32_t>::min();
    std::int32_t* out = record_.samples.data();
    std::uint64_t bad = count;
    netcdf::ForEachValue(file_, *ordinate_, data_, [&](std::uint64_t k, double raw) {
      const double value = (raw * scale + offset) * toUnits;
      if (!std::isfinite(value)) {
        bad = k;
        return false;
      }
      // Half away from zero; within the int32 range the sum is exact enough.
      const double clamped = std::clamp(value, kLow, kHigh);
      out[k] = static_cast<std::int32_t>(clamped + (clamped < 0 ? -0.5 : 0.5));
      return true;
    });
    if (bad != count) {
      record_.samples.clear();
      return Refuse(TypedText::Translated(
          "valdix-aia-value-nan", "ordinate value %1 is not a number", {std::to_string(bad)}));
    }
    record_.channelCount = 1;
    record_.sampleCount = static_cast<std::int32_t>(count);
    record_.wavelengths[0] = Wavelength();
    if (record_.wavelengths[0] > 0) Mark(DescriptionField::Wavelength);
    return kStatusLoaded;
  }

  // "254 nm", "UV 254nm", "254nm": the whole number before the first "nm".
  std::int32_t Wavelength() const {
    for (const std::string_view name :
         {"detector_name", "detection_method_name", "detector_wavelength"}) {
      const std::string text = Text(name);
      for (std::size_t at = 0; (at = LowerTrimmed(text).find("nm", at)) != std::string::npos;
           ++at) {
        std::size_t end = at;
        while (end > 0 && text[end - 1] == ' ') --end;
        while (end > 0 && text[end - 1] == '.') --end;  // "254.nm" is still 254
        std::size_t begin = end;
        while (begin > 0 && text[begin - 1] >= '0' && text[begin - 1] <= '9') --begin;
        // "254.5 nm": the whole number is the part before the point.
        if (begin > 0 && text[begin - 1] == '.') {
          end = begin - 1;
          begin = end;
          while (begin > 0 && text[begin - 1] >= '0' && text[begin - 1] <= '9') --begin;
        }
        std::int32_t value = 0;
        if (begin < end && end - begin <= 5 &&
            std::from_chars(text.data() + begin, text.data() + end, value).ec == std::errc() &&
            value > 0) {
          return value;
        }
      }
    }
    return 0;
  }

  void Mark(DescriptionField field) {
    record_.origins[static_cast<std::size_t>(field)] = FieldOrigin::File;
  }

  void Description() {
    // As a native record with empty eluent names.
    record_.eluents = "NNNNNN\nNNNNNN";
    if (std::string t = Text("sample_name"); !t.empty()) {
      record_.sampleName = std::move(t);
      Mark(DescriptionField::SampleName);
    }
    if (std::string t = Text("operator_name"); !t.empty()) {
      record_.operatorName = std::move(t);
      Mark(DescriptionField::Operator);
    }
    record_.methodName = Text("company_method_name");
    if (const std::optional<double> v = Number("sample_injection_volume");
        v && *v >= 0 && *v < 1e9) {
      record_.sampleVolume = static_cast<std::int32_t>(*v);
      Mark(DescriptionField::SampleVolume);
    }
    record_.vial = VialOf(Text("autosampler_position"));
    Stamp(Text("injection_date_time_stamp"));
  }

  // The autosampler position's last run of digits: "12", "1:12" (tray 1) and "A12" (row A)
  // are all vial 12. Without digits there is no vial.
  static std::int32_t VialOf(std::string_view position) {
    std::size_t end = position.size();
    while (end > 0 && (position[end - 1] < '0' || position[end - 1] > '9')) --end;
    std::size_t begin = end;
    while (begin > 0 && position[begin - 1] >= '0' && position[begin - 1] <= '9') --begin;
    std::int32_t vial = 0;
    if (begin == end || end - begin > 6) return 0;
    std::from_chars(position.data() + begin, position.data() + end, vial);
    return vial;
  }

  // YYYYMMDDhhmmss, then the zone (+hhmm), which the record has no room for: the local time
  // of the run stays as written.
  void Stamp(std::string_view stamp) {
    if (stamp.size() < 14) return;
    int parts[6] = {};
    const int widths[6] = {4, 2, 2, 2, 2, 2};
    std::size_t at = 0;
    for (int k = 0; k < 6; ++k) {
      const auto [end, error] =
          std::from_chars(stamp.data() + at, stamp.data() + at + widths[k], parts[k]);
      if (error != std::errc() || end != stamp.data() + at + widths[k]) return;
      at += static_cast<std::size_t>(widths[k]);
    }
    if (parts[1] < 1 || parts[1] > 12 || parts[2] < 1 || parts[2] > 31 || parts[3] > 23 ||
        parts[4] > 59 || parts[5] > 60) {
      return;
    }
    record_.runDate.year = static_cast<std::uint16_t>(parts[0]);
    record_.runDate.month = static_cast<std::uint8_t>(parts[1]);
    record_.runDate.day = static_cast<std::uint8_t>(parts[2]);
    record_.runTime.hour = static_cast<std::uint8_t>(parts[3]);
    record_.runTime.minute = static_cast<std::uint8_t>(parts[4]);
    record_.runTime.second = static_cast<std::uint8_t>(parts[5]);
  }

  void FilePeaks() {
    const Variable* times = file_.FindVariable("peak_retention_time");
    if (times == nullptr || times->type == Type::Char) return;
    const Variable* areas = file_.FindVariable("peak_area");
    if (areas != nullptr && (areas->type == Type::Char || areas->count != times->count)) {
      areas = nullptr;
    }
    const double toMinutes = ToMinutes();
    // A peak table longer than any run has peaks is not shown whole.
    const std::uint64_t count = std::min<std::uint64_t>(times->count, 10000);
    record_.filePeaks.reserve(static_cast<std::size_t>(count));
    for (std::uint64_t k = 0; k < count; ++k) {
      FilePeak peak;
      peak.retentionTime = netcdf::ValueAt(file_, *times, data_, k) * toMinutes;
      if (areas != nullptr) peak.area = netcdf::ValueAt(file_, *areas, data_, k);
      if (!std::isfinite(peak.retentionTime) || !std::isfinite(peak.area)) continue;
      record_.filePeaks.push_back(peak);
    }
  }

  CHROM& record_;
  const unsigned char* data_;
  std::size_t size_;
  double signalFactor_;
  File file_;
  const Variable* ordinate_ = nullptr;
};

}  // namespace

ChromStatus ReadAiaChromatogram(CHROM& record, const unsigned char* data, std::size_t size,
                                double signalFactor) {
  return AiaReader(record, data, size, signalFactor).Read();
}

}  // namespace valdix
