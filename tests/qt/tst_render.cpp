// SPDX-License-Identifier: GPL-3.0-or-later
// The page renderer: where memo text lands, what is cut off, and what reaches the paper.
#include <QFontDatabase>
#include <QFontInfo>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "report/qt/renderer.h"
#include "report/qt/report_export.h"

using namespace valdix;

namespace {

// 200 dpi: fine enough to tell raised text from the baseline, small enough to be quick.
constexpr double kDpi = 200;

// Position and size are in millimetres from the page margins, the font size in points. Fields not
// set here keep their defaults, so a test sets alignment, markup or colour on the result.
Memo MakeMemo(double x, double y, double w, double h, const std::string& text,
              const std::string& family = "Courier New", double sizePt = 10) {
  Memo memo;
  memo.name = "m";
  memo.x = x;
  memo.y = y;
  memo.w = w;
  memo.h = h;
  memo.font.family = family;
  memo.font.sizePt = sizePt;
  memo.text = text;
  memo.designText = text;
  return memo;
}

// The page owns copies of the memos. A test must finish changing its memo before this call, since
// later changes would not reach what Render draws. Paper size and margins stay at their defaults.
ReportPage PageWith(std::vector<Memo> memos) {
  ReportPage page;
  page.name = "T";
  page.memos = std::move(memos);
  return page;
}

QImage Render(const ReportPage& page, double dpi = kDpi) {
  const int width = static_cast<int>(page.paperWidthMm / 25.4 * dpi);
  const int height = static_cast<int>(page.paperHeightMm / 25.4 * dpi);
  QImage image(width, height, QImage::Format_RGB32);
  image.fill(Qt::white);
  QPainter painter(&image);
  RenderPage(painter, page, QRectF(0, 0, width, height));
  painter.end();
  return image;
}

// The memo's box on the image, from millimetres inside the margins.
QRect BoxOf(const ReportPage& page, const Memo& memo) {
  const double px = kDpi / 25.4;
  // toAlignedRect rounds outwards, so a pixel the box covers only in part still belongs to it.
  return QRectF((page.marginLeftMm + memo.x) * px, (page.marginTopMm + memo.y) * px, memo.w * px,
                memo.h * px)
      .toAlignedRect();
}

// One channel below the threshold is enough, so coloured marks count as well. The default of 250
// catches even faint antialiased edges; a lower threshold keeps only the solid part of a stroke.
bool IsInk(QRgb rgb, int threshold = 250) {
  return qRed(rgb) < threshold || qGreen(rgb) < threshold || qBlue(rgb) < threshold;
}

// Bounding box of everything not white within `area`.
QRect InkBounds(const QImage& image, const QRect& area) {
  // Starts as a null rectangle: uniting it with the first ink pixel gives that pixel, and without
  // ink it stays null, which callers test with isEmpty() or compare with QRect().
  QRect bounds;
  // Clipping lets callers pass an area larger than the image without reading pixels that do not
  // exist.
  const QRect clipped = area.intersected(image.rect());
  for (int y = clipped.top(); y <= clipped.bottom(); ++y) {
    for (int x = clipped.left(); x <= clipped.right(); ++x) {
      if (IsInk(image.pixel(x, y))) bounds |= QRect(x, y, 1, 1);
    }
  }
  return bounds;
}

// Goes over the whole page rather than the neighbourhood of the box, so text that lands far away
// is counted too.
int InkOutside(const QImage& image, const QRect& box) {
  int count = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (!box.contains(x, y) && IsInk(image.pixel(x, y))) ++count;
    }
  }
  return count;
}

// The path is empty when the program is not found, and the test that needs it is then skipped.
QString Tool(const char* name) { return QStandardPaths::findExecutable(QString::fromLatin1(name)); }

}  // namespace

class TestRender : public QObject {
  Q_OBJECT

 private slots:
  void substitutesHaveTheDesignedMetrics_data();
  void substitutesHaveTheDesignedMetrics();
  void wrapsAtWordsAndCutsAtHeight_data();
  void wrapsAtWordsAndCutsAtHeight();
  void alignsInsideTheGaps();
  void textStaysInsideItsMemo_data();
  void textStaysInsideItsMemo();
  void longNumberIsNeverCut_data();
  void longNumberIsNeverCut();
  void superscriptIsRaisedSubscriptLowered();
  void shownLinesAreDrawnWholeAtEveryScale();
  void whiteMemoLeavesNoInk();
  void linesAndRulesHaveTheirWidths();
  void pdfTextHasPhysicalSizeAndPosition();
};

