// Placeholder until the run lands.
#include "calc/run.h"

namespace valdix {
Calculation::Calculation(MainView& view, MemoWriter& report, const AppSettings& settings)
    : view_(view), report_(report), settings_(settings) {}
Calculation::~Calculation() = default;
void Calculation::RunCalculation() {}
void Calculation::ReleaseRecords() {}
void Calculation::FillDetectorPage() {}
void Calculation::FillSystemPage() {}
void Calculation::FillResultsTable() {}
bool ExceedsLimit(double value, double limit) { return !(value <= limit); }
}  // namespace valdix
