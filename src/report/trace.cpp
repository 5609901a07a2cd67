// SPDX-License-Identifier: GPL-3.0-or-later
// The report trace.
#include "report/trace.h"

#include <utility>

namespace valdix {
namespace {

// The store that SaveSettings writes into: it only records, so that the trace has exactly the
// names, order and text forms of a real save.
class RecordingStore : public SettingsStore {
 public:
  std::vector<std::pair<std::string, std::string>> values;

  void Open() override {}
  void Close() override {}
  std::string ReadString(const std::string&, const std::string&,
                         const std::string& defaultValue) override {
    return defaultValue;
  }
  void WriteString(const std::string& section, const std::string& name,
                   const std::string& value) override {
    values.emplace_back(section.empty() ? name : section + "/" + name, value);
  }
};

}  // namespace

ReportTrace MakeReportTrace(std::vector<InputFileTrace> files, const AppSettings& settings,
                            const std::string& serialNumber, char decimalSeparator) {
  ReportTrace trace;
  trace.programVersion = VALDIX_VERSION;
  trace.files = std::move(files);
  RecordingStore store;
  SaveSettings(store, settings, serialNumber, decimalSeparator);
  trace.settings = std::move(store.values);
  // The suitability page is judged by its own section: with the page, the trace names it too.
  if (settings.suitability.page) {
    for (auto& entry : SuitabilitySettingsTexts(settings.suitability, decimalSeparator)) {
      trace.settings.push_back(std::move(entry));
    }
  }
  return trace;
}

}  // namespace valdix