void TestRender::substitutesHaveTheDesignedMetrics_data() {
  QTest::addColumn<QString>("designed");
  QTest::addColumn<QString>("substitute");
  QTest::newRow("Arial") << "Arial"
                         << "Liberation Sans";
  QTest::newRow("Arial Narrow") << "Arial Narrow"
                                << "Liberation Sans Narrow";
  QTest::newRow("Courier New") << "Courier New"
                               << "Liberation Mono";
  QTest::newRow("Times New Roman") << "Times New Roman"
                                   << "Liberation Serif";
  QTest::newRow("Tahoma") << "Tahoma"
                          << "Liberation Sans";
  QTest::newRow("MS Sans Serif") << "MS Sans Serif"
                                 << "Liberation Sans";
}

// The expected result depends on the machine: an installed designed font must be used itself, and
// only a missing one is replaced by its substitute.
void TestRender::substitutesHaveTheDesignedMetrics() {
  QFETCH(QString, designed);
  QFETCH(QString, substitute);
  const QString resolved = ResolveFontFamily(designed.toStdString());
  if (QFontDatabase::families().contains(designed, Qt::CaseInsensitive)) {
    QCOMPARE(resolved, designed);
  } else {
    QCOMPARE(resolved, substitute);
  }
  // The family asked for is the family drawn with, not whatever fontconfig prefers.
  QFont font;
  font.setFamilies({resolved});
  // QFontInfo reports the font really matched, so this fails if the substitute is not installed,
  // even though the name was resolved correctly.
  QCOMPARE(QFontInfo(font).family().toLower(), resolved.toLower());
}

void TestRender::wrapsAtWordsAndCutsAtHeight_data() {
  // Courier New 10 pt: 2.117 mm a character; a 22 mm memo less its 2 px gap holds 10.
  QTest::addColumn<QString>("text");
  QTest::addColumn<double>("height");
  QTest::addColumn<bool>("rich");
  QTest::addColumn<QStringList>("lines");
  QTest::newRow("fits") << "alpha beta" << 20.0 << false << QStringList{"alpha beta"};
  QTest::newRow("wraps at a blank, blank dropped")
      << "alpha beta gamma" << 20.0 << false << QStringList{"alpha beta", "gamma"};
  QTest::newRow("leading blanks kept") << "   ab  cd" << 20.0 << false << QStringList{"   ab  cd"};
  QTest::newRow("long word broken inside")
      << "ab abcdefghijklmnopqrstuvwxyz cd" << 20.0 << false
      << QStringList{"ab", "abcdefghij", "klmnopqrst", "uvwxyz cd"};
  QTest::newRow("path broken after a separator")
      << "C:\\Data\\Validation\\run1.chr" << 20.0 << false
      << QStringList{"C:\\Data\\", "Validation", "\\run1.chr"};
  QTest::newRow("line breaks") << "a\nb\r\nc\rd" << 20.0 << false
                               << QStringList{"a", "b", "c", "d"};
  // 5.5 mm hold two lines at the smallest size (6 pt): the second one says that more is
  // missing.
  QTest::newRow("shrunk, then cut with an ellipsis")
      << "a\nb\nc" << 5.5 << false << QStringList{"a", "b\u2026"};
  QTest::newRow("shrunk until three lines fit 9 mm")
      << "a\nb\nc" << 9.0 << false << QStringList{"a", "b", "c"};
  QTest::newRow("markup is not text")
      << "<b>Dr</b><1*10<sup>-4</sup>" << 5.0 << true << QStringList{"Dr<1*10-4"};
  QTest::newRow("markup literal in a plain memo")
      << "<b>ab</b>" << 5.0 << false << QStringList{"<b>ab</b>"};
  QTest::newRow("a word across styles stays whole")
      << "xxxxxxx 1*10<sup>-4</sup>" << 20.0 << true << QStringList{"xxxxxxx", "1*10-4"};
}

void TestRender::wrapsAtWordsAndCutsAtHeight() {
  QFETCH(QString, text);
  QFETCH(double, height);
  QFETCH(bool, rich);
  QFETCH(QStringList, lines);
  Memo memo = MakeMemo(0, 0, 22, height, text.toStdString());
  memo.rich = rich;
  const ReportPage page = PageWith({memo});
  // Only the layout is compared here, nothing is drawn, so a failure points at line breaking and
  // not at painting.
  QCOMPARE(LayoutMemo(page, memo).lineTexts(), lines);
}

