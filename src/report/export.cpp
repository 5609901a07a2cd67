// Placeholder until the writers land.
#include "report/export.h"

namespace valdix {
PreparedReport PrepareReport(const ReportDocument&, std::string_view, std::string_view) {
  return {};
}
std::string WriteHtml(const PreparedReport&) { return {}; }
std::string WriteRtf(const PreparedReport&) { return {}; }
void SaveFileAtomically(const std::string&, std::string_view) {}
}  // namespace valdix
