// SPDX-License-Identifier: GPL-3.0-or-later
// valdix-cli's report saving, in a module of its own: it needs the GUI libraries (fonts, the
// PDF writer, qpdf), which take longer to load than a run over a few files does. The tool
// loads it only when it saves a report.
#pragma once

#include <QCoreApplication>
#include <QString>
#include <QtGlobal>
#include <string>

#include "platform/file_filter.h"
#include "report/document.h"
#include "report/trace.h"

namespace valdix::cli {

struct ReportModule {
  // VALDIX_VERSION of the build the module belongs to: a module of another build is refused,
  // since the document it is handed may not be laid out as it expects.
  const char* version;
  // The GUI application the renderer needs, in place of the plain one.
  QCoreApplication* (*createApplication)(int& argc, char** argv);
  // Writes the report for the given date and time texts; empty when it was written, otherwise
  // why not, in `language` (the program's: the module keeps a language of its own).
  std::string (*saveReport)(const ReportDocument& document, const ReportTrace& trace,
                            const QString& path, ReportFormat format, const std::string& date,
                            const std::string& time, const std::string& language);
};

inline constexpr char kReportModuleEntry[] = "ValdixCliReportModule";

}  // namespace valdix::cli

extern "C" Q_DECL_EXPORT const valdix::cli::ReportModule* ValdixCliReportModule();
