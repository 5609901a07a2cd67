// SPDX-License-Identifier: GPL-3.0-or-later
// The preview window: its controls, zoom, saving in the three formats and the print
// command's answers, driven through the dialog gate.
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QPrinterInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>
#include <cstdlib>

#include "base/string_table.h"
#include "platform/dialogs.h"
#include "platform/file_filter.h"
#include "platform/regional.h"
#include "report/qt/page_view.h"
#include "report/qt/preview.h"
#include "report/qt/report_export.h"

using namespace valdix;

namespace {

// Expected captions are taken from the string table by number, so a changed wording there does not
// break these tests.
QString S(int number) { return QString::fromStdString(Str(number)); }

// The result is empty when the program is not on the search path, which the PDF test uses to skip
// itself.
QString Tool(const char* name) { return QStandardPaths::findExecutable(QString::fromLatin1(name)); }

// A program that does not start or needs more than 30 seconds gives an empty string, so a check
// for expected text then fails. The exit code and the error output are not looked at.
QString Run(const QString& program, const QStringList& args) {
  QProcess p;
  p.start(program, args);
  if (!p.waitForFinished(30000)) return {};
  return QString::fromUtf8(p.readAllStandardOutput());
}

// A file that cannot be opened and an empty file both give an empty array.
QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Comparing the whole list of kinds checks the order of the dialogs and also that no further one
// appeared.
QStringList Kinds(const QList<Dialogs::Shown>& shown) {
  QStringList kinds;
  for (const Dialogs::Shown& s : shown) kinds << s.kind;
  return kinds;
}

// A preview with both pages filled the way a run fills a few of their memos.
struct Fixture {
  TPreview preview;
  // The texts and the visibility are set first because prepareReport builds the pages from them.
  // With DR and ADR visible there are two pages. A test that changes a memo or the visibility
  // later has to prepare again.
  Fixture() {
    preview.report().SetMemoText("SN", "SN-4711");
    preview.report().SetMemoText("SN1", "SN-4711");
    preview.report().SetMemoText("rptDrift", "1.53*10<sup>-4</sup> \xC2\xB1 6.12*10<sup>-5</sup>");
    preview.report().SetMemoText("rptArea", "106.073");
    preview.setPageVisible("DR", true);
    preview.setPageVisible("ADR", true);
    preview.prepareReport();
  }
  // Both the object name and the type must match; otherwise the result is null.
  template <typename T>
  T* child(const char* name) {
    return preview.findChild<T*>(QString::fromLatin1(name));
  }
};

}  // namespace

// The dialogs and the printer list are shared static state, so init and cleanup set them around
// every test. Answers must be queued before the command that asks for them, because the command
// runs to its end inside the call; takeShown then tells which dialogs it raised. Slots ending in
// _data supply the rows for the slot of the same name.
class TestPreview : public QObject {
  Q_OBJECT

 private slots:
  void initTestCase();
  void init();
  void cleanup();
  void hasTheDesignedControls();
  void zoomButtonsAreExclusiveModes();
  void sideBySideShowsBothPages();
  void savesTheChosenFormat_data();
  void savesTheChosenFormat();
  void saveDialogKeepsTheLastFormatAndFolder();
  void savedPdfIsACompleteDocument();
  void saveCancelledDoesNothing();
  void failedSaveShowsTheErrorBox();
  void noVisiblePageWritesNoFile();
  void printWithoutPrinterSaysSo();
  void printAnsweredNoPrintsNothing();
  void printToAMissingPrinterIsAnError();
  void withoutPrintSystemNothingGoesToAFile();
  void printerListFollowsTheInstalledPrinters();
  void preparationReplacesAndSubstitutesTheDate();
  void closeHidesAndKeepsThePages();
  void regionalTimesLeaveOutTheZone_data();
  void regionalTimesLeaveOutTheZone();
  void fileTimeIsShortDateAndFiveTimeCharacters();
  void signingClockIsUtcWhateverTz();
  void annexFollowsAPageThatCutAText();
};

// The QTemporaryDir lives only for this statement, so the socket path points into a folder that is
// already gone and nothing can listen there. It has to be set before the first question about
// printers.
void TestPreview::initTestCase() {
  // No print system answers here, whatever the machine has: printers come from the tests.
  qputenv("CUPS_SERVER", QTemporaryDir().filePath("no-cups.sock").toLocal8Bit());
}

