// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/report_module.h"

#include <QGuiApplication>
#include <exception>

#include "base/string_table.h"
#include "platform/language.h"
#include "platform/regional.h"
#include "report/export.h"
#include "report/qt/renderer.h"
#include "report/qt/report_export.h"

namespace valdix::cli {
namespace {

QCoreApplication* CreateApplication(int& argc, char** argv) {
#ifndef Q_OS_WIN
  // The PDF writer needs a GUI application; without a display it runs off screen.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
  return new QGuiApplication(argc, argv);
}

// Nothing is thrown across the module's edge: the caller gets the message.
std::string SaveReport(const ReportDocument& document, const ReportTrace& trace,
                       const QString& path, ReportFormat format, const std::string& date,
                       const std::string& time, const std::string& language) {
  try {
    // The annex and the page numbers speak the pages' language (the trace names it), a
    // failure the program's.
    RegisterTextTranslations();
    SetTextLanguage(language);
    const PreparedReport prepared =
        PrepareReport(document, date, time, ReportTextMeasurer(), trace,
                      [](const std::string& file) { return FileTimeText(file); });
    ExportReport(prepared, path, format);
    return {};
  } catch (const std::exception& e) {
    const std::string message = e.what();
    return message.empty()
               ? Translated("valdix-cli-report-not-saved", "The report could not be saved")
               : message;
  }
}

constexpr ReportModule kModule{VALDIX_VERSION, CreateApplication, SaveReport};

}  // namespace
}  // namespace valdix::cli

const valdix::cli::ReportModule* ValdixCliReportModule() { return &valdix::cli::kModule; }
