// The program's numbered string table (entries 1..150), loaded once from the embedded
// resource. A number the table does not hold gives the empty text.
#pragma once

#include <string>

namespace valdix {

const std::string& Str(int number);

}  // namespace valdix
