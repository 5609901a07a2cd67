// SPDX-License-Identifier: GPL-3.0-or-later
// File dialog filters: the string table writes them as "description|patterns|..." pairs,
// Qt's dialogs want "description (patterns);;...". And the report format a file name asks for.
#pragma once

#include <QString>
#include <optional>

namespace valdix {

enum class ReportFormat { Rtf, Pdf, Html };

// By the file name's extension (.rtf, .pdf, .html, .htm in any letter case); none for
// anything else.
std::optional<ReportFormat> FormatFromExtension(const QString& path);
// "rtf", "pdf" or "html", as the history records a saved report's format.
const char* ReportFormatName(ReportFormat format);

// "RTF |*.RTF|PDF |*.PDF" -> "RTF (*.RTF);;PDF (*.PDF)"; entries keep their order, pattern
// lists separated by ';' become blank-separated. A description without patterns is dropped.
QString QtFileFilter(const QString& pairs);

}  // namespace valdix
