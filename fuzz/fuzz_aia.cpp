// SPDX-License-Identifier: GPL-3.0-or-later
// AIA/ANDI exchange reader on arbitrary bytes, and the writer's round trip of what it read.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "chrom/aia_writer.h"
#include "chrom/chrom.h"
#include "fuzz_common.h"

namespace {

bool Close(double a, double b) { return a == b || std::fabs(a - b) <= 1e-9 * std::fabs(a); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  valdix::CHROM record;
  const valdix::ChromStatus status = valdix::ReadAiaChromatogram(record, data, size, 0.25);
  valdix::fuzz::Check(status == 0 || status == -4 || status == -5 || status == -6);
  valdix::fuzz::Check((status == -6) == !record.statusDetail.empty());
  valdix::fuzz::ExerciseRecord(record);
  if (status != 0) return 0;
  valdix::fuzz::Check(std::isfinite(record.startScan));

  // What was read is written and read again to the same signal, time axis and description.
  const std::string written = valdix::BuildAiaFile(record, 0, record.peaks);
  valdix::CHROM again;
  valdix::fuzz::Check(
      valdix::ReadAiaChromatogram(again, reinterpret_cast<const unsigned char*>(written.data()),
                                  written.size()) == 0);
  valdix::fuzz::Check(again.samples == record.samples);
  valdix::fuzz::Check(again.sampleCount == record.sampleCount);
  valdix::fuzz::Check(Close(again.timeStep, record.timeStep));
  valdix::fuzz::Check(std::fabs(again.startScan - record.startScan) <=
                      1e-6 * std::fmax(1.0, std::fabs(record.startScan)));
  valdix::fuzz::Check(again.wavelengths[0] == record.wavelengths[0]);
  valdix::fuzz::Check(again.vial == (record.vial > 0 ? record.vial : 0));
  valdix::fuzz::Check(again.sampleVolume == record.sampleVolume);
  return 0;
}
