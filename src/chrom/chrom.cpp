#include "chrom/chrom.h"

#include <algorithm>
#include <new>

#include "base/byte_cursor.h"
#include "chrom/peak.h"

namespace valdix {
namespace {

constexpr std::size_t kStepCountOffset = 8;
constexpr std::size_t kStepsOffset = 10;
constexpr std::size_t kStepSize = 6;

}  // namespace

CHROM::CHROM() = default;

CHROM::CHROM(const std::string& path, const DetectionSettings& settings) {
  // Loading reports every problem through status; nothing may escape to the caller.
  try {
    status = ReadArchiveChromatogram(*this, path);
    if (status == kStatusUnknownFormat) status = ReadInstrumentChromatogram(*this, path);
    fileName = path;
    if (status != kStatusLoaded || vial < 0) return;

    const int channel = FindChannel(settings.wavelength);
    if (channel < 0) {
      status = kStatusWavelengthAbsent;
      return;
    }
    SelectPeaks(*this, channel, settings);
    // Only the selected peaks are needed from here on; a run over many files keeps no signal.
    std::vector<std::int32_t>().swap(samples);
    if (peakTable) peakTable->Clear();
  } catch (const std::bad_alloc&) {
    status = kStatusNoMemory;
    if (fileName.empty()) {
      try {
        fileName = path;
      } catch (const std::bad_alloc&) {
      }
    }
  }
}

CHROM::~CHROM() = default;

int CHROM::FindChannel(std::int32_t wavelength) const {
  const int count = std::clamp(channelCount, 0, kMaxChannels);
  for (int c = 0; c < count; ++c) {
    if (wavelengths[static_cast<std::size_t>(c)] == wavelength) return c;
  }
  return -1;
}

double CHROM::MeasurementTime() const {
  // The code is an exponent; the file may hold any int16. Taking it into 0..31 (also for
  // negative codes) and computing in 64 bits keeps every code defined and gives the same
  // result as 32-bit arithmetic wherever that does not overflow.
  const std::int64_t k = ((measureTimeCode % 32) + 32) % 32;
  std::int64_t multiplier = 1;
  if (twoBeam != 0) multiplier *= 2;
  if (linearityMode != 0) multiplier *= 2;
  const std::int64_t base = twoBeam != 0 ? 200 : (linearityMode != 0 ? 20 : 10);
  const std::int64_t units = 20 * (std::int64_t{1} << k) * multiplier + base;
  return static_cast<double>(units) * 0.001;
}

bool CHROM::HasCompleteDescription() const {
  return !operatorName.empty() && eluents.find("NNNNNN") == std::string::npos &&
         !columnNumber.empty();
}

int CHROM::GradientStepCount() const {
  const auto stored = detail::LoadLittleEndian<std::int16_t>(methodBlock.data() + kStepCountOffset);
  return std::clamp<int>(stored, 0, kMaxGradientSteps);
}

GradientStep CHROM::GradientStepAt(int k) const {
  if (k < 0 || k >= kMaxGradientSteps) return {};
  const unsigned char* step =
      methodBlock.data() + kStepsOffset + static_cast<std::size_t>(k) * kStepSize;
  GradientStep result;
  result.volume = detail::LoadLittleEndian<std::int16_t>(step);
  result.percentB = detail::LoadLittleEndian<std::int16_t>(step + 2);
  result.flow = detail::LoadLittleEndian<std::int16_t>(step + 4);
  return result;
}

}  // namespace valdix
