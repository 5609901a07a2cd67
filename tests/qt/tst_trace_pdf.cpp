// SPDX-License-Identifier: GPL-3.0-or-later
// The trace in a saved PDF: the input files' digests, the settings and the version in its XMP
// packet, which must stay well formed whatever the paths hold and keep the file PDF/A-1b;
// and the print command handing the trace of its run to the preview.
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

#include "base/os_user.h"
#include "helpers/program.h"
#include "history/store.h"
#include "report/document.h"
#include "report/export.h"
#include "report/qt/preview.h"
#include "report/qt/renderer.h"
#include "report/qt/report_export.h"
#include "report/trace.h"
#include "ui/history_link.h"
#include "ui/main_window.h"

using namespace valdix;
using namespace valdix::qttest;

namespace {

// Checks the trace from both ends: as XMP inside an exported PDF, and as the data a print command
// leaves in the preview. For the PDF, a prepared report is exported, pdfinfo extracts the packet,
// and ParseXmp turns it into plain fields that are compared with the input and with the document
// information. External programs are looked up first, and checks that need an absent one are
// skipped. The print test drives the program itself and compares its trace with digests computed
// afresh from the files.
QString Tool(const char* name) { return QStandardPaths::findExecutable(QString::fromLatin1(name)); }

// Standard output and error come back as one text, so a tool's complaint appears in the failure
// message. A program that does not start, or is not done within 60 seconds, gives an empty text
// and leaves exitCode as the caller set it.
QString Run(const QString& program, const QStringList& args, int* exitCode = nullptr) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(60000)) return {};
  if (exitCode) *exitCode = p.exitCode();
  return QString::fromUtf8(p.readAllStandardOutput() + p.readAllStandardError());
}

void WriteBytes(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  QVERIFY2(f.open(QIODevice::WriteOnly), qPrintable(path));
  f.write(bytes);
}

// What the XMP packet says, read with a namespace-aware parser.
struct Xmp {
  QString error;                  // the parser's complaint; empty when well formed
  QMap<QString, QString> simple;  // "prefix:name" of the Adobe and PDF/A properties
  // Kept as the text found in the packet, so a digest or size that was left out stays an empty
  // string and is not mistaken for a zero.
  struct File {
    QString path, sha256, size;
  };
  QList<File> files;
  // A list and not a map, because the tests also check the order in which the settings are
  // written.
  QList<QPair<QString, QString>> settings;
  QString programVersion;
  QStringList declared;  // property and field names of the extension schema
};

// Walks the start tags once and sorts them by namespace address, not by prefix, so the packet may
// choose its prefixes freely. Text is taken with readElementText, which moves the reader to the
// end tag and raises a parser error if it meets a child element.
Xmp ParseXmp(const QString& packet) {
  static const QMap<QString, QString> kPrefixes = {{"http://purl.org/dc/elements/1.1/", "dc"},
                                                   {"http://ns.adobe.com/xap/1.0/", "xmp"},
                                                   {"http://ns.adobe.com/pdf/1.3/", "pdf"},
                                                   {"http://www.aiim.org/pdfa/ns/id/", "pdfaid"}};
  Xmp xmp;
  QXmlStreamReader r(packet);
  QString container;  // the dc property an rdf:li belongs to
  while (!r.atEnd()) {
    if (r.readNext() != QXmlStreamReader::StartElement) continue;
    const QString ns = r.namespaceUri().toString();
    // Copied into a string because the reader's own view does not outlast the next read, and name
    // is tested again below after readElementText has moved on.
    const QString name = r.name().toString();
    if (ns == "http://purl.org/dc/elements/1.1/") {
      // Dublin Core values sit one level deeper, in an rdf:li inside a list. The property is
      // remembered here until that item turns up.
      container = "dc:" + name;
    } else if (ns == "http://www.w3.org/1999/02/22-rdf-syntax-ns#" && name == "li" &&
               !container.isEmpty()) {
      xmp.simple[container] = r.readElementText();
      // Clearing the name limits each property to its first item and keeps the list items of the
      // file and setting lists out of simple.
      container.clear();
    } else if (kPrefixes.contains(ns)) {
      xmp.simple[kPrefixes[ns] + ":" + name] = r.readElementText();
    } else if (ns == "urn:valdix:trace:1#" && name == "programVersion") {
      xmp.programVersion = r.readElementText();
    } else if (ns == "urn:valdix:trace:1:file#") {
      // A path starts a new record, and the digest and size that follow are attached to the last
      // one. This relies on the path being written first; a digest ahead of the first path is
      // dropped.
      if (name == "path") xmp.files.append({r.readElementText(), {}, {}});
      if (name == "sha256" && !xmp.files.isEmpty()) xmp.files.last().sha256 = r.readElementText();
      if (name == "size" && !xmp.files.isEmpty()) xmp.files.last().size = r.readElementText();
    } else if (ns == "urn:valdix:trace:1:setting#") {
      // The same scheme as for files: a name opens a pair with an empty value, and the next value
      // fills it.
      if (name == "name") xmp.settings.append({r.readElementText(), {}});
      if (name == "value" && !xmp.settings.isEmpty()) {
        xmp.settings.last().second = r.readElementText();
      }
    } else if ((ns == "http://www.aiim.org/pdfa/ns/property#" ||
                ns == "http://www.aiim.org/pdfa/ns/field#") &&
               name == "name") {
      xmp.declared << r.readElementText();
    }
  }
  // atEnd also turns true on an error, so a broken packet ends the loop early. What was read up to
  // there is returned together with the complaint.
  if (r.hasError()) xmp.error = r.errorString();
  return xmp;
}