void TestPreview::init() {
  Dialogs::reset();
  Dialogs::setTestMode(true);
  // An empty list is still a list given by the test: it means that no printer is installed. A test
  // that needs printers replaces it before refillPrinterList.
  SetPrinterNamesForTest(QStringList{});
}

void TestPreview::cleanup() {
  Dialogs::reset();
  // Unlike an empty list, nullopt takes the test's list away, so none carries over into the next
  // test.
  SetPrinterNamesForTest(std::nullopt);
}

void TestPreview::hasTheDesignedControls() {
  Fixture f;
  QCOMPARE(f.preview.windowTitle(), QStringLiteral("Print preview"));
  QVERIFY(f.preview.windowState() & Qt::WindowMaximized);
  QCOMPARE(f.child<QToolBar>("ToolBar1")->height(), 33);
  // The tip is a number in the string table. The close button is wider than the others because it
  // carries text.
  const struct {
    const char* name;
    int tip;
    QSize size;
  } buttons[] = {{"btnZoom100", 29, {25, 26}},    {"btnZoomWidth", 30, {25, 26}},
                 {"btnZoomFit", 31, {25, 26}},    {"btnPrint", 33, {25, 26}},
                 {"btnSaveReport", 34, {25, 26}}, {"btnClose", 35, {64, 26}}};
  for (const auto& b : buttons) {
    QToolButton* button = f.child<QToolButton>(b.name);
    // The pointer is checked first because the lines below use it; the name tells which button is
    // absent.
    QVERIFY2(button, b.name);
    // The close button names the key that closes the window as well.
    QCOMPARE(button->toolTip(), S(b.tip) + (b.tip == 35 ? " (Esc)" : ""));
    QCOMPARE(button->size(), b.size);
    // The pictures come from the program's resources, drawn from SVG.
    QVERIFY2(!button->icon().pixmap(QSize(20, 20)).isNull(), b.name);
  }
  QCOMPARE(f.child<QToolButton>("btnClose")->text(), S(35));
  QComboBox* list = f.child<QComboBox>("PrinterList");
  QVERIFY(list->isEditable());
  QCOMPARE(list->size(), QSize(309, 24));
  QCOMPARE(list->font().pointSize(), 10);
  // The order of the filters gives the indexes used by the save tests: 1 is RTF, 2 is PDF and 3 is
  // HTML.
  QCOMPARE(QtFileFilter(S(39)), QStringLiteral("RTF (*.RTF);;PDF (*.PDF);;HTML (*.HTML)"));
}

void TestPreview::zoomButtonsAreExclusiveModes() {
  Fixture f;
  f.preview.resize(1000, 800);
  f.preview.show();
  // The viewport has its real size only once the window is on screen, and the page rectangles
  // below are measured against it.
  QVERIFY(QTest::qWaitForWindowExposed(&f.preview));
  auto* zoom100 = f.child<QToolButton>("btnZoom100");
  auto* width = f.child<QToolButton>("btnZoomWidth");
  auto* fit = f.child<QToolButton>("btnZoomFit");
  auto* view = f.child<PageView>("frxPreview1");
  // The three states are read together at each call, so one comparison shows both that the right
  // button is down and that the others are up.
  const auto pressed = [&] {
    return QList<bool>{zoom100->isChecked(), width->isChecked(), fit->isChecked()};
  };
  // Pressed at start, at 110 %.
  QCOMPARE(pressed(), (QList<bool>{true, false, false}));
  QCOMPARE(f.preview.zoomMode(), TPreview::ZoomMode::Factor);
  QCOMPARE(f.preview.zoomFactor(), 1.1);

  QTest::mouseClick(width, Qt::LeftButton);
  QCOMPARE(pressed(), (QList<bool>{false, true, false}));
  QCOMPARE(f.preview.zoomMode(), TPreview::ZoomMode::PageWidth);
  // The page is as wide as the viewport less 24 pixels, with 2 pixels allowed for rounding. In a
  // viewport of 980 pixels, widths from 954 to 958 pass.
  QVERIFY(std::abs(view->pageRect(0).width() - (view->viewport()->width() - 24)) <= 2);

  QTest::mouseClick(fit, Qt::LeftButton);
  QCOMPARE(pressed(), (QList<bool>{false, false, true}));
  QCOMPARE(f.preview.zoomMode(), TPreview::ZoomMode::WholePage);
  QTRY_VERIFY(view->viewport()->rect().contains(view->pageRect(0)));  // scroll bars settle
  // Fitting inside the viewport would also hold for a tiny page, so the height needs a lower
  // limit: at least 674 pixels in a viewport of 700.
  QVERIFY(view->pageRect(0).height() >= view->viewport()->height() - 26);

  QTest::mouseClick(zoom100, Qt::LeftButton);
  QCOMPARE(pressed(), (QList<bool>{true, false, false}));
  QCOMPARE(f.preview.zoomMode(), TPreview::ZoomMode::Factor);
  QCOMPARE(f.preview.zoomFactor(), 1.1);
  // The A4 width of 210 mm is turned into inches, then into pixels, then zoomed. At 96 dpi this is
  // 210 / 25.4 * 96 * 1.1, about 873.07, so 873 and 874 pass.
  const double expected = 210 / 25.4 * view->logicalDpiX() * 1.1;
  QVERIFY(std::abs(view->pageRect(0).width() - expected) <= 1);
}

