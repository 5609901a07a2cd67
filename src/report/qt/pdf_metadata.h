// SPDX-License-Identifier: GPL-3.0-or-later
// The metadata of a saved PDF/A-1b report: the XMP packet with the trace, and the entries of
// the document information that Qt's writer cannot set.
#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <optional>
#include <string>
#include <vector>

#include "report/export.h"
#include "report/trace.h"

namespace valdix {

// What the document information holds; the XMP packet mirrors every entry.
// An empty author, subject or keywords is left out of both.
struct PdfDocumentInfo {
  QString title;
  QString author;    // Info /Author, XMP dc:creator: the user who saved the report
  QString subject;   // Info /Subject, XMP dc:description
  QString creator;   // Info /Creator, XMP xmp:CreatorTool
  QString keywords;  // Info /Keywords, XMP pdf:Keywords: the run's hash in the history
  // The design of each page in order, for the pages' /PieceInfo; empty: none written.
  std::vector<std::string> pageDesigns = {};
};

// The XMP packet for a document whose information Qt stamps with `created` (to the second).
QByteArray ReportXmp(const ReportTrace& trace, const PdfDocumentInfo& info,
                     const QDateTime& created);

// The CreationDate that Qt wrote into the document information, as seconds since the epoch;
// none when the entry is missing or not in the "D:YYYYMMDDHHmmSS" form with Z or an offset.
std::optional<qint64> InfoCreationDate(const QByteArray& pdf);

// The same document with the author, subject and keywords in its document information (the
// entries Qt's writer has no call for), written again with qpdf (no object streams, every
// stream as it was). Throws ExportError.
QByteArray WithDocumentInformation(const QByteArray& pdf, const PdfDocumentInfo& info);

}  // namespace valdix