// Finds one "Key: value" line in pdfinfo's output. With the key Author, a line "Author:
// FastReport" gives "FastReport"; a key that is not there gives an empty string. The key goes into
// the pattern unescaped, so it must be a plain word.
QString InfoField(const QString& info, const char* key) {
  const QRegularExpression re(QStringLiteral("^%1:\\s*(.*)$").arg(QLatin1String(key)),
                              QRegularExpression::MultilineOption);
  return re.match(info).captured(1).trimmed();
}

// PDFBox's PDF/A-1b validator, where Debian's packages of it and a Java runtime are
// installed; empty when it cannot be run.
QStringList PreflightCommand() {
  const QString java = Tool("java");
  const QString dir = QStringLiteral("/usr/share/java/");
  QStringList jars;
  for (const char* jar : {"preflight", "pdfbox2", "xmpbox", "fontbox2", "commons-logging",
                          "javax.activation", "jaxb-api"}) {
    jars << dir + QLatin1String(jar) + ".jar";
    // One absent jar is enough to give up, since the validator needs its whole class path.
    if (!QFileInfo::exists(jars.last())) return {};
  }
  if (java.isEmpty()) return {};
  // The program comes first and its arguments after it; the caller splits them again and adds the
  // PDF's path at the end.
  return {java, "-cp", jars.join(':'), "org.apache.pdfbox.preflight.Validator_A1b"};
}

// A report with both pages, as a run prepares it.
PreparedReport BothPages(const ReportTrace& trace = {}) {
  ReportDocument document = ReportDocument::FromDesign();
  document.SetMemoText("SN", "SN-4711");
  for (ReportPage& page : document.Pages()) page.visible = true;
  return PrepareReport(document, "20.04.2016", "14:35:07", ReportTextMeasurer(), trace);
}

}  // namespace

class TestTracePdf : public QObject {
  Q_OBJECT

 private slots:
  // QtTest calls this before each test, so settings stored by one cannot reach the next.
  void init() { ForgetSettings(); }
  void pdfCarriesTheTraceAndStaysPdfA();
  void pdfWithoutTraceHasNoTraceSchema();
  void printCommandGivesThePreviewTheTraceOfItsRun();
};

