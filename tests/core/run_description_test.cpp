// SPDX-License-Identifier: GPL-3.0-or-later
// The operator's run description: the [Description] INI text, and how it is laid over a
// record: where the file is silent only, refused where it contradicts the file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chrom/chrom.h"
#include "chrom/description.h"

namespace valdix {
namespace {

// Checks the two halves of a run description one after the other. ParseDescription turns INI text
// into a RunDescription and returns an empty string, or a problem that starts with the line number
// where it has one. ApplyDescription then lays the result over a CHROM; on a contradiction it
// returns false and leaves the reason in the record's status. Tests that apply a description first
// assert that it parsed, so a failure shows which half broke. The records are built by hand, with
// no chromatogram read.
TEST(RunDescription, ParsesEveryKey) {
  RunDescription d;
  // One text covers several liberties of the format: a leading byte order mark, a comment line,
  // CRLF beside LF, spaces around "=", names in another letter case, and both decimal marks.
  ASSERT_EQ(ParseDescription("\xEF\xBB\xBF; made by hand\r\n[Other]\nFlowRate=5\n"
                             "[description]\nflowrate = 1000\nWavelength=254\nSampleVolume=20\n"
                             "Operator=Иванова\nSampleName=Mix 1\nEluentA=Water\nEluentB=\n"
                             "ColumnNumber=17\nColumnDescription=C18, 150 mm\nTemperature=30,5\n"
                             "Pressure=12.5\nTwoBeam=1\nLowerCell=0\nLinearity=1\n"
                             "MeasureTime=0.36\nGradient=0:10:1000; 5000:90:1000\n"
                             "SignalFactor=0.001\n",
                             d),
            "");
  EXPECT_EQ(d.flowRate, 1000);  // the other section's key is not this one's
  EXPECT_EQ(d.wavelength, 254);
  EXPECT_EQ(d.sampleVolume, 20);
  EXPECT_EQ(d.operatorName, "Иванова");
  EXPECT_FALSE(d.eluentB.has_value());  // an empty value supplies nothing
  // The decimal comma is accepted: "30,5" reads as 30.5.
  EXPECT_EQ(d.temperature, 30.5);
  EXPECT_EQ(d.twoBeam, true);
  EXPECT_EQ(d.lowerCell, false);
  ASSERT_TRUE(d.gradient.has_value());
  ASSERT_EQ(d.gradient->size(), 2U);
  // Steps are split at ";" and their parts at ":", so "5000:90:1000" gives volume 5000 and
  // percentB 90.
  EXPECT_EQ((*d.gradient)[1].volume, 5000);
  EXPECT_EQ((*d.gradient)[1].percentB, 90);
  EXPECT_EQ(d.signalFactor, 0.001);
}

TEST(RunDescription, RefusesWhatItCannotRead) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"FlowRate=1000\n", "there is no [Description] section"},
      {"[Description]\nFlow=1000\n", "line 2: the key Flow is not known"},
      {"[Description]\nFlowRate=fast\n", "line 2: FlowRate must be a whole number"},
      {"[Description]\nFlowRate=0\n", "line 2: FlowRate must be a whole number of ul/min above 0"},
      {"[Description]\nWavelength=254.5\n", "line 2: Wavelength must be a whole number"},
      {"[Description]\nTwoBeam=yes\n", "line 2: TwoBeam must be 0 or 1"},
      {"[Description]\n\nGradient=0:10\n", "line 3: Gradient the step \"0:10\""},
      {"[Description]\nGradient=0:10:1000:5\n", "line 2: Gradient the step"},
      {"[Description]\nSignalFactor=-1\n", "line 2: SignalFactor must be a number of AU"},
      {"[Description\n", "line 1: a section name without \"]\""},
      {"[Description]\nOperator\n", "line 2: no \"=\""},
  };
  for (const auto& [text, expected] : cases) {
    RunDescription d;
    const std::string problem = ParseDescription(text, d);
    // Compares the beginning alone, so a message may go on after the expected words. A shorter
    // problem, even an empty one, fails the comparison without throwing.
    EXPECT_EQ(problem.substr(0, expected.size()), expected) << text << " -> " << problem;
  }
}

