// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program and the qualification history: Calculate and Print record their runs,
// a report saved from the preview is recorded against the run it shows, a store that cannot be
// written gives one message and leaves the results alone, and the History window shows the
// runs of the serial number with their trends, the details of a run and the CSV export.
#include <QFile>
#include <QLineEdit>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "helpers/program.h"
#include "history/capture.h"
#include "history/file_digest.h"
#include "history/store.h"
#include "platform/dialogs.h"
#include "report/qt/preview.h"
#include "ui/history_link.h"
#include "ui/history_window.h"
#include "ui/main_window.h"

using namespace valdix;
using namespace valdix::qttest;

class TestHistory : public QObject {
  Q_OBJECT

 private slots:
  void init();
  void calculateAndPrintRecordTheirRuns();
  void aStoreThatCannotBeWrittenLeavesTheRunAlone();
  void theWindowShowsTheRunsOfTheSerialNumber();
  void aLongHistoryIsReadInPages();

 private:
  std::vector<history::StoredEntry> Entries(const QString& sn) {
    history::Query q;
    q.serialNumber = sn.toStdString();
    q.withPayload = true;
    return history::OpenStore(Where())->Entries(q);
  }
  history::Location Where() const { return {history::Location::Kind::Sqlite, file_.toStdString()}; }
  QString file_;
  std::unique_ptr<QTemporaryDir> dir_;
};

void TestHistory::init() {
  ForgetSettings();
  dir_ = std::make_unique<QTemporaryDir>();
  file_ = dir_->filePath("история/history.sqlite");
  qputenv("VALDIX_HISTORY", QFile::encodeName(file_));
}

void TestHistory::calculateAndPrintRecordTheirRuns() {
  TestFiles f;
  Program p;
  p.main().show();
  const QString serial = "ХРОМ-0042/" + QString(60, '9');
  p.control<QLineEdit>("SN")->setText(serial);
  p.select({f.detector("zero.det", 1e-3), f.chromatogram("a.chr", 5),
            f.chromatogram("b.chr", 7, 0.001)});
  p.click("SelectButton");
  p.click("CalculateButton");
  p.click("PrintButton");
  p.shown();
  std::vector<history::StoredEntry> entries = Entries(serial);
  QCOMPARE(entries.size(), std::size_t{2});
  QCOMPARE(entries[0].columns.seq, 2);
  QVERIFY(entries[0].columns.figures.drift.present);
  QVERIFY2(entries[0].columns.figures.drift.failed, "1E-3 AU/h is judged failed");
  QCOMPARE(p.text("lblDriftResult"), QString("FAILED!"));

  // Saved from the preview: recorded against the printed run, found by the file's digest.
  const QString pdf = dir_->filePath("отчёт.pdf");
  Dialogs::queueSaveFile(pdf, 2);
  p.preview().btnSaveReportClick();
  // A later Calculate does not change what the preview shows, nor what its saves belong to.
  p.click("CalculateButton");
  const QString html = dir_->filePath("report.html");
  Dialogs::queueSaveFile(html, 3);
  p.preview().btnSaveReportClick();
  p.shown();
  entries = Entries(serial);
  QCOMPARE(entries.size(), std::size_t{5});
  auto store = history::OpenStore(Where());
  const std::vector<history::StoredEntry> found =
      store->ReportsWithDigest(history::DigestOfFile(pdf.toStdString()).sha256Hex);
  QCOMPARE(found.size(), std::size_t{1});
  QCOMPARE(found[0].columns.refHash, entries[3].hash);  // the run of the print command
  QCOMPARE(store->ReportsWithDigest(history::DigestOfFile(html.toStdString()).sha256Hex)[0]
               .columns.refHash,
           entries[3].hash);
  QVERIFY(store->Verify().ok());
}

void TestHistory::aStoreThatCannotBeWrittenLeavesTheRunAlone() {
  // The folder of the store is a file.
  QFile blocker(dir_->filePath("blocker"));
  QVERIFY(blocker.open(QIODevice::WriteOnly));
  blocker.close();
  const QString bad = dir_->filePath("blocker/history.sqlite");
  qputenv("VALDIX_HISTORY", QFile::encodeName(bad));
  TestFiles f;
  Program p;
  p.main().show();
  p.select({f.chromatogram("a.chr", 5), f.chromatogram("b.chr", 7, 0.001)});
  p.click("SelectButton");
  p.shown();
  p.click("CalculateButton");
  const QList<Dialogs::Shown> shown = p.shown();
  QCOMPARE(shown.size(), qsizetype{1});
  QVERIFY2(shown[0].text.contains("not recorded in the history"), qPrintable(shown[0].text));
  QVERIFY2(shown[0].text.contains(bad), qPrintable(shown[0].text));
  QVERIFY(!p.text("lblTimeResult").isEmpty());
  QVERIFY(!p.cell(1, 1).isEmpty());
}