void TestTracePdf::pdfCarriesTheTraceAndStaysPdfA() {
  if (Tool("pdfinfo").isEmpty() || Tool("pdffonts").isEmpty()) {
    QSKIP("poppler-utils (pdfinfo, pdffonts) are not installed");
  }
  QTemporaryDir dir;
  // Names from the operator's disk may hold anything XML treats specially, tabs, and text
  // in any script.
  const QString awkward = dir.filePath("a&b <\"x\">'\t\xD0\xB4.chr");
  const QString plain = dir.filePath("zero.det");
  QByteArray big(70000, '\0');
  for (int i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7);
  WriteBytes(awkward, "abc");
  WriteBytes(plain, big);
  const QString missing = dir.filePath("missing.chr");

  AppSettings settings;
  settings.detection.level = 0.01;
  settings.dataPath = "C:\\Data & <more>";
  // The author is the user who saves the report, as the history names the user of an entry.
  const QByteArray userBefore = qgetenv("USER"), userNameBefore = qgetenv("USERNAME");
  const auto restore = qScopeGuard([&] {
    qputenv("USER", userBefore);
    qputenv("USERNAME", userNameBefore);
  });
  qputenv("USER", "lab.operator");
  qputenv("USERNAME", "lab.operator");
  QCOMPARE(OperatingSystemUser(), std::string("lab.operator"));

  // The annex page lists the same files: the document stays PDF/A-1b with it.
  settings.report.annex = AnnexMode::Always;
  // A serial number typed by the operator, with a control character XML cannot carry.
  ReportTrace trace = MakeReportTrace(
      {{plain.toStdString(), Sha256Hex(big.toStdString()), static_cast<std::uint64_t>(big.size())},
       {missing.toStdString(), "", 0},
       {awkward.toStdString(), Sha256Hex("abc"), 3}},
      settings, "K<17>&\x01", '.');
  const QString hash = QString(64, 'c');
  trace.historyHash = hash.toStdString();
  const PreparedReport report = BothPages(trace);
  QCOMPARE(report.pages.size(), std::size_t{3});

  const QString path = dir.filePath("traced.pdf");
  ExportReport(report, path, ReportFormat::Pdf);

  const QString packet = Run(Tool("pdfinfo"), {"-meta", path});
  const Xmp xmp = ParseXmp(packet.mid(packet.indexOf("<x:xmpmeta")));
  QVERIFY2(xmp.error.isEmpty(), qPrintable(xmp.error + "\n" + packet));

  // The digests, checked against Qt's own SHA-256.
  const auto sha = [](const QByteArray& b) {
    return QString::fromLatin1(QCryptographicHash::hash(b, QCryptographicHash::Sha256).toHex());
  };
  QCOMPARE(xmp.programVersion, QStringLiteral(VALDIX_VERSION));
  QCOMPARE(xmp.files.size(), 3);
  QCOMPARE(xmp.files[0].path, plain);
  QCOMPARE(xmp.files[0].sha256, sha(big));
  QCOMPARE(xmp.files[0].size, QString::number(big.size()));
  QCOMPARE(xmp.files[1].path, missing);  // listed, with neither digest nor size
  QCOMPARE(xmp.files[1].sha256, QString());
  QCOMPARE(xmp.files[1].size, QString());
  QCOMPARE(xmp.files[2].path, awkward);  // back exactly, tab included
  QCOMPARE(xmp.files[2].sha256, sha("abc"));

  QCOMPARE(xmp.settings.size(), 15);
  QCOMPARE(xmp.settings[0], (QPair<QString, QString>{"Detection/Wavelength", "250"}));
  QCOMPARE(xmp.settings[1], (QPair<QString, QString>{"Detection/Level", "0.01"}));
  QCOMPARE(xmp.settings[12], (QPair<QString, QString>{"Path/Path", "C:\\Data & <more>"}));
  QCOMPARE(xmp.settings[13], (QPair<QString, QString>{"SN", QString::fromUtf8("K<17>&\uFFFD")}));
  QCOMPARE(xmp.settings[14], (QPair<QString, QString>{"Report/Annex", "always"}));
  for (const char* name :
       {"programVersion", "inputFiles", "settings", "path", "sha256", "size", "name", "value"}) {
    QVERIFY2(xmp.declared.contains(QLatin1String(name)), name);
  }

  // PDF/A-1b: the identification, and every document-information entry mirrored in the XMP.
  QCOMPARE(xmp.simple.value("pdfaid:part"), QString("1"));
  QCOMPARE(xmp.simple.value("pdfaid:conformance"), QString("B"));
  const QString info = Run(Tool("pdfinfo"), {"-isodates", path});
  QCOMPARE(xmp.simple.value("dc:title"), InfoField(info, "Title"));
  QCOMPARE(xmp.simple.value("xmp:CreatorTool"), InfoField(info, "Creator"));
  QCOMPARE(xmp.simple.value("pdf:Producer"), InfoField(info, "Producer"));
  // Who saved it, of which instrument, and the run's entry in the history; what XML cannot
  // carry is replaced alike in both.
  QCOMPARE(xmp.simple.value("dc:creator"), InfoField(info, "Author"));
  QCOMPARE(xmp.simple.value("dc:description"), InfoField(info, "Subject"));
  QCOMPARE(xmp.simple.value("pdf:Keywords"), InfoField(info, "Keywords"));
  QCOMPARE(InfoField(info, "Author"), QString("lab.operator"));
  QCOMPARE(InfoField(info, "Subject"),
           QString::fromUtf8("Validation report of HPLC 'Brelvatron K-17' serial K<17>&\uFFFD"));
  QCOMPARE(InfoField(info, "Keywords"), hash);
  const QDateTime infoDate = QDateTime::fromString(InfoField(info, "CreationDate"), Qt::ISODate);
  QVERIFY2(infoDate.isValid(), qPrintable(info));
  QCOMPARE(QDateTime::fromString(xmp.simple.value("xmp:CreateDate"), Qt::ISODate), infoDate);
  QCOMPARE(QDateTime::fromString(xmp.simple.value("xmp:ModifyDate"), Qt::ISODate), infoDate);

  const QStringList fonts = Run(Tool("pdffonts"), {path}).split('\n', Qt::SkipEmptyParts).mid(2);
  QVERIFY(!fonts.isEmpty());
  for (const QString& line : fonts) {
    const QStringList cols = line.split(' ', Qt::SkipEmptyParts);
    QVERIFY2(cols.size() >= 5 && cols[cols.size() - 5] == "yes", qPrintable(line));
  }

  const QStringList preflight = PreflightCommand();
  if (preflight.isEmpty()) {
    qInfo("PDFBox preflight is not installed: the PDF/A-1b validation is skipped");
    return;
  }
  int exitCode = -1;
  const QString verdict = Run(preflight[0], preflight.mid(1) << path, &exitCode);
  QVERIFY2(verdict.contains("is a valid PDF/A-1b file"), qPrintable(verdict));
}

