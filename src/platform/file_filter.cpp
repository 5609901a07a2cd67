// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/file_filter.h"

#include <QFileInfo>
#include <QStringList>

namespace valdix {

// Maps file extensions to report formats and their names, and rewrites '|' separated filter pairs
// into Qt's filter syntax, all without shared state.
std::optional<ReportFormat> FormatFromExtension(const QString& path) {
  // Only the part after the last dot counts: "a.pdf.txt" gives "txt", so no format.
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == u"rtf") return ReportFormat::Rtf;
  if (suffix == u"pdf") return ReportFormat::Pdf;
  if (suffix == u"html" || suffix == u"htm") return ReportFormat::Html;
  return std::nullopt;
}

const char* ReportFormatName(ReportFormat format) {
  switch (format) {
    case ReportFormat::Pdf:
      return "pdf";
    case ReportFormat::Rtf:
      return "rtf";
    case ReportFormat::Html:
      break;
  }
  return "html";
}

QString QtFileFilter(const QString& pairs) {
  const QStringList parts = pairs.split(u'|');
  QStringList filters;
  // A last part without a partner is skipped: "A|*.a|B" yields only A's filter.
  for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
    const QString description = parts.at(i).trimmed();
    QStringList patterns = parts.at(i + 1).split(u';', Qt::SkipEmptyParts);
    for (QString& p : patterns) p = p.trimmed();
    // SkipEmptyParts keeps a blank pattern, as in "*.a; ;*.b"; it is empty only once trimmed.
    patterns.removeAll(QString());
    if (patterns.isEmpty()) continue;
    filters << QStringLiteral("%1 (%2)").arg(description, patterns.join(u' '));
  }
  return filters.join(QStringLiteral(";;"));
}

}  // namespace valdix