void TestPreview::sideBySideShowsBothPages() {
  Fixture f;
  f.preview.resize(1000, 800);
  f.preview.show();
  QVERIFY(QTest::qWaitForWindowExposed(&f.preview));
  f.preview.setZoomMode(TPreview::ZoomMode::ManyPages);
  QCOMPARE(f.preview.zoomMode(), TPreview::ZoomMode::ManyPages);
  auto* view = f.child<PageView>("frxPreview1");
  QCOMPARE(view->pageCount(), 2);
  // The second page lies furthest to the right, so the test waits for that one and reads both
  // rectangles only after the layout has settled.
  QTRY_VERIFY(view->viewport()->rect().contains(view->pageRect(1)));  // scroll bars settle
  const QRect first = view->pageRect(0), second = view->pageRect(1);
  QVERIFY(view->viewport()->rect().contains(first));
  // Equal tops and a gap between the right edge of one and the left edge of the other mean a row,
  // not a column.
  QCOMPARE(first.top(), second.top());
  QVERIFY(second.left() > first.right());
  // The zoom buttons keep the operator's choice, btnZoom100 at start.
  QVERIFY(f.child<QToolButton>("btnZoom100")->isChecked());
  QVERIFY(!f.child<QToolButton>("btnZoomWidth")->isChecked());
  QVERIFY(!f.child<QToolButton>("btnZoomFit")->isChecked());
  // The pages are drawn: the middle of the first page's title has ink.
  const QImage shot = view->viewport()->grab().toImage();
  bool ink = false;
  // Only the top eighth of the page is searched, and both loops stop at the first pixel with a
  // gray value below 100, where 0 is black and 255 is white. White paper alone does not pass.
  for (int y = first.top(); y < first.top() + first.height() / 8 && !ink; ++y) {
    for (int x = first.left(); x < first.right() && !ink; ++x) {
      ink = qGray(shot.pixel(x, y)) < 100;
    }
  }
  QVERIFY(ink);
}

void TestPreview::savesTheChosenFormat_data() {
  // The typed name goes into the dialog and the saved name is the file expected on disk; they
  // differ only where an extension is added. The start holds the first bytes of the content, which
  // tell the format whatever the file is called.
  QTest::addColumn<int>("filterIndex");
  QTest::addColumn<QString>("typed");
  QTest::addColumn<QString>("saved");
  QTest::addColumn<QByteArray>("start");
  // A name without the chosen filter's extension gets it, also a name with a dot of its own.
  QTest::newRow("1 RTF") << 1 << "report"
                         << "report.RTF" << QByteArray("{\\rtf");
  // The ".2026" after the last dot is not the extension of a format, so ".PDF" is added after it.
  QTest::newRow("2 PDF") << 2 << "Report 20.12.2026"
                         << "Report 20.12.2026.PDF" << QByteArray("%PDF");
  QTest::newRow("2 PDF, typed") << 2 << "report.pdf"
                                << "report.pdf" << QByteArray("%PDF");
  // A name that ends in another format's extension is saved in that format, never as
  // "report.pdf.RTF".
  QTest::newRow("3 HTML, typed RTF") << 3 << "Отчёт.rtf"
                                     << "Отчёт.rtf" << QByteArray("{\\rtf");
  QTest::newRow("1 RTF, typed PDF") << 1 << "report.PDF"
                                    << "report.PDF" << QByteArray("%PDF");
  QTest::newRow("2 PDF, typed HTML") << 2 << "report.html"
                                     << "report.html" << QByteArray("<!DOCTYPE html");
  // Only the last extension counts: the name ends in ".txt", so the ".pdf" before it does not
  // choose the format and the filter does.
  QTest::newRow("3 HTML, other extension") << 3 << "report.pdf.txt"
                                           << "report.pdf.txt.HTML" << QByteArray("<!DOCTYPE html");
  // Index 7 lies beyond the three filters and gives HTML. The name keeps its own ".out" and gets
  // no ".HTML", unlike the row with index 3.
  QTest::newRow("any other HTML") << 7 << "report.out"
                                  << "report.out" << QByteArray("<!DOCTYPE html");
}