void TestHistory::theWindowShowsTheRunsOfTheSerialNumber() {
  TestFiles f;
  Program p;
  p.main().show();
  p.control<QLineEdit>("SN")->setText("K17");
  const QString drifting = f.detector("drift.det", 1e-3);
  const QString steady = f.detector("steady.det", 0);
  const QString a = f.chromatogram("проба a.chr", 5);
  const QString b = f.chromatogram("проба b.chr", 7, 0.001);
  for (const QString& detector : {steady, drifting, steady}) {
    p.click("ClearButton");
    p.select({detector, a, b});
    p.click("SelectButton");
    p.click("CalculateButton");
  }
  p.control<QLineEdit>("SN")->setText("other");
  p.click("CalculateButton");
  p.control<QLineEdit>("SN")->setText("K17");
  p.shown();

  QTest::keyClick(&p.main(), Qt::Key_H, Qt::ControlModifier);
  THistory* window = p.main().findChild<THistory*>("History");
  QVERIFY(window);
  QVERIFY(window->isVisible());
  QCOMPARE(window->runCount(), 3);
  const TrendChart& drift = window->chart(0);
  QCOMPARE(drift.points().size(), std::size_t{3});
  // Oldest first: steady, drifting (failed), steady.
  QVERIFY(!drift.points()[0].failed);
  QVERIFY(drift.points()[1].failed);
  QVERIFY(!drift.points()[2].failed);
  QCOMPARE(drift.points()[1].limit, 0.00005);

  window->selectRun(1);  // the middle run, the failed one
  const QString details = window->detailsText();
  QVERIFY2(details.contains("FAILED!"), qPrintable(details));
  QVERIFY2(details.contains(QDir::toNativeSeparators(drifting)), qPrintable(details));
  QVERIFY2(details.contains("проба a.chr"), qPrintable(details));

  QTemporaryDir out;
  const QString csv = out.filePath("history.csv");
  Dialogs::queueSaveFile(csv, 1);
  window->exportCsvClick();
  QFile file(csv);
  QVERIFY(file.open(QIODevice::ReadOnly));
  const QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
  QCOMPARE(lines.size(), 4);
  QVERIFY(lines[0].startsWith("recorded_utc,serial_number,seq,"));
  QVERIFY2(lines[2].contains(",failed,"), qPrintable(lines[2]));

  // A look at it, for a person checking the drawing.
  if (!qEnvironmentVariableIsEmpty("VALDIX_SCREENSHOTS")) {
    window->grab().save(qEnvironmentVariable("VALDIX_SCREENSHOTS") + "/history.png");
  }
}

void TestHistory::aLongHistoryIsReadInPages() {
  const std::int64_t runs = 3 * HistoryRunsModel::kPage + 17;
  {
    history::StoreOptions fast;
    fast.durable = false;
    auto store = history::OpenStore(Where(), fast);
    history::RunRecord r;
    r.serialNumber = "LONG";
    for (std::int64_t i = 0; i < runs; ++i) {
      r.context = {"2026-01-01T00:00:00.000Z", 0, "u", "h", "1.2.0.1"};
      r.figures.drift = {true, 1e-6 * static_cast<double>(i), 5e-5, false};
      store->AppendRun(r);
    }
  }
  THistory window;
  window.load(Where(), "LONG");
  QCOMPARE(window.runCount(), static_cast<int>(runs));
  QCOMPARE(window.chart(0).points().size(), static_cast<std::size_t>(runs));
  QCOMPARE(window.findChild<QTableView*>("historyRuns")->model()->rowCount(),
           static_cast<int>(HistoryRunsModel::kPage));
  // The oldest run, clicked on its chart: every page up to it is read.
  window.selectRun(static_cast<int>(runs) - 1);
  QVERIFY2(window.detailsText().contains("Serial no.   LONG"), qPrintable(window.detailsText()));
  QVERIFY2(window.detailsText().contains("0.00E+0"), qPrintable(window.detailsText()));
  QCOMPARE(window.findChild<QTableView*>("historyRuns")->model()->rowCount(),
           static_cast<int>(runs));
}

VALDIX_QTEST_MAIN(TestHistory)
#include "tst_history.moc"
