// SPDX-License-Identifier: GPL-3.0-or-later
// The fitting rule as it reaches paper: every glyph of every memo inside its box in the PDF,
// annex pages included; nothing below the 6 pt floor; long texts whole, or visibly cut and
// whole in the annex; and the same lines in every output.
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "calc/run.h"
#include "calc/suitability.h"
#include "report/document.h"
#include "report/export.h"
#include "report/page_fill.h"
#include "report/qt/renderer.h"
#include "report/qt/report_export.h"
#include "support/long_texts.h"

using namespace valdix;

namespace {

QString Tool(const char* name) { return QStandardPaths::findExecutable(QString::fromLatin1(name)); }

constexpr double kPtPerMm = 72.0 / 25.4;

struct Word {
  QRectF box;  // points from the page's top-left corner
  QString text;
};

// The words of each page as pdftotext places them.
QList<QList<Word>> PdfWords(const QString& pdf) {
  QProcess p;
  p.start(Tool("pdftotext"), {"-bbox-layout", pdf, "-"});
  if (!p.waitForFinished(60000)) return {};
  const QString out = QString::fromUtf8(p.readAllStandardOutput());
  QList<QList<Word>> pages;
  static const QRegularExpression tag(
      R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re");
  for (auto it = tag.globalMatch(out); it.hasNext();) {
    const QRegularExpressionMatch m = it.next();
    if (m.captured(0) == "<page ") {
      pages.append(QList<Word>());
      continue;
    }
    if (pages.isEmpty()) continue;
    const QPointF topLeft(m.captured(1).toDouble(), m.captured(2).toDouble());
    const QPointF bottomRight(m.captured(3).toDouble(), m.captured(4).toDouble());
    pages.last().append({QRectF(topLeft, bottomRight), m.captured(5)});
  }
  return pages;
}

// The PDF's text as pdftotext reads it.
QString PdfText(const QString& pdf) {
  QProcess p;
  p.start(Tool("pdftotext"), {pdf, "-"});
  if (!p.waitForFinished(60000)) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

QRectF BoxInPoints(const ReportPage& page, const Memo& memo) {
  return QRectF((page.marginLeftMm + memo.x) * kPtPerMm, (page.marginTopMm + memo.y) * kPtPerMm,
                memo.fit.widthMm * kPtPerMm, memo.fit.heightMm * kPtPerMm);
}

QString Unescaped(QString text) {
  return text.replace("&lt;", "<")
      .replace("&gt;", ">")
      .replace("&quot;", "\"")
      .replace("&apos;", "'")
      .replace("&amp;", "&");
}

// The characters of the laid-out lines, blanks left out (pdftotext drops them, the
// no-break spaces that hold a phrase together too).
QString FittedCharacters(const Memo& memo) {
  QString text;
  for (const FittedLine& line : memo.fit.lines) {
    for (const FittedRun& run : line.runs) text += QString::fromStdString(run.run.text);
  }
  return text.remove(u' ').remove(QChar(0xA0));
}

// The same characters in a fixed order: pdftotext reads columns and raised text in an order
// of its own.
QString Sorted(QString text) {
  std::sort(text.begin(), text.end());
  return text;
}

QString PlainCharacters(const Memo& memo) {
  QString text;
  for (const auto& line : ParseMemoText(memo, memo.text)) {
    for (const TextRun& run : line) text += QString::fromStdString(run.text);
  }
  return text.remove(u' ').remove(u'\t').remove(QChar(0xA0));
}

// The suitability page as a run fills it whose texts run long: eight injections that share a
// vial (so the verdicts name files), three peaks, one of them failing N, no h anywhere (S/N not
// determined), B set without an RSDmax for eight, every requirement set.
ReportDocument SuitabilityDocument() {
  std::vector<InjectionMeasure> measures(8);
  std::vector<SuitabilityInjection> injections;
  for (std::size_t i = 0; i < measures.size(); ++i) {
    for (int k = 0; k < 3; ++k) {
      PeakShape s;
      s.retentionTime = 1.5 + 4.1 * k + 0.0013 * static_cast<double>(i);
      s.area = 103.5748 + 0.37 * static_cast<double>((i * 7) % 5);
      s.height = 0.52;
      s.halfWidth = 0.0876;
      s.plates = i % 3 == 1 ? 1234.5 : 15234.5;
      s.symmetry = 1.047;
      measures[i].peaks.push_back(s);
    }
    measures[i].measured = true;
    const std::string name =
        testsupport::LongPath("injection-" + std::to_string(i + 1) + ".chr", 120);
    injections.push_back({{name, i < 2 ? 3 : static_cast<std::int32_t>(i + 1)}, &measures[i]});
  }
  AppSettings settings;
  SuitabilitySettings& limits = settings.suitability;
  limits.minPlates = 2000;
  limits.minSymmetry = 0.8;
  limits.maxSymmetry = 1.8;
  limits.minResolution = 1.5;
  limits.minSignalToNoise = 10;
  limits.maxRsdTime = 0.05;
  limits.maxRsdArea = 2;
  limits.assayUpperLimit = 2;
  limits.page = true;
  RunResult run;
  run.suitability = ComputeSuitability(injections, 3, nullptr, "", limits);
  ReportDocument document = ReportDocument::FromDesign();
  document.AddSuitabilityPage();
  FillSuitabilityPage(document, run, settings, PageContext{'.', "K17-0042", "1.2.0.1", {}});
  return document;
}

PreparedReport Prepared(ReportDocument document, const char* time, const ReportTrace& trace) {
  for (ReportPage& page : document.Pages()) page.visible = true;
  return PrepareReport(document, "4/20/2016", time, ReportTextMeasurer(), trace,
                       [](const std::string&) { return std::string("4/20/2016 5:13 AM"); });
}

enum class Texts { Design, Long, Cyrillic, ManyFiles, Suitability };

// The long texts, with the identity texts a laboratory writes in Cyrillic, or with a run over
// a hundred and twenty files of one folder.
ReportDocument DocumentWith(Texts texts, ReportTrace& trace) {
  if (texts == Texts::Design) return ReportDocument::FromDesign();
  if (texts == Texts::Suitability) return SuitabilityDocument();
  ReportDocument d = testsupport::LongTextDocument();
  std::vector<std::string> paths;
  if (texts == Texts::Cyrillic) {
    // "Кофеин-теобромин-теофиллин, серия 2024-07-А113" and a column of the same kind.
    d.SetMemoText("rptSampleName",
                  "\xD0\x9A\xD0\xBE\xD1\x84\xD0\xB5\xD0\xB8\xD0\xBD-\xD1\x82\xD0\xB5"
                  "\xD0\xBE\xD0\xB1\xD1\x80\xD0\xBE\xD0\xBC\xD0\xB8\xD0\xBD-\xD1\x82\xD0"
                  "\xB5\xD0\xBE\xD1\x84\xD0\xB8\xD0\xBB\xD0\xBB\xD0\xB8\xD0\xBD, \xD1\x81"
                  "\xD0\xB5\xD1\x80\xD0\xB8\xD1\x8F 2024-07-\xD0\x90"
                  "113");
    d.SetMemoText("rptColumn",
                  "\xD0\x9A\xD0\xBE\xD0\xBB\xD0\xBE\xD0\xBD\xD0\xBA\xD0\xB0 C18 4,6x150 "
                  "\xD0\xBC\xD0\xBC, 3,5 \xD0\xBC\xD0\xBA\xD0\xBC, \xD0\xB7\xD0\xB0\xD0"
                  "\xB2\xD0\xBE\xD0\xB4\xD1\x81\xD0\xBA\xD0\xBE\xD0\xB9 \xE2\x84\x96 "
                  "USXB012345, \xD1\x81 \xD0\xBF\xD1\x80\xD0\xB5\xD0\xB4\xD0\xBA\xD0\xBE"
                  "\xD0\xBB\xD0\xBE\xD0\xBD\xD0\xBA\xD0\xBE\xD0\xB9");
  }
  if (texts == Texts::ManyFiles) {
    std::string used;
    for (int i = 1; i <= 120; ++i) {
      paths.push_back("/srv/data/check/vial-" + std::to_string(i) + ".chr");
      used += paths.back() + "\n";
    }
    d.SetMemoText("UsedFiles", used);
    d.SetMemoText("rptUsedChrs", "120");
  }
  paths.push_back("/srv/data/check/zero.det");
  for (const std::string& path : paths) {
    trace.files.push_back({path, std::string(64, 'a'), 4096});
  }
  trace.files.push_back({"/srv/data/check/missing.chr", "", 0});
  return d;
}

// The annex's texts, one piece after the other, blanks left out.
QString AnnexCharacters(const PreparedReport& report) {
  QString text;
  for (const ReportPage& page : report.pages) {
    if (page.name != "ANX") continue;
    for (const Memo& memo : page.memos) text += FittedCharacters(memo);
  }
  return text;
}

}  // namespace

class TestReportFit : public QObject {
  Q_OBJECT

 private slots:
  void everyGlyphInsideItsMemo_data();
  void everyGlyphInsideItsMemo();
};

void TestReportFit::everyGlyphInsideItsMemo_data() {
  QTest::addColumn<int>("texts");
  QTest::addColumn<int>("annexPages");
  QTest::newRow("design texts") << int(Texts::Design) << 0;
  QTest::newRow("long texts") << int(Texts::Long) << 1;
  QTest::newRow("Cyrillic") << int(Texts::Cyrillic) << 1;
  QTest::newRow("many files") << int(Texts::ManyFiles) << 4;
  QTest::newRow("suitability page") << int(Texts::Suitability) << 0;
}

void TestReportFit::everyGlyphInsideItsMemo() {
  QFETCH(int, texts);
  QFETCH(int, annexPages);
  if (Tool("pdftotext").isEmpty()) QSKIP("pdftotext (poppler-utils) is not installed");
  const bool longTexts = texts != int(Texts::Design) && texts != int(Texts::Suitability);
  ReportTrace trace;
  const ReportDocument document = DocumentWith(Texts(texts), trace);
  const PreparedReport report =
      Prepared(document, longTexts ? testsupport::kLongTimeText : "14:35:07", trace);
  QTemporaryDir dir;
  const QString keep = qEnvironmentVariable("VALDIX_TEST_OUTPUT");
  const QString folder = keep.isEmpty() ? dir.path() : keep;
  const QString stem = folder + "/" + QString(QTest::currentDataTag()).replace(' ', '-');
  ExportReport(report, stem + ".pdf", ReportFormat::Pdf);
  if (!keep.isEmpty()) {
    ExportReport(report, stem + ".html", ReportFormat::Html);
    ExportReport(report, stem + ".rtf", ReportFormat::Rtf);
  }

  QCOMPARE(report.pages.size(), document.Pages().size() + std::size_t(annexPages));
  const QList<QList<Word>> pages = PdfWords(stem + ".pdf");
  QCOMPARE(pages.size(), qsizetype(report.pages.size()));
  for (qsizetype p = 0; p < pages.size(); ++p) {
    const ReportPage& page = report.pages[static_cast<std::size_t>(p)];
    QHash<const Memo*, QString> seen;
    for (const Word& word : pages[p]) {
      // The memo whose box holds the word's middle; it must hold the whole word.
      const Memo* owner = nullptr;
      for (const Memo& memo : page.memos) {
        if (!memo.fit.lines.empty() && BoxInPoints(page, memo).contains(word.box.center())) {
          owner = &memo;
        }
      }
      QVERIFY2(owner != nullptr, qPrintable("a word outside every memo: " + word.text));
      const QRectF box = BoxInPoints(page, *owner);
      // Horizontally the glyphs' advance; vertically the top of the line and its em, which is
      // what the layout keeps inside (descenders of a last line may touch the edge).
      const double tolerance = 0.3;
      const double em = word.box.height() / 1.15;
      const bool inside = word.box.left() >= box.left() - tolerance &&
                          word.box.right() <= box.right() + tolerance &&
                          word.box.top() >= box.top() - tolerance &&
                          word.box.top() + em <= box.bottom() + 1.0;
      QVERIFY2(inside, qPrintable(QStringLiteral("%1: '%2' at %3,%4-%5,%6 outside %7,%8-%9,%10")
                                      .arg(QString::fromStdString(owner->name), word.text)
                                      .arg(word.box.left())
                                      .arg(word.box.top())
                                      .arg(word.box.right())
                                      .arg(word.box.bottom())
                                      .arg(box.left())
                                      .arg(box.top())
                                      .arg(box.right())
                                      .arg(box.bottom())));
      seen[owner] += Unescaped(word.text);
    }
    // What reaches the paper is the layout, and the layout is the whole text unless it
    // ends in the ellipsis; a list in one folder names the folder once, then every name.
    // A cut text says that it is whole in the annex, and is.
    const QString annex = AnnexCharacters(report);
    for (const Memo& memo : page.memos) {
      if (memo.fit.lines.empty() || memo.font.color == 0xFFFFFF) continue;
      QVERIFY2(memo.fit.sizePt >= 6, memo.name.c_str());
      QCOMPARE(Sorted(seen.value(&memo)), Sorted(FittedCharacters(memo)));
      if (memo.fit.folded) {
        // The folder may take more than one line.
        QString header;
        for (const FittedLine& line : memo.fit.lines) {
          for (const FittedRun& run : line.runs) header += QString::fromStdString(run.run.text);
          if (header.endsWith(':')) break;
        }
        header.remove(u' ');
        QVERIFY2(header.startsWith("in") && header.endsWith(":"), qPrintable(header));
        const QString folderOnce = header.mid(2, header.size() - 3);
        QVERIFY(FittedCharacters(memo).startsWith(header));
        if (!memo.fit.cut) {
          // Row by row, the names standing down the columns.
          QCOMPARE(Sorted(FittedCharacters(memo)),
                   Sorted(header + PlainCharacters(memo).remove(folderOnce)));
        }
      } else if (!memo.fit.cut) {
        QCOMPARE(FittedCharacters(memo), PlainCharacters(memo));
      }
      if (memo.fit.cut) {
        QVERIFY2(FittedCharacters(memo).contains("(annex)"), memo.name.c_str());
        if (!memo.fit.folded) {
          QVERIFY2(annex.contains(PlainCharacters(memo)), memo.name.c_str());
          continue;
        }
        // A list in one folder the annex writes as the page would: the folder, every name.
        for (const auto& entry : ParseMemoText(memo, memo.text)) {
          const QString path = QString::fromStdString(entry.front().text);
          QVERIFY2(annex.contains(path.mid(path.lastIndexOf(u'/') + 1)), qPrintable(path));
        }
      }
    }
  }
  // The annex lists every input file with its digest, and the footers count all pages.
  for (const InputFileTrace& file : trace.files) {
    QVERIFY(AnnexCharacters(report).contains(QString::fromStdString(file.path)));
  }
  if (annexPages > 0) {
    QVERIFY(AnnexCharacters(report).contains(QString(64, 'a') + "4096bytes"));
    const QString last = PdfText(stem + ".pdf");
    QVERIFY(last.contains(QStringLiteral("Page %1/%1").arg(2 + annexPages)));
    QVERIFY(last.contains(QStringLiteral("Page 1/%1").arg(2 + annexPages)));
  }
}

QTEST_MAIN(TestReportFit)
#include "tst_report_fit.moc"