void TestPreview::savesTheChosenFormat() {
  QFETCH(int, filterIndex);
  QFETCH(QString, typed);
  QFETCH(QString, saved);
  QFETCH(QByteArray, start);
  Fixture f;
  QTemporaryDir dir;
  const QString path = dir.filePath(saved);
  // A file already stands under the final name, so the test also covers replacing it. Its text
  // matches none of the expected beginnings, so a save that left it alone would fail.
  QFile old(path);
  QVERIFY(old.open(QIODevice::WriteOnly));
  old.write("replaced without a question");
  old.close();
  QList<bool> lockedDuring;
  // Each signal adds two values, the lock and the state of the page area at that moment. The area
  // must therefore already be switched when this handler runs; checking after the save would not
  // show it.
  QObject::connect(&f.preview, &TPreview::lockedChanged, [&](bool locked) {
    lockedDuring << locked << f.child<PageView>("frxPreview1")->isEnabled();
  });

  Dialogs::queueSaveFile(dir.filePath(typed), filterIndex);
  f.preview.btnSaveReportClick();

  const QList<Dialogs::Shown> shown = Dialogs::takeShown();
  // A single save dialog means that no question about replacing the file came up and no error box
  // followed.
  QCOMPARE(Kinds(shown), QStringList{"save"});
  QCOMPARE(shown[0].caption, S(38));
  QVERIFY2(ReadAll(path).startsWith(start), ReadAll(path).left(40).constData());
  // Exactly one file may remain, which rules out a leftover temporary file and a second file under
  // the name as typed.
  QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{saved});
  // Where it went is said in the status line, not in a box.
  QCOMPARE(f.preview.statusBar()->currentMessage(),
           "Report saved to " + QDir::toNativeSeparators(path));
  // Locked (and the page area disabled) while saving, unlocked afterwards.
  QCOMPARE(lockedDuring, (QList<bool>{true, false, false, true}));
  QVERIFY(!f.preview.isLocked());
}

void TestPreview::saveDialogKeepsTheLastFormatAndFolder() {
  Fixture f;
  QTemporaryDir first;
  QTemporaryDir second;
  // Index 2 makes the bare name "a" into "a.PDF" and sets the format that the next save starts
  // with.
  Dialogs::queueSaveFile(first.filePath("a"), 2);
  f.preview.btnSaveReportClick();
  QVERIFY(QFileInfo::exists(first.filePath("a.PDF")));
  // The next dialog opens in that folder with PDF selected: a bare name is a PDF.
  Dialogs::queueSaveFile(second.filePath("b"), 0);
  f.preview.btnSaveReportClick();
  QVERIFY(QFileInfo::exists(second.filePath("b.PDF")));
  // A name typed with another format's extension changes the format kept for the next time.
  Dialogs::queueSaveFile(second.filePath("c.rtf"), 0);
  f.preview.btnSaveReportClick();
  // Index 0 keeps the filter that the dialog opens with. After "c.rtf" that is RTF, so the bare
  // "d" becomes "d.RTF".
  Dialogs::queueSaveFile(second.filePath("d"), 0);
  f.preview.btnSaveReportClick();
  QVERIFY(ReadAll(second.filePath("d.RTF")).startsWith("{\\rtf"));
  const QList<Dialogs::Shown> shown = Dialogs::takeShown();
  QCOMPARE(shown.size(), 4);
  // For a save dialog the recorded text is the folder it opened in. The second dialog opens where
  // the first saved, and the fourth where the third saved. Comparing as QDir ignores differences
  // in spelling.
  QCOMPARE(QDir(shown[1].text), QDir(first.path()));
  QCOMPARE(QDir(shown[3].text), QDir(second.path()));
}

