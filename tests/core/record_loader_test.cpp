// SPDX-License-Identifier: GPL-3.0-or-later
// The loader hands every record out in list order with what the measurement found in it,
// on any number of threads; memory running short in the measurement costs only the measure.
#include "calc/record_loader.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <new>
#include <string>
#include <utility>
#include <vector>

#include "chrom/chrom.h"
#include "chrom/peak.h"
#include "support/chrom_writer.h"
#include "support/temp_dir.h"

namespace valdix {
namespace {

namespace ts = testsupport;

// Writes small instrument files to a temporary folder, loads them through RecordLoader with one
// thread and then with four, and checks that Take(i) gives the record of paths[i] with the right
// status and measure. The injected measure function copies the retention times of the selected
// peaks, so that a measure can be matched to the record it came with, and throws for one path to
// imitate memory running out. Chromatogram supplies the input: a constant first channel and a
// second one with three peaks, which shift moves so that mixed-up records would show.
ts::InstrumentFile Chromatogram(double shift, std::vector<std::int32_t> wavelengths = {254, 250}) {
  ts::SignalShape shape;
  shape.peaks = {{2.0 + shift, 0.9, 0.1}, {6.0 + shift, 0.5, 0.1}, {10.0 + shift, 0.7, 0.1}};
  shape.baseline = 0.002;
  shape.noise = 0.0001;
  const std::vector<std::int32_t> signal = ts::MakeSignal(shape, 900, 1.0);
  ts::InstrumentFile file;
  file.wavelengths = std::move(wavelengths);
  file.scanPeriodMs = 1000;
  file.scans = ts::ScansFromChannels({std::vector<std::int32_t>(signal.size(), 40), signal});
  return file;
}

TEST(RecordLoader, EachRecordComesWithItsOwnMeasure) {
  ts::TempDir dir;
  const auto write = [&dir](const std::string& name, const std::string& bytes) {
    std::string path = dir.File(name);
    ts::WriteFile(path, bytes);
    return path;
  };
  ts::InstrumentFile detector = Chromatogram(0);
  detector.fileType = 7;
  // The order here is the order of the expected statuses below. absent.chr is named but not
  // written, so it cannot be opened, and other.chr has the wavelengths 254 and 210 while the
  // settings ask for 250.
  const std::vector<std::string> paths = {
      write("a.chr", BuildInstrumentFile(Chromatogram(0))),
      write("zero.det", BuildInstrumentFile(detector)),
      dir.File("absent.chr"),
      write("other.chr", BuildInstrumentFile(Chromatogram(0, {254, 210}))),
      write("short.chr", BuildInstrumentFile(Chromatogram(0.5))),  // the measure runs short
      write("b.chr", BuildInstrumentFile(Chromatogram(1))),
  };
  DetectionSettings settings;
  settings.wavelength = 250;
  settings.level = 0.01;
  settings.width = 5;
  settings.minimalArea = 1;

  RecordLoaderOptions options;
  options.load.oneChannel = true;
  options.measure = [](const CHROM& record, int channel, const PEAK_TABLE& all,
                       const PeakSelection& selection) {
    if (record.fileName.ends_with("short.chr")) throw std::bad_alloc();
    InjectionMeasure measure;
    // Ties the result to the channel argument: if the loader passed a channel other than the one
    // the record kept, measured would be false and the assertion below would fail.
    measure.measured = channel == record.keptChannel;
    for (const std::int32_t k : selection.selected) {
      PeakShape shape;
      shape.retentionTime = all.At(k).retentionTime;
      measure.peaks.push_back(shape);
    }
    return measure;
  };

  for (const int threads : {1, 4}) {
    SCOPED_TRACE(threads);
    RecordLoader loader(paths, settings, options, threads);
    std::vector<ChromStatus> statuses;
    for (std::size_t i = 0; i < paths.size(); ++i) {
      const LoadedRecord loaded = loader.Take(i, {});
      ASSERT_NE(loaded.record, nullptr);
      const CHROM& record = *loaded.record;
      EXPECT_EQ(record.fileName, paths[i]);
      statuses.push_back(record.status);
      // absent.chr and other.chr drop out by their status, short.chr by its name, because its
      // measurement throws although the record itself loads.
      const bool measured =
          record.status == kStatusLoaded && record.vial >= 0 && !paths[i].ends_with("short.chr");
      ASSERT_EQ(loaded.measure.measured, measured) << paths[i];
      // The record whose measurement ran short stands with its peaks.
      if (paths[i].ends_with("short.chr")) {
        EXPECT_EQ(record.peakCount, 3);
      }
      if (!measured) {
        EXPECT_TRUE(loaded.measure.peaks.empty());
        continue;
      }
      ASSERT_EQ(loaded.measure.peaks.size(), record.peaks.size());
      for (std::size_t k = 0; k < record.peaks.size(); ++k) {
        EXPECT_EQ(loaded.measure.peaks[k].retentionTime, record.peaks[k].retentionTime);
      }
    }
    // short.chr counts as loaded: the exception in its measurement leaves the record's status
    // alone.
    const std::vector<ChromStatus> expected = {kStatusLoaded,     kStatusLoaded,
                                               kStatusCannotOpen, kStatusWavelengthAbsent,
                                               kStatusLoaded,     kStatusLoaded};
    EXPECT_EQ(statuses, expected);
  }
}

}  // namespace
}  // namespace valdix
