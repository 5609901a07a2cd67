// SPDX-License-Identifier: GPL-3.0-or-later
// The suitability's texts, which the page and the window both show: the figures' digits, the
// noise note, the verdict phrases and the conclusion, over results measured by hand.
#include "report/suitability_text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace valdix {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
const std::string nb = kNoBreakSpace;

// Injections with two peaks each; h per peak (NaN: no peak-free stretch was found).
struct HandRun {
  std::vector<InjectionMeasure> measures;
  std::vector<SuitabilityInjection> injections;

  HandRun(const std::vector<std::int32_t>& vials, double noise1, double noise2,
          double plates2 = 5000) {
    for (std::size_t i = 0; i < vials.size(); ++i) {
      InjectionMeasure m;
      m.measured = true;
      for (int k = 0; k < 2; ++k) {
        PeakShape s;
        s.retentionTime = 3.0 + 2 * k + 0.001 * static_cast<double>(i);
        s.area = 100 + 0.05 * static_cast<double>(i % 3);
        s.height = 0.5;
        s.halfWidth = 0.1;
        s.plates = k == 1 ? plates2 : 5000;
        s.symmetry = 1.1;
        s.ownNoiseRange = k == 0 ? noise1 : noise2;
        m.peaks.push_back(s);
      }
      measures.push_back(std::move(m));
    }
    for (std::size_t i = 0; i < vials.size(); ++i) {
      injections.push_back(
          {{"/data/run" + std::to_string(i + 1) + ".chr", vials[i]}, &measures[i]});
    }
  }
  SuitabilityResult Compute(const SuitabilitySettings& limits) const {
    return ComputeSuitability(injections, 2, nullptr, "", limits);
  }
};

