// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program and the qualification history: Calculate and Print record their runs on
// the history's own thread, a report saved from the preview is recorded against the run it
// shows, a store that cannot be written gives one message saying the run is not in the history
// and leaves the results alone, a store that is locked leaves the window working, and the
// History window shows the runs of the serial number with their trends, the details of a run,
// the date filter, chart and CSV exports.
#include <sqlite3.h>

#ifndef _WIN32
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFontInfo>
#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QScreen>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>

#include "helpers/program.h"
#include "history/capture.h"
#include "history/file_digest.h"
#include "history/store.h"
#include "platform/dialogs.h"
#include "report/export.h"
#include "report/qt/preview.h"
#include "ui/design_fonts.h"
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
  void aLockedStoreLeavesTheWindowWorking();
  void aSilentServerLeavesTheWindowWorking();
  void theWindowShowsTheRunsOfTheSerialNumber();
  void aLongHistoryIsReadInPages();
  void theChartsReadAsAQualityManagerReadsThem();
  void fiftyRunsOverFourteenMonths();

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
  QVERIFY(p.main().history().waitForIdle(10000));
  p.shown();
  std::vector<history::StoredEntry> entries = Entries(serial);
  QCOMPARE(entries.size(), std::size_t{2});
  QCOMPARE(entries[0].columns.seq, 2);
  QVERIFY(entries[0].columns.figures.drift.present);
  QVERIFY2(entries[0].columns.figures.drift.failed, "1E-3 AU/h is judged failed");
  QCOMPARE(p.text("lblDriftResult"), QString("FAILED!"));
  // Once recorded, the report is prepared again and names the entry on its pages.
  const PreparedReport& prepared = p.preview().prepared();
  QCOMPARE(prepared.trace.historyHash, entries[0].hash);
  QVERIFY(!prepared.pages.empty());
  for (const ReportPage& page : prepared.pages) {
    QVERIFY(std::any_of(page.memos.begin(), page.memos.end(), [](const Memo& m) {
      return m.name == "historyRecord" && m.text.find(" #2 ") != std::string::npos;
    }));
  }

  // Saved from the preview: recorded against the printed run, found by the file's digest.
  const QString pdf = dir_->filePath("отчёт.pdf");
  Dialogs::queueSaveFile(pdf, 2);
  p.preview().btnSaveReportClick();
  // A later Calculate does not change what the preview shows, nor what its saves belong to.
  p.click("CalculateButton");
  const QString html = dir_->filePath("report.html");
  Dialogs::queueSaveFile(html, 3);
  p.preview().btnSaveReportClick();
  QVERIFY(p.main().history().waitForIdle(10000));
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
  QVERIFY(p.main().history().waitForIdle(10000));
  const QList<Dialogs::Shown> shown = p.shown();
  QCOMPARE(shown.size(), qsizetype{1});
  QVERIFY2(shown[0].text.contains("is not in the history"), qPrintable(shown[0].text));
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
  QVERIFY(p.main().history().waitForIdle(10000));
  p.shown();

  QTest::keyClick(&p.main(), Qt::Key_H, Qt::ControlModifier);
  THistory* window = p.main().findChild<THistory*>("History");
  QVERIFY(window);
  QVERIFY(window->isVisible());
  QVERIFY(window->waitForReads());
  QCOMPARE(window->runCount(), 3);
  // Over the main window, not at the screen's edge.
  QVERIFY(p.main().frameGeometry().intersects(window->frameGeometry()));
  const TrendChart& drift = window->chart(0);
  QCOMPARE(drift.points().size(), std::size_t{3});
  // Oldest first: steady, drifting (failed), steady.
  QVERIFY(!drift.points()[0].failed);
  QVERIFY(drift.points()[1].failed);
  QVERIFY(!drift.points()[2].failed);
  QCOMPARE(drift.points()[1].limit, 0.00005);
  // Runs of one morning are still on a dated axis.
  QVERIFY2(drift.xTicks().size() >= 2, qPrintable(QString::number(drift.xTicks().size())));

  window->selectRun(1);  // the middle run, the failed one
  QVERIFY(window->waitForReads());
  const QString details = window->detailsText();
  QVERIFY2(details.contains("FAILED!"), qPrintable(details));
  QVERIFY2(details.contains(QDir::toNativeSeparators(drifting)), qPrintable(details));
  QVERIFY2(details.contains("проба a.chr"), qPrintable(details));

  // CSV in the machine form (the second filter) and the regional one, each confirmed with
  // its path.
  QTemporaryDir out;
  QVERIFY(window->suggestedFileName("csv").startsWith("History K17 "));
  const struct {
    int filter;
    const char* header;
    const char* failed;
  } forms[] = {{2, "recorded_utc,serial_number,seq,", ",failed,"},
               {1, "\xEF\xBB\xBFrecorded_utc;serial_number;seq;", ";failed;"}};
  for (const auto& form : forms) {
    const QString csv = out.filePath(QStringLiteral("history %1.csv").arg(form.filter));
    Dialogs::queueSaveFile(csv, form.filter);
    window->exportCsvClick();
    QVERIFY(window->waitForReads());
    const QList<Dialogs::Shown> said = p.shown();
    QVERIFY2(!said.isEmpty() && said.back().text.contains(QDir::toNativeSeparators(csv)),
             qPrintable(said.isEmpty() ? QString() : said.back().text));
    QFile file(csv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split("\r\n", Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 4);
    QVERIFY2(lines[0].startsWith(QString::fromUtf8(form.header)), qPrintable(lines[0]));
    QVERIFY2(lines[2].contains(form.failed), qPrintable(lines[2]));
  }
  // A chart as PNG and PDF.
  for (const char* name : {"drift.png", "drift.pdf"}) {
    const QString path = out.filePath(name);
    window->exportChart(window->chart(0), path);
    QVERIFY2(QFileInfo(path).size() > 1000, name);
  }
  QVERIFY(!QImage(out.filePath("drift.png")).isNull());
  // "Export chart..." saves the chart clicked last.
  auto* noise = window->findChild<TrendChart*>("trend1");
  int at = -1;
  for (int x = 0; x < noise->width() && at < 0; ++x) at = noise->pointAt(x) >= 0 ? x : -1;
  QVERIFY(at >= 0);
  QTest::mouseClick(noise, Qt::LeftButton, {}, QPoint(at, noise->height() / 2));
  p.shown();
  Dialogs::queueSaveFile(out.filePath("noise"), 2);
  window->exportChartClick();
  const QList<Dialogs::Shown> asked = p.shown();
  QVERIFY(!asked.isEmpty() && asked.front().caption.contains("Noise"));
  QVERIFY(QFileInfo(out.filePath("noise.pdf")).size() > 1000);
  // The trend report: one page.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(out.filePath("trends.pdf"));
  window->printReport(printer);
  QFile report(out.filePath("trends.pdf"));
  QVERIFY(report.open(QIODevice::ReadOnly));
  const QByteArray pdf = report.readAll();
  QVERIFY2(pdf.contains("/Count 1"), "one page");
  if (!qEnvironmentVariableIsEmpty("VALDIX_SCREENSHOTS")) {
    QFile::copy(out.filePath("trends.pdf"),
                qEnvironmentVariable("VALDIX_SCREENSHOTS") + "/trends.pdf");
  }

  // A look at it, for a person checking the drawing.
  if (!qEnvironmentVariableIsEmpty("VALDIX_SCREENSHOTS")) {
    window->grab().save(qEnvironmentVariable("VALDIX_SCREENSHOTS") + "/history.png");
  }
}