void TestRender::alignsInsideTheGaps() {
  // Layout positions are in dots, so the 2 px gap is converted before it is compared with them.
  const double gap = 2 * kDotsPerPx;
  for (const HAlign align : {HAlign::Left, HAlign::Center, HAlign::Right}) {
    Memo memo = MakeMemo(10, 10, 60, 6, "OK!");
    memo.align = align;
    const ReportPage page = PageWith({memo});
    const MemoLayout layout = LayoutMemo(page, memo);
    QCOMPARE(layout.lines.size(), std::size_t{1});
    // Each cell is 0.6 em wide: 3 * 0.6 * 10 pt = 18 pt, a quarter of an inch.
    const double width = 3 * 0.6 * 10.0 / 72.0 * kDotsPerInch;  // three fixed-pitch cells
    const double x = layout.lines[0][0].x;
    // Left and right text keep the gap from their own edge. Centred text is measured from the
    // middle of the box, where equal gaps on both sides cancel out.
    const double expected = align == HAlign::Left    ? layout.box.left() + gap
                            : align == HAlign::Right ? layout.box.right() - gap - width
                                                     : layout.box.center().x() - width / 2;
    QVERIFY2(std::abs(x - expected) < 2, qPrintable(QString::number(x - expected)));
    // The first baseline: 1 px gap, then the font's ascent (0.833 em for Courier New).
    const double baseline = layout.box.top() + kDotsPerPx + 0.833 * 10.0 / 72.0 * kDotsPerInch;
    QVERIFY(std::abs(layout.lines[0][0].baseline - baseline) < 3);
  }
}

void TestRender::textStaysInsideItsMemo_data() {
  QTest::addColumn<QString>("text");
  // The alignment travels as an int and is cast back in the test, which spares HAlign a metatype
  // declaration.
  QTest::addColumn<int>("align");
  QTest::newRow("words") << "WWWW MMMM WWWW MMMM WWWW MMMM WWWW MMMM" << int(HAlign::Left);
  QTest::newRow("right aligned") << "WWWW MMMM WWWW MMMM WWWW MMMM" << int(HAlign::Right);
  QTest::newRow("lines") << "Wg\nWg\nWg\nWg\nWg" << int(HAlign::Center);
}

void TestRender::textStaysInsideItsMemo() {
  QFETCH(QString, text);
  QFETCH(int, align);
  // The box is lower than two lines: the second line's top half would show without the clip.
  Memo memo = MakeMemo(30, 40, 30, 7, text.toStdString(), "Courier New", 12);
  memo.font.bold = true;
  memo.align = static_cast<HAlign>(align);
  const ReportPage page = PageWith({memo});
  const QImage image = Render(page);
  // One pixel of slack on each side for antialiased edges.
  const QRect box = BoxOf(page, memo).adjusted(-1, -1, 1, 1);
  // Without this check a renderer that draws nothing would pass the next one.
  QVERIFY(!InkBounds(image, box).isEmpty());
  QCOMPARE(InkOutside(image, box), 0);
}

void TestRender::longNumberIsNeverCut_data() {
  QTest::addColumn<int>("align");
  QTest::addColumn<double>("size");
  QTest::newRow("left") << int(HAlign::Left) << 9.0;
  // Left or right alignment leaves 14 - 0.53 = 13.47 mm, and seven characters at 9 pt take 13.34
  // mm. Centring takes a second gap, leaving 12.94 mm, so the size drops to 8.5 pt, where they
  // take 12.59 mm.
  QTest::newRow("centred") << int(HAlign::Center) << 8.5;  // a gap on either side
  QTest::newRow("right") << int(HAlign::Right) << 9.0;
}

void TestRender::longNumberIsNeverCut() {
  QFETCH(int, align);
  QFETCH(double, size);
  // Seven fixed-pitch characters of 2.117 mm do not fit 14 mm, and a second line does not
  // fit 4 mm: the number is set smaller rather than broken or cut, and all of it
  // stays inside the memo.
  Memo memo = MakeMemo(59.2, 151, 14, 4, "106.073");
  memo.align = static_cast<HAlign>(align);
  const ReportPage page = PageWith({memo});
  const MemoLayout layout = LayoutMemo(page, memo);
  // Still one line with every digit and no ellipsis; a cut number could be read as a different
  // value.
  QCOMPARE(layout.lineTexts(), QStringList{"106.073"});
  QCOMPARE(layout.sizePt, size);
  const QImage image = Render(page);
  const QRect box = BoxOf(page, memo).adjusted(-1, -1, 1, 1);
  QVERIFY(!InkBounds(image, box).isEmpty());
  QCOMPARE(InkOutside(image, box), 0);
}

