// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program's own figures, driven the way the Qt tests drive it (dialogs answered
// from a queue, off screen):
//   - 16 000 paths taken from the file dialog into an empty list, and the same paths again in
//     other letter case into the full list (all refused);
//   - the print command over a detector record and 1000 chromatograms: its whole time until
//     the preview shows, and the longest stretch in which the window handled no events.
//
//   valdix_bench_desktop [FOLDER] [RUNS]
//
// FOLDER holds zero.det and inj1.chr ... inj1000.chr (VALDIX_BENCH_DIR=FOLDER valdix_bench
// --benchmark_filter=BM_WholeRun writes the first ten; copies make up the rest); without it,
// 1000 short chromatograms are written to a temporary folder.
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <string>

#include "helpers/program.h"
#include "report/qt/preview.h"
#include "support/run_files.h"
#include "ui/main_window.h"

namespace {

using valdix::qttest::Program;

QStringList ManyPaths(int count, bool upper) {
  QStringList paths;
  const QString folder = QString::fromUtf8(upper ? "D:\\ЛАБОРАТОРИЯ\\K-17 VALIDATION 2026\\"
                                                 : "D:\\Лаборатория\\K-17 Validation 2026\\");
  for (int i = 0; i < count; ++i) {
    paths << folder + QString::fromUtf8(upper ? "ИНЪЕКЦИЯ_" : "Инъекция_") + QString::number(i) +
                 (upper ? ".CHR" : ".chr");
  }
  return paths;
}

void AddManyPaths(Program& p, int runs) {
  for (int run = 0; run < runs; ++run) {
    p.click("ClearButton");
    p.shown();
    QElapsedTimer clock;
    p.select(ManyPaths(16000, false));
    clock.start();
    p.click("SelectButton");
    const double intoEmpty = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    const int listed = p.control<QListWidget>("filesList")->count();
    p.select(ManyPaths(16000, true));
    clock.start();
    p.click("SelectButton");
    const double intoFull = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    p.shown();
    std::printf(
        "16000 paths into the empty list: %.1f ms (%d listed); again into the full list: %.1f ms\n",
        intoEmpty, listed, intoFull);
  }
  p.click("ClearButton");
  p.shown();
}

void PrintMany(Program& p, const QStringList& files, int runs) {
  p.control<QLineEdit>("SN")->setText("K17-0042");
  p.select(files);
  p.click("SelectButton");
  p.shown();
  for (int run = 0; run < runs; ++run) {
    QElapsedTimer clock;
    QElapsedTimer sinceTick;
    qint64 longestGapNs = 0;
    int ticks = 0;
    QTimer watcher;
    watcher.setInterval(0);
    QObject::connect(&watcher, &QTimer::timeout, [&] {
      const qint64 gap = sinceTick.nsecsElapsed();
      if (gap > 50000000) {  // where the window waited long, to find out why
        std::printf("  no events for %.1f ms, until %.1f ms into the command\n",
                    static_cast<double>(gap) / 1e6,
                    static_cast<double>(clock.nsecsElapsed()) / 1e6);
      }
      longestGapNs = std::max(longestGapNs, gap);
      sinceTick.start();
      ++ticks;
    });
    watcher.start();
    clock.start();
    sinceTick.start();
    p.click("PrintButton");
    const qint64 tailNs = sinceTick.nsecsElapsed();  // from the last event to the preview
    longestGapNs = std::max(longestGapNs, tailNs);
    const double whole = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    watcher.stop();
    const bool shown = p.preview().isVisible();
    // The preview's own share of the wait at the end: preparing the same report again.
    QElapsedTimer prepare;
    prepare.start();
    p.preview().prepareReport();
    const double prepareMs = static_cast<double>(prepare.nsecsElapsed()) / 1e6;
    const auto traced = p.preview().prepared().trace.files.size();
    p.preview().hide();
    p.shown();
    std::printf(
        "print over %lld files: %.1f ms until the preview (%s, %zu traced); longest "
        "time without events %.1f ms (%d event-loop turns; the last %.1f ms, of which "
        "preparing the preview about %.1f ms)\n",
        static_cast<long long>(files.size()), whole, shown ? "shown" : "NOT shown", traced,
        static_cast<double>(longestGapNs) / 1e6, ticks, static_cast<double>(tailNs) / 1e6,
        prepareMs);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  valdix::qttest::UseOwnConfigFolder();
  valdix::Application app(argc, argv);
  const QStringList args = QCoreApplication::arguments();
  const int runs = args.size() > 2 ? args[2].toInt() : 3;

  valdix::testsupport::TempDir dir;
  QStringList files;
  if (args.size() > 1) {
    files << QFileInfo(args[1] + "/zero.det").absoluteFilePath();
    for (int i = 1; i <= 1000; ++i) {
      files << QFileInfo(args[1] + "/inj" + QString::number(i) + ".chr").absoluteFilePath();
    }
  } else {
    namespace ts = valdix::testsupport;
    const std::string det = dir.File("zero.det");
    ts::WriteFile(det, ts::BuildInstrumentFile(ts::RunDetectorFile(0, 36000)));
    files << QString::fromStdString(det);
    const std::string one = ts::BuildInstrumentFile(ts::RunChromatogramFile(5));
    for (int i = 1; i <= 1000; ++i) {
      const std::string path = dir.File("inj" + std::to_string(i) + ".chr");
      ts::WriteFile(path, one);
      files << QString::fromStdString(path);
    }
  }

  Program p;
  if (!p.started()) return 1;
  p.main().show();
  AddManyPaths(p, runs);
  PrintMany(p, files, runs);
  return 0;
}