void TestHistory::aLockedStoreLeavesTheWindowWorking() {
  TestFiles f;
  Program p;
  p.main().show();
  p.control<QLineEdit>("SN")->setText("LOCKED");
  p.select({f.chromatogram("a.chr", 5), f.chromatogram("b.chr", 7, 0.001)});
  p.click("SelectButton");
  p.click("CalculateButton");  // creates the store
  QVERIFY(p.main().history().waitForIdle(10000));
  p.shown();
  // Another program holds the store's write lock, as a server that does not answer would.
  sqlite3* other = nullptr;
  QCOMPARE(sqlite3_open(file_.toUtf8().constData(), &other), SQLITE_OK);
  QCOMPARE(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  QElapsedTimer clock;
  clock.start();
  p.click("CalculateButton");
  QVERIFY2(clock.elapsed() < 5000, "the click returns while the store waits (10 s)");
  QVERIFY(!p.text("lblTimeResult").isEmpty());
  // The window keeps handling events: a timer's ticks arrive while the record waits.
  int ticks = 0;
  QTimer timer;
  QObject::connect(&timer, &QTimer::timeout, [&] { ++ticks; });
  timer.start(20);
  QVERIFY(!p.main().history().waitForIdle(400));
  QVERIFY2(ticks >= 5, qPrintable(QString::number(ticks)));
  // The History window opens and reads meanwhile (a write lock does not stop readers).
  THistory* window = p.main().history().ShowHistory("LOCKED");
  QVERIFY(window->waitForReads(5000));
  QCOMPARE(window->runCount(), 1);
  // Once the lock goes, the waiting run is recorded, with no message.
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  QVERIFY(p.main().history().waitForIdle(15000));
  QCOMPARE(p.shown().size(), qsizetype{0});
  QCOMPARE(Entries("LOCKED").size(), std::size_t{2});
  QVERIFY(window->waitForReads(5000));
  QCOMPARE(window->runCount(), 2);  // the open window shows the new run
}

void TestHistory::aSilentServerLeavesTheWindowWorking() {
#ifdef _WIN32
  QSKIP("the silent listener is a POSIX socket");
#else
  // A server that accepts the connection and never answers.
  const int listener = socket(AF_INET, SOCK_STREAM, 0);
  QVERIFY(listener >= 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  QCOMPARE(bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  QCOMPARE(listen(listener, 8), 0);
  socklen_t length = sizeof address;
  QCOMPARE(getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length), 0);
  const QByteArray server =
      "postgresql:host=127.0.0.1 port=" + QByteArray::number(ntohs(address.sin_port)) +
      " dbname=qc user=lab password=Secret77 connect_timeout=5";
  qputenv("VALDIX_HISTORY", server);
  TestFiles f;
  Program p;
  p.main().show();
  p.control<QLineEdit>("SN")->setText("SILENT");
  p.select({f.chromatogram("a.chr", 5), f.chromatogram("b.chr", 7, 0.001)});
  p.click("SelectButton");
  p.shown();
  QElapsedTimer clock;
  clock.start();
  p.click("CalculateButton");
  QVERIFY2(clock.elapsed() < 3000, "the run does not wait for the server (5 s)");
  QVERIFY(!p.text("lblTimeResult").isEmpty());
  THistory* window = p.main().history().ShowHistory("SILENT");
  QVERIFY(window->isVisible());
  QVERIFY2(window->summaryText().startsWith("Reading the history"),
           qPrintable(window->summaryText()));
  // Once the connection gives up: the run is said not to be in the history, the server named
  // without its password, the results still shown; the window says the same.
  QVERIFY(p.main().history().waitForIdle(30000));
  const QList<Dialogs::Shown> shown = p.shown();
  QCOMPARE(shown.size(), qsizetype{1});
  QVERIFY2(shown[0].text.contains("is not in the history"), qPrintable(shown[0].text));
  QVERIFY2(shown[0].text.contains("127.0.0.1"), qPrintable(shown[0].text));
  QVERIFY2(!shown[0].text.contains("Secret77"), qPrintable(shown[0].text));
  QVERIFY(!p.text("lblTimeResult").isEmpty());
  QVERIFY(window->waitForReads(30000));
  QVERIFY2(window->summaryText().contains("127.0.0.1"), qPrintable(window->summaryText()));
  QCOMPARE(window->runCount(), 0);
  close(listener);
#endif
}

void TestHistory::aLongHistoryIsReadInPages() {
  // More pages than the table keeps.
  const std::int64_t runs =
      static_cast<std::int64_t>(HistoryRunsModel::kPagesKept + 6) * HistoryRunsModel::kPage + 17;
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
  QVERIFY(window.waitForReads());
  QCOMPARE(window.runCount(), static_cast<int>(runs));
  QCOMPARE(window.chart(0).points().size(), static_cast<std::size_t>(runs));
  auto* table = window.findChild<QTableView*>("historyRuns");
  auto* model = static_cast<HistoryRunsModel*>(table->model());
  QCOMPARE(model->rowCount(), static_cast<int>(runs));  // every run has its row at once
  // Scrolling through the whole table reads only what comes into view and keeps a few pages.
  window.resize(900, 600);
  window.show();
  QScrollBar* bar = table->verticalScrollBar();
  for (int step = 0; step <= 40; ++step) {
    bar->setValue(bar->maximum() * step / 40);
    QCoreApplication::processEvents();
  }
  QVERIFY(window.waitForReads());
  QVERIFY2(model->pagesKept() <= HistoryRunsModel::kPagesKept,
           qPrintable(QString::number(model->pagesKept())));
  QVERIFY(model->run(static_cast<int>(runs) - 1) != nullptr);
  QCOMPARE(model->run(static_cast<int>(runs) - 1)->columns.seq, 1);
  // The oldest run, clicked on its chart: its page is read and its details shown.
  window.selectRun(static_cast<int>(runs) - 1);
  QVERIFY(window.waitForReads());
  QVERIFY2(window.detailsText().contains("Serial no.   LONG"), qPrintable(window.detailsText()));
  QVERIFY2(window.detailsText().contains("0.00E+0"), qPrintable(window.detailsText()));
}

void TestHistory::theChartsReadAsAQualityManagerReadsThem() {
  // Runs over fourteen months with a gap of ten, failures and a limit change.
  {
    auto store = history::OpenStore(Where());
    history::RunRecord r;
    r.serialNumber = "TREND";
    const char* const dates[] = {"2025-01-10", "2025-01-20", "2025-02-05",
                                 "2025-12-01", "2026-01-15", "2026-03-01"};
    for (int i = 0; i < 6; ++i) {
      r.context = {std::string(dates[i]) + "T09:00:00.000Z", 0, "u", "h", "1.2.0.1"};
      const double limit = i < 3 ? 0.7 : 2.0;
      const double rsd = 0.3 + 0.25 * i;
      r.figures.rsdArea = {true, rsd, limit, rsd > limit};
      r.figures.drift = {true, (i % 2 ? 1 : -1) * 1e-5 * (i + 1), 5e-5, false};
      store->AppendRun(r);
    }
  }
  THistory window;
  window.load(Where(), "TREND");
  QVERIFY(window.waitForReads());
  const TrendChart& area = window.chart(3);
  QCOMPARE(area.axis(), TrendChart::Axis::Time);
  // Dated ticks in months across the gap, never evenly spaced runs.
  const auto x = area.xTicks();
  QVERIFY2(x.size() >= 4 && x.size() <= 8, qPrintable(QString::number(x.size())));
  for (std::size_t i = 1; i < x.size(); ++i) QVERIFY(x[i].first > x[i - 1].first);
  // The y axis: 4 to 8 ticks over the data and every limit, in plain decimals.
  const std::vector<double> y = area.yTicks();
  QVERIFY2(y.size() >= 4 && y.size() <= 8, qPrintable(QString::number(y.size())));
  QVERIFY(y.front() <= 0.3 && y.back() >= 2.0);
  QVERIFY2(!area.yTickText(y[1]).contains('E'), qPrintable(area.yTickText(y[1])));
  // Drift: one exponent for the axis, the ticks as mantissas.
  const TrendChart& drift = window.chart(0);
  QCOMPARE(drift.yExponent(), -5);
  for (const double v : drift.yTicks()) QVERIFY(!drift.yTickText(v).contains('E'));
  // Mean and SD of the runs shown.
  const TrendChart::Statistics all = area.statistics();
  QCOMPARE(all.count, 6);
  QVERIFY(std::fabs(all.mean - 0.925) < 1e-12);
  QVERIFY(std::fabs(all.sd - 0.25 * std::sqrt(3.5)) < 1e-12);
  // The hover text of the failed run names its value, limit and verdict.
  const QString hover = area.pointText(2);
  QVERIFY2(hover.contains("0.800") && hover.contains("limit 0.700") && hover.contains("FAILED!"),
           qPrintable(hover));
  QVERIFY2(area.pointText(5).contains("limit 2.000  OK!"), qPrintable(area.pointText(5)));
  // The date filter: 2026 only.
  window.setDateRange(QDate(2026, 1, 1), QDate(2026, 12, 31));
  QCOMPARE(area.statistics().count, 2);
  window.setAxis(TrendChart::Axis::RunNumber);
  QCOMPARE(area.axis(), TrendChart::Axis::RunNumber);
  window.setDateRange({}, {});
  QCOMPARE(area.statistics().count, 6);
}

void TestHistory::fiftyRunsOverFourteenMonths() {
  // A laboratory's year: weekly runs with a pause, a few failures, the drift and area limits
  // changed in the eighth month, and the suitability of three peaks with each run.
  {
    auto store = history::OpenStore(Where());
    for (int i = 0; i < 50; ++i) {
      history::RunRecord r;
      r.serialNumber = "ХРОМ-2026/0042";
      const QDateTime when =
          QDateTime(QDate(2025, 1, 6), QTime(9, 30), Qt::UTC).addDays(i < 20 ? i * 7 : 180 + i * 5);
      r.context = {when.toString(Qt::ISODateWithMs).toStdString(), 180,
                   "Оператор " + std::to_string(i % 3), "LAB-PC-01", "1.2.0.1"};
      const bool later = i >= 30;
      const double wave = std::sin(i / 6.0);
      const double drift = 2e-5 * wave + (i == 12 ? 7e-5 : 0);
      const double driftLimit = later ? 4e-5 : 5e-5;
      r.figures.drift = {true, drift, driftLimit, std::fabs(drift) > driftLimit};
      r.figures.noise = {true, 3e-5 + 1e-5 * wave, 1e-4, false};
      r.figures.rsdRetentionTime = {true, 0.25 + 0.1 * wave, 1, false};
      const double area = 0.55 + 0.2 * wave + (i == 41 ? 0.6 : 0);
      const double areaLimit = later ? 0.9 : 1;
      r.figures.rsdArea = {true, area, areaLimit, area > areaLimit};
      r.suitability.present = true;
      r.suitability.limits.minPlates = 2000;
      r.suitability.limits.minResolution = 1.5;
      r.suitability.verdict = "passed";
      for (int k = 0; k < 3; ++k) {
        r.perPeak.push_back({1.0 + k, 0.002, 0.2 + 0.05 * k, 60.0 + k, 0.3, 0.5 + 0.1 * k});
        const double plates = 5200 - 70.0 * i + 300 * k;
        history::PeakSuitabilityEntry p;
        p.plates = {plates, plates < 2000 ? "failed" : "passed"};
        p.symmetry = {1.05 + 0.02 * wave, "not judged"};
        p.resolution = {k < 2 ? 2.4 - 0.01 * i : history::kNoValue,
                        k < 2 ? "passed" : "not judged"};
        p.signalToNoise = {450 - 3.0 * i, "not judged"};
        p.rsdRetentionTime = {0.2 + 0.05 * k, "not judged"};
        p.rsdArea = {0.5 + 0.1 * k, "not judged"};
        r.suitability.peaks.push_back(p);
      }
      store->AppendRun(r);
    }
  }
  TestFiles f;
  Program p;
  p.main().show();
  THistory* window = p.main().history().ShowHistory("ХРОМ-2026/0042");
  QVERIFY(window->waitForReads());
  QCOMPARE(window->runCount(), 50);
  QVERIFY2(window->summaryText().startsWith("50 runs recorded, 2 with a failed figure"),
           qPrintable(window->summaryText()));
  // Fits a 1366 x 768 screen.
  QVERIFY(window->frameGeometry().width() <= 1366 && window->frameGeometry().height() <= 740);
  // The program's own fonts: the design face for the window, a fixed pitch for the details.
  QCOMPARE(QFontInfo(window->font()).family(), QFontInfo(DesignFont(kTahoma, 12)).family());
  const auto* details = window->findChild<QPlainTextEdit*>("historyDetails");
  QVERIFY(QFontInfo(details->font()).fixedPitch());
  // The limit change shows as a step: the runs keep the limit each was judged against.
  QCOMPARE(window->chart(3).points()[29].limit, 1.0);
  QCOMPARE(window->chart(3).points()[30].limit, 0.9);
  window->selectRun(8);  // the run of the failed area
  QVERIFY(window->waitForReads());
  QVERIFY2(window->detailsText().contains("Suitability  passed"),
           qPrintable(window->detailsText()));
  // Under the pointer, the failed run tells its values.
  auto* area = window->findChild<TrendChart*>("trend3");
  int at = -1;
  for (int x = 0; x < area->width() && at < 0; ++x) at = area->pointAt(x) == 41 ? x : -1;
  QVERIFY(at >= 0);
  const QPoint point(at, area->height() / 2);
  QMouseEvent move(QEvent::MouseMove, point, area->mapToGlobal(point), Qt::NoButton, Qt::NoButton,
                   Qt::NoModifier);
  QApplication::sendEvent(area, &move);
  QTRY_VERIFY(QToolTip::isVisible());
  QVERIFY2(QToolTip::text().contains("FAILED!") && QToolTip::text().contains("limit 0.900"),
           qPrintable(QToolTip::text()));
  const QString shots = qEnvironmentVariable("VALDIX_SCREENSHOTS");
  if (!shots.isEmpty()) {
    QTest::qWait(300);  // the tip painted on the screen
    QGuiApplication::primaryScreen()->grabWindow(0).save(shots + "/history-hover.png");
    window->grab().save(shots + "/history-combined.png");
  }
  // Per peak: read from the runs' recorded contents when the tab opens.
  window->findChild<QTabWidget*>()->setCurrentIndex(1);
  QVERIFY(window->waitForReads());
  QCOMPARE(window->peakChart(2).points().size(), std::size_t{50});
  QCOMPARE(window->peakChart(2).points()[0].value, 5200.0);
  QVERIFY(window->peakChart(2).points()[49].failed);  // N below 2000
  window->showPeak(1);
  QCOMPARE(window->peakChart(2).points()[0].value, 5500.0);
  if (!shots.isEmpty()) window->grab().save(shots + "/history-per-peak.png");
  window->findChild<QTabWidget*>()->setCurrentIndex(0);
  window->setDateRange(QDate(2025, 9, 1), QDate(2026, 3, 31));
  window->setAxis(TrendChart::Axis::RunNumber);
  if (!shots.isEmpty()) window->grab().save(shots + "/history-filtered.png");
}

VALDIX_QTEST_MAIN(TestHistory)
#include "tst_history.moc"
