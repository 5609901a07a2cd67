// SPDX-License-Identifier: GPL-3.0-or-later
// Printing for real: both report pages of the real designs through the preview window's
// print command to the printer named in VALDIX_TEST_PRINTER. tests/scripts/test_cups_print.sh
// sets up a private print system with such a printer and checks what comes out of it.
#include <QComboBox>
#include <QPrinterInfo>
#include <QtTest>

#include "base/string_table.h"
#include "platform/dialogs.h"
#include "report/qt/preview.h"
#include "report/qt/report_export.h"

using namespace valdix;

class TestPrintCups : public QObject {
  Q_OBJECT

 private slots:
  void printsBothPagesOnTheNamedPrinter();
};

void TestPrintCups::printsBothPagesOnTheNamedPrinter() {
  const QString printer = qEnvironmentVariable("VALDIX_TEST_PRINTER");
  if (printer.isEmpty())
    QSKIP("VALDIX_TEST_PRINTER is not set (see tests/scripts/test_cups_print.sh)");

  QVERIFY2(QPrinterInfo::availablePrinterNames().contains(printer),
           qPrintable(QPrinterInfo::availablePrinterNames().join(", ")));
  QVERIFY(PrinterProblem(printer).isEmpty());

  TPreview preview;
  preview.report().SetMemoText("SN", "SN-4711");
  preview.report().SetMemoText("rptDrift", "1.53*10<sup>-4</sup> \xC2\xB1 6.12*10<sup>-5</sup>");
  preview.report().SetMemoText("Conclusion", Str(50));
  preview.setPageVisible("DR", true);
  preview.setPageVisible("ADR", true);
  preview.prepareReport();
  QCOMPARE(preview.prepared().pages.size(), std::size_t{2});

  preview.refillPrinterList();
  auto* list = preview.findChild<QComboBox*>("PrinterList");
  QVERIFY(list->findText(printer) >= 0);
  list->setEditText(printer);

  Dialogs::reset();
  Dialogs::setTestMode(true);
  Dialogs::queueAnswer(Dialogs::Answer::Yes);
  preview.btnPrintClick();
  const QList<Dialogs::Shown> shown = Dialogs::takeShown();
  QCOMPARE(shown.size(), 2);
  QCOMPARE(shown[0].text, QString::fromStdString(Str(144)) + printer);
  QCOMPARE(shown[1].kind, QStringLiteral("message"));
  QCOMPARE(shown[1].text, QString::fromStdString(Str(52)));
}

QTEST_MAIN(TestPrintCups)
#include "tst_print_cups.moc"
