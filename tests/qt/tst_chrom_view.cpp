// SPDX-License-Identifier: GPL-3.0-or-later
// The chromatogram view: the peaks it draws are the run's, the areas are where the peaks
// are, the detector evidence is shown with the judged figure marked, and nothing breaks on
// a file that did not load.
#include <QImage>
#include <QTemporaryDir>
#include <QWheelEvent>
#include <QtTest>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "base/format.h"
#include "calc/detector_evidence.h"
#include "calc/examine.h"
#include "calc/settings.h"
#include "chrom/chrom.h"
#include "support/chrom_writer.h"
#include "ui/chrom_view.h"

using valdix::ChromPlot;
using valdix::TChromView;
namespace ts = valdix::testsupport;

class TestChromView : public QObject {
  Q_OBJECT

 private:
  QTemporaryDir dir_;

  std::string Write(const char* name, const std::string& bytes) {
    std::string path = dir_.filePath(QString::fromLatin1(name)).toStdString();
    ts::WriteFile(path, bytes);
    return path;
  }

  static valdix::AppSettings Settings() {
    valdix::AppSettings settings;
    settings.detection.wavelength = 250;
    settings.detection.numberOfPeaks = 3;
    settings.detection.level = 0.01;
    settings.detection.width = 5;
    settings.detection.minimalArea = 50;
    settings.measureStart = 1;
    return settings;
  }

  // Four peaks at one scan per second, 20 minutes; the lowest is not among the three.
  std::string Chromatogram() {
    ts::SignalShape shape;
    shape.peaks = {{3.0, 0.9, 0.1}, {7.0, 0.5, 0.1}, {11.0, 0.7, 0.12}, {16.0, 0.2, 0.2}};
    shape.baseline = 0.002;
    shape.noise = 0.0001;
    ts::InstrumentFile file;
    file.wavelengths = {254, 250};
    const auto signal = ts::MakeSignal(shape, 1200, 1.0);
    file.scans = ts::ScansFromChannels({std::vector<std::int32_t>(signal.size(), 5), signal});
    return Write("four.chr", BuildInstrumentFile(file));
  }

  std::string Detector(const char* name, std::size_t scans, double seconds,
                       std::ptrdiff_t spikeAt = -1, std::size_t zeroFrom = 0) {
    ts::SignalShape shape;
    shape.baseline = 0.01;
    shape.drift = 0.0005;
    shape.noise = 0.00003;
    auto signal = ts::MakeSignal(shape, scans, seconds);
    if (spikeAt >= 0) signal[static_cast<std::size_t>(spikeAt)] += 655;  // 0.01 AU
    for (std::size_t j = zeroFrom; zeroFrom > 0 && j < signal.size(); ++j) signal[j] = 0;
    ts::InstrumentFile file;
    file.fileType = 7;
    file.scanPeriodMs = static_cast<std::int32_t>(seconds * 1000);
    file.scans = ts::ScansFromChannels({signal});
    return Write(name, BuildInstrumentFile(file));
  }

  static QImage Render(ChromPlot* plot, QSize size) {
    plot->resize(size);
    plot->resetView();
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::black);
    plot->render(&image);
    return image;
  }

 private slots:
  void chromatogramPeaksAreTheRuns();
  void detectorEvidenceIsShown();
  void longRecordKeepsItsSpikes();
  void failedFilesShowTheirMessage();
  void zoomAndPan();
  void extremeTimeStepsDraw();
};

void TestChromView::chromatogramPeaksAreTheRuns() {
  const std::string path = Chromatogram();
  TChromView* view = TChromView::showFor(QString::fromStdString(path), Settings(), nullptr);
  QVERIFY(view != nullptr);
  QScopedPointer<TChromView> owner(view);
  QCOMPARE(view->windowTitle(), QString("Chromatogram - four.chr"));
  QVERIFY(view->isWindow());
  QVERIFY(!view->isModal());

  // The numbered marks are the run's peaks, in its order, at its retention times.
  const valdix::CHROM run(path, Settings().detection);
  QCOMPARE(run.peakCount, 3);
  ChromPlot* plot = view->plot();
  const QImage image = Render(plot, QSize(1000, 1200));
  const auto marks = plot->peakMarks();
  QCOMPARE(marks.size(), 4);
  QStringList labels;
  for (const auto& mark : marks) labels << mark.label;
  QCOMPARE(labels, (QStringList{"1", "2", "3", ""}));
  for (int k = 0; k < 3; ++k) {
    QCOMPARE(marks[k].apex.x(),
             plot->toPixel(run.peaks[static_cast<std::size_t>(k)].retentionTime, 0).x());
    QCOMPARE(marks[k].fill, ChromPlot::kSelectedFill);
  }
  QCOMPARE(marks[3].fill, ChromPlot::kOtherFill);

  // The area is shaded from zero up to the signal over the peak's span, and nowhere else.
  const int zeroY = static_cast<int>(plot->toPixel(0, 0).y());
  const int row = zeroY - 4;  // clear of the zero line and of the start and end markers
  for (const auto& mark : marks) {
    const int apexX = static_cast<int>(mark.apex.x());
    const int midY = static_cast<int>((mark.apex.y() + zeroY) / 2);
    QCOMPARE(image.pixel(apexX, midY), mark.fill);
    int first = -1;
    int last = -1;
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, row) != mark.fill) continue;
      if (x < mark.start.x() - 30 || x > mark.end.x() + 30) continue;  // another peak
      if (first < 0) first = x;
      last = x;
    }
    QVERIFY2(std::abs(first - mark.start.x()) <= 2, qPrintable(QString::number(first)));
    QVERIFY2(std::abs(last - mark.end.x()) <= 2, qPrintable(QString::number(last)));
  }
  // Between two peaks, above the baseline: not shaded.
  const int between = static_cast<int>((marks[0].end.x() + marks[1].start.x()) / 2);
  QCOMPARE(image.pixel(between, row - 20), QColor(Qt::white).rgb());

  // The table beside the plot lists the same peaks.
  QVERIFY(view->panelText().contains("4 peaks found; 3 of 3 selected"));
}