void TestPreview::savedPdfIsACompleteDocument() {
  // The three tools read the file independently of Qt; without them the test is skipped and does
  // not fail.
  if (Tool("pdfinfo").isEmpty() || Tool("pdffonts").isEmpty() || Tool("pdftotext").isEmpty()) {
    QSKIP("poppler-utils (pdfinfo, pdffonts, pdftotext) are not installed");
  }
  Fixture f;
  QTemporaryDir dir;
  const QString path = dir.filePath("both.pdf");
  Dialogs::queueSaveFile(path, 2);
  f.preview.btnSaveReportClick();
  QCOMPARE(Kinds(Dialogs::takeShown()), QStringList{"save"});

  const QString info = Run(Tool("pdfinfo"), {path});
  QVERIFY2(info.contains(QRegularExpression("Pages:\\s+2\\n")), qPrintable(info));
  QVERIFY2(info.contains(QRegularExpression("Page size:.*\\(A4\\)")), qPrintable(info));
  QVERIFY2(info.contains(QRegularExpression("Creator:\\s+Valdix 1\\.2\\.0\\.1")), qPrintable(info));
  QVERIFY2(info.contains(QRegularExpression("Title:\\s+Valdix")), qPrintable(info));
  // This is the PDF/A mark in the metadata. It is searched for in the raw bytes, so the metadata
  // has to be stored uncompressed.
  QVERIFY(ReadAll(path).contains("pdfaid:part"));

  // Every font embedded: the lines after pdffonts' two header lines, column "emb".
  const QStringList fonts = Run(Tool("pdffonts"), {path}).split('\n', Qt::SkipEmptyParts).mid(2);
  QVERIFY(!fonts.isEmpty());
  for (const QString& line : fonts) {
    // The columns are counted from the right because a font type such as "CID TrueType" contains a
    // space. A line ends with emb, sub, uni and the two numbers of the object ID, so emb is fifth
    // from the end.
    const QStringList cols = line.split(' ', Qt::SkipEmptyParts);
    QVERIFY2(cols.size() >= 5 && cols[cols.size() - 5] == "yes", qPrintable(line));
  }

  const QString text = Run(Tool("pdftotext"), {"-layout", path, "-"});
  for (const char* expected :
       {"DETECTOR VALIDATION REPORT", "REPORT ON VALIDATION CHROMATOGRAPHIC SYSTEM", "SN-4711",
        "Form 10Va", "Form 11Va", "106.073", "Envireonmental conditions"}) {
    QVERIFY2(text.contains(QString::fromLatin1(expected)), expected);
  }
  // Both placeholders must have been replaced during preparation; otherwise they would be printed
  // as they stand.
  QVERIFY(!text.contains("[Date]") && !text.contains("[Time]"));

  // Only the visible pages are prepared.
  f.preview.setPageVisible("DR", false);
  // The saved file comes from the prepared pages, so the change of visibility is followed by a new
  // preparation. The same path is then written again, now with one page.
  f.preview.prepareReport();
  Dialogs::queueSaveFile(path, 2);
  f.preview.btnSaveReportClick();
  QVERIFY(Run(Tool("pdfinfo"), {path}).contains(QRegularExpression("Pages:\\s+1\\n")));
  QVERIFY(!Run(Tool("pdftotext"), {path, "-"}).contains("DETECTOR VALIDATION REPORT"));
}

void TestPreview::saveCancelledDoesNothing() {
  Fixture f;
  QSignalSpy locks(&f.preview, &TPreview::lockedChanged);
  f.preview.btnSaveReportClick();  // nothing queued: the dialog is cancelled
  QCOMPARE(Kinds(Dialogs::takeShown()), QStringList{"save"});
  // No signal at all means that a cancelled dialog returns before the window is locked.
  QCOMPARE(locks.count(), 0);
}

void TestPreview::failedSaveShowsTheErrorBox() {
  Fixture f;
  QTemporaryDir dir;
  // The folder does not exist, and saving must report that instead of creating it.
  const QString path = dir.filePath("missing/folder/report.pdf");
  Dialogs::queueSaveFile(path, 2);
  f.preview.btnSaveReportClick();
  const QList<Dialogs::Shown> shown = Dialogs::takeShown();
  QCOMPARE(Kinds(shown), (QStringList{"save", "error"}));
  QVERIFY2(shown[1].text.contains("folder"), qPrintable(shown[1].text));
  QVERIFY(!QFile::exists(path));
  // The lock has to be released on the failing path too, or the window would stay disabled after
  // the error box.
  QVERIFY(!f.preview.isLocked());
}

