// SPDX-License-Identifier: GPL-3.0-or-later
// Parts of the desktop program that work without its windows: the anchor engine and the
// toolbar rule, the run's progress dialog, errors that escape painting, and the RTF of the
// drift and noise boxes.
#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QProgressDialog>
#include <QtTest>
#include <stdexcept>

#include "calc/stats.h"
#include "platform/dialogs.h"
#include "platform/window_place.h"
#include "ui/anchor_layout.h"
#include "ui/app.h"
#include "ui/run_progress.h"
#include "ui/run_rtf.h"
#include "ui/toolbar_spacer.h"

using namespace valdix;

namespace {

// A widget whose painting fails while armed.
class FailingPaint : public QWidget {
 public:
  bool armed = true;
  int paints = 0;
  bool boxShownDuringPaint = false;

 protected:
  void paintEvent(QPaintEvent*) override {
    ++paints;
    if (!Dialogs::takeShown().isEmpty()) boxShownDuringPaint = true;
    if (armed) throw std::runtime_error("Canvas does not allow drawing");
  }
};

}  // namespace

class TestWindowParts : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    Dialogs::reset();
    Dialogs::setTestMode(true);
  }
  void cleanup() { Dialogs::reset(); }

  void anchorsKeepTheDesignedGaps();
  void toolBarSpacerTakesTheFreeWidth();
  void progressDialogAfterTheDelay();
  void paintErrorIsShownOnceAfterThePaint();
  void fitInside_data();
  void fitInside();
  void windowsOpenInsideTheScreen();
  void detectorBoxesInBothSeparators();
};

void TestWindowParts::anchorsKeepTheDesignedGaps() {
  QWidget parent;
  parent.resize(400, 300);
  auto* all = new QWidget(&parent);
  all->setGeometry(10, 20, 380, 270);  // gaps 10, 20, 10, 10
  auto* right = new QWidget(&parent);
  right->setGeometry(300, 5, 50, 10);  // right only: moves with the right edge
  auto* child = new QWidget(all);
  child->setGeometry(5, 5, 370, 30);  // left and right inside the first
  auto* bottomOnly = new QWidget(&parent);
  bottomOnly->setGeometry(0, 250, 40, 30);
  AnchorLayout anchors;
  anchors.add(all, true, true, true, true, QSize(200, 100));
  anchors.add(right, false, true, true, false);
  anchors.add(child, true, true, true, false);
  anchors.add(bottomOnly, true, false, false, true);

  parent.resize(600, 500);
  anchors.apply();
  QCOMPARE(all->geometry(), QRect(10, 20, 580, 470));
  QCOMPARE(right->geometry(), QRect(500, 5, 50, 10));
  QCOMPARE(child->geometry(), QRect(5, 5, 570, 30));
  QCOMPARE(bottomOnly->geometry(), QRect(0, 450, 40, 30));

  // Smaller than the minimum: the minimum holds, and nothing gets a negative size.
  parent.resize(100, 60);
  anchors.apply();
  QCOMPARE(all->size(), QSize(200, 100));
  QCOMPARE(child->width(), 190);
  QCOMPARE(right->x(), 0);
}

void TestWindowParts::toolBarSpacerTakesTheFreeWidth() {
  QWidget bar;
  std::vector<QWidget*> order;
  for (int w : {25, 25, 0, 178, 66}) {
    QWidget* control = w == 0 ? new ToolBarSpacer(&bar) : new QWidget(&bar);
    control->resize(w == 0 ? 595 : w, 19);
    order.push_back(control);
  }
  LayOutToolBar(order, 1000);
  QCOMPARE(order[2]->width(), 1000 - 25 - 25 - 178 - 66);
  QCOMPARE(order[4]->geometry().right() + 1, 1000);
  QCOMPARE(order[3]->x(), order[2]->geometry().right() + 1);
  // Too narrow for the others: the spacer vanishes, it never turns negative.
  LayOutToolBar(order, 200);
  QCOMPARE(order[2]->width(), 0);
  QCOMPARE(order[3]->x(), 50);
}

void TestWindowParts::progressDialogAfterTheDelay() {
  QWidget owner;
  owner.show();
  RunProgress progress(&owner);
  QStringList asked;
  const auto name = [&](int i) {
    asked << QString::number(i);
    return QStringLiteral("file%1.chr").arg(i);
  };
  const auto dialog = [&] { return owner.findChild<QProgressDialog*>(); };

  // Within the delay: no dialog, and no file name asked for.
  progress.setDelay(60000);
  progress.Progress(0, 3, name);
  QVERIFY(progress.running());
  QVERIFY(!dialog());
  QVERIFY(!progress.visibleDialog());
  progress.Progress(3, 3, name);
  QVERIFY(!progress.running());
  QVERIFY(asked.isEmpty());

  progress.setDelay(0);
  progress.Progress(0, 3, name);
  progress.Progress(1, 3, name);
  QVERIFY(dialog());
  QCOMPARE(progress.visibleDialog(), dialog());
  QCOMPARE(dialog()->windowModality(), Qt::ApplicationModal);
  QCOMPARE(dialog()->findChild<QProgressBar*>()->value(), 1);
  QCOMPARE(dialog()->labelText(), QString("Calculating: file 2 of 3\nfile1.chr"));
  // The dialog cannot be sent away while the run goes on.
  dialog()->close();
  QVERIFY(dialog()->isVisible());
  // A new run replaces what an earlier one left.
  progress.Progress(0, 2, name);
  QCOMPARE(owner.findChildren<QProgressDialog*>().size(), 1);
  progress.End();
  QVERIFY(!progress.running());
  QVERIFY(!dialog());
}

