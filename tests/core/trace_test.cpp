#include "report/trace.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "base/file_io.h"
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

TEST(DigestFile, WholeFileInChunksAndUnreadableFiles) {
  TempDir dir;
  // Larger than one read chunk, with every byte value, under a non-ASCII name.
  std::string bytes;
  for (int i = 0; i < 200000; ++i) bytes.push_back(static_cast<char>((i * 131) & 0xFF));
  const std::string path =
      dir.File("\xD0\xB4\xD0\xB5\xD1\x82\xD0\xB5\xD0\xBA\xD1\x82\xD0\xBE\xD1\x80.det");
  WriteFile(path, bytes);
  const FileDigest digest = DigestFile(path);
  EXPECT_TRUE(digest.readable);
  EXPECT_EQ(digest.sha256Hex, Sha256Hex(bytes));
  EXPECT_EQ(digest.sizeBytes, bytes.size());

  const std::string empty = dir.File("empty.chr");
  WriteFile(empty, "");
  EXPECT_EQ(DigestFile(empty).sha256Hex, StandardVectors()[0].digest);
  EXPECT_TRUE(DigestFile(empty).readable);

  for (const std::string& unreadable : {dir.File("missing.chr"), dir.File("")}) {
    const FileDigest none = DigestFile(unreadable);
    EXPECT_FALSE(none.readable) << unreadable;
    EXPECT_EQ(none.sha256Hex, "") << unreadable;
    EXPECT_EQ(none.sizeBytes, 0u) << unreadable;
  }
}

TEST(ReportTrace, FilesInListOrderAndTheSettingsAsTheStoreWritesThem) {
  TempDir dir;
  const std::string a = dir.File("v5.chr"), b = dir.File("zero.det");
  WriteFile(a, "abc");
  WriteFile(b, std::string(70, '\0'));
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
      {"Path/Path", "C:\\Data\\K-17"},  {"SN", "K17-0042"}};

  const ReportTrace trace = MakeReportTrace({b, dir.File("gone.chr"), a}, s, "K17-0042", ',');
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
  ASSERT_EQ(dot.settings.size(), 14u);
  EXPECT_EQ(dot.settings[1].second, "0.01");
  EXPECT_EQ(dot.settings[7].second, "1.25");
  EXPECT_EQ(dot.settings[13], (std::pair<std::string, std::string>{"SN", ""}));
  EXPECT_TRUE(dot.files.empty());
  EXPECT_FALSE(dot.empty());
  EXPECT_TRUE(ReportTrace{}.empty());
}

}  // namespace
}  // namespace valdix