void MakeExchange(CHROM& r) {
  r.format = ChromFormat::Aia;
  r.channelCount = 1;
  // Eluents A and B share one string, split by the newline. A name of N letters counts as not
  // given, which leaves both open to the operator.
  r.eluents = "NNNNNN\nNNNNNN";
  r.operatorName = "From the file";
  r.origins[static_cast<std::size_t>(DescriptionField::Operator)] = FieldOrigin::File;
}

TEST(RunDescription, FillsOnlyWhatTheFileLacks) {
  RunDescription d;
  ASSERT_EQ(ParseDescription("[Description]\nOperator=Typed\nFlowRate=800\nWavelength=254\n"
                             "EluentB=Acetonitrile\nColumnNumber=17\nTwoBeam=1\nLinearity=0\n"
                             "MeasureTime=0.36\nGradient=0:10:800\n",
                             d),
            "");
  CHROM r;
  MakeExchange(r);
  ASSERT_TRUE(ApplyDescription(r, &d));
  EXPECT_EQ(r.operatorName, "From the file");  // the file wins
  EXPECT_EQ(r.flowRate, 800);
  EXPECT_EQ(r.wavelengths[0], 254);
  // B's placeholder is replaced in its own half of the string; A's stays, since the description
  // has no EluentA.
  EXPECT_EQ(r.eluents, "NNNNNN\nAcetonitrile");
  // With no ColumnDescription supplied, the column number alone becomes the text: 17 gives "N=17".
  EXPECT_EQ(r.columnDescription, "N=17");
  EXPECT_DOUBLE_EQ(r.MeasurementTime(), 0.36);  // code 2 with two beams
  EXPECT_EQ(r.GradientStepCount(), 1);
  EXPECT_EQ(r.GradientStepAt(0).flow, 800);
  EXPECT_EQ(r.Origin(DescriptionField::Operator), FieldOrigin::File);
  EXPECT_EQ(r.Origin(DescriptionField::FlowRate), FieldOrigin::Operator);
  EXPECT_EQ(r.Origin(DescriptionField::EluentA), FieldOrigin::None);
  EXPECT_FALSE(r.HasCompleteDescription());  // eluent A is still missing

  // A native instrument record carries all of it: nothing is taken from the operator.
  CHROM native;
  // Flow rate and wavelength equal those in d, so neither can cause a refusal here.
  native.format = ChromFormat::Instrument;
  native.flowRate = 800;
  native.channelCount = 1;
  native.wavelengths[0] = 254;
  ASSERT_TRUE(ApplyDescription(native, &d));
  // The empty name stays empty although d holds "Typed": for this format a gap is not filled.
  EXPECT_TRUE(native.operatorName.empty());
  for (const auto& [key, origin] : DescriptionOrigins(native)) EXPECT_EQ(origin, "file") << key;
}

TEST(RunDescription, RefusesContradictionsNamingBoth) {
  struct Case {
    std::string ini;
    std::string detail;
  };
  // The last case differs from the others: 0.5 s parses as a number but is refused as a
  // measurement time when applied, without a file value being quoted.
  const std::vector<Case> cases = {
      {"Wavelength=220", "the run description gives Wavelength 220 nm, the file 250, 254 nm"},
      {"SampleVolume=10", "the run description gives SampleVolume 10 ul, the file 20 ul"},
      {"FlowRate=900", "the run description gives FlowRate 900 ul/min, the file 1000 ul/min"},
      {"MeasureTime=0.5", "the run description's MeasureTime 0.5 s is no measurement time"},
  };
  for (const Case& c : cases) {
    RunDescription d;
    ASSERT_EQ(ParseDescription("[Description]\n" + c.ini + "\n", d), "");
    CHROM r;
    r.format = ChromFormat::Archive;
    r.channelCount = 2;
    // With two channels the message has to list both wavelengths; 220 matches neither 250 nor 254.
    r.wavelengths = {250, 254};
    r.sampleVolume = 20;
    r.flowRate = 1000;
    EXPECT_FALSE(ApplyDescription(r, &d)) << c.ini;
    EXPECT_EQ(r.status, kStatusRefused);
    EXPECT_EQ(r.statusDetail.English().substr(0, c.detail.size()), c.detail);
  }
}

}  // namespace
}  // namespace valdix
