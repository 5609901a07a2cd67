// SPDX-License-Identifier: GPL-3.0-or-later
// Instrument reader on arbitrary bytes.
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "chrom/chrom.h"
#include "fuzz_common.h"

// A first read of all channels sets the reference, and its record must withstand the queries even
// when the read fails. Only after status 0 are the same bytes read three more times, one channel
// at a time, and compared with the reference in counts and sample by sample.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  valdix::CHROM record;
  const valdix::ChromStatus status = valdix::ReadInstrumentChromatogram(record, in, size);
  valdix::fuzz::Check(status == 0 || status == -2 || status == -4 || status == -5);
  valdix::fuzz::ExerciseRecord(record);

  // Keeping one channel gives that channel of the whole signal and the same counts.
  if (status != 0) return 0;
  // A loading thread's window, which earlier files leave filled.
  static std::vector<std::int32_t> window(4096, 0x5a5a5a);
  for (const std::int32_t wavelength : {record.wavelengths[0], record.wavelengths[1], 1}) {
    std::istringstream again(std::string(reinterpret_cast<const char*>(data), size));
    valdix::CHROM one;
    valdix::ChannelChoice keep;
    keep.all = false;
    keep.wavelength = wavelength;
    // Wavelength 1 reads without a window, so both ways of reading are covered for one input.
    keep.window = wavelength == 1 ? nullptr : &window;
    valdix::fuzz::Check(valdix::ReadInstrumentChromatogram(one, again, size, keep) == 0);
    valdix::fuzz::Check(one.sampleCount == record.sampleCount &&
                        one.channelCount == record.channelCount);
    // The index is looked up in the full record and used on both, so the reduced record must
    // answer under the original channel number.
    const int channel = valdix::LoadingChannel(record, record.channelCount, wavelength);
    const valdix::SampleView whole = record.Channel(channel);
    const valdix::SampleView kept = one.Channel(channel);
    valdix::fuzz::Check(kept.count == whole.count);
    for (std::int32_t j = 0; j < kept.count; ++j) valdix::fuzz::Check(kept[j] == whole[j]);
  }
  return 0;
}
