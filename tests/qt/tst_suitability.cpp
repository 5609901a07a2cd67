// SPDX-License-Identifier: GPL-3.0-or-later
// The system suitability in the desktop program: a blank run marked from the file list's
// context menu, the window opened from the results grid's, its tables and colours, and the
// optional report page beside the designed ones, which stay as they are.
#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QTableWidget>
#include <QTimer>

#include "calc/suitability.h"
#include "helpers/program.h"
#include "platform/dialogs.h"
#include "report/document.h"
#include "report/qt/preview.h"
#include "support/chrom_writer.h"
#include "support/run_files.h"
#include "ui/main_window.h"
#include "ui/results_grid.h"
#include "ui/suitability_window.h"

using namespace valdix;
using namespace valdix::qttest;

namespace {

const QColor kGreen(0, 128, 0);
const QColor kRed(255, 0, 0);

// Opens the context menu of widget at pos and triggers the entry whose text starts with
// `entry`; returns the texts the menu offered.
QStringList ChooseFromContextMenu(QWidget* widget, QPoint pos, const QString& entry) {
  QStringList offered;
  QTimer::singleShot(0, [&offered, entry] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    for (QAction* a : menu->actions()) {
      offered << a->text();
      if (a->text().startsWith(entry)) menu->setActiveAction(a);
    }
    QTest::keyClick(menu, Qt::Key_Return);
  });
  QContextMenuEvent context(QContextMenuEvent::Mouse, pos, widget->mapToGlobal(pos));
  QCoreApplication::sendEvent(widget, &context);
  return offered;
}

// The designed results as the window shows them, for a before/after comparison.
QStringList DesignedTexts(const Program& p) {
  QStringList out;
  for (int r = 1; r <= 4; ++r) {
    for (int c = 1; c <= 4; ++c) out << p.cell(r, c);
  }
  for (const char* label : {"lblTimeResult", "lblSignalResult", "lblUsedChrs"}) {
    out << p.text(label);
  }
  for (const ReportPage& page : p.preview().report().Pages()) {
    if (page.name == kSuitabilityPageName) continue;
    for (const Memo& memo : page.memos) out << QString::fromStdString(memo.text);
  }
  return out;
}

}  // namespace

class TestSuitability : public QObject {
  Q_OBJECT

 private slots:
  void blankWindowAndPage();
  void detectorRecordIsNoBlank();
  void undeterminedFiguresInTheWindow();
  void defaultReportHasNoThirdPage();
};

void TestSuitability::blankWindowAndPage() {
  ForgetSettings();
  StoreSettings({{"Suitability/Plates", "1E9"},
                 {"Suitability/SymmetryMax", "2"},
                 {"Suitability/Page", "1"},
                 {"Limits/Time", "5"},
                 {"Limits/Signal", "5"}});
  TestFiles f;
  const QString a = f.chromatogram("a.chr", 5);
  const QString b = f.chromatogram("b.chr", 7, 0.001);
  const QString c = f.chromatogram("c.chr", 8, 0.002);
  // The blank: the same run without its peaks, with noise of known size.
  testsupport::InstrumentFile blankFile = testsupport::RunChromatogramFile(9, 0, 0);
  testsupport::SignalShape noise;
  noise.noise = 2e-4;
  const auto signal = testsupport::MakeSignal(noise, 3000, 0.1);
  blankFile.scans = testsupport::ScansFromChannels({signal, signal});
  const QString blank = f.path("blank.chr");
  testsupport::WriteFile(blank.toStdString(), testsupport::BuildInstrumentFile(blankFile));

  Program p;
  p.main().show();
  p.select({a, b, c, blank});
  p.click("SelectButton");
  p.click("CalculateButton");
  p.shown();
  const QStringList unmarked = DesignedTexts(p);

  // The blank is marked from its entry's context menu and stays listed.
  auto* list = p.control<QListWidget>("filesList");
  const QPoint at = list->visualItemRect(list->item(3)).center();
  const QStringList offered =
      ChooseFromContextMenu(list->viewport(), at, "Blank run for the system suitability");
  QVERIFY2(offered.contains("Blank run for the system suitability"), qPrintable(offered.join('|')));
  QCOMPARE(p.main().BlankIndex(), 3);
  QVERIFY(list->item(3)->font().italic());
  QCOMPARE(p.files(), (QStringList{a, b, c, blank}));

  p.click("CalculateButton");
  // The blank has no peaks: the designed run reports it as before, and nothing designed moves.
  QCOMPARE(p.shown().size(), 1);
  QCOMPARE(DesignedTexts(p), unmarked);

  // The window from the grid's context menu.
  auto* grid = p.control<ResultsGrid>("ResultsTable");
  ChooseFromContextMenu(grid->viewport(), QPoint(20, 20), "System suitability");
  auto* window = p.main().findChild<TSuitability*>("Suitability");
  QVERIFY(window && window->isVisible() && window->isWindow());
  QVERIFY(window->headerText().contains("USP <621>"));
  QVERIFY(window->headerText().contains("blank run " + blank));
  for (int k = 0; k < 3; ++k) {
    QTableWidget* table = window->peakTable(k);
    QVERIFY(table);
    QCOMPARE(table->rowCount(), 3 + 3);  // three injections, mean, RSD, RSDmax
    for (int i = 0; i < 3; ++i) {
      QCOMPARE(table->item(i, TSuitability::kVial)->text(), QString::number(i == 0 ? 5 : i + 6));
      QCOMPARE(table->item(i, TSuitability::kPlates)->foreground().color(), kRed);
      QCOMPARE(table->item(i, TSuitability::kSymmetry)->foreground().color(), kGreen);
      QVERIFY(table->item(i, TSuitability::kNoiseSource)->text().startsWith("blank"));
      bool ok = false;
      QVERIFY(table->item(i, TSuitability::kSignalToNoise)->text().toDouble(&ok) > 100 && ok);
    }
  }
  QVERIFY(!window->peakTable(3));
  QVERIFY(window->footerText().contains("not met"));

  // Ctrl+U opens it too; the file list changing empties it.
  window->hide();
  QApplication::setActiveWindow(&p.main());
  QVERIFY(QTest::qWaitForWindowActive(&p.main()));
  QTest::keyClick(&p.main(), Qt::Key_U, Qt::ControlModifier);
  QVERIFY(window->isVisible());
  p.select({f.chromatogram("d.chr", 10, 0.003)});
  p.click("SelectButton");
  QVERIFY(!window->peakTable(0));

  // The report: the two designed pages and, as asked for, the suitability page after them.
  p.control<QLineEdit>("SN")->setText("K17-0042");
  p.click("PrintButton");
  p.shown();
  const ReportDocument& report = p.preview().report();
  QCOMPARE(report.Pages().size(), std::size_t{3});
  QCOMPARE(report.Pages()[2].name, std::string(kSuitabilityPageName));
  QVERIFY(report.Pages()[2].visible);
  QVERIFY(report.FindMemo("sstNoise")->text.find(blank.toStdString()) != std::string::npos);
  ForgetSettings();
}

