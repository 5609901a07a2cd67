// Placeholder until the document model lands.
#include "report/document.h"

namespace valdix {
ReportDocument ReportDocument::FromDesign() { return {}; }
ReportPage ReportDocument::ParsePageDesign(std::string_view) { return {}; }
void ReportDocument::SetMemoText(std::string_view, std::string_view) {}
const Memo* ReportDocument::FindMemo(std::string_view) const { return nullptr; }
Memo* ReportDocument::FindMemo(std::string_view) { return nullptr; }
ReportPage* ReportDocument::FindPage(std::string_view) { return nullptr; }
const ReportPage* ReportDocument::FindPage(std::string_view) const { return nullptr; }
std::vector<std::vector<TextRun>> ParseMemoText(const Memo&, std::string_view) { return {}; }
}  // namespace valdix
