// SPDX-License-Identifier: GPL-3.0-or-later
// The PDF/A-1b metadata of a saved report: the XMP packet and the document information.
//
// PDF/A-1b wants every document-information entry mirrored in the XMP packet, and every XMP
// property either predefined or described by an extension schema in the same packet. The
// packet therefore repeats what Qt writes for PDF/A on its own (title, creator tool,
// producer, dates, PDF/A identification), the author, subject and keywords that are added to
// the document information afterwards (dc:creator, dc:description, pdf:Keywords), and
// describes the trace properties in a pdfaExtension schema.
#include "report/qt/pdf_metadata.h"

#include <qpdf/qpdf-c.h>

#include <QCoreApplication>
#include <QDate>
#include <QTime>
#include <QtGlobal>
#include <cstdlib>
#include <string>
#include <utility>

#include "base/format.h"

namespace valdix {
namespace {

// These URIs appear both in the schema description and on the trace properties themselves. The two
// must agree, or a validator finds properties that nothing describes.
constexpr char kTraceNamespace[] = "urn:valdix:trace:1#";
constexpr char kFileNamespace[] = "urn:valdix:trace:1:file#";
constexpr char kSettingNamespace[] = "urn:valdix:trace:1:setting#";

// The text with the characters XML 1.0 cannot carry (and invalid UTF-16) as U+FFFD: what
// the XMP packet can hold, and so what the document information holds too, to stay its mirror.
QString XmlCarried(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (const char32_t cp : text.toUcs4()) {
    const bool allowed = cp == U'\t' || cp == U'\n' || cp == U'\r' ||
                         (cp >= 0x20 && cp <= 0xD7FF) || (cp >= 0xE000 && cp <= 0xFFFD) ||
                         (cp >= 0x10000 && cp <= 0x10FFFF);
    out += QString::fromUcs4(allowed ? &cp : U"\uFFFD", 1);
  }
  return out;
}

// Text for XML element content, as XmlCarried; tab, line feed and carriage return are
// written as references, so that a parser hands them back unchanged (a literal CR would be
// read as LF).
QByteArray XmlText(const QString& text) {
  QByteArray out;
  out.reserve(text.size() + 16);
  for (const char32_t cp : XmlCarried(text).toUcs4()) {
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
    out += QString::fromUcs4(&cp, 1).toUtf8();
  }
  return out;
}

// Malformed UTF-8 already turns into U+FFFD in the decoding, which the other overload lets
// through.
QByteArray XmlText(const std::string& utf8) { return XmlText(QString::fromUtf8(utf8)); }

// A non-negative number in decimal with leading zeros up to `width` digits.
QByteArray Digits(long long value, std::size_t width) {
  std::string text = FormatInteger(value);
  // Pads but never cuts: 7 at width 2 becomes "07", while a number longer than the width stays
  // whole.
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
  // The sign is taken off before dividing and put back as text, so hours and minutes are both
  // split from a positive number: -12600 seconds is 210 minutes and gives "-03:30".
  const int minutes = std::abs(offset) / 60;
  return text + (offset < 0 ? "-" : "+") + Digits(minutes / 60, 2) + ":" + Digits(minutes % 60, 2);
}

// The text goes in as it is, so anything not fixed in the code has to pass through XmlText()
// first. The name is repeated in the closing tag and so cannot carry attributes.
QByteArray Element(const char* name, const QByteArray& text) {
  return QByteArray("<") + name + ">" + text + "</" + name + ">";
}

// One property or field of the extension schema's description.
QByteArray Described(const char* prefix, const char* name, const char* valueType,
                     const char* description, bool withCategory) {
  // The prefix selects the vocabulary, pdfaProperty for properties or pdfaField for the fields of
  // a value type. Only properties have a category in PDF/A, hence the flag. Descriptions are not
  // escaped here and must stay free of XML special characters.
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
  out += Described("pdfaProperty", "historyHead", "Text",
                   "The history's chain head when the report was made: serial number, "
                   "#sequence number, SHA-256 of that entry",
                   true);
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
  out += Described("pdfaField", "format", "Text",
                   "Of an exchange-format file or one the operator completed: its format", false);
  out += Described("pdfaField", "description", "Text",
                   "Where each field of its run description came from: key=file or "
                   "key=operator, separated by \"; \"",
                   false);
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
  for (std::size_t index = 0; index < trace.files.size(); ++index) {
    const InputFileTrace& file = trace.files[index];
    out += "<rdf:li rdf:parseType=\"Resource\">";
    out += Element("valdixFile:path", XmlText(file.path));
    // An unreadable file has no digest; a size of 0 would claim an empty file.
    if (!file.sha256Hex.empty()) {
      out += Element("valdixFile:sha256", XmlText(file.sha256Hex));
      out += Element("valdixFile:size", Digits(static_cast<long long>(file.sizeBytes), 1));
    }
    for (const FileDescriptionTrace& d : trace.descriptions) {
      if (d.file != index) continue;
      out += Element("valdixFile:format", XmlText(d.format));
      std::string origins;
      for (const auto& [key, origin] : d.origins) {
        if (!origins.empty()) origins += "; ";
        origins.append(key).append("=").append(origin);
      }
      out += Element("valdixFile:description", XmlText(origins));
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
  out += "</rdf:Seq></valdix:settings>\n";
  if (!trace.historyHead.empty()) {
    out += Element(kHistoryAnchorProperty, XmlText(HistoryAnchorText(trace.historyHead))) + "\n";
  }
  out += "    </rdf:Description>\n";
  return out;
}

}  // namespace

QByteArray ReportXmp(const ReportTrace& trace, const PdfDocumentInfo& info,
                     const QDateTime& created) {
  const QByteArray date = XmpDate(created);
  QByteArray out =
      "<?xpacket begin='' id='W5M0MpCehiHzreSzNTczkc9d'?>\n"
      "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
      "  <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
      "    <rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n";
  out += "<dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">" + XmlText(info.title) +
         "</rdf:li></rdf:Alt></dc:title>\n";
  if (!info.author.isEmpty()) {
    out += "<dc:creator><rdf:Seq><rdf:li>" + XmlText(info.author) +
           "</rdf:li></rdf:Seq></dc:creator>\n";
  }
  if (!info.subject.isEmpty()) {
    out += "<dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">" + XmlText(info.subject) +
           "</rdf:li></rdf:Alt></dc:description>\n";
  }
  out +=
      "    </rdf:Description>\n"
      "    <rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n";
  out += Element("xmp:CreatorTool", XmlText(info.creator)) + "\n";
  out += Element("xmp:CreateDate", date) + "\n" + Element("xmp:ModifyDate", date) + "\n";
  out +=
      "    </rdf:Description>\n"
      "    <rdf:Description rdf:about=\"\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">\n";
  // The producer Qt names in the document information: its own version at run time.
  out += Element("pdf:Producer", XmlText(QStringLiteral("Qt ") + QString::fromLatin1(qVersion()))) +
         "\n";
  if (!info.keywords.isEmpty()) out += Element("pdf:Keywords", XmlText(info.keywords)) + "\n";
  out +=
      "    </rdf:Description>\n"
      "    <rdf:Description rdf:about=\"\" xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\">\n"
      "<pdfaid:part>1</pdfaid:part><pdfaid:conformance>B</pdfaid:conformance>\n"
      "    </rdf:Description>\n";
  if (!trace.empty()) out += ExtensionSchema() + TraceProperties(trace);
  out += "  </rdf:RDF>\n</x:xmpmeta>\n<?xpacket end='w'?>";
  return out;
}

// Reads the creation time back from the raw bytes, without parsing the PDF, as seconds since the
// epoch in UTC. It takes the first entry spelled exactly like the key, and gives nothing if there
// is none or if the date is malformed.
std::optional<qint64> InfoCreationDate(const QByteArray& pdf) {
  static const QByteArray key = "/CreationDate (D:";
  const qsizetype at = pdf.indexOf(key);
  if (at < 0) return std::nullopt;
  // Long enough for the fullest form: 14 digits of date and time, the sign, two digits, an
  // apostrophe, two digits, another apostrophe and the closing bracket make 22.
  const QByteArray text = pdf.mid(at + key.size(), 22);
  bool ok = true;
  const auto number = [&](qsizetype from, qsizetype length) {
    bool good = false;
    const int value = text.mid(from, length).toInt(&good);
    // One failed field spoils the whole result. A field past the end of a short text is empty,
    // fails to convert and is caught in the same way.
    ok = ok && good;
    return value;
  };
  const QDate date(number(0, 4), number(4, 2), number(6, 2));
  const QTime time(number(8, 2), number(10, 2), number(12, 2));
  // The length check has to come before text[14] is read below.
  if (!ok || !date.isValid() || !time.isValid() || text.size() < 15) return std::nullopt;
  int offset = 0;
  const char zone = text[14];
  if (zone == '+' || zone == '-') {
    // The hours of the offset stand at 15 and its minutes at 18, after the apostrophe. "+03'00'"
    // gives (3 * 60 + 0) * 60 = 10800 seconds.
    offset = (number(15, 2) * 60 + number(18, 2)) * 60 * (zone == '-' ? -1 : 1);
    if (!ok) return std::nullopt;
  } else if (zone != 'Z' && zone != ')') {
    return std::nullopt;
  }
  // The local time is first read as if it were UTC, then the offset is taken off: 14:35:07 at
  // +03'00' becomes 11:35:07 UTC. A zone west of Greenwich has a negative offset, so its time
  // moves later.
  return QDateTime(date, time, Qt::UTC).toSecsSinceEpoch() - offset;
}

// Through qpdf's C interface: its C++ headers (JSON.hh) do not compile as C++20 with clang
// and libstdc++ 12. Each call below does what the same-named C++ call does.
QByteArray WithDocumentInformation(const QByteArray& pdf, const PdfDocumentInfo& info) {
  struct Session {
    qpdf_data q = qpdf_init();
    ~Session() { qpdf_cleanup(&q); }
  } session;
  const qpdf_data q = session.q;
  qpdf_silence_errors(q);  // an error is thrown below, not printed
  qpdf_set_suppress_warnings(q, QPDF_TRUE);
  const auto check = [q] {
    if (!qpdf_has_error(q)) return;
    throw ExportError(QCoreApplication::translate("valdix::ReportExport",
                                                  "The PDF document information could not be "
                                                  "written: %1")
                          .arg(QString::fromUtf8(qpdf_get_error_full_text(q, qpdf_get_error(q))))
                          .toStdString());
  };
  qpdf_read_memory(q, "report.pdf", pdf.constData(), static_cast<unsigned long long>(pdf.size()),
                   nullptr);
  check();
  const qpdf_oh trailer = qpdf_get_trailer(q);
  qpdf_oh dictionary = qpdf_oh_get_key(q, trailer, "/Info");
  if (!qpdf_oh_is_dictionary(q, dictionary)) {
    dictionary = qpdf_make_indirect_object(q, qpdf_oh_new_dictionary(q));
    qpdf_oh_replace_key(q, trailer, "/Info", dictionary);
  }
  for (const auto& [key, text] :
       {std::pair{"/Author", &info.author}, std::pair{"/Subject", &info.subject},
        std::pair{"/Keywords", &info.keywords}}) {
    if (text->isEmpty()) {
      qpdf_oh_remove_key(q, dictionary, key);
    } else {
      qpdf_oh_replace_key(q, dictionary, key,
                          qpdf_oh_new_unicode_string(q, XmlCarried(*text).toUtf8().constData()));
    }
  }
  // Each page names its design, dated as the document is (PieceInfo wants LastModified).
  const qpdf_oh created = qpdf_oh_get_key(q, dictionary, "/CreationDate");
  const int pageCount = qpdf_get_num_pages(q);
  for (int i = 0; i < pageCount && static_cast<std::size_t>(i) < info.pageDesigns.size(); ++i) {
    const qpdf_oh page = qpdf_get_page_n(q, static_cast<size_t>(i));
    const qpdf_oh own = qpdf_oh_new_dictionary(q);
    qpdf_oh_replace_key(
        q, own, "/Design",
        qpdf_oh_new_string(q, info.pageDesigns[static_cast<std::size_t>(i)].c_str()));
    const qpdf_oh data = qpdf_oh_new_dictionary(q);
    qpdf_oh_replace_key(q, data, "/LastModified", created);
    qpdf_oh_replace_key(q, data, "/Private", own);
    const qpdf_oh pieces = qpdf_oh_new_dictionary(q);
    qpdf_oh_replace_key(q, pieces, kPdfPieceInfoName, data);
    qpdf_oh_replace_key(q, page, "/PieceInfo", pieces);
    qpdf_oh_replace_key(q, page, "/LastModified", created);
  }
  check();
  qpdf_init_write_memory(q);
  check();
  // PDF/A-1 is PDF 1.4: no object streams; the streams (the XMP packet among them) stay
  // exactly as Qt wrote them.
  qpdf_set_object_stream_mode(q, qpdf_o_disable);
  qpdf_set_compress_streams(q, QPDF_FALSE);
  qpdf_set_decode_level(q, qpdf_dl_none);
  qpdf_set_newline_before_endstream(q, QPDF_TRUE);  // PDF/A wants an end of line before endstream
  qpdf_write(q);
  check();
  return QByteArray(reinterpret_cast<const char*>(qpdf_get_buffer(q)),
                    static_cast<qsizetype>(qpdf_get_buffer_length(q)));
}

}  // namespace valdix
