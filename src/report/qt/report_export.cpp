// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/qt/report_export.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QtGlobal>

#include "base/format.h"
#include "base/os_user.h"
#include "platform/native_path.h"
#include "report/qt/pdf_metadata.h"
#include "report/qt/renderer.h"

namespace valdix {
namespace {

// The context of this file's texts for the translations.
struct ReportExport {
  // Gives this plain struct a static tr() without making it a QObject. The context named here must
  // stay the same as the one in QT_TRANSLATE_NOOP for kNoPages, or that text would be looked up
  // under another context and not be translated.
  Q_DECLARE_TR_FUNCTIONS(valdix::ReportExport)
};

// Holds the printer list set by the test hook, created empty on first use. No value means that the
// platform is asked; a value holding an empty list is different and stands for a machine without
// printers.
std::optional<QStringList>& PrinterNamesOverride() {
  static std::optional<QStringList> names;
  return names;
}

// Preparation takes the visible pages only; with none there is nothing to write.
const char kNoPages[] =
    QT_TRANSLATE_NOOP("valdix::ReportExport", "The report has no page to print or save");

QPageSize PaperOf(const ReportPage& page) {
  const QPageSize a4(QPageSize::A4);
  const QSizeF mm = a4.size(QPageSize::Millimeter);
  // Sizes less than half a millimetre from A4 on both sides count as A4, so 210.3 x 296.8 gets the
  // named size while 211 x 297 does not. Width and height are compared as they stand, so a page of
  // 297 x 210 is no A4 here and goes on as a custom size.
  if (std::abs(mm.width() - page.paperWidthMm) < 0.5 &&
      std::abs(mm.height() - page.paperHeightMm) < 0.5) {
    return a4;
  }
  return QPageSize(QSizeF(page.paperWidthMm, page.paperHeightMm), QPageSize::Millimeter);
}

QString TitleOf(const PreparedReport& report) {
  return report.title.empty() ? ProgramNameAndVersion() : QString::fromStdString(report.title);
}

QString CreatorOf(const PreparedReport& report) {
  return report.author.empty() ? ProgramNameAndVersion() : QString::fromStdString(report.author);
}

// Draws the pages one per sheet; the device has been set to the first page's paper with no
// margins, so the painter's origin is the paper's corner.
template <typename Device>
void DrawPages(Device& device, const PreparedReport& report, QPainter& painter) {
  const int dpi = device.resolution();
  for (std::size_t i = 0; i < report.pages.size(); ++i) {
    const ReportPage& page = report.pages[i];
    if (i > 0) {
      // The size has to be set before newPage(), since it applies to the next page started and not
      // to the one being painted. The first page is skipped because the caller set its paper
      // before the painter began.
      device.setPageSize(PaperOf(page));
      if (!device.newPage()) {
        throw ExportError(ReportExport::tr("A new page could not be started").toStdString());
      }
    }
    const QSizeF mm = device.pageLayout().fullRect(QPageLayout::Millimeter).size();
    // The sheet is measured from the device's own layout, not from the report page, and turned
    // from millimetres into device units. A4 at 1200 dpi gives 210 / 25.4 * 1200, about 9921
    // units, by about 14031.
    const QRectF sheet(0, 0, mm.width() / 25.4 * dpi, mm.height() / 25.4 * dpi);
    RenderPage(painter, page, sheet);
  }
}

}  // namespace

QString ProgramNameAndVersion() { return QStringLiteral("Valdix " VALDIX_VERSION); }

QByteArray RenderPdf(const PreparedReport& report) {
  // This check also guards the calls to pages.front() below, which need at least one page.
  if (report.pages.empty()) throw ExportError(ReportExport::tr(kNoPages).toStdString());
  // The author is whoever saves the report, named as the history names the user of an entry.
  PdfDocumentInfo info{TitleOf(report), QString::fromStdString(OperatingSystemUser()),
                       QString::fromStdString(report.trace.subject), CreatorOf(report),
                       QString::fromStdString(report.trace.historyHash)};
  for (const ReportPage& page : report.pages) info.pageDesigns.push_back(page.name);
  // Qt stamps the document information with its own clock reading when the painting starts;
  // the XMP dates must be the same second. A second that turns over in between is noticed
  // here and the document is made again.
  constexpr int kAttempts = 3;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    QDateTime created = QDateTime::currentDateTime();
    // The milliseconds are dropped because the dates are compared in whole seconds: 10:15:07.640
    // becomes 10:15:07.000.
    created = created.addMSecs(-created.time().msec());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
      // The writer lives in an inner scope so that it is gone before the buffer is closed and its
      // bytes are read.
      QPdfWriter writer(&buffer);
      writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
      writer.setResolution(static_cast<int>(kDotsPerInch));
      writer.setTitle(info.title);
      writer.setCreator(info.creator);
      writer.setDocumentXmpMetadata(ReportXmp(report.trace, info, created));
      // The layout must be in place before painter.begin(), which starts the first page. The zero
      // margins put the painter's origin at the corner of the paper, as DrawPages expects.
      writer.setPageLayout(
          QPageLayout(PaperOf(report.pages.front()), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
      QPainter painter;
      if (!painter.begin(&writer))
        throw ExportError(ReportExport::tr("The PDF document could not be started").toStdString());
      DrawPages(writer, report, painter);
      if (!painter.end())
        throw ExportError(
            ReportExport::tr("The PDF document could not be completed").toStdString());
    }
    buffer.close();
    // Looks at the bytes themselves, so an empty or headless result is reported even though the
    // painter raised no error.
    if (!bytes.startsWith("%PDF"))
      throw ExportError(ReportExport::tr("The PDF document could not be written").toStdString());
    const std::optional<qint64> stamped = InfoCreationDate(bytes);
    // A document in which no creation date is found is accepted at once, as there is nothing to
    // compare. A differing second starts the next attempt with a fresh time and an empty buffer.
    if (!stamped || *stamped == created.toSecsSinceEpoch()) {
      return WithDocumentInformation(bytes, info);
    }
  }
  throw ExportError(
      ReportExport::tr("The PDF document's dates could not be made to agree").toStdString());
}

void ExportReport(const PreparedReport& report, const QString& path, ReportFormat format) {
  if (report.pages.empty()) throw ExportError(ReportExport::tr(kNoPages).toStdString());
  const std::string target = NativeFromPath(path);
  switch (format) {
    case ReportFormat::Rtf:
      // The whole text is built before saving begins, so a writer that throws leaves the target
      // untouched.
      SaveFileAtomically(target, WriteRtf(report));
      return;
    case ReportFormat::Html:
      SaveFileAtomically(target, WriteHtml(report));
      return;
    case ReportFormat::Pdf: {
      const QByteArray pdf = RenderPdf(report);
      // The length is passed explicitly because PDF data can contain zero bytes. The view does not
      // own them, so the array is kept in a local until the save returns.
      SaveFileAtomically(target,
                         std::string_view(pdf.constData(), static_cast<std::size_t>(pdf.size())));
      return;
    }
  }
}

QStringList AvailablePrinterNames() {
  if (PrinterNamesOverride()) return *PrinterNamesOverride();
  return QPrinterInfo::availablePrinterNames();
}

void SetPrinterNamesForTest(const std::optional<QStringList>& names) {
  PrinterNamesOverride() = names;
}

QString PrinterProblem(const QString& printerName) {
  const QStringList names = AvailablePrinterNames();
  if (names.isEmpty()) return ReportExport::tr("No printer is installed");
  // Without a print system Qt lists nothing and a printer quietly becomes a PDF file with
  // no name; every way of noticing that ends here.
  if (printerName.isEmpty() || !names.contains(printerName) ||
      QPrinterInfo::printerInfo(printerName).isNull()) {
    return ReportExport::tr("Printer '%1' is not available").arg(printerName);
  }
  return {};
}

void PrintReport(const PreparedReport& report, const QString& printerName) {
  // The printer is examined before the pages, so with both missing the message is about the
  // printer.
  if (const QString problem = PrinterProblem(printerName); !problem.isEmpty()) {
    throw ExportError(problem.toStdString());
  }
  if (report.pages.empty()) throw ExportError(ReportExport::tr(kNoPages).toStdString());

  QPrinter printer(QPrinterInfo::printerInfo(printerName), QPrinter::HighResolution);
  // Checks the constructed printer again, since the platform's list may have changed after
  // PrinterProblem looked. A printer that fell back to PDF output or to another name is refused
  // before anything is drawn.
  if (!printer.isValid() || printer.outputFormat() != QPrinter::NativeFormat ||
      printer.printerName() != printerName) {
    throw ExportError(
        ReportExport::tr("Printer '%1' is not available").arg(printerName).toStdString());
  }
  printer.setDocName(TitleOf(report));
  printer.setCreator(CreatorOf(report));
  // Full page mode puts the origin at the paper's corner instead of the printable area's, so the
  // margins in the report page are not added to the printer's own.
  printer.setFullPage(true);
  printer.setPageLayout(
      QPageLayout(PaperOf(report.pages.front()), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  QPainter painter;
  if (!painter.begin(&printer)) {
    throw ExportError(
        ReportExport::tr("Printing on '%1' could not be started").arg(printerName).toStdString());
  }
  DrawPages(printer, report, painter);
  const bool ended = painter.end();
  // The state is read after painter.end(), because a job can still fail while it is being
  // finished.
  if (!ended || printer.printerState() == QPrinter::Error ||
      printer.printerState() == QPrinter::Aborted) {
    throw ExportError(ReportExport::tr("Printing on '%1' failed").arg(printerName).toStdString());
  }
}

}  // namespace valdix