void TestPreview::noVisiblePageWritesNoFile() {
  Fixture f;
  f.preview.setPageVisible("DR", false);
  f.preview.setPageVisible("ADR", false);
  f.preview.prepareReport();
  // Preparing with nothing visible is allowed and gives an empty list; the refusal comes only when
  // saving.
  QVERIFY(f.preview.prepared().pages.empty());
  QTemporaryDir dir;
  const QString path = dir.filePath("kept.pdf");
  QFile old(path);
  QVERIFY(old.open(QIODevice::WriteOnly));
  old.write("an earlier report");
  old.close();
  // The earlier report must keep its content after each attempt, so the refusal has to come before
  // the target file is opened for writing.
  for (const int index : {1, 2, 3}) {
    Dialogs::queueSaveFile(path, index);
    f.preview.btnSaveReportClick();
    QCOMPARE(Kinds(Dialogs::takeShown()), (QStringList{"save", "error"}));
    QCOMPARE(ReadAll(path), QByteArray("an earlier report"));
  }
  // No partial or temporary file may be left next to the old report.
  QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{"kept.pdf"});
}

void TestPreview::printWithoutPrinterSaysSo() {
  Fixture f;
  f.preview.refillPrinterList();
  QCOMPARE(f.child<QComboBox>("PrinterList")->currentText(), QString());
  QSignalSpy locks(&f.preview, &TPreview::lockedChanged);
  f.preview.btnPrintClick();
  const QList<Dialogs::Shown> shown = Dialogs::takeShown();
  QCOMPARE(Kinds(shown), QStringList{"message"});
  QCOMPARE(shown[0].caption, S(43));
  QCOMPARE(shown[0].text, QStringLiteral("No printer is installed"));
  // The command locks and unlocks once each, even though it ends with a message and prints
  // nothing.
  QCOMPARE(locks.count(), 2);
  QVERIFY(!f.preview.isLocked());
  // PrintReport itself refuses as well instead of printing nowhere.
  QVERIFY_THROWS_EXCEPTION(ExportError, PrintReport(f.preview.prepared(), QString()));
}

void TestPreview::printAnsweredNoPrintsNothing() {
  // The list must be given before refillPrinterList, which takes the names from it.
  SetPrinterNamesForTest(QStringList{"Office"});
  Fixture f;
  f.preview.refillPrinterList();
  Dialogs::queueAnswer(Dialogs::Answer::No);
  f.preview.btnPrintClick();
  const QList<Dialogs::Shown> shown = Dialogs::takeShown();
  QCOMPARE(Kinds(shown), QStringList{"question"});
  QCOMPARE(shown[0].caption, S(43));
  QCOMPARE(shown[0].text, S(144) + "Office");
  // The table text ends with a line break, so the printer's name stands on a line of its own.
  QVERIFY(shown[0].text.endsWith("\nOffice"));
  QVERIFY(!f.preview.isLocked());
}

void TestPreview::printToAMissingPrinterIsAnError() {
  // Listed, but no print system behind it: Qt would quietly make a nameless PDF of it.
  SetPrinterNamesForTest(QStringList{"Ghost"});
  Fixture f;
  f.preview.refillPrinterList();
  Dialogs::queueAnswer(Dialogs::Answer::Yes);
  f.preview.btnPrintClick();
  const QList<Dialogs::Shown> shown = Dialogs::takeShown();
  // The name is in the list, so the question comes first; the printer is found to be absent only
  // after the answer Yes.
  QCOMPARE(Kinds(shown), (QStringList{"question", "error"}));
  QCOMPARE(shown[1].text, QStringLiteral("Printer 'Ghost' is not available."));
  QVERIFY(!f.preview.isLocked());
}

void TestPreview::withoutPrintSystemNothingGoesToAFile() {
  // Without a list from the test the system itself is asked, and initTestCase has made sure that
  // nothing answers.
  SetPrinterNamesForTest(std::nullopt);
  QVERIFY(AvailablePrinterNames().isEmpty());
  // What Qt does on its own: a printer nobody answers for becomes a PDF file without a name.
  QPrinter fallback(QPrinterInfo::printerInfo("Office"));
  // This checks the assumption behind the refusals below: if Qt stopped falling back to a file,
  // this line would tell.
  QVERIFY(fallback.outputFormat() != QPrinter::NativeFormat);
  Fixture f;
  // With no printer at all the text is the general one, although a name was given; the text with
  // the printer's name belongs to a list that is not empty.
  QCOMPARE(PrinterProblem("Office"), QStringLiteral("No printer is installed"));
  QVERIFY_THROWS_EXCEPTION(ExportError, PrintReport(f.preview.prepared(), "Office"));
}