void TestRender::superscriptIsRaisedSubscriptLowered() {
  // Each text is drawn at the same place in the same font, so the ink boxes differ only through
  // the tag. The letter x has neither ascender nor descender, so its ink runs from the baseline to
  // the x-height.
  const auto inkOf = [](const std::string& text) {
    Memo memo = MakeMemo(20, 20, 40, 8, text, "Courier New", 12);
    memo.rich = true;
    const ReportPage page = PageWith({memo});
    return InkBounds(Render(page), BoxOf(page, memo));
  };
  const QRect normal = inkOf("xx");
  const QRect sup = inkOf("<sup>xx</sup>");
  const QRect sub = inkOf("<sub>xx</sub>");
  QVERIFY(!normal.isEmpty() && !sup.isEmpty() && !sub.isEmpty());
  // Smaller letters: the x-height shrinks.
  QVERIFY(sup.height() < normal.height());
  // Together with the check on its bottom edge below, this shows that a subscript is both smaller
  // and lower than normal text.
  QVERIFY(sub.height() < normal.height());
  // A raised baseline: the bottom of the superscript is well above the normal letters'.
  QVERIFY2(sup.bottom() < normal.bottom() - 3,
           qPrintable(QStringLiteral("%1 vs %2").arg(sup.bottom()).arg(normal.bottom())));
  QVERIFY(sub.bottom() > normal.bottom());
  // And it starts where the normal text starts.
  QVERIFY(std::abs(sup.left() - normal.left()) <= 2);
}

void TestRender::shownLinesAreDrawnWholeAtEveryScale() {
  // A box just high enough for its line (the fit gives a line one em): the underscores and
  // descenders reach below its bottom edge. The line is drawn whole all the same: at every
  // scale (the preview's 100 % is 96 dpi) the page has the same ink as with the box made
  // taller around the same layout.
  QStringList differ;
  for (const double sizePt : {5.5, 6.0, 8.0, 12.0}) {
    const double height = kMemoGapTopPx * 25.4 / 96 + sizePt * 25.4 / 72;
    Memo memo = MakeMemo(14.8, 22.4, 159, height, "D:\\lab_data\\zero_drift_run_01.det  got: 20.04",
                         "Arial Narrow", sizePt);
    ReportPage page = PageWith({memo});
    FitPage(page, ReportTextMeasurer());
    QCOMPARE(page.memos[0].fit.lines.size(), std::size_t{1});
    QCOMPARE(page.memos[0].fit.sizePt, sizePt);
    ReportPage roomy = page;
    roomy.memos[0].h += 5;
    roomy.memos[0].fit.heightMm += 5;
    for (const double dpi : {96.0, 72.0, 120.0, 144.0, 200.0, 300.0, 600.0}) {
      const QImage shown = Render(page, dpi);
      QVERIFY(!InkBounds(shown, shown.rect()).isEmpty());
      if (shown != Render(roomy, dpi)) differ << QString("%1 pt at %2 dpi").arg(sizePt).arg(dpi);
    }
  }
  QVERIFY2(differ.isEmpty(), qPrintable(differ.join(", ")));
}

void TestRender::whiteMemoLeavesNoInk() {
  Memo memo = MakeMemo(10, 10, 60, 10, "invisible on paper", "Courier New", 12);
  memo.font.color = 0xFFFFFF;
  // The area is larger than the page needs and is clipped to the image, so ink anywhere would be
  // found.
  QCOMPARE(InkBounds(Render(PageWith({memo})), QRect(QPoint(0, 0), QSize(2000, 3000))), QRect());
  memo.font.color = 0x000000;
  // The same memo in black must leave ink; otherwise the white case would prove nothing.
  QVERIFY(!InkBounds(Render(PageWith({memo})), QRect(QPoint(0, 0), QSize(2000, 3000))).isEmpty());
}

