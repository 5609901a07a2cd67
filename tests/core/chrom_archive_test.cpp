// SPDX-License-Identifier: GPL-3.0-or-later
// The archive format: its fields, the two parsed text records, and damaged files.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "chrom/chrom.h"
#include "support/chrom_writer.h"
#include "support/failing_stream.h"
#include "support/temp_dir.h"

namespace valdix {
namespace {

using testsupport::ArchiveFile;
using testsupport::BuildArchiveFile;

// The in-memory stream holds exactly the given bytes, zeros included, so cutting the string is the
// same as cutting the file.
ChromStatus Read(CHROM& record, const std::string& bytes) {
  std::istringstream in(bytes);
  return ReadArchiveChromatogram(record, in);
}

ChromStatus Read(CHROM& record, const ArchiveFile& file) {
  return Read(record, BuildArchiveFile(file));
}

// Two channels, both skipped arrays and both skipped blocks present, so that every count
// shapes the layout.
ArchiveFile TwoChannels() {
  ArchiveFile file;
  file.flowRate = 750;
  file.wavelengths = {254, 250};
  file.arrayLength = 3;
  // Records 1 and 3 have the same form as 2 and 4 but hold 99 everywhere, so a reader that takes
  // the wrong record gives 99 and is caught.
  file.text1 = "volume=99 ul; vial=99";
  file.text2 = "volume=10 ul; vial=7";
  file.text3 = "P=99; T=99";
  file.text4 = "P=12.5; T=30";
  file.timeStep = 0.0125;
  // The second channel is the negative of the first, which exposes swapped channels, and 70000
  // does not fit in 16 bits, which exposes samples read too narrow.
  file.scans = {{1, -1}, {2, -2}, {3, -3}, {70000, -70000}};
  file.blockSize = 2;
  return file;
}

TEST(ArchiveReader, DecodesEveryField) {
  CHROM record;
  ASSERT_EQ(Read(record, TwoChannels()), kStatusLoaded);
  EXPECT_EQ(record.flowRate, 750);
  EXPECT_EQ(record.channelCount, 2);
  EXPECT_EQ(record.wavelengths[0], 254);
  EXPECT_EQ(record.wavelengths[1], 250);
  EXPECT_EQ(record.sampleVolume, 10);  // records 1 and 3 are never looked at
  EXPECT_EQ(record.vial, 7);
  EXPECT_EQ(record.pressure, 12.5);
  EXPECT_EQ(record.temperature, 30.0);
  EXPECT_EQ(record.timeStep, 0.0125);
  EXPECT_EQ(record.sampleCount, 4);
  // Samples are stored scan by scan with the channels side by side, so Sample(3, 1) below is
  // element 3 * 2 + 1 = 7.
  EXPECT_EQ(record.samples, (std::vector<std::int32_t>{1, -1, 2, -2, 3, -3, 70000, -70000}));
  EXPECT_EQ(record.Sample(3, 1), -70000);

  // The format carries no description: the rest keeps its initial state.
  const CHROM fresh;
  EXPECT_TRUE(record.operatorName.empty());
  EXPECT_TRUE(record.sampleName.empty());
  EXPECT_TRUE(record.eluents.empty());
  EXPECT_TRUE(record.columnNumber.empty());
  EXPECT_TRUE(record.columnDescription.empty());
  EXPECT_EQ(record.measureTimeCode, 0);
  EXPECT_EQ(record.twoBeam, 0);
  EXPECT_EQ(record.runDate.year, 0);
  EXPECT_EQ(record.methodBlock, fresh.methodBlock);
  EXPECT_EQ(record.GradientStepCount(), 0);
  EXPECT_FALSE(record.HasCompleteDescription());
}

TEST(ArchiveReader, Signature) {
  const std::string bytes = BuildArchiveFile(TwoChannels());
  struct Case {
    const char* what;
    std::string bytes;
    ChromStatus status;
  };
  std::string otherTwentieth = bytes;
  // The signature is the first 19 bytes. Index 19 is the byte after it, which may hold anything.
  otherTwentieth[19] = 'X';
  std::string lowerCase = bytes;
  lowerCase[0] = 'c';
  // The instrument row passes its length of 18 because the text contains zero bytes, and a string
  // built from the pointer alone would end at the first of them.
  const Case cases[] = {
      {"any 20th byte", otherTwentieth, kStatusLoaded},
      {"lower case", lowerCase, kStatusUnknownFormat},
      {"empty", "", kStatusUnknownFormat},
      {"18 bytes", bytes.substr(0, 18), kStatusUnknownFormat},
      // The signature matches, but the file ends before its first field.
      {"exactly the signature", bytes.substr(0, 19), kStatusReadError},
      {"instrument file", std::string("\x86\0\x01\0\0\0Qaldor-Scope", 18), kStatusUnknownFormat},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CHROM record;
    EXPECT_EQ(Read(record, c.bytes), c.status);
    // A file of another format must leave the record untouched, so that another reader can still
    // be tried on it.
    if (c.status == kStatusUnknownFormat) {
      EXPECT_EQ(record.flowRate, 0);
    }
  }
}

TEST(ArchiveReader, TextRecordValues) {
  // These values are put into the record before reading and occur in no row, so a field that was
  // left alone can be told from one that was written.
  constexpr std::int32_t kKept = 555;
  constexpr double kKeptReal = 5.5;
  struct Case {
    std::string text2;
    std::int32_t volume;
    std::int32_t vial;
    std::string text4;
    double pressure;
    double temperature;
  };
  // Values are found by the order of the equals signs, not by the names before them: "a=x; b=5"
  // leaves the volume and sets the vial to 5. Blanks and a plus sign may come before the digits,
  // and the number ends at the first character that cannot belong to it, so "1,5" gives 1.
  // Integers too large are held at the limits of the type, while a real that overflows, such as
  // 1e999, or is inf or nan leaves the field as it was.
  const Case cases[] = {
      {"volume=10 ul; vial=7", 10, 7, "P=12.5; T=30", 12.5, 30},
      {"v=  -3x; w=\t+4", -3, 4, "P= -1.5e1bar T=+2.", -15, 2},
      {"a=12", 12, kKept, "P=.5", 0.5, kKeptReal},
      {"no equals", kKept, kKept, "none", kKeptReal, kKeptReal},
      {"a=x; b=5", kKept, 5, "P=inf; T=nan", kKeptReal, kKeptReal},
      {"a==9", kKept, 9, "P=1e999; T=-0.25", kKeptReal, -0.25},
      {"v=99999999999; w=-99999999999", std::numeric_limits<std::int32_t>::max(),
       std::numeric_limits<std::int32_t>::min(), "P=-; T=.", kKeptReal, kKeptReal},
      {"v=-1; w=-1", -1, -1, "P=1,5; T=2", 1, 2},
      // Text after the terminating zero is not part of the record.
      {std::string("v=1\0w=2", 7), 1, kKept, std::string("P=3\0T=4", 7), 3, kKeptReal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text2 + " | " + c.text4);
    ArchiveFile file = TwoChannels();
    file.text2 = c.text2;
    file.text4 = c.text4;
    CHROM record;
    record.sampleVolume = kKept;
    record.vial = kKept;
    record.pressure = kKeptReal;
    record.temperature = kKeptReal;
    ASSERT_EQ(Read(record, file), kStatusLoaded);
    EXPECT_EQ(record.sampleVolume, c.volume);
    EXPECT_EQ(record.vial, c.vial);
    EXPECT_EQ(record.pressure, c.pressure);
    EXPECT_EQ(record.temperature, c.temperature);
  }
  // A record that fills its 66 bytes has no zero and is read to its end.
  ArchiveFile file = TwoChannels();
  // The 7 characters "v=1; w=" and 59 digits make exactly 66. The next record follows at once and
  // starts with an equals sign, so the end must come from the record's length. The digits
  // overflow, which gives the largest integer.
  file.text2 = "v=1; w=" + std::string(59, '8');
  file.text3 = "=7=7";
  CHROM record;
  ASSERT_EQ(Read(record, file), kStatusLoaded);
  EXPECT_EQ(record.vial, std::numeric_limits<std::int32_t>::max());
}

TEST(ArchiveReader, ValueCountAndScanCount) {
  struct Case {
    const char* what;
    std::int16_t values;
    std::int16_t scans;
    std::size_t stored;
    std::int32_t sampleCount;
  };
  // The scan count never claims more whole scans than the values hold.
  const Case cases[] = {
      {"as written", 8, 4, 8, 4},   {"no values", 0, 4, 0, 0},
      {"one value", 1, 4, 0, 0},    {"negative values", -8, 4, 0, 0},
      {"fewer values", 5, 4, 5, 2}, {"fewer scans", 8, 3, 8, 3},
      {"no scans", 8, 0, 8, 0},     {"negative scans", 8, -2, 8, -2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ArchiveFile file = TwoChannels();
    // These two fields override the counts that would follow from the scans, so a header can
    // disagree with the data.
    file.valueCount = c.values;
    file.scanCount = c.scans;
    // Keep the file as long as its own value count says.
    std::vector<std::int32_t> flat;
    for (const auto& scan : file.scans) flat.insert(flat.end(), scan.begin(), scan.end());
    // Cuts the values to the declared count, with a negative count taken as none: for 5 the file
    // holds 1, -1, 2, -2, 3. Passing them as one long scan does no harm, as both counts are set by
    // hand.
    flat.resize(static_cast<std::size_t>(std::max<int>(c.values, 0)));
    file.scans = {flat};
    CHROM record;
    ASSERT_EQ(Read(record, file), kStatusLoaded);
    EXPECT_EQ(record.samples.size(), c.stored);
    EXPECT_EQ(record.sampleCount, c.sampleCount);
  }
}

TEST(ArchiveReader, TruncatedFiles) {
  const std::string full = BuildArchiveFile(TwoChannels());
  // The samples are the last part of the file, 4 scans of 2 values with 4 bytes each, so they
  // start 32 bytes before the end.
  const std::size_t samplesAt = full.size() - std::size_t{8} * 4;
  // Cut before the samples: a read error, keeping the fields read up to the cut.
  {
    CHROM record;
    // The fourth text record starts after three records of 66 bytes. A cut 10 bytes into it leaves
    // the vial from record 2 readable but not the pressure.
    const std::size_t text4 = 26 + 4 + 12 + 2 + 3 * 66;
    EXPECT_EQ(Read(record, full.substr(0, text4 + 10)), kStatusReadError);
    EXPECT_EQ(record.flowRate, 750);
    EXPECT_EQ(record.vial, 7);
    EXPECT_EQ(record.pressure, 0);
    EXPECT_EQ(record.sampleCount, 0);
  }
  // Starts at 19 because a shorter file lacks the full signature and is of unknown format, not a
  // read error.
  for (std::size_t cut = 19; cut < samplesAt; ++cut) {
    CHROM record;
    ASSERT_EQ(Read(record, full.substr(0, cut)), kStatusReadError) << cut;
    EXPECT_TRUE(record.samples.empty());
    EXPECT_EQ(record.sampleCount, 0);
  }
  // Cut inside the samples: what is there loads, counted in whole scans.
  struct Case {
    std::size_t cut;
    std::size_t stored;
    std::int32_t sampleCount;
  };
  // Only whole values of 4 bytes count: 7 bytes hold 1 value and no scan, 12 bytes hold 3 values
  // and 1 scan, and 31 bytes hold 7 values and 3 scans.
  for (const Case c : {Case{samplesAt, 0, 0}, Case{samplesAt + 7, 1, 0}, Case{samplesAt + 12, 3, 1},
                       Case{samplesAt + 31, 7, 3}}) {
    CHROM record;
    ASSERT_EQ(Read(record, full.substr(0, c.cut)), kStatusLoaded) << c.cut;
    EXPECT_EQ(record.samples.size(), c.stored);
    EXPECT_EQ(record.sampleCount, c.sampleCount);
  }
}

TEST(ArchiveReader, ChannelCounts) {
  // More channels than there is room for: the first kMaxChannels of every scan are kept.
  ArchiveFile wide;
  wide.wavelengths.clear();
  for (std::int16_t c = 0; c < 10; ++c)
    wide.wavelengths.push_back(static_cast<std::int16_t>(200 + c));
  wide.blockSize = 1;
  for (std::int32_t j = 0; j < 3; ++j) {
    testsupport::Scan scan;
    // Each value names its own place, 10 * scan + channel. A reader that dropped channels 8 and 9
    // without stepping over them would start the second scan with 8 in place of 10.
    for (std::int32_t c = 0; c < 10; ++c) scan.push_back(10 * j + c);
    wide.scans.push_back(scan);
  }
  CHROM record;
  ASSERT_EQ(Read(record, wide), kStatusLoaded);
  EXPECT_EQ(record.channelCount, kMaxChannels);
  EXPECT_EQ(record.wavelengths[7], 207);
  // Wavelength 208 belongs to the ninth channel, which was not kept, so the lookup finds nothing
  // and gives -1.
  EXPECT_EQ(LoadingChannel(record, 208), -1);
  ASSERT_EQ(record.sampleCount, 3);
  // Three scans of the 8 kept channels, not the 30 values in the file.
  ASSERT_EQ(record.samples.size(), 24u);
  for (std::int32_t j = 0; j < 3; ++j) {
    for (std::int32_t c = 0; c < kMaxChannels; ++c) EXPECT_EQ(record.Sample(j, c), 10 * j + c);
  }

  // No channels, or a negative count: nothing can be addressed, so there are no scans.
  for (const std::int16_t channels : {std::int16_t{0}, std::int16_t{-3}}) {
    ArchiveFile none = TwoChannels();
    none.wavelengths.clear();
    none.channelCount = channels;
    CHROM empty;
    ASSERT_EQ(Read(empty, none), kStatusLoaded);
    EXPECT_EQ(empty.channelCount, 0);
    EXPECT_EQ(empty.sampleCount, 0);
  }
}

TEST(ArchiveReader, TimeStepThatIsNoNumberBecomesZero) {
  for (const double step :
       {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), -0.5}) {
    ArchiveFile file = TwoChannels();
    file.timeStep = step;
    CHROM record;
    ASSERT_EQ(Read(record, file), kStatusLoaded);
    // Only NaN and infinity become zero. The step of -0.5 is finite and is kept with its sign.
    EXPECT_EQ(record.timeStep, std::isfinite(step) ? step : 0.0);
  }
}

TEST(ArchiveReader, CannotOpenAndReadError) {
  testsupport::TempDir dir;
  CHROM missing;
  EXPECT_EQ(ReadArchiveChromatogram(missing, dir.File("absent.chr")), kStatusCannotOpen);

  const std::string bytes = BuildArchiveFile(TwoChannels());
  // The stream fails inside the signature, among the fields, and inside the samples. A file that
  // merely ends at the first or last of these places is of unknown format or loads in part; a
  // failing stream must be a read error in all three.
  for (const std::size_t failAt : {std::size_t{5}, std::size_t{100}, bytes.size() - 5}) {
    SCOPED_TRACE(failAt);
    testsupport::FailingStreambuf buffer(bytes, failAt);
    std::istream in(&buffer);
    CHROM record;
    EXPECT_EQ(ReadArchiveChromatogram(record, in), kStatusReadError);
    // Even after an error, each scan that is counted must have both its values stored, or Sample
    // would read past the end. The max keeps a negative count from turning into a huge unsigned
    // one.
    EXPECT_GE(record.samples.size(), static_cast<std::size_t>(std::max(record.sampleCount, 0)) * 2);
  }

  const std::string path = dir.File("archive.chr");
  testsupport::WriteFile(path, bytes);
  CHROM record;
  // The overload that takes a path must give the same result as the stream one for the same bytes.
  EXPECT_EQ(ReadArchiveChromatogram(record, path), kStatusLoaded);
  EXPECT_EQ(record.sampleCount, 4);
}

}  // namespace
}  // namespace valdix
