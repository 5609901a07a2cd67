// SPDX-License-Identifier: GPL-3.0-or-later
// The committed sample data set: every file loads under the sample settings, and the checks
// it is meant to show pass.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "calc/run.h"
#include "calc/stats.h"
#include "chrom/chrom.h"

namespace valdix {
namespace {

const std::string kSamples = std::string(VALDIX_SOURCE_DIR) + "/samples/";

// "section/name" -> text of the sample INI file; enough of the format for this file.
std::map<std::string, std::string> ReadIni(const std::string& path) {
  // A file that cannot be opened gives no lines and so an empty map. Keys seen before any section
  // header are stored as "/name", and a repeated key keeps its last value.
  std::map<std::string, std::string> values;
  std::ifstream in(path);
  std::string line;
  std::string section;
  while (std::getline(in, line)) {
    // The size test comes first because front() and back() need a non-empty line. It also keeps a
    // lone bracket from counting as a header. "[Drift]" has 7 characters, so substr(1, 5) gives
    // "Drift".
    if (line.size() > 1 && line.front() == '[' && line.back() == ']') {
      section = line.substr(1, line.size() - 2);
    } else if (const auto equals = line.find('='); equals != std::string::npos) {
      // The split is at the first '=', so a value may contain more of them. Spaces around it are
      // kept.
      values[section + "/" + line.substr(0, equals)] = line.substr(equals + 1);
    }
  }
  return values;
}

class Samples : public testing::Test {
 protected:
  void SetUp() override {
    ini_ = ReadIni(kSamples + "valdix.ini");
    // A fatal failure here skips the test body. Without it, the first at() below would throw on a
    // missing key.
    ASSERT_FALSE(ini_.empty());
    settings_.wavelength = std::stoi(ini_.at("Detection/Wavelength"));
    settings_.numberOfPeaks = std::stoi(ini_.at("Detection/NumberOfPeaks"));
    settings_.level = Number("Detection/Level");
    settings_.width = Number("Detection/Width");
    settings_.minimalArea = Number("Detection/MinimalArea");
  }
  double Number(const std::string& key) const { return std::stod(ini_.at(key)); }

  std::map<std::string, std::string> ini_;
  DetectionSettings settings_;
};

TEST_F(Samples, ChromatogramsPassTheRepeatabilityCheck) {
  std::vector<std::unique_ptr<CHROM>> records;
  for (const char* name : {"vial-1.chr", "vial-2.chr", "vial-3.chr", "vial-4.chr", "vial-5.chr",
                           "vial-6.chr", "archive-7.chr", "archive-8.chr"}) {
    SCOPED_TRACE(name);
    auto record = std::make_unique<CHROM>(kSamples + name, settings_);
    ASSERT_EQ(record->status, kStatusLoaded);
    // Fatal, because the next lines index three peaks.
    ASSERT_EQ(record->peakCount, 3);
    EXPECT_NEAR(record->peaks[0].retentionTime, 2.0, 0.01);
    EXPECT_NEAR(record->peaks[1].retentionTime, 4.5, 0.02);
    EXPECT_NEAR(record->peaks[2].retentionTime, 7.5, 0.02);
    EXPECT_EQ(record->HasCompleteDescription(), record->vial <= 6);
    records.push_back(std::move(record));
  }
  EXPECT_EQ(records.front()->operatorName, "Иванов И.И.");
  EXPECT_EQ(records.front()->GradientStepCount(), 2);

  RepeatabilityStats stats;
  // The count returned must equal the eight files loaded above, so no record was left out of the
  // statistics.
  ASSERT_EQ(ComputeRepeatability(stats, 3, records, static_cast<int>(records.size())), 8);
  // The lower bounds matter too: identical records would give a deviation of zero and pass any
  // limit without showing a real spread.
  EXPECT_GT(stats.rsdAreaTotal, 0.05);
  EXPECT_LE(stats.rsdAreaTotal, Number("Limits/Signal"));
  EXPECT_GT(stats.rsdRetentionTimeTotal, 0.02);
  EXPECT_LE(stats.rsdRetentionTimeTotal, Number("Limits/Time"));
}

TEST_F(Samples, DetectorRecordPassesTheNoiseAndDriftCheck) {
  const CHROM detector(kSamples + "detector.det", settings_);
  ASSERT_EQ(detector.status, kStatusLoaded);
  EXPECT_EQ(detector.vial, -1);
  EXPECT_GT(detector.sampleCount * detector.timeStep, 69.0);
  NoiseDriftResult result;
  ComputeNoiseDrift(result, detector, Number("Drift/MeasureStart"), settings_.wavelength);
  // A detector record without the configured wavelength still loads and is fitted on channel 0, so
  // the status alone would not reveal a wrong channel.
  EXPECT_EQ(result.wavelength, 250);
  const DetectorFigures f =
      ComputeDetectorFigures(result, Number("Limits/Drift"), Number("Limits/Noise"));
  // A constant signal would give zeros, which meet the limits trivially.
  EXPECT_GT(f.drift, 0);
  EXPECT_GT(f.noise, 0);
  EXPECT_TRUE(f.driftPassed);
  EXPECT_TRUE(f.noisePassed);
}

}  // namespace
}  // namespace valdix
