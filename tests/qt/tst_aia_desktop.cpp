// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program with AIA/ANDI exchange files: the export from the file list, the run
// description asked when such files are added (and remembered per method), the detector mark,
// and the same figures as from the instrument files the exports were made from.
#include <QLineEdit>
#include <QListWidget>
#include <QTest>
#include <vector>

#include "calc/run.h"
#include "chrom/chrom.h"
#include "chrom/description.h"
#include "helpers/program.h"
#include "support/chrom_writer.h"
#include "ui/description_dialog.h"
#include "ui/main_window.h"

namespace valdix {

using qttest::Program;
using qttest::TestFiles;

class TestAiaDesktop : public QObject {
  Q_OBJECT

 private slots:
  void exchangeFilesGiveTheNativeFigures();
  void dialogShowsWhatTheFileHolds();
};

namespace {

struct Figures {
  std::vector<std::vector<PeakResult>> peaks;
  RepeatabilityStats stats;
  NoiseDriftResult fit;
};

Figures FiguresOf(const RunResult& run) {
  Figures f;
  for (const RecordOutcome& r : run.records) f.peaks.push_back(r.peaks);
  if (run.repeatability) f.stats = run.repeatability->stats;
  if (run.detector) f.fit = run.detector->fit;
  return f;
}

const char* kDescription =
    "[Description]\nFlowRate=1000\nEluentA=Water\nEluentB=Acetonitrile\nColumnNumber=17\n";

}  // namespace

void TestAiaDesktop::exchangeFilesGiveTheNativeFigures() {
  TestFiles f;
  const QStringList natives = {f.chromatogram("v1.chr", 1), f.chromatogram("v2.chr", 2, 0.01),
                               f.chromatogram("v3.chr", 3, -0.01), f.detector("zero.det", 1e-4)};
  Program p;
  QVERIFY(p.started());
  p.select(natives);
  p.click("SelectButton");
  p.click("CalculateButton");
  QVERIFY(p.main().lastRun() != nullptr);
  const Figures native = FiguresOf(*p.main().lastRun());
  QVERIFY(native.stats.rsdRetentionTimeTotal > 0);
  (void)p.shown();

  // Each entry exported from the list, with the run's peaks as its peak table.
  QStringList exports;
  for (int row = 0; row < natives.size(); ++row) {
    exports << f.path(QStringLiteral("export-%1.cdf").arg(row));
    Dialogs::queueSaveFile(exports.back(), 1);
    p.main().ExportEntry(row);
  }
  (void)p.shown();
  for (const QString& path : exports) QVERIFY2(QFileInfo::exists(path), qPrintable(path));

  // A new list of the exports: the description is asked for once, the detector marked.
  p.click("ClearButton");
  TDescriptionDialog::queueAnswer(QString::fromLatin1(kDescription));
  p.select(exports);
  p.click("SelectButton");
  QVERIFY(p.main().Description() != nullptr);
  QCOMPARE(p.main().Description()->flowRate.value_or(0), 1000);
  p.main().SetDetectorEntry(3, true);
  QCOMPARE(p.main().DetectorIndex(), 3);
  p.click("CalculateButton");
  // Nothing but the file dialog: no file was refused.
  for (const Dialogs::Shown& s : p.shown()) QCOMPARE(s.kind, QString("open"));
  const RunResult& run = *p.main().lastRun();
  const Figures exchange = FiguresOf(run);
  QCOMPARE(exchange.peaks.size(), native.peaks.size());
  for (std::size_t i = 0; i < native.peaks.size(); ++i) {
    QCOMPARE(exchange.peaks[i].size(), native.peaks[i].size());
    for (std::size_t k = 0; k < native.peaks[i].size(); ++k) {
      QCOMPARE(exchange.peaks[i][k].area, native.peaks[i][k].area);
      QCOMPARE(exchange.peaks[i][k].retentionTime, native.peaks[i][k].retentionTime);
    }
    // The export's own peak table is Valdix's peaks, shown beside them.
    QCOMPARE(run.records[i].filePeaks.size(), native.peaks[i].size());
  }
  QCOMPARE(exchange.stats.rsdAreaTotal, native.stats.rsdAreaTotal);
  QCOMPARE(exchange.stats.rsdRetentionTimeTotal, native.stats.rsdRetentionTimeTotal);
  QCOMPARE(exchange.fit.slope, native.fit.slope);
  QCOMPARE(exchange.fit.residualSD, native.fit.residualSD);
  QVERIFY(run.repeatability && run.repeatability->notShownReason.empty());
  QCOMPARE(run.chromatograms.front()->Origin(DescriptionField::FlowRate), FieldOrigin::Operator);
}

void TestAiaDesktop::dialogShowsWhatTheFileHolds() {
  CHROM record;
  record.format = ChromFormat::Aia;
  record.operatorName = "Петрова";
  record.origins[static_cast<std::size_t>(DescriptionField::Operator)] = FieldOrigin::File;
  record.methodName = "SST/1 [isocratic]";
  QVERIFY(TDescriptionDialog::Lacking(record));
  TDescriptionDialog::Remember(record.methodName, QString::fromLatin1(kDescription));
  TDescriptionDialog dialog(nullptr, record, TDescriptionDialog::Remembered(record.methodName));
  // The file's operator, not to be changed; the method's flow rate from last time.
  QVERIFY(dialog.field(DescriptionField::Operator)->isReadOnly());
  QCOMPARE(dialog.field(DescriptionField::Operator)->text(), QString("Петрова"));
  QCOMPARE(dialog.field(DescriptionField::FlowRate)->text(), QString("1000"));
  dialog.setField(DescriptionField::Wavelength, "254");
  const QString ini = dialog.iniText();
  QVERIFY(ini.contains("Wavelength=254\n"));
  QVERIFY(!ini.contains("Operator="));
  // A value that does not read keeps the dialog open with the reason.
  dialog.setField(DescriptionField::FlowRate, "fast");
  dialog.show();
  dialog.accept();
  QVERIFY(dialog.isVisible());
  QCOMPARE(dialog.result(), 0);
}

}  // namespace valdix

VALDIX_QTEST_MAIN(valdix::TestAiaDesktop)
#include "tst_aia_desktop.moc"
