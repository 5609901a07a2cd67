// SPDX-License-Identifier: GPL-3.0-or-later
// The fitting rule as it reaches paper: every glyph of every memo inside its box in the PDF,
// long texts whole or visibly cut, and the same lines in every output.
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

PreparedReport Prepared(ReportDocument document, const char* time) {
  for (ReportPage& page : document.Pages()) page.visible = true;
  return PrepareReport(document, "4/20/2016", time, ReportTextMeasurer());
}

}  // namespace

class TestReportFit : public QObject {
  Q_OBJECT

 private slots:
  void everyGlyphInsideItsMemo_data();
  void everyGlyphInsideItsMemo();
};

void TestReportFit::everyGlyphInsideItsMemo_data() {
  QTest::addColumn<bool>("longTexts");
  QTest::addColumn<bool>("suitability");
  QTest::newRow("design texts") << false << false;
  QTest::newRow("long texts") << true << false;
  QTest::newRow("suitability page") << false << true;
}

void TestReportFit::everyGlyphInsideItsMemo() {
  QFETCH(bool, longTexts);
  QFETCH(bool, suitability);
  if (Tool("pdftotext").isEmpty()) QSKIP("pdftotext (poppler-utils) is not installed");
  ReportDocument document = longTexts     ? testsupport::LongTextDocument()
                            : suitability ? SuitabilityDocument()
                                          : ReportDocument::FromDesign();
  const PreparedReport report =
      Prepared(document, longTexts ? testsupport::kLongTimeText : "14:35:07");
  QTemporaryDir dir;
  const QString keep = qEnvironmentVariable("VALDIX_TEST_OUTPUT");
  const QString folder = keep.isEmpty() ? dir.path() : keep;
  const QString stem = folder + (longTexts ? "/long" : suitability ? "/suitability" : "/design");
  ExportReport(report, stem + ".pdf", ReportFormat::Pdf);
  if (!keep.isEmpty()) {
    ExportReport(report, stem + ".html", ReportFormat::Html);
    ExportReport(report, stem + ".rtf", ReportFormat::Rtf);
  }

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
    // ends in the ellipsis.
    for (const Memo& memo : page.memos) {
      if (memo.fit.lines.empty() || memo.font.color == 0xFFFFFF) continue;
      QCOMPARE(Sorted(seen.value(&memo)), Sorted(FittedCharacters(memo)));
      if (!memo.fit.cut) QCOMPARE(FittedCharacters(memo), PlainCharacters(memo));
    }
  }
}

QTEST_MAIN(TestReportFit)
#include "tst_report_fit.moc"
