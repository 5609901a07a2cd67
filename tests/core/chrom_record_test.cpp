// SPDX-License-Identifier: GPL-3.0-or-later
// Loading a record from a file: which reader applies, the outcome of each step, and the
// record's own queries.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "base/cp1251.h"
#include "base/file_io.h"
#include "chrom/chrom.h"
#include "chrom/peak.h"
#include "support/chrom_writer.h"
#include "support/temp_dir.h"

namespace valdix {
namespace {

using testsupport::ArchiveFile;
using testsupport::InstrumentFile;
using testsupport::WriteFile;

// 20 minutes at one scan per second with three clear peaks on the 250 nm channel.
InstrumentFile ThreePeaks() {
  InstrumentFile file;
  // The order here must match the channel order given to ScansFromChannels below: the constant 10
  // goes with 254 and the signal with 250, so the peaks sit at channel index 1.
  file.wavelengths = {254, 250};
  file.flow = 1000;
  testsupport::SignalShape shape;
  // Each triple is retention time in minutes, height and sigma; the tests below expect peaks at 3,
  // 8 and 14 minutes because of these values.
  shape.peaks = {{3.0, 0.5, 0.1}, {8.0, 0.8, 0.12}, {14.0, 0.3, 0.15}};
  shape.noise = 0.0001;
  const auto signal = testsupport::MakeSignal(shape, 1200, 1.0);
  // Both channels need the same 1200 entries, since a scan takes one value from each.
  file.scans = testsupport::ScansFromChannels({std::vector<std::int32_t>(1200, 10), signal});
  return file;
}

DetectionSettings Settings() {
  DetectionSettings settings;
  settings.wavelength = 250;
  // Equal to the number of peaks ThreePeaks draws, so a change to one needs the same change to the
  // other.
  settings.numberOfPeaks = 3;
  settings.level = 0.01;
  settings.width = 5;
  settings.minimalArea = 1;
  return settings;
}

class RecordLoading : public testing::Test {
 protected:
  std::string Write(const std::string& name, const std::string& bytes) {
    std::string path = dir_.File(name);
    WriteFile(path, bytes);
    return path;
  }
  testsupport::TempDir dir_;
};

TEST_F(RecordLoading, ChromatogramKeepsOnlyItsPeaks) {
  const std::string path = Write("run.chr", BuildInstrumentFile(ThreePeaks()));
  const CHROM record(path, Settings());
  EXPECT_EQ(record.status, kStatusLoaded);
  EXPECT_EQ(record.fileName, path);
  // The count and the vector size are fatal checks because the lines below index up to peaks[2].
  ASSERT_EQ(record.peakCount, 3);
  ASSERT_EQ(record.peaks.size(), 3u);
  EXPECT_NEAR(record.peaks[0].retentionTime, 3.0, 0.02);
  EXPECT_NEAR(record.peaks[1].retentionTime, 8.0, 0.02);
  EXPECT_NEAR(record.peaks[2].retentionTime, 14.0, 0.02);
  // Area of a Gaussian: height x sigma x sqrt(2 pi), times the flow.
  EXPECT_NEAR(record.peaks[1].area, 0.8 * 0.12 * 2.5066283 * 1000, 3);
  // The signal and the peak table are gone; the description stays.
  EXPECT_TRUE(record.samples.empty());
  // Zero capacity, and not just an empty vector, shows that the memory of the signal was given
  // back; clear() alone would normally leave it allocated.
  EXPECT_EQ(record.samples.capacity(), 0u);
  // The table object still exists after a successful detection, only emptied. Records that end
  // before detection have a null pointer instead, so callers must tell the two apart.
  ASSERT_NE(record.peakTable, nullptr);
  EXPECT_EQ(record.peakTable->Count(), 0);
  // One less than the 1200 scans written, so this count cannot be used as the number of scans in
  // the file.
  EXPECT_EQ(record.sampleCount, 1199);
  EXPECT_EQ(record.channelCount, 2);
}

TEST_F(RecordLoading, WhichReaderAndWhichStatus) {
  InstrumentFile detector = ThreePeaks();
  detector.fileType = 7;
  // Without 250 in the list, a chromatogram would end as kStatusWavelengthAbsent; the loaded
  // status therefore proves that the channel check was not reached.
  detector.wavelengths = {254, 210};
  InstrumentFile noWavelength = ThreePeaks();
  noWavelength.wavelengths = {254, 210};
  ArchiveFile archiveDetector;
  archiveDetector.text2 = "volume=0; vial=-1";
  archiveDetector.scans = {{1}, {2}, {3}};
  ArchiveFile archiveTruncated;
  archiveTruncated.scans = {{1}, {2}, {3}};
  // The copy keeps the three scans; only the text and the wavelengths are replaced, which turns
  // the detector record into a chromatogram without the 250 nm channel.
  ArchiveFile archiveChrom = archiveDetector;
  archiveChrom.text2 = "volume=20; vial=3";
  archiveChrom.wavelengths = {230};

  struct Case {
    const char* name;
    std::string bytes;
    ChromStatus status;
    // Whether the signal is still in the record once the constructor has returned.
    bool keepsSamples;
  };
  const Case cases[] = {
      // A detector record stops before the channel check, with its signal.
      {"detector.det", BuildInstrumentFile(detector), kStatusLoaded, true},
      {"archive.det", BuildArchiveFile(archiveDetector), kStatusLoaded, true},
      // No channel at the wavelength: the signal stays until the record goes.
      {"no250.chr", BuildInstrumentFile(noWavelength), kStatusWavelengthAbsent, true},
      {"archive230.chr", BuildArchiveFile(archiveChrom), kStatusWavelengthAbsent, true},
      // Neither format: both readers said -5.
      {"text.chr", "just some text, long enough to be read as a header of either kind",
       kStatusUnknownFormat, false},
      {"empty.chr", "", kStatusUnknownFormat, false},
      // An archive reader's failure is final; the instrument reader would have said -5.
      {"cut.chr", BuildArchiveFile(archiveTruncated).substr(0, 100), kStatusReadError, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Write(c.name, c.bytes);
    const CHROM record(path, Settings());
    EXPECT_EQ(record.status, c.status);
    EXPECT_EQ(record.fileName, path);
    EXPECT_EQ(!record.samples.empty(), c.keepsSamples);
    // None of these cases gets as far as peak detection, so the table is null even where the
    // status is kStatusLoaded.
    EXPECT_EQ(record.peakTable, nullptr);
    EXPECT_EQ(record.peakCount, 0);
  }
}

TEST_F(RecordLoading, FileThatCannotBeOpened) {
  // The path is only composed and nothing is written there, so the open must fail.
  const std::string path = dir_.File("absent.chr");
  const CHROM record(path, Settings());
  EXPECT_EQ(record.status, kStatusCannotOpen);
  EXPECT_EQ(record.fileName, path);
  // A failed open leaves vial at 0 and not at -1, the value a detector record carries.
  EXPECT_EQ(record.vial, 0);
  EXPECT_EQ(record.channelCount, 0);
  EXPECT_TRUE(record.operatorName.empty());
}

TEST_F(RecordLoading, LongAndNonLatinPathsAreKeptWhole) {
  std::string folder = "Хроматограммы";
  while (folder.size() < 300) folder += "/очень длинная папка";
  // The nested folders are created before the file is written into them. The UTF-8 name goes
  // through PathFromUtf8 because a plain narrow string may be read in the system code page on
  // Windows.
  std::filesystem::create_directories(PathFromUtf8(dir_.File(folder)));
  const std::string path = Write(folder + "/Проба №1.chr", BuildInstrumentFile(ThreePeaks()));
  // Guards the premise of the test in bytes, not characters: the folder starts at 26 bytes and
  // grows by 37 per step, so eight steps give 322.
  ASSERT_GT(path.size(), 259u);
  const CHROM record(path, Settings());
  EXPECT_EQ(record.status, kStatusLoaded);
  EXPECT_EQ(record.fileName, path);
}

TEST_F(RecordLoading, DetectorRecordWithoutThePeakSettings) {
  // Settings that would fail any chromatogram do not concern a detector record.
  InstrumentFile detector = ThreePeaks();
  detector.fileType = 7;
  DetectionSettings settings = Settings();
  // ThreePeaks holds only three peaks, so peak detection could not meet this number.
  settings.numberOfPeaks = 50;
  const CHROM record(Write("zero.det", BuildInstrumentFile(detector)), settings);
  EXPECT_EQ(record.status, kStatusLoaded);
  EXPECT_EQ(record.vial, -1);
  // The whole signal is kept, one value per scan and channel: 1200 x 2 = 2400.
  EXPECT_EQ(record.samples.size(), 1200u * 2);
}

TEST(Record, LoadingChannel) {
  // A chromatogram has no channel without the wavelength; a detector record falls back to
  // channel 0, as long as it has one.
  const struct {
    std::int32_t channelCount;
    std::int32_t wavelength;
    int chromatogram;
    int detector;
  } cases[] = {
      {3, 250, 1, 1},     //
      {3, 254, 0, 0},     //
      {3, 210, -1, 0},    // only the first channelCount are searched
      {3, 0, -1, 0},      //
      {100, 0, 5, 5},     // at most kMaxChannels
      {100, 1, -1, 0},    //
      {0, 254, -1, -1},   // no channel to fall back to
      {-1, 254, -1, -1},  //
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.channelCount << " " << c.wavelength);
    CHROM record;
    record.channelCount = c.channelCount;
    record.wavelengths = {254, 250, 250, 210, 250};
    EXPECT_EQ(LoadingChannel(record, c.wavelength), c.chromatogram);
    record.vial = -1;
    EXPECT_EQ(LoadingChannel(record, c.wavelength), c.detector);
    // The count given wins over the record's: the reader chooses before it sets it.
    record.channelCount = 1;
    EXPECT_EQ(LoadingChannel(record, c.channelCount, c.wavelength), c.detector);
  }
}

// The rows fit one formula in milliseconds: 20 doubled once per unit of the code, doubled again
// for a nonzero linearityMode and again for a nonzero twoBeam, plus 200 with twoBeam, 20 with
// linearityMode alone, or 10 with neither. Code 2 with twoBeam gives 20 x 4 x 2 + 200 = 360 ms.
TEST(Record, MeasurementTime) {
  struct Case {
    std::int32_t code;
    std::int32_t twoBeam;
    std::int32_t linearity;
    double seconds;
  };
  const Case cases[] = {
      {3, 0, 0, 0.17},
      {0, 0, 0, 0.03},
      {0, 1, 1, 0.28},
      {0, 0, 1, (40 + 20) * 0.001},
      {2, 1, 0, (160 + 200) * 0.001},
      {35, 0, 0, 0.17},  // modulo 32
      // Negative codes count from the top (-1 is 31), and large exponents do not overflow.
      {-1, 0, 0, (20.0 * 2147483648.0 + 10) * 0.001},
      {-29, 0, 0, 0.17},
      {31, 7, 3, (20.0 * 2147483648.0 * 4 + 200) * 0.001},
      {-2147483647 - 1, 0, 0, 0.03},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.code);
    CHROM record;
    record.measureTimeCode = c.code;
    record.twoBeam = c.twoBeam;
    record.linearityMode = c.linearity;
    // Compares within a few units in the last place, since values such as 0.17 have no exact
    // binary form.
    EXPECT_DOUBLE_EQ(record.MeasurementTime(), c.seconds);
  }
}

// Operator and column must not be empty, and the eluents must not contain six N in a row at any
// position; five are still accepted.
TEST(Record, HasCompleteDescription) {
  struct Case {
    const char* operatorName;
    const char* eluents;
    const char* column;
    bool complete;
  };
  const Case cases[] = {
      {"Иванов", "Вода\nАцетонитрил", "12", true},
      {"", "Вода\nАцетонитрил", "12", false},
      {"Иванов", "NNNNNN\nАцетонитрил", "12", false},
      {"Иванов", "Вода\nNNNNNN", "12", false},
      {"Иванов", "xNNNNNNx\nB", "12", false},
      {"Иванов", "NNNNN\nB", "12", true},
      {"Иванов", "A\nB", "", false},
  };
  for (const Case& c : cases) {
    CHROM record;
    record.operatorName = c.operatorName;
    record.eluents = c.eluents;
    record.columnNumber = c.column;
    EXPECT_EQ(record.HasCompleteDescription(), c.complete) << c.eluents;
  }
}

TEST(Cp1251, DecodesAndEncodesTheWholePage) {
  EXPECT_EQ(DecodeCp1251("\xC8\xE2\xE0\xED\xEE\xE2 \xB9\x35"), "Иванов №5");
  EXPECT_EQ(DecodeCp1251("\xA8\xB8\xB1\x88\x98"), "Ёё±€\xEF\xBF\xBD");
  std::string all;
  for (int b = 1; b < 256; ++b) {
    // 0x98 decodes to the replacement character and so cannot come back as the same byte; it is
    // left out of the round trip.
    if (b != 0x98) all.push_back(static_cast<char>(b));
  }
  EXPECT_EQ(EncodeCp1251(DecodeCp1251(all)), all);
  // A character outside the page becomes one question mark, not one per UTF-8 byte, and an invalid
  // byte such as 0xFF also gives one.
  EXPECT_EQ(EncodeCp1251("日本 \xFF ok"), "?? ? ok");
}

}  // namespace
}  // namespace valdix
