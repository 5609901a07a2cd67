// Placeholder until the readers land.
#include "chrom/chrom.h"

#include "calc/peak.h"

namespace valdix {
CHROM::CHROM() = default;
CHROM::CHROM(const std::string& path, const DetectionSettings&) : fileName(path) {}
CHROM::~CHROM() = default;
int CHROM::FindChannel(std::int32_t) const { return -1; }
double CHROM::MeasurementTime() const { return 0; }
bool CHROM::HasCompleteDescription() const { return false; }
int CHROM::GradientStepCount() const { return 0; }
GradientStep CHROM::GradientStepAt(int) const { return {}; }
ChromStatus ReadArchiveChromatogram(CHROM&, const std::string&) { return kStatusUnknownFormat; }
ChromStatus ReadArchiveChromatogram(CHROM&, std::istream&) { return kStatusUnknownFormat; }
ChromStatus ReadInstrumentChromatogram(CHROM&, const std::string&) { return kStatusUnknownFormat; }
ChromStatus ReadInstrumentChromatogram(CHROM&, std::istream&, std::uint64_t) {
  return kStatusUnknownFormat;
}
}  // namespace valdix