void TestPreview::printerListFollowsTheInstalledPrinters() {
  SetPrinterNamesForTest(QStringList{"First", "Second"});
  Fixture f;
  QComboBox* list = f.child<QComboBox>("PrinterList");
  f.preview.refillPrinterList();
  QCOMPARE(list->count(), 2);
  QCOMPARE(list->currentText(), QStringLiteral("First"));
  list->setCurrentIndex(1);
  // The handler is called directly because setCurrentIndex does not send the activated signal that
  // a user's choice would.
  f.preview.PrinterListSelect(1);
  QCOMPARE(f.preview.printPrinter(), QStringLiteral("Second"));
  // The question names what the list shows at that moment.
  Dialogs::queueAnswer(Dialogs::Answer::No);
  f.preview.btnPrintClick();
  // When no dialog was shown, value(0) gives an empty entry, so the comparison fails without
  // reading past the end of the list.
  QCOMPARE(Dialogs::takeShown().value(0).text, S(144) + "Second");
  // The next print command starts again from the first printer.
  f.preview.refillPrinterList();
  // The count stays at 2 because refilling replaces the entries; adding to them would give 4.
  QCOMPARE(list->count(), 2);
  QCOMPARE(list->currentText(), QStringLiteral("First"));
}

void TestPreview::preparationReplacesAndSubstitutesTheDate() {
  Fixture f;
  // The date is read before and after the preparation, and either is accepted, so the test also
  // holds when midnight falls in between.
  const QString before = ShortDateText(QDateTime::currentDateTime());
  f.preview.report().SetMemoText("SN", "second run");
  f.preview.prepareReport();
  const QString after = ShortDateText(QDateTime::currentDateTime());
  // The reference is taken after the second preparation because that one replaces the pages. Still
  // having two pages, not four, shows that they were not appended.
  const ReportPage& dr = f.preview.prepared().pages.at(0);
  QCOMPARE(f.preview.prepared().pages.size(), std::size_t{2});
  // A memo that is not on the page gives an empty string, which the check of the time also turns
  // down.
  const auto text = [&](const char* name) {
    for (const Memo& m : dr.memos) {
      if (m.name == name) return QString::fromStdString(m.text);
    }
    return QString();
  };
  QCOMPARE(text("SN"), QStringLiteral("second run"));
  QVERIFY(text("Date") == before || text("Date") == after);
  // The time moves on with every second, so the test only asks that the placeholder has given way
  // to some text.
  QVERIFY(!text("Time").isEmpty() && text("Time") != "[Time]");
}

void TestPreview::closeHidesAndKeepsThePages() {
  Fixture f;
  f.preview.show();
  QVERIFY(QTest::qWaitForWindowExposed(&f.preview));
  QTest::mouseClick(f.child<QToolButton>("btnClose"), Qt::LeftButton);
  QVERIFY(!f.preview.isVisible());
  // Closing only hides the window: the prepared pages and the view's pages must both still be
  // there when it is shown again.
  QCOMPARE(f.preview.prepared().pages.size(), std::size_t{2});
  QCOMPARE(f.child<PageView>("frxPreview1")->pageCount(), 2);
  // Esc and Ctrl+W close it as well, also with the focus in the page area.
  for (const QKeySequence& keys :
       {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)}) {
    f.preview.show();
    // Keyboard shortcuts work only in the active window, so it is activated and waited for before
    // the keys are sent.
    QApplication::setActiveWindow(&f.preview);
    QVERIFY(QTest::qWaitForWindowActive(&f.preview));
    // With the focus here, the page area gets the key first and must not keep it to itself.
    f.child<PageView>("frxPreview1")->setFocus();
    QTest::keySequence(&f.preview, keys);
    QVERIFY2(!f.preview.isVisible(), qPrintable(keys.toString()));
  }
  QCOMPARE(f.child<PageView>("frxPreview1")->pageCount(), 2);
}

void TestPreview::regionalTimesLeaveOutTheZone_data() {
  QTest::addColumn<QString>("locale");
  QTest::addColumn<QString>("format");
  QTest::newRow("C") << "C"
                     << "HH:mm:ss";
  QTest::newRow("en_US") << "en_US"
                         << "h:mm:ss AP";
  QTest::newRow("de_DE") << "de_DE"
                         << "HH:mm:ss";
  QTest::newRow("ru_RU") << "ru_RU"
                         << "HH:mm:ss";
}

void TestPreview::regionalTimesLeaveOutTheZone() {
  // In many locales Qt's long time format has a field for the time zone; the expected formats have
  // none, but keep the seconds and, for en_US, the AM/PM mark.
  QFETCH(QString, locale);
  QFETCH(QString, format);
  QCOMPARE(LongTimeFormat(QLocale(locale)), format);
}