void TestWindowParts::paintErrorIsShownOnceAfterThePaint() {
  FailingPaint w;
  w.resize(200, 100);
  w.show();
  QVERIFY(QTest::qWaitForWindowExposed(&w));
  // Several failing paints before the queued box comes: one box.
  for (int i = 0; i < 3; ++i) w.repaint();
  QVERIFY(w.paints >= 3);
  QVERIFY(!w.boxShownDuringPaint);
  QCoreApplication::processEvents();
  QList<Dialogs::Shown> shown = Dialogs::takeShown();
  QCOMPARE(shown.size(), 1);
  QCOMPARE(shown.front().kind, QString("error"));
  QCOMPARE(shown.front().text, QString("Canvas does not allow drawing."));
  // Once that box is closed, a new failure is shown again.
  w.repaint();
  QCoreApplication::processEvents();
  QCOMPARE(Dialogs::takeShown().size(), 1);
  w.armed = false;
  w.repaint();
  QCoreApplication::processEvents();
  QVERIFY(Dialogs::takeShown().isEmpty());
}

void TestWindowParts::fitInside_data() {
  QTest::addColumn<QRect>("window");
  QTest::addColumn<QRect>("fitted");
  // In an area of 1600 x 1000 at 0, 40 (a task bar above).
  QTest::newRow("inside") << QRect(100, 100, 800, 600) << QRect(100, 100, 800, 600);
  QTest::newRow("touching the edges") << QRect(480, 395, 1120, 620) << QRect(480, 395, 1120, 620);
  QTest::newRow("off bottom") << QRect(480, 500, 1120, 620) << QRect(480, 420, 1120, 620);
  QTest::newRow("off left and top") << QRect(-50, 0, 300, 200) << QRect(0, 40, 300, 200);
  QTest::newRow("wider than the area") << QRect(-99, 129, 1800, 540) << QRect(0, 129, 1600, 540);
  QTest::newRow("taller than the area") << QRect(10, 500, 300, 1200) << QRect(10, 40, 300, 1000);
}

void TestWindowParts::fitInside() {
  QFETCH(QRect, window);
  QFETCH(QRect, fitted);
  QCOMPARE(FitInside(window, QRect(0, 40, 1600, 1000)), fitted);
}

void TestWindowParts::windowsOpenInsideTheScreen() {
  const QRect area = AvailableArea(nullptr);
  QVERIFY(!area.isEmpty());
  QWidget owner;
  owner.resize(area.width() / 2, area.height() / 2);
  owner.move(area.right() - owner.width() / 2, area.bottom() - owner.height() / 2);
  owner.show();
  QVERIFY(QTest::qWaitForWindowExposed(&owner));

  // Larger than the screen, its owner half off it: inside the screen, as large as it can be.
  QWidget big(&owner, Qt::Window);
  big.resize(area.width() + 320, 620);
  PlaceWindow(&big, &owner);
  big.show();
  QVERIFY(QTest::qWaitForWindowExposed(&big));
  QVERIFY2(area.contains(big.frameGeometry()), qPrintable(QString("%1,%2 %3x%4")
                                                              .arg(big.frameGeometry().x())
                                                              .arg(big.frameGeometry().y())
                                                              .arg(big.frameGeometry().width())
                                                              .arg(big.frameGeometry().height())));
  QVERIFY(big.frameGeometry().width() >= area.width() - 1);

  // Small enough: centred on its owner, and the progress dialog of a run likewise.
  owner.move(area.topLeft() + QPoint(40, 40));
  QTest::qWait(0);
  QWidget small(&owner, Qt::Window);
  small.resize(200, 100);
  PlaceWindow(&small, &owner);
  small.show();
  QVERIFY(QTest::qWaitForWindowExposed(&small));
  QVERIFY((small.frameGeometry().center() - owner.frameGeometry().center()).manhattanLength() <= 2);
  RunProgress progress(&owner);
  progress.setDelay(0);
  progress.Progress(0, 2, [](int) { return QStringLiteral("a.chr"); });
  QWidget* dialog = progress.visibleDialog();
  QVERIFY(dialog);
  QVERIFY(area.contains(dialog->frameGeometry()));
  QVERIFY((dialog->frameGeometry().center() - owner.frameGeometry().center()).manhattanLength() <=
          2);
  progress.End();
}

void TestWindowParts::detectorBoxesInBothSeparators() {
  const DetectorFigures f = ComputeDetectorFigures({0.001, 0.00005, 0.0002, 254}, 5e-5, 1e-4);
  QCOMPARE(DriftRtf(f, '.'), std::string("{\\rtf 1.53*10\\super -4\\nosupersub \xB1"
                                         "6.12*10\\super -5\\nosupersub  \\par}"));
  QCOMPARE(NoiseRtf(f, '.'), std::string("{\\rtf 3.06*10\\super -5\\nosupersub  \\par}"));
  QCOMPARE(NoiseRtf(f, ','), std::string("{\\rtf 3,06*10\\super -5\\nosupersub  \\par}"));
}

int main(int argc, char** argv) {
  Application app(argc, argv);
  TestWindowParts tests;
  QTEST_SET_MAIN_SOURCE_PATH
  return QTest::qExec(&tests, argc, argv);
}

#include "tst_window_parts.moc"
