// SPDX-License-Identifier: GPL-3.0-or-later
// The metadata of a saved PDF/A-1b report: the XMP packet with the trace, and the entries of
// the document information that Qt's writer cannot set.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>

#include "report/export.h"
#include "report/trace.h"

namespace valdix {

// What the document information holds; the XMP packet mirrors every entry.
struct PdfDocumentInfo {
  QString title;
  QString author;   // Info /Author, XMP dc:creator
  QString subject;  // Info /Subject, XMP dc:description
  QString creator;  // Info /Creator, XMP xmp:CreatorTool
};

// The XMP packet for a document whose information Qt stamps with `created` (to the second).
QByteArray ReportXmp(const ReportTrace& trace, const PdfDocumentInfo& info,
                     const QDateTime& created);

// The CreationDate that Qt wrote into the document information, as seconds since the epoch;
// none when the entry is missing or not in the "D:YYYYMMDDHHmmSS" form with Z or an offset.
std::optional<qint64> InfoCreationDate(const QByteArray& pdf);

// The same document with Author and Subject in its document information, written again with
// qpdf (no object streams, every stream as it was). Throws ExportError.
QByteArray WithAuthorAndSubject(const QByteArray& pdf, const QString& author,
                                const QString& subject);

}  // namespace valdix