void TestSuitability::detectorRecordIsNoBlank() {
  ForgetSettings();
  TestFiles f;
  const QString det = f.detector("zero.det");
  Program p;
  p.main().show();
  p.select({det, f.chromatogram("a.chr", 5), f.chromatogram("b.chr", 7, 0.001)});
  p.click("SelectButton");
  p.shown();
  auto* list = p.control<QListWidget>("filesList");
  const QPoint at = list->visualItemRect(list->item(0)).center();
  ChooseFromContextMenu(list->viewport(), at, "Blank run for the system suitability");
  QCOMPARE(p.main().BlankIndex(), -1);
  QVERIFY(!list->item(0)->font().italic());
  const QList<Dialogs::Shown> shown = p.shown();
  QCOMPARE(shown.size(), 1);
  QVERIFY2(shown.front().text.contains("cannot be the blank run"), qPrintable(shown.front().text));
}

void TestSuitability::undeterminedFiguresInTheWindow() {
  // Three injections with no h: S/N is not determined, with its reason, and not coloured as a
  // failure; the conclusion says why not all requirements could be judged.
  std::vector<InjectionMeasure> measures(3);
  std::vector<SuitabilityInjection> injections;
  for (std::size_t i = 0; i < measures.size(); ++i) {
    PeakShape s;
    s.retentionTime = 3 + 0.001 * static_cast<double>(i);
    s.area = 100;
    s.height = 0.5;
    s.halfWidth = 0.1;
    s.plates = 5000;
    s.symmetry = 1.1;
    measures[i].measured = true;
    measures[i].peaks = {s};
    injections.push_back({{"run.chr", static_cast<std::int32_t>(i + 1)}, &measures[i]});
  }
  SuitabilitySettings limits;
  limits.minSignalToNoise = 10;
  const SuitabilityResult r = ComputeSuitability(injections, 1, nullptr, "", limits);
  TSuitability window;
  window.showResult(r, '.');
  QTableWidget* table = window.peakTable(0);
  QVERIFY(table);
  for (int i = 0; i < 3; ++i) {
    QTableWidgetItem* cell = table->item(i, TSuitability::kSignalToNoise);
    QCOMPARE(cell->text(), QString("not determined"));
    QVERIFY2(cell->toolTip().contains("no peak-free stretch"), qPrintable(cell->toolTip()));
    QVERIFY(cell->foreground().color() != kRed);
  }
  QVERIFY2(window.headerText().contains("no blank run, and no peak-free stretch"),
           qPrintable(window.headerText()));
  QVERIFY2(window.footerText().contains("Not all requirements could be judged"),
           qPrintable(window.footerText()));
  QVERIFY(!window.footerText().contains("are met"));
}

void TestSuitability::defaultReportHasNoThirdPage() {
  ForgetSettings();
  TestFiles f;
  Program p;
  p.select({f.chromatogram("a.chr", 5), f.chromatogram("b.chr", 7, 0.001)});
  p.click("SelectButton");
  p.click("PrintButton");
  p.shown();
  const ReportDocument& report = p.preview().report();
  QCOMPARE(report.Pages().size(), std::size_t{2});
  QVERIFY(!report.FindMemo("sstNoise"));
}

VALDIX_QTEST_MAIN(TestSuitability)
#include "tst_suitability.moc"
