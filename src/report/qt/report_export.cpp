#include "report/qt/report_export.h"

#include <QBuffer>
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
#include "report/qt/renderer.h"

namespace valdix {
namespace {

std::optional<QStringList>& PrinterNamesOverride() {
  static std::optional<QStringList> names;
  return names;
}

// Preparation takes the visible pages only; with none there is nothing to write.
const char kNoPages[] = "The report has no page to print or save";

QPageSize PaperOf(const ReportPage& page) {
  const QPageSize a4(QPageSize::A4);
  const QSizeF mm = a4.size(QPageSize::Millimeter);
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

// ---- XMP metadata -----------------------------------------------------------------------
// PDF/A-1b wants every document-information entry mirrored in the XMP packet, and every XMP
// property either predefined or described by an extension schema in the same packet. The
// packet below therefore repeats what Qt writes for PDF/A on its own (title, creator tool,
// producer, dates, PDF/A identification), adds the program as dc:creator (QPdfWriter cannot
// set an Author here, and an Info entry that is absent needs no counterpart), and describes
// the trace properties in a pdfaExtension schema.

constexpr char kTraceNamespace[] = "urn:valdix:trace:1#";
constexpr char kFileNamespace[] = "urn:valdix:trace:1:file#";
constexpr char kSettingNamespace[] = "urn:valdix:trace:1:setting#";

// Text for XML element content. Invalid UTF-8 and the characters XML 1.0 cannot carry
// become U+FFFD; tab, line feed and carriage return are written as references, so that a
// parser hands them back unchanged (a literal CR would be read as LF).
QByteArray XmlText(const QString& text) {
  QByteArray out;
  out.reserve(text.size() + 16);
  for (const char32_t cp : text.toUcs4()) {
    switch (cp) {
      case U'&':
        out += "&amp;";
        continue;
      case U'<':
        out += "&lt;";
        continue;
      case U'>':
        out += "&gt;";
        continue;
      case U'"':
        out += "&quot;";
        continue;
      case U'\'':
        out += "&apos;";
        continue;
      case U'\t':
        out += "&#9;";
        continue;
      case U'\n':
        out += "&#10;";
        continue;
      case U'\r':
        out += "&#13;";
        continue;
      default:
        break;
    }
    const bool allowed = (cp >= 0x20 && cp <= 0xD7FF) || (cp >= 0xE000 && cp <= 0xFFFD) ||
                         (cp >= 0x10000 && cp <= 0x10FFFF);
    out += QString::fromUcs4(allowed ? &cp : U"\uFFFD", 1).toUtf8();
  }
  return out;
}

QByteArray XmlText(const std::string& utf8) { return XmlText(QString::fromUtf8(utf8)); }

// A non-negative number in decimal with leading zeros up to `width` digits.
QByteArray Digits(long long value, std::size_t width) {
  std::string text = FormatInteger(value);
  if (text.size() < width) text.insert(0, width - text.size(), '0');
  return QByteArray::fromStdString(text);
}

// "2016-04-20T14:35:07+03:00", the local time and offset that Qt writes into the
// document information as "D:20160420143507+03'00'".
QByteArray XmpDate(const QDateTime& t) {
  const QDate d = t.date();
  const QTime c = t.time();
  QByteArray text = Digits(d.year(), 4) + "-" + Digits(d.month(), 2) + "-" + Digits(d.day(), 2) +
                    "T" + Digits(c.hour(), 2) + ":" + Digits(c.minute(), 2) + ":" +
                    Digits(c.second(), 2);
  const int offset = t.offsetFromUtc();
  if (offset == 0) return text + "Z";
  const int minutes = std::abs(offset) / 60;
  return text + (offset < 0 ? "-" : "+") + Digits(minutes / 60, 2) + ":" + Digits(minutes % 60, 2);
}

QByteArray Element(const char* name, const QByteArray& text) {
  return QByteArray("<") + name + ">" + text + "</" + name + ">";
}

// One property or field of the extension schema's description.
QByteArray Described(const char* prefix, const char* name, const char* valueType,
                     const char* description, bool withCategory) {
  const QByteArray p(prefix);
  QByteArray out = "<rdf:li rdf:parseType=\"Resource\">";
  out += Element((p + ":name").constData(), name);
  out += Element((p + ":valueType").constData(), valueType);
  if (withCategory) out += Element((p + ":category").constData(), "external");
  out += Element((p + ":description").constData(), description);
  return out + "</rdf:li>\n";
}

QByteArray ExtensionSchema() {
  QByteArray out =
      "    <rdf:Description rdf:about=\"\""
      " xmlns:pdfaExtension=\"http://www.aiim.org/pdfa/ns/extension/\""
      " xmlns:pdfaSchema=\"http://www.aiim.org/pdfa/ns/schema#\""
      " xmlns:pdfaProperty=\"http://www.aiim.org/pdfa/ns/property#\""
      " xmlns:pdfaType=\"http://www.aiim.org/pdfa/ns/type#\""
      " xmlns:pdfaField=\"http://www.aiim.org/pdfa/ns/field#\">\n"
      "<pdfaExtension:schemas><rdf:Bag><rdf:li rdf:parseType=\"Resource\">\n"
      "<pdfaSchema:schema>Valdix report trace</pdfaSchema:schema>\n";
  out += Element("pdfaSchema:namespaceURI", kTraceNamespace) + "\n";
  out += "<pdfaSchema:prefix>valdix</pdfaSchema:prefix>\n<pdfaSchema:property><rdf:Seq>\n";
  out += Described("pdfaProperty", "programVersion", "Text",
                   "Version of the program that made the report", true);
  out += Described("pdfaProperty", "inputFiles", "seq InputFile",
                   "Every file of the calculation, in list order", true);
  out += Described("pdfaProperty", "settings", "seq Setting",
                   "The settings in force, as the settings store writes them", true);
  out += "</rdf:Seq></pdfaSchema:property>\n<pdfaSchema:valueType><rdf:Seq>\n";

  out += "<rdf:li rdf:parseType=\"Resource\"><pdfaType:type>InputFile</pdfaType:type>";
  out += Element("pdfaType:namespaceURI", kFileNamespace);
  out +=
      "<pdfaType:prefix>valdixFile</pdfaType:prefix>"
      "<pdfaType:description>One input file and its digest</pdfaType:description>"
      "<pdfaType:field><rdf:Seq>\n";
  out += Described("pdfaField", "path", "Text", "Path as the file list held it", false);
  out += Described("pdfaField", "sha256", "Text",
                   "SHA-256 of the file, hexadecimal; absent when it could not be read", false);
  out += Described("pdfaField", "size", "Integer", "Length of the file in bytes", false);
  out += "</rdf:Seq></pdfaType:field></rdf:li>\n";

  out += "<rdf:li rdf:parseType=\"Resource\"><pdfaType:type>Setting</pdfaType:type>";
  out += Element("pdfaType:namespaceURI", kSettingNamespace);
  out +=
      "<pdfaType:prefix>valdixSetting</pdfaType:prefix>"
      "<pdfaType:description>One stored setting</pdfaType:description>"
      "<pdfaType:field><rdf:Seq>\n";
  out += Described("pdfaField", "name", "Text", "Section/Name, or SN for the serial number", false);
  out += Described("pdfaField", "value", "Text", "The value in its stored text form", false);
  out += "</rdf:Seq></pdfaType:field></rdf:li>\n";
  out +=
      "</rdf:Seq></pdfaSchema:valueType>\n</rdf:li></rdf:Bag></pdfaExtension:schemas>\n"
      "    </rdf:Description>\n";
  return out;
}

QByteArray TraceProperties(const ReportTrace& trace) {
  QByteArray out = "    <rdf:Description rdf:about=\"\" xmlns:valdix=\"";
  out += QByteArray(kTraceNamespace) + "\" xmlns:valdixFile=\"" + kFileNamespace +
         "\" xmlns:valdixSetting=\"" + kSettingNamespace + "\">\n";
  out += Element("valdix:programVersion", XmlText(trace.programVersion)) + "\n";
  out += "<valdix:inputFiles><rdf:Seq>\n";
  for (const InputFileTrace& file : trace.files) {
    out += "<rdf:li rdf:parseType=\"Resource\">";
    out += Element("valdixFile:path", XmlText(file.path));
    // An unreadable file has no digest; a size of 0 would claim an empty file.
    if (!file.sha256Hex.empty()) {
      out += Element("valdixFile:sha256", XmlText(file.sha256Hex));
      out += Element("valdixFile:size", Digits(static_cast<long long>(file.sizeBytes), 1));
    }
    out += "</rdf:li>\n";
  }
  out += "</rdf:Seq></valdix:inputFiles>\n<valdix:settings><rdf:Seq>\n";
  for (const auto& [name, value] : trace.settings) {
    out += "<rdf:li rdf:parseType=\"Resource\">";
    out += Element("valdixSetting:name", XmlText(name));
    out += Element("valdixSetting:value", XmlText(value));
    out += "</rdf:li>\n";
  }
  out += "</rdf:Seq></valdix:settings>\n    </rdf:Description>\n";
  return out;
}

QByteArray ReportXmp(const PreparedReport& report, const QString& title, const QString& creator,
                     const QDateTime& created) {
  const QByteArray date = XmpDate(created);
  QByteArray out =
      "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
      "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
      "  <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
      "    <rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n";
  out += "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">" + XmlText(title) +
         "</rdf:li></rdf:Alt></dc:title>\n";
  out += "<dc:creator><rdf:Seq><rdf:li>" + XmlText(creator) + "</rdf:li></rdf:Seq></dc:creator>\n";
  out +=
      "    </rdf:Description>\n"
      "    <rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n";
  out += Element("xmp:CreatorTool", XmlText(creator)) + "\n";
  out += Element("xmp:CreateDate", date) + "\n" + Element("xmp:ModifyDate", date) + "\n";
  out +=
      "    </rdf:Description>\n"
      "    <rdf:Description rdf:about=\"\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">\n";
  // The producer Qt names in the document information: its own version at run time.
  out += Element("pdf:Producer", XmlText(QStringLiteral("Qt ") + QString::fromLatin1(qVersion()))) +
         "\n";
  out +=
      "    </rdf:Description>\n"
      "    <rdf:Description rdf:about=\"\" xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\">\n"
      "<pdfaid:part>1</pdfaid:part><pdfaid:conformance>B</pdfaid:conformance>\n"
      "    </rdf:Description>\n";
  if (!report.trace.empty()) out += ExtensionSchema() + TraceProperties(report.trace);
  out += "  </rdf:RDF>\n</x:xmpmeta>\n<?xpacket end='w'?>";
  return out;
}

// The CreationDate that Qt wrote into the document information, as an instant; none when
// the entry is missing or not in the "D:YYYYMMDDHHmmSS" form with Z or an offset.
std::optional<qint64> InfoCreationDate(const QByteArray& pdf) {
  static const QByteArray key = "/CreationDate (D:";
  const qsizetype at = pdf.indexOf(key);
  if (at < 0) return std::nullopt;
  const QByteArray text = pdf.mid(at + key.size(), 22);
  bool ok = true;
  const auto number = [&](qsizetype from, qsizetype length) {
    bool good = false;
    const int value = text.mid(from, length).toInt(&good);
    ok = ok && good;
    return value;
  };
  const QDate date(number(0, 4), number(4, 2), number(6, 2));
  const QTime time(number(8, 2), number(10, 2), number(12, 2));
  if (!ok || !date.isValid() || !time.isValid() || text.size() < 15) return std::nullopt;
  int offset = 0;
  const char zone = text[14];
  if (zone == '+' || zone == '-') {
    offset = (number(15, 2) * 60 + number(18, 2)) * 60 * (zone == '-' ? -1 : 1);
    if (!ok) return std::nullopt;
  } else if (zone != 'Z' && zone != ')') {
    return std::nullopt;
  }
  return QDateTime(date, time, Qt::UTC).toSecsSinceEpoch() - offset;
}

// Draws the pages one per sheet; the device has been set to the first page's paper with no
// margins, so the painter's origin is the paper's corner.
template <typename Device>
void DrawPages(Device& device, const PreparedReport& report, QPainter& painter) {
  const int dpi = device.resolution();
  for (std::size_t i = 0; i < report.pages.size(); ++i) {
    const ReportPage& page = report.pages[i];
    if (i > 0) {
      device.setPageSize(PaperOf(page));
      if (!device.newPage()) throw ExportError("A new page could not be started");
    }
    const QSizeF mm = device.pageLayout().fullRect(QPageLayout::Millimeter).size();
    const QRectF sheet(0, 0, mm.width() / 25.4 * dpi, mm.height() / 25.4 * dpi);
    RenderPage(painter, page, sheet);
  }
}

}  // namespace

QString ProgramNameAndVersion() { return QStringLiteral("Valdix " VALDIX_VERSION); }

std::optional<ReportFormat> FormatFromExtension(const QString& path) {
  const QString suffix = QFileInfo(path).suffix().toLower();
  if (suffix == u"rtf") return ReportFormat::Rtf;
  if (suffix == u"pdf") return ReportFormat::Pdf;
  if (suffix == u"html" || suffix == u"htm") return ReportFormat::Html;
  return std::nullopt;
}

QByteArray RenderPdf(const PreparedReport& report) {
  if (report.pages.empty()) throw ExportError(kNoPages);
  const QString title = TitleOf(report);
  const QString creator = CreatorOf(report);
  // Qt stamps the document information with its own clock reading when the painting starts;
  // the XMP dates must be the same second. A second that turns over in between is noticed
  // here and the document is made again.
  constexpr int kAttempts = 3;
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    QDateTime created = QDateTime::currentDateTime();
    created = created.addMSecs(-created.time().msec());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
      QPdfWriter writer(&buffer);
      writer.setPdfVersion(QPagedPaintDevice::PdfVersion_A1b);
      writer.setResolution(static_cast<int>(kDotsPerInch));
      writer.setTitle(title);
      writer.setCreator(creator);
      writer.setDocumentXmpMetadata(ReportXmp(report, title, creator, created));
      writer.setPageLayout(
          QPageLayout(PaperOf(report.pages.front()), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
      QPainter painter;
      if (!painter.begin(&writer)) throw ExportError("The PDF document could not be started");
      DrawPages(writer, report, painter);
      if (!painter.end()) throw ExportError("The PDF document could not be completed");
    }
    buffer.close();
    if (!bytes.startsWith("%PDF")) throw ExportError("The PDF document could not be written");
    const std::optional<qint64> stamped = InfoCreationDate(bytes);
    if (!stamped || *stamped == created.toSecsSinceEpoch()) return bytes;
  }
  throw ExportError("The PDF document's dates could not be made to agree");
}

void ExportReport(const PreparedReport& report, const QString& path, ReportFormat format) {
  if (report.pages.empty()) throw ExportError(kNoPages);
  const std::string target = path.toStdString();
  switch (format) {
    case ReportFormat::Rtf:
      SaveFileAtomically(target, WriteRtf(report));
      return;
    case ReportFormat::Html:
      SaveFileAtomically(target, WriteHtml(report));
      return;
    case ReportFormat::Pdf: {
      const QByteArray pdf = RenderPdf(report);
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
  if (names.isEmpty()) return QStringLiteral("No printer is installed");
  // Without a print system Qt lists nothing and a printer quietly becomes a PDF file with
  // no name; every way of noticing that ends here.
  if (printerName.isEmpty() || !names.contains(printerName) ||
      QPrinterInfo::printerInfo(printerName).isNull()) {
    return QStringLiteral("Printer '%1' is not available").arg(printerName);
  }
  return {};
}

void PrintReport(const PreparedReport& report, const QString& printerName) {
  if (const QString problem = PrinterProblem(printerName); !problem.isEmpty()) {
    throw ExportError(problem.toStdString());
  }
  if (report.pages.empty()) throw ExportError(kNoPages);

  QPrinter printer(QPrinterInfo::printerInfo(printerName), QPrinter::HighResolution);
  if (!printer.isValid() || printer.outputFormat() != QPrinter::NativeFormat ||
      printer.printerName() != printerName) {
    throw ExportError(
        QStringLiteral("Printer '%1' is not available").arg(printerName).toStdString());
  }
  printer.setDocName(TitleOf(report));
  printer.setCreator(CreatorOf(report));
  printer.setFullPage(true);
  printer.setPageLayout(
      QPageLayout(PaperOf(report.pages.front()), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
  QPainter painter;
  if (!painter.begin(&printer)) {
    throw ExportError(
        QStringLiteral("Printing on '%1' could not be started").arg(printerName).toStdString());
  }
  DrawPages(printer, report, painter);
  const bool ended = painter.end();
  if (!ended || printer.printerState() == QPrinter::Error ||
      printer.printerState() == QPrinter::Aborted) {
    throw ExportError(QStringLiteral("Printing on '%1' failed").arg(printerName).toStdString());
  }
}

}  // namespace valdix
