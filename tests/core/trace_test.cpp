// SPDX-License-Identifier: GPL-3.0-or-later
#include "report/trace.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "base/file_io.h"
#include "chrom/chrom.h"
#include "chrom/file_source.h"
#include "support/run_files.h"
#include "support/temp_dir.h"

namespace valdix {
namespace {

using testsupport::TempDir;

struct Vector {
  std::string message;
  const char* digest;
};

// The test vectors of FIPS 180-4 (NIST's examples) and the million-'a' message.
const std::vector<Vector>& StandardVectors() {
  static const std::vector<Vector> vectors = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      // 448 bits: the length no longer fits the first block, padding takes a second one.
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
      {"abcdefghbcdefghicdefghijdefghijkefghijklfghijklmghijklmnhijklmnoijklmnopjklmnopqklmnopqrlm"
       "nopqrsmnopqrstnopqrstu",
       "cf5b16a778af8380036ce59e7b0492370b249b11e8f07a51afac45037afee9d1"},
      {std::string(1000000, 'a'),
       "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0"},
  };
  return vectors;
}

TEST(Sha256, StandardVectorsInOnePieceAndInPiecesOfAnySize) {
  for (const Vector& v : StandardVectors()) {
    SCOPED_TRACE(v.message.substr(0, 20) + " (" + std::to_string(v.message.size()) + " bytes)");
    EXPECT_EQ(Sha256Hex(v.message), v.digest);
    // Pieces that straddle block boundaries in every way exercise the carried-over buffer.
    for (const std::size_t piece : {std::size_t{1}, std::size_t{3}, std::size_t{63},
                                    std::size_t{64}, std::size_t{65}, std::size_t{997}}) {
      if (v.message.size() > 100000 && piece < 63) continue;  // slow, and nothing new
      Sha256 hash;
      for (std::size_t at = 0; at < v.message.size(); at += piece) {
        hash.Update(std::string_view(v.message).substr(at, piece));
      }
      EXPECT_EQ(Sha256::Hex(hash.Finish()), v.digest) << "pieces of " << piece;
    }
  }
}

TEST(Sha256, EveryLengthAroundTheBlockBoundarySplitAnywhere) {
  // The digest of a message must not depend on where it was split; lengths 0..130 cover
  // the one- and two-block paddings.
  std::string message;
  for (int i = 0; i < 130; ++i) message.push_back(static_cast<char>('A' + i % 57));
  for (std::size_t length = 0; length <= message.size(); ++length) {
    const std::string_view m = std::string_view(message).substr(0, length);
    const std::string whole = Sha256Hex(m);
    for (std::size_t split = 0; split <= length; split += 7) {
      Sha256 hash;
      hash.Update(m.substr(0, split));
      hash.Update(m.substr(split));
      ASSERT_EQ(Sha256::Hex(hash.Finish()), whole) << length << " split at " << split;
    }
  }
}

void WriteFile(const std::string& utf8Path, const std::string& bytes) {
  std::ofstream out(PathFromUtf8(utf8Path), std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::string ReadAll(const std::string& utf8Path) {
  std::ifstream in(PathFromUtf8(utf8Path), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(LoadingDigest, TheBytesReadInOnePassForRecordsThatLoaded) {
  TempDir dir;
  // Many read chunks long, under a Cyrillic name; trailing bytes after the last record count.
  testsupport::InstrumentFile detector = testsupport::RunDetectorFile(1e-4, 40000);
  detector.trailingBytes = "xyz";
  const std::string det = dir.File("\xD0\xBD\xD0\xBE\xD0\xBB\xD1\x8C 1.det");
  testsupport::WriteFile(det, testsupport::BuildInstrumentFile(detector));
  testsupport::InstrumentFile chromatogram = testsupport::RunChromatogramFile(5);
  testsupport::ArchiveFile archive;
  archive.scans = {{1, 2}, {3, 4}};
  archive.wavelengths = {250, 300};
  const std::string arc = dir.File("archive.chr");
  testsupport::WriteFile(arc, testsupport::BuildArchiveFile(archive) + std::string(5000, 'z'));
  DetectionSettings settings;
  settings.level = 0.01;
  LoadOptions digest;
  digest.digest = true;
  digest.oneChannel = true;

  for (const std::string& path : {det, arc}) {
    const std::string bytes = ReadAll(path);
    const CHROM record(path, settings, digest);
    EXPECT_EQ(record.sha256Hex, Sha256Hex(bytes)) << path;
    EXPECT_EQ(record.sizeBytes, bytes.size()) << path;
    EXPECT_EQ(CHROM(path, settings).sha256Hex, "") << "asked for by the run only";
  }
  EXPECT_GT(ReadAll(det).size(), 4 * FileSource::kHeadBytes);

  // Records that did not load carry none: the run used no bytes of theirs.
  const std::string junk = dir.File("junk.chr");
  WriteFile(junk, std::string(300000, 'j'));
  const std::string cut = dir.File("cut.chr");
  WriteFile(cut, testsupport::BuildInstrumentFile(chromatogram).substr(0, 500));
  for (const std::string& path : {junk, cut, dir.File("missing.chr"), dir.File("")}) {
    const CHROM record(path, settings, digest);
    EXPECT_NE(record.status, kStatusLoaded) << path;
    EXPECT_EQ(record.sha256Hex, "") << path;
    EXPECT_EQ(record.sizeBytes, 0u) << path;
  }
}

TEST(FileSource, ServesTheFrontAgainSeeksForwardAndReadsEachByteOnce) {
  TempDir dir;
  std::string bytes;
  for (int i = 0; i < 300000; ++i) bytes.push_back(static_cast<char>((i * 131) & 0xFF));
  const std::string path = dir.File("big.bin");
  WriteFile(path, bytes);
  const auto at = [&bytes](std::size_t offset, std::size_t count) {
    return bytes.substr(offset, count);
  };
  const auto read = [](std::istream& in, std::size_t count) {
    std::string out(count, '\0');
    in.read(out.data(), static_cast<std::streamsize>(count));
    out.resize(static_cast<std::size_t>(in.gcount()));
    return out;
  };

  {
    // A file refused by its first bytes is not read beyond the front.
    FileSource source(path, true);
    std::istream in(&source);
    EXPECT_EQ(read(in, 20), at(0, 20));
    EXPECT_EQ(source.bytesRead(), FileSource::kHeadBytes);
  }
  FileSource source(path, true);
  ASSERT_TRUE(source.isOpen());
  ASSERT_EQ(source.size(), bytes.size());
  std::istream in(&source);
  EXPECT_EQ(read(in, 134), at(0, 134));
  in.seekg(60000);  // inside the front, across its end
  EXPECT_EQ(read(in, 10000), at(60000, 10000));
  in.seekg(0);  // the front again, after reading past it
  EXPECT_EQ(read(in, 50), at(0, 50));
  in.seekg(100000);  // forward past what was read
  EXPECT_EQ(read(in, 70000), at(100000, 70000));
  in.seekg(80000);  // behind the read position and beyond the front: gone
  EXPECT_TRUE(in.fail());
  in.clear();
  in.seekg(250000);
  EXPECT_EQ(read(in, 100000), at(250000, 50000)) << "up to the end";
  EXPECT_TRUE(in.eof());
  EXPECT_EQ(source.FinishDigest(), Sha256Hex(bytes));
  EXPECT_EQ(source.bytesRead(), bytes.size());
  EXPECT_TRUE(source.Close());
}

// A long file is hashed on a thread of its own: the digest is the same whatever the reader's
// pieces, whether the reader read to the end or FinishDigest read the rest, and a source that
// is dropped before its digest stops that thread.
TEST(FileSource, LongFilesHashedBesideTheReaderGiveTheSameDigest) {
  TempDir dir;
  const std::size_t threshold = FileSource::kHashThreadBytes;
  for (const std::size_t size :
       {threshold - 1, threshold, threshold + std::size_t{3} * 1048576 + 17}) {
    std::string bytes(size, '\0');
    for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>((i * 2654435761u) >> 13);
    const std::string path = dir.File("long.bin");
    WriteFile(path, bytes);
    const std::string expected = Sha256Hex(bytes);
    for (const std::size_t piece : {std::size_t{65530}, std::size_t{1000}, size}) {
      SCOPED_TRACE(testing::Message() << "size " << size << ", pieces of " << piece);
      FileSource source(path, true);
      std::istream in(&source);
      std::string got(piece, '\0');
      std::string back;
      // Up to half the file in the reader's pieces; FinishDigest reads the rest.
      while (back.size() < size / 2) {
        in.read(got.data(), static_cast<std::streamsize>(piece));
        back.append(got, 0, static_cast<std::size_t>(in.gcount()));
        if (!in) break;
      }
      EXPECT_TRUE(back == bytes.substr(0, back.size()));
      EXPECT_EQ(source.FinishDigest(), expected);
      EXPECT_EQ(source.bytesRead(), size);
    }
    FileSource dropped(path, true);
    std::istream in(&dropped);
    std::string some(300000, '\0');
    in.read(some.data(), static_cast<std::streamsize>(some.size()));
    EXPECT_TRUE(some == bytes.substr(0, some.size()));
  }
}

TEST(ReportTrace, FilesInListOrderAndTheSettingsAsTheStoreWritesThem) {
  TempDir dir;
  const std::string a = dir.File("v5.chr"), b = dir.File("zero.det");
  AppSettings s;
  s.detection.wavelength = 254;
  s.detection.level = 0.01;
  s.detection.width = 2.5;
  s.measureStart = 1.25;
  s.noiseLimit = 0.001;
  s.dataPath = "C:\\Data\\K-17";

  const std::vector<std::pair<std::string, std::string>> comma = {
      {"Detection/Wavelength", "254"},  {"Detection/Level", "0,01"},
      {"Detection/Width", "2,5"},       {"Detection/MinimalArea", "20"},
      {"Detection/ZeroStart", "0,9"},   {"Detection/ZeroEnd", "1,1"},
      {"Detection/NumberOfPeaks", "3"}, {"Drift/MeasureStart", "1,25"},
      {"Limits/Signal", "1"},           {"Limits/Time", "1"},
      {"Limits/Noise", "0,001"},        {"Limits/Drift", "5E-5"},
      {"Path/Path", "C:\\Data\\K-17"},  {"SN", "K17-0042"},
      {"Report/Annex", "auto"}};

  const std::vector<InputFileTrace> files = {
      {b, "82fcfd5215175da9e65ca7c4fb927a1fb0e61f09d54987c368e8e16ebd9c2969", 70},
      {dir.File("gone.chr"), "", 0},
      {a, StandardVectors()[1].digest, 3}};
  const ReportTrace trace = MakeReportTrace(files, s, "K17-0042", ',');
  EXPECT_EQ(trace.programVersion, VALDIX_VERSION);
  EXPECT_EQ(trace.settings, comma);
  ASSERT_EQ(trace.files.size(), 3u);
  EXPECT_EQ(trace.files[0].path, b);
  EXPECT_EQ(trace.files[0].sha256Hex,
            "82fcfd5215175da9e65ca7c4fb927a1fb0e61f09d54987c368e8e16ebd9c2969");
  EXPECT_EQ(trace.files[0].sizeBytes, 70u);
  EXPECT_EQ(trace.files[1].path, dir.File("gone.chr"));
  EXPECT_EQ(trace.files[1].sha256Hex, "");
  EXPECT_EQ(trace.files[2].sha256Hex, StandardVectors()[1].digest);
  EXPECT_EQ(trace.files[2].sizeBytes, 3u);

  // Under a decimal point only the separator changes; an empty serial number is kept.
  const ReportTrace dot = MakeReportTrace({}, s, "", '.');
  ASSERT_EQ(dot.settings.size(), 15u);
  EXPECT_EQ(dot.settings[1].second, "0.01");
  EXPECT_EQ(dot.settings[7].second, "1.25");
  EXPECT_EQ(dot.settings[13], (std::pair<std::string, std::string>{"SN", ""}));
  EXPECT_TRUE(dot.files.empty());
  EXPECT_FALSE(dot.empty());
  const ReportTrace blank;
  EXPECT_TRUE(blank.empty());

  // With the suitability page the section it is judged by follows, in its reading order.
  s.suitability.page = true;
  s.suitability.minPlates = 2000;
  s.suitability.maxRsdArea = 1.5;
  std::vector<std::pair<std::string, std::string>> withPage = comma;
  withPage.insert(withPage.end() - 1, {{"Suitability/Plates", "2000"},
                                       {"Suitability/SymmetryMin", ""},
                                       {"Suitability/SymmetryMax", ""},
                                       {"Suitability/Resolution", ""},
                                       {"Suitability/SignalToNoise", ""},
                                       {"Suitability/RSDTime", ""},
                                       {"Suitability/RSDArea", "1,5"},
                                       {"Suitability/B", ""},
                                       {"Suitability/NoiseWindow", "5"},
                                       {"Suitability/Page", "1"}});
  EXPECT_EQ(MakeReportTrace({}, s, "K17-0042", ',').settings, withPage);

  // The annex mode goes with the trace, as its settings name it.
  EXPECT_EQ(dot.annex, AnnexMode::Auto);
  s.report.annex = AnnexMode::Never;
  const ReportTrace never = MakeReportTrace({}, s, "", '.');
  EXPECT_EQ(never.annex, AnnexMode::Never);
  EXPECT_EQ(never.settings.back(), (std::pair<std::string, std::string>{"Report/Annex", "never"}));

  // The pages' language: named only when it is not the designed English.
  EXPECT_EQ(never.language, "en");
  s.report.language = ReportLanguage::German;
  const ReportTrace german = MakeReportTrace({}, s, "", '.');
  EXPECT_EQ(german.language, "de");
  EXPECT_EQ(german.settings.size(), never.settings.size() + 1);
  EXPECT_EQ(german.settings.back(), (std::pair<std::string, std::string>{"Report/Language", "de"}));
}

}  // namespace
}  // namespace valdix
