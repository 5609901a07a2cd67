// SPDX-License-Identifier: GPL-3.0-or-later
// The print command: its two checks, the fresh calculation, which pages the preview shows and
// how, and the records released afterwards while the main window keeps its results.
#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

#include "base/string_table.h"
#include "helpers/program.h"
#include "report/qt/preview.h"
#include "ui/main_window.h"

using namespace valdix;
using namespace valdix::qttest;

namespace {

// Each dialog becomes one "kind|caption|text" string, so a single comparison checks how many
// dialogs came up, in which order and with what words. An empty list means that no dialog was
// shown.
QStringList Lines(const QList<Dialogs::Shown>& shown) {
  QStringList out;
  for (const auto& s : shown) out << s.kind + "|" + s.caption + "|" + s.text;
  return out;
}

QStringList PreparedPages(const TPreview& preview) {
  QStringList names;
  for (const ReportPage& page : preview.prepared().pages)
    names << QString::fromStdString(page.name);
  return names;
}

// A missing memo gives a marker text instead of an empty one. Otherwise the check for an empty
// serial number would also pass on a report that has no SN memo at all.
std::string MemoText(TPreview& preview, const char* name) {
  const Memo* memo = preview.report().FindMemo(name);
  return memo ? memo->text : "<no memo " + std::string(name) + ">";
}

}  // namespace

// The zoom column and its QFETCH carry this enum through QVariant, which needs the type declared,
// and the macro has to stand outside any namespace.
Q_DECLARE_METATYPE(valdix::TPreview::ZoomMode)

class TestPrintCommand : public QObject {
  Q_OBJECT

 private slots:
  // Qt Test runs init() before every test function and every data row, so settings saved by one
  // run cannot change the next.
  void init() { ForgetSettings(); }

  void emptyListWarns();
  void serialNumberNeededOnceResultsShow();
  void pagesShown_data();
  void pagesShown();
  void noPageToShow();
};

void TestPrintCommand::emptyListWarns() {
  Program p;
  p.main().show();
  p.click("PrintButton");
  QCOMPARE(Lines(p.shown()), QStringList{"message|WARNING!|Select files and calculate first!"});
  QVERIFY(!p.preview().isVisible());
}

void TestPrintCommand::serialNumberNeededOnceResultsShow() {
  TestFiles f;
  Program p;
  p.main().show();
  p.select({f.chromatogram("a.chr", 5), f.chromatogram("b.chr", 7, 0.001)});
  p.click("SelectButton");

  // Nothing calculated yet: an empty serial number is accepted.
  p.click("PrintButton");
  QCOMPARE(Lines(p.shown()),
           QStringList{"open|Select file(s)|" + Dialogs::startFolder("D:\\K-TRACE\\Data")});
  QVERIFY(p.preview().isVisible());
  QCOMPARE(MemoText(p.preview(), "SN"), std::string());
  p.preview().hide();

  // Now results are on display: the serial number is asked for, nothing else happens.
  QCOMPARE(p.text("lblUsedChrs"), QString("2"));
  QApplication::setActiveWindow(&p.main());
  QVERIFY(QTest::qWaitForWindowActive(&p.main()));
  p.control<QWidget>("filesList")->setFocus();
  p.click("PrintButton");
  QCOMPARE(Lines(p.shown()),
           QStringList{"message|WARNING!|Input the Serial # of your chromatograph"});
  QVERIFY(!p.preview().isVisible());
  // The next typing goes into the box the warning asks for.
  QTest::keyClicks(QApplication::focusWidget(), "K-17");
  QCOMPARE(p.control<QLineEdit>("SN")->text(), QString("K-17"));

  p.click("PrintButton");
  QCOMPARE(Lines(p.shown()), QStringList{});
  QVERIFY(p.preview().isVisible());
  QCOMPARE(MemoText(p.preview(), "SN"), std::string("K-17"));
}

void TestPrintCommand::pagesShown_data() {
  QTest::addColumn<bool>("detector");
  QTest::addColumn<int>("chromatograms");
  QTest::addColumn<QStringList>("pages");
  QTest::addColumn<TPreview::ZoomMode>("zoom");
  QTest::newRow("detector and three chromatograms")
      << true << 3 << QStringList{"DR", "ADR"} << TPreview::ZoomMode::ManyPages;
  // The ADR page needs at least two chromatograms, so one of them beside the detector leaves DR
  // alone, and a single page is shown whole.
  QTest::newRow("one chromatogram and the detector")
      << true << 1 << QStringList{"DR"} << TPreview::ZoomMode::WholePage;
  QTest::newRow("three chromatograms")
      << false << 3 << QStringList{"ADR"} << TPreview::ZoomMode::WholePage;
}

void TestPrintCommand::pagesShown() {
  QFETCH(bool, detector);
  QFETCH(int, chromatograms);
  QFETCH(QStringList, pages);
  QFETCH(TPreview::ZoomMode, zoom);
  TestFiles f;
  QStringList files;
  if (detector) files << f.detector("zero.det");
  for (int i = 0; i < chromatograms; ++i) {
    files << f.chromatogram(QString("%1.chr").arg(i), 5 + i, 0.001 * i);
  }
  Program p;
  p.main().show();
  p.control<QLineEdit>("SN")->setText("K-17");
  p.select(files);
  p.click("SelectButton");
  p.shown();

  p.click("PrintButton");
  QCOMPARE(Lines(p.shown()), QStringList{});
  QVERIFY(p.preview().isVisible());
  QVERIFY(!p.preview().isModal());
  QCOMPARE(p.preview().report().FindPage("DR")->visible, pages.contains("DR"));
  QCOMPARE(p.preview().report().FindPage("ADR")->visible, pages.contains("ADR"));
  QCOMPARE(p.preview().zoomMode(), zoom);
  QCOMPARE(PreparedPages(p.preview()), pages);
  // It opens with btnZoom100 pressed, whichever mode the pages are shown in.
  for (const char* name : {"btnZoom100", "btnZoomWidth", "btnZoomFit"}) {
    QCOMPARE(p.preview().findChild<QToolButton*>(name)->isChecked(),
             QByteArray(name) == "btnZoom100");
  }

  // The records are released; the window keeps showing what the run gave it.
  QVERIFY(p.main().lastRun()->chromatograms.empty());
  QVERIFY(!p.main().lastRun()->detector || !p.main().lastRun()->detector->record);
  QCOMPARE(p.text("lblNoiseFile"), detector ? files.front() : QString());
  QCOMPARE(p.text("lblUsedChrs"), chromatograms >= 2 ? QString::number(chromatograms) : QString());

  // Printing again loads the files again and gives the same pages.
  p.click("PrintButton");
  QCOMPARE(PreparedPages(p.preview()), pages);
  QCOMPARE(p.files(), files);
}

void TestPrintCommand::noPageToShow() {
  TestFiles f;
  Program p;
  p.main().show();
  p.select({f.chromatogram("a.chr", 5)});
  p.click("SelectButton");
  p.shown();
  p.click("PrintButton");
  QCOMPARE(Lines(p.shown()), QStringList{"message|WARNING!|There is no report page to show"});
  QVERIFY(!p.preview().isVisible());
  QVERIFY(p.main().lastRun()->chromatograms.empty());
}

VALDIX_QTEST_MAIN(TestPrintCommand)
#include "tst_print_command.moc"