void TestChromView::detectorEvidenceIsShown() {
  const valdix::AppSettings settings = Settings();
  const std::string shortPath = Detector("short.det", 1800, 1.0);  // 30 minutes
  const std::string longPath = Detector("long.det", 4000, 1.0);    // 66.7 minutes
  // Half an hour of noise, then zeros: the signal was lost.
  const std::string flatPath = Detector("flat.det", 4000, 1.0, -1, 1800);
  for (const std::string& path : {shortPath, longPath, flatPath}) {
    // A comma separator, so that it shows whether the numbers went through the conversions.
    TChromView view(valdix::InspectChromatogram(path, settings.detection, settings.measureStart),
                    ',');
    const valdix::DetectorEvidence& e = view.inspection().evidence;
    QVERIFY(view.inspection().isDetector);
    QVERIFY(e.fitDefined);
    QCOMPARE(e.fitStart, 60);
    QVERIFY(view.plot()->peakMarks().isEmpty());

    const QString panel = view.panelText();
    const auto shown = [](double v) {
      return QString::fromStdString(valdix::ExponentToHtml(valdix::FormatExponent(v, 3, 1, ',')));
    };
    QVERIFY(panel.contains(shown(e.noise4SD) + " AU"));
    QVERIFY(panel.contains(shown(e.noise6SD)));
    QVERIFY(panel.contains(shown(e.noiseRMS)));
    QVERIFY(panel.contains(shown(e.noisePeakToPeak)));
    QVERIFY(panel.contains(shown(e.drift)));
    QVERIFY(panel.contains("<b>judged</b>"));
    QVERIFY(panel.contains("ASTM E685"));
    QCOMPARE(panel.contains("Shorter than one hour"), path == shortPath);
    QCOMPARE(e.flatWarning, path == flatPath);
    QCOMPARE(panel.contains("Flat record: the signal stays at one value for 36,57 min (2194 scans) "
                            "from 30,00 min"),
             path == flatPath);

    // The band around the fitted line is drawn.
    const QImage image = Render(view.plot(), QSize(900, 500));
    const int middle = e.fitStart + e.fitCount / 2;
    const QPointF mid = view.plot()->toPixel(middle * view.inspection().timeStep, 0);
    int band = 0;
    for (int y = 0; y < image.height(); ++y) {
      band += image.pixel(static_cast<int>(mid.x()), y) == ChromPlot::kBandFill ? 1 : 0;
    }
    QVERIFY(band > 0);
  }
}

void TestChromView::longRecordKeepsItsSpikes() {
  // 40000 scans on a plot some 800 pixels wide: one spike of one scan must still show.
  const std::ptrdiff_t spike = 23457;
  const std::string path = Detector("spike.det", 40000, 0.1, spike);
  TChromView view(valdix::InspectChromatogram(path, Settings().detection, 0), '.');
  ChromPlot* plot = view.plot();
  const QImage image = Render(plot, QSize(900, 500));
  const auto& in = view.inspection();
  const double au = in.samples[static_cast<std::size_t>(spike)] / 65536.0;
  const QPointF top = plot->toPixel(static_cast<double>(spike) * in.timeStep, au);
  // The highest pixel of the signal's colour inside the frame, around the spike's column.
  const auto area = plot->plotRect().toRect().adjusted(2, 2, -2, -2);
  int highest = image.height();
  for (int x = static_cast<int>(top.x()) - 1; x <= static_cast<int>(top.x()) + 1; ++x) {
    for (int y = area.top(); y < area.bottom(); ++y) {
      const QColor c = image.pixelColor(x, y);
      if (c.blue() - c.red() > 30 && c.red() < 200 && y < highest) highest = y;
    }
  }
  QVERIFY2(highest <= top.y() + 2, qPrintable(QString("%1 vs %2").arg(highest).arg(top.y())));
}