void TestRender::linesAndRulesHaveTheirWidths() {
  ReportPage page = PageWith({});
  // The memo has no text, so whatever ink appears at its bottom edge comes from the rule alone.
  Memo ruled = MakeMemo(0, 50, 100, 6, "");
  ruled.ruleBelowPx = 1.5;
  page.memos.push_back(ruled);
  HLine thick;
  thick.x1 = 0;
  thick.x2 = 100;
  thick.y = 100;
  thick.widthPx = 4;  // 4/96 inch: about 8 pixels at 200 dpi
  HLine thin = thick;
  thin.y = 150;
  // 0.5 / 96 * 200 is about one pixel, which may spread over two rows depending on where it falls.
  thin.widthPx = 0.5;
  page.lines = {thick, thin};
  const QImage image = Render(page);
  const double px = kDpi / 25.4;
  // A column 10 mm inside the left margin crosses both lines and the memo, which all span 0 to 100
  // mm.
  const int left = static_cast<int>((page.marginLeftMm + 10) * px);
  // Counts the inked rows within 15 pixels, about 1.9 mm, above and below the given height; the
  // lines and the rule are far enough apart not to enter each other's window. The threshold of 200
  // leaves out faint edge rows that would make a line seem thicker.
  const auto columnInk = [&](double yMm) {
    const int centre = static_cast<int>((page.marginTopMm + yMm) * px);
    int rows = 0;
    for (int y = centre - 15; y <= centre + 15; ++y) rows += IsInk(image.pixel(left, y), 200);
    return rows;
  };
  QVERIFY2(std::abs(columnInk(100) - 8) <= 1, qPrintable(QString::number(columnInk(100))));
  QVERIFY(columnInk(150) >= 1 && columnInk(150) <= 2);
  // The rule is grey and lies along the memo's bottom edge, inside the memo.
  const int bottom = BoxOf(page, ruled).bottom();
  // A rule of 1.5 px is about three rows here, so the row just above the bottom one lies inside
  // it.
  const QRgb rule = image.pixel(left, bottom - 1);
  QVERIFY(IsInk(rule) && qRed(rule) > 64 && qRed(rule) < 200);
  QVERIFY(!IsInk(image.pixel(left, bottom + 3)));
  // With the check below the box, this brackets the rule: blank 3 pixels under the edge and blank
  // again 8 pixels above it.
  QVERIFY(!IsInk(image.pixel(left, bottom - 8)));
}

void TestRender::pdfTextHasPhysicalSizeAndPosition() {
  if (Tool("pdftotext").isEmpty()) QSKIP("pdftotext (poppler-utils) is not installed");
  // Courier New 12 pt: five characters are 5 x 0.6 x 12 = 36 pt wide.
  const Memo memo = MakeMemo(20, 30, 80, 8, "HELLO", "Courier New", 12);
  PreparedReport report;
  report.pages.push_back(PageWith({memo}));
  QTemporaryDir dir;
  const QString pdf = dir.filePath("t.pdf");
  ExportReport(report, pdf, ReportFormat::Pdf);

  QProcess p;
  // With -bbox the tool writes each word with its box in points from the top left corner of the
  // page; "-" sends that to standard output.
  p.start(Tool("pdftotext"), {"-bbox", pdf, "-"});
  QVERIFY(p.waitForFinished(30000));
  const QString html = QString::fromUtf8(p.readAllStandardOutput());
  // The pattern wants HELLO as one word, so a PDF whose letters are spaced far enough apart to be
  // read separately does not match.
  static const QRegularExpression word(
      R"re(xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">HELLO<)re");
  const QRegularExpressionMatch m = word.match(html);
  QVERIFY2(m.hasMatch(), qPrintable(html));
  const double pt = 72 / 25.4;
  const double xMin = m.captured(1).toDouble(), xMax = m.captured(3).toDouble();
  const double yMin = m.captured(2).toDouble(), yMax = m.captured(4).toDouble();
  // The left margin of 25 mm and the memo's 20 mm make 127.56 pt, and the 2 px gap adds 1.5 pt, so
  // the word should begin near 129.06 pt.
  QVERIFY2(std::abs(xMin - ((25 + 20) * pt + 1.5)) < 0.5, qPrintable(m.captured(0)));
  // The width shows that the text was neither shrunk to fit nor scaled on its way into the PDF.
  QVERIFY2(std::abs((xMax - xMin) - 36) < 0.5, qPrintable(m.captured(0)));
  // The line's box starts at the memo's top plus the 1 px gap.
  QVERIFY2(std::abs(yMin - ((10 + 30) * pt + 0.75)) < 1.5, qPrintable(m.captured(0)));
  // A line of 12 pt text is somewhat taller than its em, so the range is loose but still rules out
  // a wrong font size.
  QVERIFY(yMax - yMin > 10 && yMax - yMin < 15);
}

// Font lookup and text painting need an application object, which QTEST_MAIN creates before the
// tests run. The .moc file is included afterwards because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_MAIN(TestRender)
#include "tst_render.moc"
