// SPDX-License-Identifier: GPL-3.0-or-later
// Saving and printing a prepared report: RTF and HTML through the core writers, PDF and the
// printer through the one page renderer.
#pragma once

#include <QString>
#include <QStringList>
#include <optional>

#include "platform/file_filter.h"
#include "report/export.h"

namespace valdix {

// The report as a PDF/A-1b file: A4 pages, embedded fonts, selectable text, the program as
// creator. Throws ExportError when there is nothing to write.
QByteArray RenderPdf(const PreparedReport& report);

// Writes the report to `path` exactly as given (no extension added). The file is replaced
// only when the new one is complete; failures throw ExportError with a message for the
// error box, and a report without pages writes no file.
void ExportReport(const PreparedReport& report, const QString& path, ReportFormat format);

// The installed printers in the platform's order.
QStringList AvailablePrinterNames();
// Test hook: pretend that exactly these printers are installed (none: ask the platform).
void SetPrinterNamesForTest(const std::optional<QStringList>& names);

// Empty when the printer can be printed to, otherwise why not ("No printer is installed",
// "Printer 'X' is not available").
QString PrinterProblem(const QString& printerName);

// Prints every page to the named printer, without a print dialog. Throws ExportError when
// the printer is missing or printing fails, rather than letting the output go nowhere.
void PrintReport(const PreparedReport& report, const QString& printerName);

// "Valdix 1.2.0.1": the creator named in saved and printed documents.
QString ProgramNameAndVersion();

}  // namespace valdix