void TestChromView::failedFilesShowTheirMessage() {
  ts::InstrumentFile other;
  other.wavelengths = {210};
  other.scans = ts::ScansFromChannels({std::vector<std::int32_t>(100, 5)});
  struct Case {
    std::string path;
    QString message;
  };
  const Case cases[] = {
      {Write("text.chr", "neither format, but long enough to be read as a header of either"),
       "neither chromatogram format"},
      {Write("other.chr", BuildInstrumentFile(other)),
       "Base wave lehght in the chromatogram is absent"},
      {dir_.filePath("absent.chr").toStdString(), "Chromatogram read error"},
  };
  for (const Case& c : cases) {
    TChromView view(valdix::InspectChromatogram(c.path, Settings().detection, 0), '.');
    QVERIFY2(view.statusMessage().contains(c.message), qPrintable(view.statusMessage()));
    QVERIFY(view.panelText().contains(c.message));
    QVERIFY(view.plot()->peakMarks().isEmpty());
    const QImage image = Render(view.plot(), QSize(600, 400));
    // The message is painted in red where the plot would be.
    bool red = false;
    for (int y = 0; y < image.height() && !red; ++y) {
      for (int x = 0; x < image.width() && !red; ++x) {
        const QColor p = image.pixelColor(x, y);
        red = p.red() > 200 && p.green() < 80 && p.blue() < 80;
      }
    }
    QVERIFY(red);
  }
}

void TestChromView::zoomAndPan() {
  const std::string path = Chromatogram();
  TChromView view(valdix::InspectChromatogram(path, Settings().detection, 0), '.');
  ChromPlot* plot = view.plot();
  plot->resize(800, 500);
  plot->resetView();
  const ChromPlot::Range full = plot->range();

  // The wheel zooms time around the cursor: the minute under it stays under it.
  const QPointF at(400, 250);
  const double minute = plot->toData(at).x();
  QWheelEvent wheel(at, plot->mapToGlobal(at), QPoint(), QPoint(0, 240), Qt::NoButton,
                    Qt::NoModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(plot, &wheel);
  ChromPlot::Range zoomed = plot->range();
  QVERIFY(zoomed.right - zoomed.left < (full.right - full.left) * 0.7);
  QCOMPARE(zoomed.top, full.top);
  QVERIFY(qAbs(plot->toData(at).x() - minute) < 1e-9);

  // With Ctrl it zooms the signal axis only.
  QWheelEvent ctrl(at, plot->mapToGlobal(at), QPoint(), QPoint(0, 120), Qt::NoButton,
                   Qt::ControlModifier, Qt::NoScrollPhase, false);
  QApplication::sendEvent(plot, &ctrl);
  QCOMPARE(plot->range().left, zoomed.left);
  QVERIFY(plot->range().top - plot->range().bottom < (full.top - full.bottom) * 0.9);

  // Dragging pans by what the mouse moved.
  zoomed = plot->range();
  const double minutesPerPixel = (zoomed.right - zoomed.left) / plot->plotRect().width();
  QTest::mousePress(plot, Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
  QTest::mouseMove(plot, QPoint(400, 200));
  QTest::mouseRelease(plot, Qt::LeftButton, Qt::NoModifier, QPoint(400, 200));
  QVERIFY(qAbs((zoomed.left - plot->range().left) - 100 * minutesPerPixel) < 1e-9);

  // A double click shows everything again.
  QTest::mouseDClick(plot, Qt::LeftButton, Qt::NoModifier, QPoint(300, 200));
  QCOMPARE(plot->range().left, full.left);
  QCOMPARE(plot->range().right, full.right);
}

void TestChromView::extremeTimeStepsDraw() {
  // Time steps a detector file may declare: the view and the evidence behind it turn every
  // scan, segment and tick position into an integer, and must stay defined for each.
  const double kNaN = std::nan("");
  for (const double timeStep : {1e-100, 1e-300, 1e300, 0.0, -1.0, kNaN}) {
    valdix::CHROM record;
    record.vial = -1;
    record.channelCount = 1;
    record.wavelengths[0] = 250;
    record.timeStep = timeStep;
    for (int j = 0; j < 400; ++j) record.samples.push_back(1000 + (j % 7) * 30 + j);
    record.sampleCount = static_cast<std::int32_t>(record.samples.size());

    valdix::ChromatogramInspection in;
    in.fileName = "zero.det";
    in.vial = -1;
    in.isDetector = true;
    in.channel = 0;
    in.wavelength = 250;
    in.timeStep = timeStep;
    in.sampleCount = record.sampleCount;
    in.samples = record.samples;
    in.evidence = valdix::ComputeDetectorEvidence(record, 0, 250);
    QCOMPARE(in.evidence.segmentCount, 0);

    TChromView view(in, '.');
    ChromPlot* plot = view.plot();
    QVERIFY(!Render(plot, QSize(800, 500)).isNull());
    const double middle = (plot->range().left + plot->range().right) / 2;
    for (const double factor : {1e-30, 1e-30, 1e60, 1e200}) {
      plot->zoomTime(factor, middle);
      QImage image(plot->size(), QImage::Format_RGB32);
      plot->render(&image);
    }
  }
}

QTEST_MAIN(TestChromView)
#include "tst_chrom_view.moc"