bool Has(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

TEST(SuitabilityText, FiguresShowNoDigitTheValueDoesNotHave) {
  using F = SuitabilityFigure;
  struct Case {
    F figure;
    double value;
    const char* expected;
  };
  const Case cases[] = {
      {F::Resolution, 13.1547, "13.15"},  // was "13.20"
      {F::Resolution, 12.0107, "12.01"},  // was "12.00"
      {F::Area, 103.5748, "103.57"},      // the system page's "103.570" without its false zero
      {F::Area, 12.3456, "12.346"},        {F::RetentionTime, 12.3456, "12.346"},
      {F::Rsd, 12.3456, "12.346"},  // as the system page rounds an RSD
      {F::HalfWidth, 1.23456, "1.235"},    {F::HalfWidth, 0.052345, "0.0523"},
      {F::Plates, 12345.678, "12346"},     {F::Symmetry, 1.047, "1.05"},
      {F::SignalToNoise, 783.84, "783.8"}, {F::SignalToNoise, 123456.7, "123457"},
      {F::RsdMax, 0.4136, "0.41"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(SuitabilityFigureText(c.figure, c.value, '.'), c.expected) << c.value;
  }
  EXPECT_EQ(SuitabilityFigureText(F::Area, 103.5748, ','), "103,57");
  EXPECT_EQ(SuitabilityFigureText(F::SignalToNoise, kNaN, '.'), "not determined");
  EXPECT_EQ(SuitabilityFigureText(F::SignalToNoise, kNaN, '.', true), "n.d.");
}

// The noise note says, per peak, where h came from, and never claims a stretch for a peak that
// had none.
TEST(SuitabilityText, TheNoiseNoteNamesThePeaksWithoutH) {
  struct Case {
    const char* name;
    double noise1, noise2;
    std::vector<std::string> present, absent;
  };
  const Case cases[] = {
      {"every peak",
       0.001,
       0.001,
       {"range over 5 x W1/2 in the nearest peak-free stretch"},
       {"not determined"}},
      {"no peak",
       kNaN,
       kNaN,
       {"no blank run, and no peak-free stretch of 5 x W1/2 in the chromatograms: S/N not "
        "determined"},
       {"nearest"}},
      {"peak 2 only",
       0.001,
       kNaN,
       {"in the nearest peak-free stretch of the same chromatogram (no blank run); for peak 2 "
        "(every injection): no peak-free stretch of 5 x W1/2 in the chromatogram and no blank "
        "run, so S/N is not determined"},
       {"peak 1", "peaks"}},
      {"h is 0", 0.0, 0.001, {"; for peak 1 (every injection): h is 0"}, {"peak 2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string note =
        SuitabilityNoiseText(HandRun({1, 2, 3}, c.noise1, c.noise2).Compute({}));
    for (const std::string& part : c.present) EXPECT_TRUE(Has(note, part)) << note;
    for (const std::string& part : c.absent) EXPECT_FALSE(Has(note, part)) << note;
  }
}

// Verdicts name the injections by vial, or by file when two share a vial; each phrase is one
// unbroken word; an S/N that is not determined is not a failure; the conclusion follows the
// one verdict with its reasons.
TEST(SuitabilityText, VerdictsAndConclusion) {
  SuitabilitySettings limits;
  limits.minPlates = 2000;
  limits.minSignalToNoise = 10;

  const HandRun failing({4, 7, 9}, 0.001, 0.001, 1000);
  SuitabilityResult r = failing.Compute(limits);
  EXPECT_EQ(SuitabilityPeakVerdicts(r, 0), "N" + nb + "OK!  S/N" + nb + "OK!");
  EXPECT_EQ(SuitabilityPeakVerdicts(r, 1),
            "N" + nb + "FAILED!" + nb + "(every" + nb + "injection)  S/N" + nb + "OK!");
  EXPECT_EQ(SuitabilityConclusion(r), "The system suitability requirements are not met");
  EXPECT_EQ(SuitabilityUnjudgedText(r, '.'), "");

  // One injection failing, named by its vial; with a vial shared, by its file.
  HandRun one({4, 7, 9}, 0.001, 0.001);
  one.measures[1].peaks[1].plates = 1000;
  r = one.Compute(limits);
  EXPECT_TRUE(Has(SuitabilityPeakVerdicts(r, 1), "N" + nb + "FAILED!" + nb + "(vial" + nb + "7)"));
  HandRun shared({4, 4, 9}, 0.001, 0.001);
  shared.measures[1].peaks[1].plates = 1000;
  r = shared.Compute(limits);
  EXPECT_TRUE(Has(SuitabilityPeakVerdicts(r, 1), "N" + nb + "FAILED!" + nb + "(run2.chr)"));

  // No h for peak 2: not determined, not judged, never "met" and never "FAILED!".
  r = HandRun({4, 7, 9}, 0.001, kNaN).Compute(limits);
  const std::string verdicts = SuitabilityPeakVerdicts(r, 1);
  EXPECT_TRUE(
      Has(verdicts, "S/N" + nb + "not" + nb + "determined" + nb + "(every" + nb + "injection)"))
      << verdicts;
  EXPECT_FALSE(Has(verdicts, "FAILED!")) << verdicts;
  EXPECT_EQ(SuitabilityUnjudgedText(r, '.'),
            "S/N" + nb + ">=" + nb +
                "10 not judged for peak 2 (every injection): no peak-free stretch of 5 x W1/2 in "
                "the chromatogram and no blank run");
  EXPECT_EQ(SuitabilityConclusion(r),
            "Not all requirements could be judged (no peak-free stretch of 5 x W1/2 in the "
            "chromatogram and no blank run)");

  // The requirement texts break only between whole requirements.
  limits.maxRsdArea = 2;
  EXPECT_EQ(SuitabilityLimitsText(limits, ','), "N" + nb + ">=" + nb + "2000; S/N" + nb +
                                                    ">=" + nb + "10; RSD" + nb + "S" + nb +
                                                    "<=" + nb + "2" + nb + "%");
  EXPECT_EQ(SuitabilityConclusion(HandRun({4, 7, 9}, 0.001, 0.001).Compute({})),
            "No acceptance limits are set: the figures are not judged");
}

}  // namespace
}  // namespace valdix