void TestTracePdf::pdfWithoutTraceHasNoTraceSchema() {
  const QByteArray pdf = RenderPdf(BothPages());
  const qsizetype start = pdf.indexOf("<x:xmpmeta");
  const qsizetype end = pdf.indexOf("</x:xmpmeta>");
  QVERIFY(start > 0 && end > start);
  const QString packet = QString::fromUtf8(pdf.mid(start, end + 12 - start));
  const Xmp xmp = ParseXmp(packet);
  QVERIFY2(xmp.error.isEmpty(), qPrintable(xmp.error));
  QVERIFY(!packet.contains("urn:valdix") && !packet.contains("pdfaExtension"));
  QCOMPARE(xmp.simple.value("pdfaid:part"), QString("1"));
  // Nothing names a subject or a history entry it does not have.
  QCOMPARE(xmp.simple.value("dc:creator"), QString::fromStdString(OperatingSystemUser()));
  QVERIFY(!xmp.simple.contains("dc:description") && !xmp.simple.contains("pdf:Keywords"));
  QVERIFY(!pdf.contains("/Subject") && !pdf.contains("/Keywords"));
  QVERIFY(pdf.contains("/Author"));
}

void TestTracePdf::printCommandGivesThePreviewTheTraceOfItsRun() {
  TestFiles f;
  const QString det = f.detector("zero.det");
  const QString a = f.chromatogram("a.chr", 5);
  const QString b = f.chromatogram("b.chr", 7, 0.001);
  Program p;
  p.main().show();
  p.select({det, a, b});
  p.click("SelectButton");
  p.control<QLineEdit>("SN")->setText("K-17");
  p.main().settings().detection.level = 0.01;
  p.click("PrintButton");
  QVERIFY(p.preview().isVisible());
  QVERIFY(p.main().history().waitForIdle(10000));  // the entry is named once it is written

  const ReportTrace& trace = p.preview().prepared().trace;
  QCOMPARE(trace.programVersion, std::string(VALDIX_VERSION));
  QCOMPARE(trace.files.size(), std::size_t{3});
  const QStringList listed = p.files();
  for (int i = 0; i < 3; ++i) {
    const InputFileTrace& file = trace.files[static_cast<std::size_t>(i)];
    QCOMPARE(QString::fromStdString(file.path), listed[i]);
    QFile in(listed[i]);
    QVERIFY(in.open(QIODevice::ReadOnly));
    const QByteArray bytes = in.readAll();
    QCOMPARE(
        QString::fromStdString(file.sha256Hex),
        QString::fromLatin1(QCryptographicHash::hash(bytes, QCryptographicHash::Sha256).toHex()));
    QCOMPARE(file.sizeBytes, static_cast<std::uint64_t>(bytes.size()));
  }
  QCOMPARE(trace.settings.size(), std::size_t{15});
  QCOMPARE(trace.settings[1], (std::pair<std::string, std::string>{"Detection/Level", "0.01"}));
  QCOMPARE(trace.settings[13], (std::pair<std::string, std::string>{"SN", "K-17"}));
  // What a PDF saved from the preview says of itself: the instrument and serial number, and
  // the entry the print command recorded the run as.
  QCOMPARE(trace.subject, std::string("Validation report of HPLC 'Brelvatron K-17' serial K-17"));
  const std::optional<history::StoredEntry> entry =
      history::OpenStore({history::Location::Kind::Sqlite,
                          QFile::decodeName(qgetenv(history::kLocationVariable)).toStdString()})
          ->EntryWithHash(trace.historyHash);
  QVERIFY(entry.has_value());
  QVERIFY(entry->columns.kind == history::EntryKind::Run);
  QCOMPARE(entry->columns.serialNumber, std::string("K-17"));
  // The run's records are gone; the trace stays with the prepared report.
  QVERIFY(!p.main().lastRun()->detector || !p.main().lastRun()->detector->record);
}

VALDIX_QTEST_MAIN(TestTracePdf)
#include "tst_trace_pdf.moc"
