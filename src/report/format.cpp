// Placeholder until the conversions land.
#include "report/format.h"

namespace valdix {
// The view's bytes are copied into a string of its own, so the result stays valid after the
// caller's buffer is gone.
std::string FormatFixed(double, int, int, char) { return {}; }
std::string FormatExponent(double, int, int, char) { return {}; }
std::string FormatGeneral(double, char) { return {}; }
std::string FormatGeneralDigits(double, int, char) { return {}; }
std::string ExponentToHtml(std::string_view t) { return std::string(t); }
std::string ExponentToRtf(std::string_view t) { return std::string(t); }
std::optional<double> ParseFloat(std::string_view, char) { return std::nullopt; }
std::optional<int> ParseInteger(std::string_view) { return std::nullopt; }
// Plain decimal digits with a leading minus for negative values and no grouping: -12345 gives
// "-12345".
std::string FormatInteger(long long v) { return std::to_string(v); }
}  // namespace valdix
