// Placeholder until the statistics land.
#include "calc/stats.h"

#include "chrom/chrom.h"

namespace valdix {
void ComputeNoiseDrift(NoiseDriftResult&, const CHROM&, double, std::int32_t) {}
int ComputeRepeatability(RepeatabilityStats&, int, const std::vector<std::unique_ptr<CHROM>>&,
                         int) {
  return 0;
}
}  // namespace valdix
