// SPDX-License-Identifier: GPL-3.0-or-later
// Archive reader on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>

#include "chrom/chrom.h"
#include "fuzz_common.h"

// Wraps the bytes in a stream, accepts only the statuses 0, -2, -4 and -5, and queries the record
// even after a failed read, so refused input must still leave it consistent.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  valdix::CHROM record;
  const valdix::ChromStatus status = valdix::ReadArchiveChromatogram(record, in);
  valdix::fuzz::Check(status == 0 || status == -2 || status == -4 || status == -5);
  valdix::fuzz::ExerciseRecord(record);
  return 0;
}