void TestPreview::fileTimeIsShortDateAndFiveTimeCharacters() {
  QTemporaryDir dir;
  const QString path = dir.filePath("zero.det");
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  // An hour with one digit is chosen because the two kinds of format then differ in length.
  const QDateTime when(QDate(2016, 4, 20), QTime(9, 5, 33));
  // Qt sets the time through the open file, so this has to come before close. Nothing is written
  // to the file that could move the time again.
  QVERIFY(file.setFileTime(when, QFileDevice::FileModificationTime));
  file.close();
  const QString expected = ShortDateText(when) + ' ' + LongTimeText(when).left(5);
  QCOMPARE(QString::fromStdString(FileTimeText(path.toStdString())), expected);
  // "09:05" with hh:mm:ss, "9:05:" with h:mm:ss: five characters either way.
  QVERIFY(expected.endsWith(" 09:05") || expected.endsWith(" 9:05:"));
  // A file that does not exist gives an empty text, not an error or some default date.
  QCOMPARE(FileTimeText(dir.filePath("gone.det").toStdString()), std::string());
}

// A TZ of the Unix form misleads the Windows C runtime's local time; a signature's UTC time
// must not follow it.
void TestPreview::signingClockIsUtcWhateverTz() {
  const QByteArray saved = qgetenv("TZ");
  // An unset variable and an empty one both read as an empty array, so whether TZ was set at all
  // is kept separately.
  const bool had = qEnvironmentVariableIsSet("TZ");
  // The zones lie east of UTC, west of it and on it, so a wrong sign would show as well.
  for (const char* tz : {"Europe/Moscow", "America/New_York", "UTC"}) {
    qputenv("TZ", tz);
    const ClockReading now = ReadClock();
    const std::int64_t system = QDateTime::currentSecsSinceEpoch();
    // Five seconds cover the time between the two readings. Local time taken for UTC would be far
    // outside: Moscow's three hours are 10800 seconds.
    QVERIFY2(std::llabs(now.utcSeconds - system) <= 5, tz);
    // The limit is 840 minutes, as the largest offset in use is UTC+14. Only the range is checked,
    // not that the offset follows TZ.
    QVERIFY2(std::abs(now.utcOffsetMinutes) <= 14 * 60, tz);
  }
  // A variable that was not set is removed again, since an empty TZ does not mean the same as
  // none.
  if (had) {
    qputenv("TZ", saved);
  } else {
    qunsetenv("TZ");
  }
}

// A page that had to cut a text gets the annex in the preview (and so in print and every saved
// format), with the input file's modification time as the pages write it; Report/Annex=never
// leaves it out.
void TestPreview::annexFollowsAPageThatCutAText() {
  QTemporaryDir dir;
  const QString path = dir.filePath("run1.chr");
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
  file.write("abc");
  file.close();
  Fixture f;
  // The name has 50 characters, more than its place on the page can show, and this is what calls
  // for the annex.
  const std::string sample = "Caffeine-Theobromine-Theophylline lot 2024-07-A113";
  f.preview.report().SetMemoText("rptSampleName", sample);
  ReportTrace trace;
  trace.files.push_back({path.toStdString(), std::string(64, 'b'), 3});
  // The trace has to be set before the preparation, which decides whether the annex is added.
  f.preview.setTrace(trace);
  f.preview.prepareReport();
  const auto& pages = f.preview.prepared().pages;
  QCOMPARE(pages.size(), std::size_t{3});
  // The annex comes after the two designed pages, so it has index 2.
  QCOMPARE(pages[2].name, std::string("ANX"));
  QCOMPARE(f.child<PageView>("frxPreview1")->pageCount(), 3);
  // The memos are joined with line breaks between them, so the sample name is found only if a
  // single memo holds it in full.
  std::string annex;
  for (const Memo& memo : pages[2].memos) annex += memo.text + "\n";
  QVERIFY2(annex.find(sample) != std::string::npos, annex.c_str());
  QVERIFY2(annex.find(FileTimeText(path.toStdString())) != std::string::npos, annex.c_str());
  QCOMPARE(f.preview.report().FindMemo("adr40")->text, std::string("Page 1/1"));  // as designed

  // The long sample name is still set and only the mode changes, so going back from three pages to
  // two is due to the mode alone.
  trace.annex = AnnexMode::Never;
  f.preview.setTrace(trace);
  f.preview.prepareReport();
  QCOMPARE(f.preview.prepared().pages.size(), std::size_t{2});
}

// The preview is a widget, so this program needs a full QApplication.
QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
