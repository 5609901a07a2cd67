// Placeholder until the peak search lands.
#include "calc/peak.h"

#include "chrom/chrom.h"

namespace valdix {
int CompareByHeight(const PeakEntry&, const PeakEntry&) { return 0; }
int CompareByRetentionTime(const PeakEntry&, const PeakEntry&) { return 0; }
// Gives -1, the header's result for an empty table, and leaves entries_ untouched, so Count()
// still reports just what Append has put there.
std::int32_t PEAK_TABLE::FindPeaks(std::int32_t, std::int32_t, std::int32_t) { return -1; }
void PEAK_TABLE::Sort(int (*)(const PeakEntry&, const PeakEntry&)) {}
PeakPoint PEAK_TABLE::FitVertex(std::int32_t) const { return {}; }
double PEAK_TABLE::IntegrateArea(const PeakPoint&, const PeakPoint&) const { return 0; }
void SelectPeaks(CHROM&, int, const DetectionSettings&) {}
}  // namespace valdix
