// Placeholder until the string table lands.
#include "calc/string_table.h"

namespace valdix {
const std::string& Str(int) {
  static const std::string empty;
  return empty;
}
}  // namespace valdix
