// SPDX-License-Identifier: GPL-3.0-or-later
// The instrument format: decoding of the header, the parameter block and the data records,
// and how damaged files are handled.
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "chrom/chrom.h"
#include "support/chrom_writer.h"
#include "support/failing_stream.h"
#include "support/temp_dir.h"

namespace valdix {
namespace {

using testsupport::BuildInstrumentFile;
using testsupport::DataRecord;
using testsupport::InstrumentFile;
using testsupport::RawFromSample;
using testsupport::Scan;

// Hands the reader the exact length of the bytes as the file size. The tests that need a wrong
// size or a failing stream call ReadInstrumentChromatogram themselves.
ChromStatus Read(CHROM& record, const std::string& bytes) {
  std::istringstream in(bytes);
  return ReadInstrumentChromatogram(record, in, bytes.size());
}

ChromStatus Read(CHROM& record, const InstrumentFile& file) {
  return Read(record, BuildInstrumentFile(file));
}

// The scans of a record as written by the writer, for comparing whole signals.
std::vector<Scan> Scans(const CHROM& record) {
  std::vector<Scan> scans;
  // sampleCount is the index of the last stored scan, so that last scan is left out here. With a
  // count of -1 or 0 the loop does not run and the list is empty.
  for (std::int32_t j = 0; j < record.sampleCount; ++j) {
    Scan scan;
    for (std::int32_t c = 0; c < record.channelCount; ++c) scan.push_back(record.Sample(j, c));
    scans.push_back(scan);
  }
  return scans;
}

// A record the reader has not touched looks like a new one.
void ExpectUntouched(const CHROM& record) {
  // Comparing with a default record keeps the starting values out of the tests. The samples are
  // checked for being empty, so a reader that allocated them before failing would be caught too.
  const CHROM fresh;
  EXPECT_EQ(record.vial, fresh.vial);
  EXPECT_EQ(record.sampleVolume, fresh.sampleVolume);
  EXPECT_EQ(record.operatorName, fresh.operatorName);
  EXPECT_EQ(record.eluents, fresh.eluents);
  EXPECT_EQ(record.channelCount, fresh.channelCount);
  EXPECT_EQ(record.sampleCount, fresh.sampleCount);
  EXPECT_EQ(record.methodBlock, fresh.methodBlock);
  EXPECT_TRUE(record.samples.empty());
}

// The signal needs at least three scans before any time shift is applied, and all channels
// here are recorded at the same instant, so values pass through unchanged.
InstrumentFile FullDescription() {
  InstrumentFile file;
  file.fileType = 2;
  file.vial = 4;
  file.sampleVolume = 25;
  file.wavelengths = {250, 210};
  file.measureTimeCode = 5;
  file.twoBeam = 1;
  file.linearityMode = 0;
  file.lowerCell = 1;
  file.pressure = 12.5;
  file.temperature = 30.0;
  file.flow = 800;
  file.gradient = {{0, 10, 800}, {5000, 90, 700}};
  file.texts.operatorName = "Иванов И.И.";
  file.texts.columnText = "C18";
  file.texts.columnNumber = "12";
  file.texts.columnDiameter = "4.6";
  file.texts.columnLength = "150";
  file.texts.particleSize = "5";
  file.texts.columnVolume = "2.5";
  file.texts.eluentA = "Вода";
  file.texts.eluentB = "Ацетонитрил";
  file.texts.sampleName = "Смесь №3";
  file.date = {14, 3, 2023, 2};
  file.time = {10, 30, 15, 42};
  // Four scans give a sampleCount of 3, because the last one is stored without being counted.
  file.scans = {{100, -200}, {300, -400}, {500, -600}, {700, -800}};
  return file;
}

TEST(InstrumentReader, DecodesEveryField) {
  const InstrumentFile file = FullDescription();
  const std::string bytes = BuildInstrumentFile(file);
  CHROM record;
  ASSERT_EQ(Read(record, bytes), kStatusLoaded);

  EXPECT_EQ(record.vial, 4);
  EXPECT_EQ(record.sampleVolume, 25);
  EXPECT_EQ(record.channelCount, 2);
  EXPECT_EQ(record.wavelengths[0], 250);
  EXPECT_EQ(record.wavelengths[1], 210);
  // Slots past the last channel of the block stay 0.
  EXPECT_EQ(record.wavelengths[2], 0);
  EXPECT_EQ(record.measureTimeCode, 5);
  EXPECT_EQ(record.twoBeam, 1);
  EXPECT_EQ(record.linearityMode, 0);
  EXPECT_EQ(record.lowerCell, 1);
  EXPECT_EQ(record.pressure, 12.5);
  EXPECT_EQ(record.temperature, 30.0);
  EXPECT_EQ(record.flowRate, 800);
  EXPECT_EQ(record.operatorName, "Иванов И.И.");
  EXPECT_EQ(record.eluents, "Вода\nАцетонитрил");
  EXPECT_EQ(record.columnNumber, "12");
  // The parts come in the order number, diameter, length, free text, particle size, volume,
  // whatever their order in the file description.
  EXPECT_EQ(record.columnDescription, "N=12, D(mm)=4.6, L(mm)=150, C18, dP(um)=5, V(ul)=2.5");
  EXPECT_EQ(record.sampleName, "Смесь №3");
  EXPECT_EQ(record.runDate.day, 14);
  EXPECT_EQ(record.runDate.month, 3);
  EXPECT_EQ(record.runDate.year, 2023);
  EXPECT_EQ(record.runDate.weekday, 2);
  EXPECT_EQ(record.runTime.hour, 10);
  EXPECT_EQ(record.runTime.minute, 30);
  EXPECT_EQ(record.runTime.second, 15);
  EXPECT_EQ(record.runTime.hundredths, 42);

  // The method block is carried verbatim, and its gradient table reads back.
  const std::string method = bytes.substr(134 + 58, kMethodBlockSize);
  // The block starts at byte 134, right after the header, and the method block 58 bytes further
  // on, at byte 192. Comparing raw bytes also covers the fields that no accessor reads.
  EXPECT_EQ(std::string(record.methodBlock.begin(), record.methodBlock.end()), method);
  ASSERT_EQ(record.GradientStepCount(), 2);
  EXPECT_EQ(record.GradientStepAt(1).volume, 5000);
  EXPECT_EQ(record.GradientStepAt(1).percentB, 90);
  EXPECT_EQ(record.GradientStepAt(1).flow, 700);
  // Both values are 800 here: the flow field of the block and the flow of the first gradient step.
  EXPECT_EQ(record.GradientStepAt(0).flow, record.flowRate);

  EXPECT_EQ(record.sampleCount, 3);  // the last scan is stored but not counted
  // The time step is in minutes: stamps 1000 ms apart, divided by 60000.
  EXPECT_EQ(record.timeStep, 1000 / 60000.0);
  EXPECT_EQ(Scans(record), (std::vector<Scan>{{100, -200}, {300, -400}, {500, -600}}));
  // Four scans of two channels, the uncounted last scan included.
  EXPECT_EQ(record.samples.size(), 8u);
}

// Tries signatures against file types. Case in the signature does not matter, but a missing letter
// or a space in place of the hyphen refuses the file. Types 1, 2 and 7 load, and 0 and 3 do not.
TEST(InstrumentReader, SignatureAndFileType) {
  struct Case {
    const char* signature;
    std::int16_t fileType;
    ChromStatus status;
    std::int32_t vial;
  };
  // The file always says vial 4. Type 7 loads but reports -1 instead, and a refused file leaves
  // the field at 0.
  const Case cases[] = {
      {"Qaldor-Scope", 1, kStatusLoaded, 4},        {"QALDOR-scope", 2, kStatusLoaded, 4},
      {"Qaldor-Scope", 7, kStatusLoaded, -1},       {"Qaldor-Scope", 3, kStatusUnknownFormat, 0},
      {"Qaldor-Scope", 0, kStatusUnknownFormat, 0}, {"Qaldor-Scop", 1, kStatusUnknownFormat, 0},
      {"Qaldor Scope", 1, kStatusUnknownFormat, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.signature) + " type " + std::to_string(c.fileType));
    InstrumentFile file = FullDescription();
    file.signature = c.signature;
    file.fileType = c.fileType;
    CHROM record;
    EXPECT_EQ(Read(record, file), c.status);
    EXPECT_EQ(record.vial, c.vial);
  }
}

// A stored code c stands for 360 - 2 * c: 55 gives 250, 0 gives 360, 100 gives 160 and 180 gives
// 0.
TEST(InstrumentReader, WavelengthCodes) {
  InstrumentFile file;
  file.wavelengthCodes = {55, 0, 100, 180};
  CHROM record;
  ASSERT_EQ(Read(record, file), kStatusLoaded);
  // The file has no scans, so the channel count is the one from the block.
  EXPECT_EQ(record.channelCount, 4);
  EXPECT_EQ(record.wavelengths[0], 250);
  EXPECT_EQ(record.wavelengths[1], 360);
  EXPECT_EQ(record.wavelengths[2], 160);
  EXPECT_EQ(record.wavelengths[3], 0);
}

// Each part of the description after the number brings its own leading comma, and an empty part is
// left out with its label. Without a column number the text therefore begins with ", ".
TEST(InstrumentReader, ColumnDescriptionAndEluents) {
  struct Case {
    const char* columnNumber;
    const char* diameter;
    const char* columnText;
    const char* particleSize;
    const char* volume;
    const char* eluentA;
    const char* eluentB;
    const char* description;
    const char* eluents;
  };
  // An empty eluent is replaced by NNNNNN, so the two lines are there even when both names are
  // missing. In the last row an eluent really stored as NNNNNN gives the same text as an empty
  // one.
  const Case cases[] = {
      {"", "", "", "", "", "", "", "", "NNNNNN\nNNNNNN"},
      {"", "4.6", "C18", "", "", "", "B", ", D(mm)=4.6, C18", "NNNNNN\nB"},
      {"7", "", "", "", "2", "A", "", "N=7, V(ul)=2", "A\nNNNNNN"},
      {"", "", "", "3", "", "NNNNNN", "", ", dP(um)=3", "NNNNNN\nNNNNNN"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.description);
    InstrumentFile file;
    file.texts.columnNumber = c.columnNumber;
    file.texts.columnDiameter = c.diameter;
    file.texts.columnText = c.columnText;
    file.texts.particleSize = c.particleSize;
    file.texts.columnVolume = c.volume;
    file.texts.eluentA = c.eluentA;
    file.texts.eluentB = c.eluentB;
    CHROM record;
    ASSERT_EQ(Read(record, file), kStatusLoaded);
    EXPECT_EQ(record.columnDescription, c.description);
    EXPECT_EQ(record.eluents, c.eluents);
  }
}

TEST(InstrumentReader, TimeShiftOfTwoChannels) {
  InstrumentFile file;
  file.wavelengths = {250, 254};
  file.channelLagMs = 400;
  file.scans = {{1000, 5000}, {2000, 6000}, {3000, 7000}};
  CHROM record;
  ASSERT_EQ(Read(record, file), kStatusLoaded);
  EXPECT_EQ(record.channelCount, 2);
  EXPECT_EQ(record.sampleCount, 2);
  EXPECT_EQ(record.timeStep, 1000 / 60000.0);
  // f[0] = 0.4: scan 1's channel 0 moves 40 % of the way to scan 2's; channel 1 lags nothing.
  EXPECT_EQ(record.Sample(0, 0), 1000);
  // Channel 0 was read 400 ms before channel 1, so its value is moved to channel 1's instant: 2000
  // + (3000 - 2000) * 0.4 = 2400. The correction needs the following scan, so it is applied to
  // scan 1 when scan 2 arrives; scan 0 is left as recorded.
  EXPECT_EQ(record.Sample(1, 0), 2000 + 400);
  EXPECT_EQ(record.Sample(1, 1), 6000);
  // Scan 2 is the last one, beyond sampleCount but still stored, so it can be read by its index.
  EXPECT_EQ(record.Sample(2, 1), 7000);

  // The correction truncates toward zero, also for a falling signal.
  file.scans = {{0, 0}, {0, 0}, {-7, 0}};
  // The same record is read into again, so the values of the first file must be replaced. The
  // exact correction is -2.8; rounding to nearest or downward would give -3.
  ASSERT_EQ(Read(record, file), kStatusLoaded);
  EXPECT_EQ(record.Sample(1, 0), -2);  // trunc(-7 * 0.4)
}

TEST(InstrumentReader, FractionsAreMeasuredOnTheSecondScan) {
  InstrumentFile file;
  file.wavelengths = {250, 254, 260};
  file.scans = {{0, 0, 0}, {0, 0, 0}, {1000, 1000, 1000}, {0, 0, 0}};
  // Scan 0 has a lag the others do not have; scan 1 lags 250 ms per channel.
  std::vector<DataRecord> records = testsupport::ScanRecords(file);
  // Four scans of three records, in file order. Scan 1 is stamped 1000, 1250 and 1500 and scan 2
  // begins at 2000, which gives fractions of 0.5, 0.25 and 0 over a period of 1000 ms. Taken from
  // scan 0 they would be 0.02, 0.01 and 0.
  const std::int32_t stamps[] = {0, 10, 20, 1000, 1250, 1500, 2000, 2250, 2500, 3000, 3250, 3500};
  for (std::size_t k = 0; k < records.size(); ++k) records[k].timeMs = stamps[k];
  // The records now carry the signal with their changed stamps. Leaving the scans in place as well
  // would write it twice.
  file.scans.clear();
  file.extraRecords = records;
  CHROM record;
  ASSERT_EQ(Read(record, file), kStatusLoaded);
  ASSERT_EQ(record.sampleCount, 3);
  EXPECT_EQ(record.timeStep, 1000 / 60000.0);
  EXPECT_EQ(record.Sample(1, 0), 500);  // f[0] = 500 / 1000
  EXPECT_EQ(record.Sample(1, 1), 250);  // f[1] = 250 / 1000
  EXPECT_EQ(record.Sample(1, 2), 0);
  // Scan 3 falls back to 0, so scan 2 is corrected downward: 1000 + (0 - 1000) * 0.5 = 500. The
  // fractions found on scan 1 stay in use for later scans.
  EXPECT_EQ(record.Sample(2, 0), 1000 - 500);
}

// The rules for well-formed records, one record at a time, as plainly as they can be put.
struct Reference {
  std::vector<std::int32_t> samples;
  std::int32_t sampleCount = 0;
  double timeStep = 0;
};
// Assumes that each scan has the same number of records, at most eight. A surplus record would
// land in the place of the next scan's first channel, so files with scans of other lengths cannot
// be compared with this result.
Reference DecodePlainly(const std::vector<DataRecord>& records, std::int32_t channels) {
  Reference result;
  // s is the index of the current scan and p the position within it. Both are -1 until a record
  // with tag 0 opens the first scan.
  std::int32_t s = -1;
  std::int32_t p = -1;
  std::int32_t t[8] = {};
  double f[8] = {};
  for (const DataRecord& r : records) {
    // Skipped before anything else, so an ignored record neither takes a channel position nor
    // leaves its stamp behind.
    if (r.tag < 0) continue;
    if (r.tag == 0) {
      ++s;
      // p still points at the last record of scan 0 here, so p + 1 is the number of its channels.
      // Until then the passed count has no effect, because it is multiplied by s, which is 0.
      if (s == 1) channels = p + 1;
      // Runs when scan 1 and again when scan 2 opens. The second run replaces the fractions and
      // the time step of the first, and no correction happens before it, so the values from scan 0
      // matter only for the time step of a file with two scans.
      if (s == 1 || s == 2) {
        // t still holds the stamps of the previous scan, since this record's own stamp is stored
        // further down. The difference is the distance between the starts of two scans.
        const double period = r.timeMs - t[0];
        // The share of the period by which channel k was read before the last channel. The last
        // channel itself gets 0 and is never moved.
        for (int k = 0; k < channels; ++k) f[k] = (t[channels - 1] - t[k]) / period;
        result.timeStep = period / 60000;
      }
      p = -1;
    }
    // Drops records that come before the first tag 0 and so belong to no scan.
    if (s < 0) continue;
    ++p;
    // NOLINTNEXTLINE(bugprone-misplaced-widening-cast): a few small scans
    const auto i = static_cast<std::size_t>(s * channels + p);
    if (result.samples.size() <= i) result.samples.resize(i + 1);
    // The shift keeps the sign and discards the lowest byte.
    result.samples[i] = r.raw >> 8;
    if (s <= 1) {
      t[p] = r.timeMs;
    } else if (channels > 1) {
      // The value of the same channel one scan earlier. It is corrected now that its successor is
      // known, and the cast truncates toward zero. The new value stays as recorded until the next
      // scan arrives, so the last scan is never corrected.
      std::int32_t& previous = result.samples[i - static_cast<std::size_t>(channels)];
      previous += static_cast<std::int32_t>((result.samples[i] - previous) * f[p]);
    }
  }
  // The index of the last scan, not the number of scans: -1 without any, 0 with one, 3 with four.
  result.sampleCount = s;
  return result;
}

TEST(InstrumentReader, MatchesTheRecordByRecordRules) {
  // Long enough to cross several reads, with ignored records now and then, inside scans and
  // between them, which take the reader off its fast path and back.
  for (const int channels : {1, 2, 3, 4, 8}) {
    SCOPED_TRACE(channels);
    InstrumentFile file;
    file.wavelengths.assign(static_cast<std::size_t>(channels), 250);
    file.scanPeriodMs = 500;
    // Keeps the whole scan inside its period of 500 ms, so the fractions stay below 1. With eight
    // channels the lag is 55 ms and the last channel comes 385 ms after the first.
    file.channelLagMs = 500 / channels - 7;
    std::vector<std::vector<std::int32_t>> signals;
    for (int c = 0; c < channels; ++c) {
      testsupport::SignalShape shape;
      shape.peaks = {{10, 0.5 + c, 0.5}, {30, 2.0, 0.1}};
      shape.noise = 0.01;
      shape.seed = static_cast<std::uint32_t>(c + 7);
      signals.push_back(testsupport::MakeSignal(shape, 6000, 0.5));
    }
    file.scans = testsupport::ScansFromChannels(signals);
    std::vector<DataRecord> records;
    std::uint32_t pick = 12345;
    for (const DataRecord& r : testsupport::ScanRecords(file)) {
      // A fixed generator with unsigned wraparound, restarted for each channel count, so a failure
      // can be repeated with the same records.
      pick = pick * 1103515245u + 12345u;
      // About one record in 97 is preceded by an ignored one. Its value of 999999 and its stamp of
      // 0 would show in the result if the reader took it for data.
      if ((pick >> 16) % 97 == 0) records.push_back({-1, RawFromSample(999999), 0});
      records.push_back(r);
    }
    file.scans.clear();
    file.extraRecords = records;
    CHROM record;
    ASSERT_EQ(Read(record, file), kStatusLoaded);
    const Reference expected = DecodePlainly(records, channels);
    EXPECT_EQ(record.sampleCount, expected.sampleCount);
    // Compared exactly, not within a tolerance: the reader must arrive at the same double as the
    // plain rules.
    EXPECT_EQ(record.timeStep, expected.timeStep);
    EXPECT_EQ(record.samples, expected.samples);
  }
}

// Keeping one channel gives exactly that channel of the whole signal, and the same counts,
// also for files with scans of the wrong length, ignored records and very few scans; read from
// a stream or from the file, whose front the reader decodes where it lies, and with a window
// that earlier files (and junk) leave filled.
TEST(InstrumentReader, OneChannelIsThatChannelOfTheWholeSignal) {
  testsupport::TempDir dir;
  // Shared by all cases and never cleared, so each read from a path starts with the junk or with
  // the samples of an earlier file in it.
  std::vector<std::int32_t> window(70000, 0x7abcde);
  struct Case {
    const char* what;
    int channels;
    std::size_t scans;
    bool irregular;
    std::int16_t fileType;
  };
  const Case cases[] = {
      {"long, four channels", 4, 20000, false, 1},
      {"long, irregular", 3, 15000, true, 1},
      {"one channel", 1, 30000, true, 1},
      {"eight channels", 8, 5000, true, 7},
      {"three scans", 2, 3, false, 1},
      {"two scans", 2, 2, false, 7},
      {"one scan", 3, 1, false, 1},
      {"no scan", 2, 0, false, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InstrumentFile file;
    file.fileType = c.fileType;
    file.wavelengths.clear();
    // Channel k is at 220 + 10 * k, so eight channels end at 290. None of the files has 300 or
    // 555.
    for (int k = 0; k < c.channels; ++k) file.wavelengths.push_back(220 + 10 * k);
    file.scanPeriodMs = 400;
    file.channelLagMs = 400 / c.channels - 3;
    std::vector<std::vector<std::int32_t>> signals;
    for (int k = 0; k < c.channels; ++k) {
      testsupport::SignalShape shape;
      shape.peaks = {{3, 0.5 + k, 0.5}};
      shape.noise = 0.01;
      shape.seed = static_cast<std::uint32_t>(k + 3);
      signals.push_back(testsupport::MakeSignal(shape, c.scans, 0.4));
    }
    file.scans = testsupport::ScansFromChannels(signals);
    if (c.irregular) {
      std::vector<DataRecord> records;
      std::uint32_t pick = 777;
      for (const DataRecord& r : testsupport::ScanRecords(file)) {
        pick = pick * 1103515245u + 12345u;
        // One number decides the fate of each record: 0 puts an ignored record before it, 1 drops
        // it and 2 adds a surplus one after it. The last two spare records with tag 0, so the
        // number of scans does not change. With one channel each record opens a scan, and only
        // ignored records come in.
        const std::uint32_t roll = (pick >> 16) % 211;
        if (roll == 0) records.push_back({-1, RawFromSample(4242), 0});
        if (roll == 1 && r.tag > 0) continue;  // a short scan
        records.push_back(r);
        // The positive tag makes this a real record of the current scan. In the middle of a scan
        // it pushes the channels after it one position on.
        if (roll == 2 && r.tag > 0) records.push_back({5, RawFromSample(-99), r.timeMs});
      }
      file.scans.clear();
      file.extraRecords = records;
    }
    const std::string bytes = BuildInstrumentFile(file);
    const std::string path = dir.File(std::string(c.what) + ".chr");
    testsupport::WriteFile(path, bytes);
    CHROM whole;
    ASSERT_EQ(Read(whole, bytes), kStatusLoaded);
    // Every wavelength of the file, and one it lacks: a detector record then keeps channel 0,
    // a chromatogram nothing.
    for (const std::int32_t wavelength : {220, 230, 240, 290, 300, 555}) {
      SCOPED_TRACE(wavelength);
      ChannelChoice keep;
      // The wavelength counts only when all is off.
      keep.all = false;
      keep.wavelength = wavelength;
      CHROM one;
      std::istringstream in(bytes);
      ASSERT_EQ(ReadInstrumentChromatogram(one, in, bytes.size(), keep), kStatusLoaded);
      // The counts and the time step describe the whole file even when one channel is kept, so
      // callers see the same layout either way.
      EXPECT_EQ(one.sampleCount, whole.sampleCount);
      EXPECT_EQ(one.channelCount, whole.channelCount);
      EXPECT_EQ(one.timeStep, whole.timeStep);
      // The channel that this wavelength selects, worked out from the record that holds all of
      // them. It is negative when nothing is to be kept.
      const int channel = LoadingChannel(whole, whole.channelCount, wavelength);
      // With no scan or a single one there are no counted samples to compare. The max keeps a
      // negative channel from being used as an index.
      if (whole.sampleCount <= 0) {
        EXPECT_EQ(one.Channel(std::max(channel, 0)).count, 0);
        continue;
      }
      EXPECT_EQ(one.keptChannel, channel);
      if (channel < 0) {
        EXPECT_TRUE(one.samples.empty());
        continue;
      }
      const SampleView expected = whole.Channel(channel);
      // The kept channel is still asked for by its index in the file, not as channel 0.
      const SampleView got = one.Channel(channel);
      ASSERT_EQ(got.count, expected.count);
      // Two empty views would also compare equal, so the count has to be shown to be positive.
      ASSERT_GT(got.count, 0);
      std::vector<std::int32_t> a, b;
      for (std::int32_t j = 0; j < got.count; ++j) {
        a.push_back(expected[j]);
        b.push_back(got[j]);
      }
      EXPECT_EQ(b, a);
      // A channel that was not kept gives an empty view, not the samples of the kept one.
      if (channel + 1 < one.channelCount) {
        EXPECT_EQ(one.Channel(channel + 1).count, 0);
      }
      // The window is set only for the read from the path. The choice is built anew for each
      // wavelength, so the stream read above works without one.
      keep.window = &window;
      CHROM fromFile;
      ASSERT_EQ(ReadChromatogram(fromFile, path, keep, true), kStatusLoaded);
      EXPECT_EQ(fromFile.sampleCount, one.sampleCount);
      EXPECT_EQ(fromFile.keptChannel, one.keptChannel);
      // Compares the whole stored vector, not just the counted samples, so leftovers from the
      // window would show even after the last scan.
      EXPECT_EQ(fromFile.samples, one.samples);
    }
  }
}

TEST(InstrumentReader, IgnoredRecordsLeaveNoTrace) {
  InstrumentFile plain;
  plain.wavelengths = {250, 254};
  plain.channelLagMs = 300;
  plain.scans = {{1, 2}, {30, 40}, {500, 600}, {7000, 8000}, {9, 9}};
  CHROM expected;
  ASSERT_EQ(Read(expected, plain), kStatusLoaded);

  // Records before the first scan and records with a negative tag, between and inside scans.
  InstrumentFile noisy = plain;
  // The scans move into extraRecords one record at a time, to make room for ignored records
  // between them.
  noisy.scans.clear();
  // Positive tags, but no tag 0 has come yet, so these belong to no scan. Counted as data, they
  // would shift the channels of the first scan.
  noisy.leadingRecords = {{1, RawFromSample(77), 5}, {2, RawFromSample(88), 6}};
  for (const DataRecord& r : testsupport::ScanRecords(plain)) {
    // The stamp is 1 ms off that of the real record, so a reader that took it would get other
    // fractions and another time step, not just another value.
    noisy.extraRecords.push_back({-1, RawFromSample(12345), r.timeMs + 1});
    noisy.extraRecords.push_back(r);
  }
  noisy.extraRecords.push_back({-3, 0, 99999});
  CHROM record;
  ASSERT_EQ(Read(record, noisy), kStatusLoaded);
  EXPECT_EQ(record.sampleCount, expected.sampleCount);
  EXPECT_EQ(record.timeStep, expected.timeStep);
  EXPECT_EQ(record.samples, expected.samples);
}

TEST(InstrumentReader, SampleValueIsTheUpper24BitsWithSign) {
  InstrumentFile file;
  // The second argument fills the low byte, which must not reach the sample. For -5 with 0xFF the
  // raw value is -1025: the shift gives -5, while a division by 256 would give -4. The next two
  // records hold the largest and the smallest 24-bit value.
  file.extraRecords = {{0, RawFromSample(-5, 0xFF), 0},
                       {0, RawFromSample(8388607, 0x80), 1000},
                       {0, RawFromSample(-8388608, 0x01), 2000},
                       {0, 0, 3000}};
  CHROM record;
  ASSERT_EQ(Read(record, file), kStatusLoaded);
  ASSERT_EQ(record.sampleCount, 3);
  EXPECT_EQ(record.Sample(0, 0), -5);
  EXPECT_EQ(record.Sample(1, 0), 8388607);
  EXPECT_EQ(record.Sample(2, 0), -8388608);
}

// The count is one less than the number of scans, so no scan gives -1 and one scan gives 0. The
// time step stays 0 until a second scan gives a period to measure.
TEST(InstrumentReader, FewScans) {
  InstrumentFile file;
  CHROM none;
  ASSERT_EQ(Read(none, file), kStatusLoaded);
  EXPECT_EQ(none.sampleCount, -1);
  EXPECT_EQ(none.timeStep, 0);
  EXPECT_TRUE(none.samples.empty());

  file.scans = {{42}};
  CHROM one;
  ASSERT_EQ(Read(one, file), kStatusLoaded);
  EXPECT_EQ(one.sampleCount, 0);
  EXPECT_EQ(one.timeStep, 0);

  file.scans = {{42}, {43}};
  CHROM two;
  ASSERT_EQ(Read(two, file), kStatusLoaded);
  EXPECT_EQ(two.sampleCount, 1);
  EXPECT_EQ(two.timeStep, 1000 / 60000.0);
  EXPECT_EQ(two.Sample(0, 0), 42);
}

TEST(InstrumentReader, CannotOpenAndReadError) {
  testsupport::TempDir dir;
  CHROM missing;
  EXPECT_EQ(ReadInstrumentChromatogram(missing, dir.File("absent.chr")), kStatusCannotOpen);
  CHROM directory;
  // A directory must be reported as not openable, not as a read error or a file of unknown format.
  EXPECT_EQ(ReadInstrumentChromatogram(directory, dir.path().string()), kStatusCannotOpen);

  InstrumentFile file = FullDescription();
  // Long enough that the failure comes after several whole reads.
  for (int j = 0; j < 10000; ++j) file.scans.push_back({j, -j});
  const std::string bytes = BuildInstrumentFile(file);

  // Inside the data records: what was decoded stays, and stays consistent.
  {
    CHROM whole;
    ASSERT_EQ(Read(whole, bytes), kStatusLoaded);
    // The stream fails 333 bytes before the end while the reader is told the full size, so this is
    // a read error and not a short file.
    testsupport::FailingStreambuf buffer(bytes, bytes.size() - 333);
    std::istream in(&buffer);
    CHROM record;
    ASSERT_EQ(ReadInstrumentChromatogram(record, in, bytes.size()), kStatusReadError);
    EXPECT_EQ(record.operatorName, "Иванов И.И.");
    EXPECT_GT(record.sampleCount, 5000);
    // The count must never promise more than is stored: two channels for each counted scan.
    EXPECT_GE(record.samples.size(), static_cast<std::size_t>(record.sampleCount) * 2);
    // The scans counted before the failure must equal the start of an undisturbed read, so a
    // partly read scan may not be counted.
    std::vector<Scan> prefix = Scans(whole);
    prefix.resize(static_cast<std::size_t>(record.sampleCount));
    EXPECT_EQ(Scans(record), prefix);
  }
  // Inside the header or the block: nothing is stored.
  for (const std::size_t failAt : {std::size_t{10}, std::size_t{100}, std::size_t{700}}) {
    SCOPED_TRACE(failAt);
    // With a header of 134 bytes and a block of 1240, byte 10 lies in the signature, byte 100
    // further on in the header and byte 700 in the block.
    testsupport::FailingStreambuf buffer(bytes, failAt);
    std::istream in(&buffer);
    CHROM record;
    EXPECT_EQ(ReadInstrumentChromatogram(record, in, bytes.size()), kStatusReadError);
    ExpectUntouched(record);
  }
}

TEST(InstrumentReader, ClaimedSizeBeyondMemoryIsNoMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "the sanitizer's allocator aborts instead of failing";
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
  GTEST_SKIP() << "the sanitizer's allocator aborts instead of failing";
#endif
#endif
  const std::string bytes = BuildInstrumentFile(FullDescription());
  std::istringstream in(bytes);
  CHROM record;
  // The stream is short, but the claimed size is 2^50 bytes. The failed allocation must come back
  // as a status, not as an exception, and before any field is stored.
  EXPECT_EQ(ReadInstrumentChromatogram(record, in, std::uint64_t{1} << 50), kStatusNoMemory);
  ExpectUntouched(record);
}

// Files whose header or block do not fit: a read error, and the record stays as it was.
TEST(InstrumentReader, DamagedHeaderOrBlockIsReadError) {
  const std::string full = BuildInstrumentFile(FullDescription());
  struct Case {
    const char* what;
    std::string bytes;
    ChromStatus status;
  };
  InstrumentFile farData = FullDescription();
  // Byte 134 is where the block begins, with its length in the first two bytes, low byte first:
  // 0x7530 is 30000. The data would then start far behind the end of the file.
  farData.patches = {{134, std::string("\x30\x75", 2)}};  // block length 30000
  InstrumentFile negativeHeader = FullDescription();
  // The header length is the first field of the file. 0xFFF0 read as a signed 16-bit number is
  // -16.
  negativeHeader.patches = {{0, std::string("\xF0\xFF", 2)}};
  InstrumentFile beforeStart = FullDescription();
  // The data start where header and block end together: 134 - 200 = -66, a position before the
  // file.
  beforeStart.blockLength = -200;
  InstrumentFile farBlock = FullDescription();
  // 0x4000 is a header length of 16384, more than the whole file has. The explicit string length
  // is needed because the first byte is zero.
  farBlock.patches = {{0, std::string("\x00\x40", 2)}};
  // A file cut before the end of the signature cannot be recognised and is of unknown format. Once
  // type and signature are read, a missing part is a read error.
  const Case cases[] = {
      {"empty", "", kStatusUnknownFormat},
      {"before the type", full.substr(0, 3), kStatusUnknownFormat},
      {"inside the signature", full.substr(0, 12), kStatusUnknownFormat},
      {"inside the header", full.substr(0, 60), kStatusReadError},
      {"inside the block", full.substr(0, 134 + 600), kStatusReadError},
      {"one byte short of the block", full.substr(0, 134 + 1239), kStatusReadError},
      {"data beyond the end", BuildInstrumentFile(farData), kStatusReadError},
      {"negative header length", BuildInstrumentFile(negativeHeader), kStatusReadError},
      {"data before the start", BuildInstrumentFile(beforeStart), kStatusReadError},
      {"block beyond the end", BuildInstrumentFile(farBlock), kStatusReadError},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    CHROM record;
    EXPECT_EQ(Read(record, c.bytes), c.status);
    ExpectUntouched(record);
  }
  // The block alone, without records, is a whole file.
  CHROM record;
  // 134 + 1240 bytes are exactly header and block, one byte more than the case that fails above.
  EXPECT_EQ(Read(record, full.substr(0, 134 + 1240)), kStatusLoaded);
  EXPECT_EQ(record.sampleCount, -1);
}

TEST(InstrumentReader, HeaderAndBlockOfOtherLengths) {
  InstrumentFile file = FullDescription();
  // Both parts are longer than usual, so the block and the data are found only by following the
  // stored lengths, not at fixed offsets.
  file.headerLength = 300;
  file.blockLength = 1300;
  CHROM record;
  ASSERT_EQ(Read(record, file), kStatusLoaded);
  EXPECT_EQ(record.operatorName, "Иванов И.И.");
  EXPECT_EQ(Scans(record), (std::vector<Scan>{{100, -200}, {300, -400}, {500, -600}}));
}

TEST(InstrumentReader, TextSlotWithoutZeroStaysInItsSlot) {
  InstrumentFile file = FullDescription();
  // Each text fills its slot to the last byte with no terminating zero. Reading on to the next
  // zero would run into the following slot.
  file.rawText = {{testsupport::kOperatorSlot, std::string(256, 'A')},
                  {testsupport::kColumnNumberSlot, std::string(16, '9')},
                  {testsupport::kSampleNameSlot, std::string(256, '\xC0')}};
  CHROM record;
  ASSERT_EQ(Read(record, file), kStatusLoaded);
  EXPECT_EQ(record.operatorName, std::string(256, 'A'));
  EXPECT_EQ(record.columnNumber, std::string(16, '9'));
  // "N=", sixteen digits and ", " make 20 characters, so the diameter follows directly after the
  // number.
  EXPECT_EQ(record.columnDescription.substr(0, 20), "N=9999999999999999, ");
  std::string letters;
  // Byte 0xC0 is the Cyrillic letter А in Windows-1251. In UTF-8 it takes two bytes, so the 256
  // bytes of the slot become 512 and the result must not be cut to the slot's size.
  for (int k = 0; k < 256; ++k) letters += "А";
  EXPECT_EQ(record.sampleName, letters);
}

TEST(InstrumentReader, ChannelCountFromTheFirstScan) {
  struct Case {
    std::int16_t blockChannels;
    std::size_t firstScan;
    std::int32_t channels;
  };
  // The block's count only says how many wavelengths to take; the first scan decides.
  const Case cases[] = {{1, 2, 2}, {3, 2, 2}, {0, 1, 1}, {-4, 3, 3}, {12, 12, 8}, {2, 10, 8}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.blockChannels << " " << c.firstScan);
    InstrumentFile file;
    // Sixteen codes of 250 nm, more than a record has room for, so each count in the cases finds
    // wavelengths to take.
    file.wavelengthCodes.assign(16, 55);
    file.channelCount = c.blockChannels;
    for (std::int32_t j = 0; j < 4; ++j) {
      Scan scan;
      for (std::size_t k = 0; k < c.firstScan; ++k) {
        // The value names its scan and channel, so a shifted layout shows at once: scan 2, channel
        // 3 is 203.
        scan.push_back(static_cast<std::int32_t>(100 * j + static_cast<std::int32_t>(k)));
      }
      file.scans.push_back(scan);
    }
    CHROM record;
    ASSERT_EQ(Read(record, file), kStatusLoaded);
    EXPECT_EQ(record.channelCount, c.channels);
    ASSERT_EQ(record.sampleCount, 3);
    for (std::int32_t j = 0; j < 3; ++j) {
      for (std::int32_t k = 0; k < c.channels; ++k) EXPECT_EQ(record.Sample(j, k), 100 * j + k);
    }
    // Wavelengths only for the block's channels, and never more than there is room for.
    const int stored = std::clamp<int>(c.blockChannels, 0, kMaxChannels);
    // Channels found in the scans beyond the block's count have no wavelength. With a block count
    // of 1 and two recorded channels, channel 1 has samples but its wavelength is 0.
    for (int k = 0; k < kMaxChannels; ++k) {
      EXPECT_EQ(record.wavelengths[static_cast<std::size_t>(k)], k < stored ? 250 : 0);
    }
  }
  // Without a second scan the block's count stands, held to the room there is.
  InstrumentFile file;
  file.channelCount = 20;
  CHROM record;
  ASSERT_EQ(Read(record, file), kStatusLoaded);
  EXPECT_EQ(record.channelCount, kMaxChannels);
  // A negative count is held to 0, and the record used before must not keep its earlier count.
  file.channelCount = -1;
  ASSERT_EQ(Read(record, file), kStatusLoaded);
  EXPECT_EQ(record.channelCount, 0);
}

TEST(InstrumentReader, ScansOfOtherLengthsKeepTheLayout) {
  InstrumentFile file;
  file.wavelengths = {250, 254, 260};
  // A long scan's extra records belong to no channel; a short scan's missing channels take
  // the previous scan's values.
  file.scans = {{1, 2, 3}, {11, 12, 13, 14, 15}, {21}, {31, 32}, {41, 42, 43}, {51, 52, 53}};
  CHROM record;
  ASSERT_EQ(Read(record, file), kStatusLoaded);
  EXPECT_EQ(record.channelCount, 3);
  // The 13 of scan 1 is carried through both short scans, since scan 3 copies what scan 2 had
  // itself taken over. The surplus 14 and 15 appear nowhere, and the sixth scan is not counted.
  EXPECT_EQ(Scans(record),
            (std::vector<Scan>{{1, 2, 3}, {11, 12, 13}, {21, 12, 13}, {31, 32, 13}, {41, 42, 43}}));
}

TEST(InstrumentReader, ShortScansNeverPassTheBuffer) {
  // Eight channels first, then scans of one record each: the layout wants eight values per
  // scan, the file gives one. Decoding stops where the buffer ends.
  InstrumentFile file;
  file.wavelengthCodes.assign(8, 55);
  file.scans.push_back({0, 1, 2, 3, 4, 5, 6, 7});
  // The file has 8 + 1999 = 2007 records, while 2000 scans of eight channels would need 16000
  // values.
  for (int j = 1; j < 2000; ++j) file.scans.push_back({j});
  CHROM record;
  ASSERT_EQ(Read(record, file), kStatusLoaded);
  EXPECT_EQ(record.channelCount, 8);
  // The bounds are loose because the exact stop depends on the size of the buffer. About 250 scans
  // of eight values fit in 2007 records.
  EXPECT_GT(record.sampleCount, 200);
  EXPECT_LT(record.sampleCount, 2000);
  EXPECT_GE(record.samples.size(), static_cast<std::size_t>(record.sampleCount) * 8);
  // Each scan after the first holds its own index, so this shows that the last counted scan was
  // decoded in its right place. The 7 below was handed on from scan 0 through all the short scans.
  EXPECT_EQ(record.Sample(record.sampleCount - 1, 0), record.sampleCount - 1);
  EXPECT_EQ(record.Sample(record.sampleCount - 1, 7), 7);
}

TEST(InstrumentReader, OddTimeStamps) {
  struct Case {
    const char* what;
    std::int32_t period;
    std::int32_t lag;
    double timeStep;
  };
  // Taken as they stand, the stamps give fractions outside 0 to 1: a lag of 5000 in a period of
  // 1000 gives 5 and a backward one -0.3. In the last case scan 2 is stamped 3000000000, which
  // wraps to -1294967296, and its distance from 1500000000 does not fit in 32 bits.
  const Case cases[] = {
      {"period 0", 0, 400, 0.0},
      {"lag beyond the period", 1000, 5000, 1000 / 60000.0},
      {"backward lag", 1000, -300, 1000 / 60000.0},
      {"backward period", -1000, 300, -1000 / 60000.0},
      // The stamps wrap in 32 bits; their difference is taken without overflow.
      {"huge", 1500000000, -1500000000, (-1294967296.0 - 1500000000.0) / 60000.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    InstrumentFile file;
    file.wavelengths = {250, 254};
    file.scanPeriodMs = c.period;
    file.channelLagMs = c.lag;
    // Channel 0 rises from 1000 to 100000 and then falls to 5, so the limits are tested in both
    // directions. An unlimited fraction of 5 would turn scan 1 into 496000.
    file.scans = {{10, 20}, {1000, 2000}, {100000, 200000}, {5, 5}};
    CHROM record;
    ASSERT_EQ(Read(record, file), kStatusLoaded);
    EXPECT_EQ(record.timeStep, c.timeStep);
    ASSERT_EQ(record.sampleCount, 3);
    // Whatever the stamps, a corrected value stays between its neighbours in time.
    EXPECT_GE(record.Sample(1, 0), 1000);
    EXPECT_LE(record.Sample(1, 0), 100000);
    EXPECT_GE(record.Sample(2, 0), 5);
    EXPECT_LE(record.Sample(2, 0), 100000);
    // The last channel has no lag and must stay as recorded, even with period 0, where its
    // fraction would be 0 / 0.
    EXPECT_EQ(record.Sample(1, 1), 2000);
  }
}

TEST(InstrumentReader, ShortFinalFragmentIsDropped) {
  InstrumentFile file;
  file.scans = {{1}, {2}, {3}};
  CHROM whole;
  ASSERT_EQ(Read(whole, file), kStatusLoaded);
  // A lone tag-0 of a fourth scan, cut after three bytes.
  file.trailingBytes = std::string("\0\0\x7F", 3);
  CHROM record;
  ASSERT_EQ(Read(record, file), kStatusLoaded);
  // Taking the fragment for a record would open a fourth scan and raise the count from 2 to 3.
  EXPECT_EQ(record.sampleCount, whole.sampleCount);
  EXPECT_EQ(record.samples, whole.samples);
}

TEST(InstrumentReader, GradientStepCountIsHeldToTheBlock) {
  struct Case {
    std::int16_t stored;
    int count;
  };
  // The block has room for 22 steps. A larger stored count is cut to that and a negative one
  // becomes 0.
  for (const Case c : {Case{0, 0}, Case{22, 22}, Case{23, 22}, Case{32767, 22}, Case{-1, 0}}) {
    SCOPED_TRACE(c.stored);
    InstrumentFile file;
    // Sets the stored count apart from the steps, which are always 22, so the count can disagree
    // with the table.
    file.gradientStepCount = c.stored;
    file.gradient.assign(22, GradientStep{1, 2, 3});
    file.gradient[21] = {-7, 100, 9};
    CHROM record;
    ASSERT_EQ(Read(record, file), kStatusLoaded);
    EXPECT_EQ(record.GradientStepCount(), c.count);
  }
  // Reads a table filled to its last step. Index 21 is the last valid one, and an index on either
  // side of the table gives an empty step instead of bytes from outside it.
  CHROM record;
  InstrumentFile file;
  file.gradient.assign(22, GradientStep{1, 2, 3});
  file.gradient[21] = {-7, 100, 9};
  ASSERT_EQ(Read(record, file), kStatusLoaded);
  EXPECT_EQ(record.GradientStepAt(21).volume, -7);
  EXPECT_EQ(record.GradientStepAt(21).percentB, 100);
  EXPECT_EQ(record.GradientStepAt(21).flow, 9);
  EXPECT_EQ(record.GradientStepAt(22).volume, 0);
  EXPECT_EQ(record.GradientStepAt(-1).volume, 0);
}

TEST(InstrumentReader, ReadsFromAPath) {
  testsupport::TempDir dir;
  // The name holds a space and Cyrillic letters, so the path must reach the file system without
  // loss.
  const std::string path = dir.File("Проба 1.chr");
  testsupport::WriteFile(path, BuildInstrumentFile(FullDescription()));
  CHROM record;
  ASSERT_EQ(ReadInstrumentChromatogram(record, path), kStatusLoaded);
  EXPECT_EQ(record.sampleCount, 3);
  EXPECT_EQ(record.operatorName, "Иванов И.И.");
}

}  // namespace
}  // namespace valdix
