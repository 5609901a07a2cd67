// SPDX-License-Identifier: GPL-3.0-or-later
// System-suitability figures on signals whose answers are known by hand or by a fine numeric
// reference: Gaussian and exponentially modified Gaussian peaks, two separated peaks, a noise
// band of known range, the pharmacopoeia's worked RSDmax example.
#include "calc/suitability.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "chrom/chrom.h"
#include "chrom/peak.h"

namespace valdix {
namespace {

constexpr double kAU = 65536.0;
const double kHalfWidthPerSigma = 2 * std::sqrt(2 * std::log(2.0));  // W½ = 2.3548 σ

// A one-channel chromatogram holding signal, searched as loading searches it.
struct Chromatogram {
  CHROM record;
  PEAK_TABLE table{&record};

  Chromatogram(const std::vector<std::int32_t>& signal, double timeStep, std::int32_t threshold) {
    record.channelCount = 1;
    record.wavelengths[0] = 250;
    record.sampleCount = static_cast<std::int32_t>(signal.size());
    record.timeStep = timeStep;
    record.flowRate = 1000;
    record.samples = signal;
    table.FindPeaks(0, threshold, 5);
  }
  PeakShape Measure(int k) const { return MeasurePeak(ChannelOf(record, 0), table.At(k)); }
};

std::vector<std::int32_t> Sampled(int count, const std::function<double(double)>& f) {
  std::vector<std::int32_t> out;
  out.reserve(static_cast<std::size_t>(count));
  for (int j = 0; j < count; ++j) out.push_back(static_cast<std::int32_t>(std::lround(f(j))));
  return out;
}

double Gaussian(double x, double amplitude, double centre, double sigma) {
  const double z = (x - centre) / sigma;
  return amplitude * std::exp(-0.5 * z * z);
}

TEST(Suitability, GaussianPlatesAndSymmetry) {
  // σ in samples from coarse to fine: the interpolated widths must hold at every sampling.
  // The detection level at 0 and at 2 % of the height: the baseline must be the signal's own
  // (0 here), not the level the search crossed.
  const double dt = 0.01;  // min per sample
  for (const std::int32_t threshold : {0, 20000}) {
    for (const double sigma : {8.0, 20.0, 45.0}) {
      SCOPED_TRACE(testing::Message() << "sigma " << sigma << " threshold " << threshold);
      const double centre = 40 * sigma + 0.3;  // apex between two samples
      Chromatogram c(Sampled(static_cast<int>(80 * sigma),
                             [&](double x) { return Gaussian(x, 1e6, centre, sigma); }),
                     dt, threshold);
      ASSERT_EQ(c.table.Count(), 1);
      const PeakShape s = c.Measure(0);
      EXPECT_TRUE(s.problem.empty()) << s.problem.English();

      const double tR = centre * dt;
      const double expectedPlates = (tR / (sigma * dt)) * (tR / (sigma * dt)) * 5.54 /
                                    (kHalfWidthPerSigma * kHalfWidthPerSigma);
      EXPECT_NEAR(s.retentionTime, tR, 1e-4);
      EXPECT_NEAR(s.height, 1e6 / kAU, 1e-3 * 1e6 / kAU);
      EXPECT_NEAR(s.halfWidth, kHalfWidthPerSigma * sigma * dt,
                  0.0025 * kHalfWidthPerSigma * sigma * dt);
      EXPECT_NEAR(s.plates / expectedPlates, 1.0, 0.005);
      EXPECT_NEAR(s.symmetry, 1.00, 0.01);
      // The 5 % width of a Gaussian: 2 σ √(2 ln 20).
      EXPECT_NEAR(s.width5 / (2 * sigma * dt * std::sqrt(2 * std::log(20.0))), 1.0, 0.005);
    }
  }
}

// Exponentially modified Gaussian (a Gaussian of σ convolved with an exponential of τ), the
// usual model of a tailing peak.
double Emg(double x, double area, double mu, double sigma, double tau) {
  const double z = (sigma / tau - (x - mu) / sigma) / std::sqrt(2.0);
  return area / (2 * tau) * std::exp(sigma * sigma / (2 * tau * tau) - (x - mu) / tau) *
         std::erfc(z);
}

// As of the continuous function: apex and 5 % crossings found on a grid of σ/2000, crossings
// refined by bisection.
double ReferenceSymmetry(const std::function<double(double)>& f, double from, double to,
                         double step) {
  double apex = from;
  // NOLINTNEXTLINE(cert-flp30-c): a coarse search; the exact count of steps does not matter.
  for (double x = from; x <= to; x += step) {
    if (f(x) > f(apex)) apex = x;
  }
  double lo = apex - step;
  double hi = apex + step;
  for (int i = 0; i < 200; ++i) {  // golden enough: ternary search on a unimodal stretch
    const double m1 = lo + (hi - lo) / 3;
    const double m2 = hi - (hi - lo) / 3;
    if (f(m1) < f(m2)) {
      lo = m1;
    } else {
      hi = m2;
    }
  }
  apex = (lo + hi) / 2;
  const double level = 0.05 * f(apex);
  const auto cross = [&](double inside, double outside) {
    for (int i = 0; i < 200; ++i) {
      const double m = (inside + outside) / 2;
      (f(m) > level ? inside : outside) = m;
    }
    return (inside + outside) / 2;
  };
  const double lead = cross(apex, from);
  const double trail = cross(apex, to);
  return (trail - lead) / (2 * (apex - lead));
}

TEST(Suitability, TailingPeakAgainstFineReference) {
  const double sigma = 12;  // samples
  for (const double ratio : {0.5, 1.0, 2.0}) {
    SCOPED_TRACE(ratio);
    const double tau = ratio * sigma;
    const double mu = 400;
    const auto f = [&](double x) { return Emg(x, 3e7, mu, sigma, tau); };
    const double reference = ReferenceSymmetry(f, mu - 10 * sigma, mu + 40 * tau, sigma / 2000);
    Chromatogram c(Sampled(static_cast<int>(mu + 60 * tau), f), 0.005, 0);
    ASSERT_EQ(c.table.Count(), 1);
    const PeakShape s = c.Measure(0);
    EXPECT_GT(s.symmetry, 1.05);
    EXPECT_NEAR(s.symmetry / reference, 1.0, 0.01) << "reference " << reference;
  }
}

// A whole small run through ComputeSuitability: two Gaussians of known separation in every
// injection, and a blank holding a band of known range.
TEST(Suitability, ResolutionAndSignalToNoiseOverInjections) {
  const double dt = 0.01;
  const double sigma = 10;
  const double first = 300;
  const double second = first + 12 * sigma;  // baseline-separated: the search splits them
  std::vector<std::unique_ptr<Chromatogram>> runs;
  std::vector<InjectionMeasure> measures;
  for (int i = 0; i < 3; ++i) {
    const double shift = 0.2 * i;  // small retention drift between injections
    runs.push_back(
        std::make_unique<Chromatogram>(Sampled(700,
                                               [&](double x) {
                                                 return Gaussian(x, 8e5, first + shift, sigma) +
                                                        Gaussian(x, 4e5, second + shift, sigma);
                                               }),
                                       dt, 0));
    ASSERT_EQ(runs.back()->table.Count(), 2);
    measures.push_back(
        MeasureInjection(runs.back()->record, 0, runs.back()->table, {0, 1}, 5, false));
  }

  // Blank: ±300 sample units about an offset, so the range is 600 units wherever it is read.
  SignalTrace blank;
  blank.timeStep = dt;
  for (int j = 0; j < 2000; ++j) blank.values.push_back(5000 + ((j % 3 == 0) ? 300 : -300));

  std::vector<SuitabilityInjection> injections;
  for (std::size_t i = 0; i < 3; ++i) {
    injections.push_back({{"inj", static_cast<std::int32_t>(i) + 1}, &measures[i]});
  }
  SuitabilitySettings settings;
  settings.noiseWindowFactor = 5;  // 20 widths would find no peak-free stretch below
  settings.minResolution = 3.0;
  settings.minSignalToNoise = 10;
  const SuitabilityResult r = ComputeSuitability(injections, 2, &blank, "blank.chr", settings);
  ASSERT_TRUE(r.computed) << r.reason.English();
  ASSERT_EQ(r.peaks.size(), 2u);
  EXPECT_EQ(r.blankPath, "blank.chr");

  // Rs = 1.18 · 12 σ / (2 · 2.3548 σ) = 3.0066 in every injection.
  const double expectedRs = 1.18 * 12 / (2 * kHalfWidthPerSigma);
  ASSERT_EQ(r.peaks[0].resolution.size(), 3u);
  EXPECT_TRUE(r.peaks[1].resolution.empty());
  for (const double rs : r.peaks[0].resolution) EXPECT_NEAR(rs / expectedRs, 1.0, 0.005);
  EXPECT_NEAR(r.peaks[0].resolutionSummary.mean / expectedRs, 1.0, 0.005);
  EXPECT_EQ(r.peaks[0].resolutionVerdict[0], Verdict::Passed);

  // S/N = 2H/h with h = 600 units from the blank, at the place of each peak.
  for (std::size_t k = 0; k < 2; ++k) {
    const double height = k == 0 ? 8e5 : 4e5;
    for (std::size_t i = 0; i < 3; ++i) {
      EXPECT_EQ(r.peaks[k].noiseSource[i], NoiseSource::Blank);
      EXPECT_DOUBLE_EQ(r.peaks[k].noiseRange[i], 600 / kAU);
      EXPECT_NEAR(r.peaks[k].signalToNoise[i] / (2 * height / 600), 1.0, 1e-3);
      EXPECT_FALSE(r.peaks[k].noiseCut[i]);
    }
  }
  // The retention times' RSD: the shift of 0.2 samples per injection is known.
  const double t0 = first * dt;
  const double sdT = 0.2 * dt;  // sample SD of t0, t0 + 0.2 dt, t0 + 0.4 dt
  const double expectedRsd = sdT / (t0 + sdT) * 100;
  EXPECT_NEAR(r.peaks[0].retentionTime.rsd, expectedRsd, 0.02 * expectedRsd);
  EXPECT_TRUE(std::isnan(r.peaks[0].rsdMax));  // no B set
  EXPECT_FALSE(r.rsdMaxReason.empty());
  EXPECT_EQ(r.verdict, SuitabilityVerdict::Met);
  EXPECT_TRUE(r.unjudged.empty());

  // Without the blank, the same chromatograms have no noise at all: h = 0 gives an S/N that
  // is not a finite number. It is not determined, not failed, and the requirement is unjudged.
  const SuitabilityResult own = ComputeSuitability(injections, 2, nullptr, "", settings);
  EXPECT_EQ(own.peaks[0].noiseSource[0], NoiseSource::SameChromatogram);
  EXPECT_EQ(own.peaks[0].noiseRange[0], 0.0);
  EXPECT_EQ(own.peaks[0].signalToNoiseVerdict[0], Verdict::NotDetermined);
  EXPECT_NE(own.peaks[0].signalToNoiseProblem[0].English().find("h is 0"), std::string::npos);
  EXPECT_EQ(own.verdict, SuitabilityVerdict::NotAllJudged);
}

TEST(Suitability, ValleyIsItsOwnFootAndTheLevelIsNot) {
  // Two peaks 5 σ apart on a zero baseline, searched with a level of 1 % of the first peak:
  // the search joins them at a valley above the level.
  const double sigma = 10;
  const double dt = 0.01;
  Chromatogram c(Sampled(800,
                         [&](double x) {
                           return Gaussian(x, 1e6, 300, sigma) + Gaussian(x, 6e5, 350, sigma);
                         }),
                 dt, 10000);
  ASSERT_EQ(c.table.Count(), 2);
  ASSERT_EQ(c.table.At(0).endPosition, c.table.At(1).startPosition);
  const InjectionMeasure m = MeasureInjection(c.record, 0, c.table, {0, 1}, 5, false);
  const double valley = c.table.At(0).endPosition * dt;
  EXPECT_DOUBLE_EQ(m.peaks[0].baselineTo, valley);
  EXPECT_DOUBLE_EQ(m.peaks[1].baselineFrom, valley);
  // The outer feet lie beyond the level crossings, where the signal has come down to zero.
  EXPECT_LT(m.peaks[0].baselineFrom, c.table.At(0).startPosition * dt - 2 * sigma * dt);
  EXPECT_GT(m.peaks[1].baselineTo, c.table.At(1).endPosition * dt + 2 * sigma * dt);
}

TEST(Suitability, NoiseFromTheNearestPeakFreeStretch) {
  // A band of range 400 units on both sides of one peak; the peak's own span, widened by its
  // width, must stay out of the window.
  const double sigma = 10;
  const double centre = 900;
  auto signal = Sampled(1400, [&](double x) { return Gaussian(x, 5e5, centre, sigma); });
  for (int j = 0; j < 1400; ++j) {
    if (j < 700 || j > 1100) signal[static_cast<std::size_t>(j)] += (j % 2 == 0) ? 200 : -200;
  }
  Chromatogram c(signal, 0.01, 0);
  ASSERT_EQ(c.table.Count(), 1);  // the band's blips are narrower than the minimal width

  const InjectionMeasure m = MeasureInjection(c.record, 0, c.table, {0}, 5, false);
  ASSERT_EQ(m.peaks.size(), 1u);
  const PeakShape& s = m.peaks[0];
  EXPECT_DOUBLE_EQ(s.ownNoiseRange, 400 / kAU);
  const double span = c.table.At(0).endPosition - c.table.At(0).startPosition;
  const double from = s.ownNoiseFrom / 0.01;
  const double to = s.ownNoiseTo / 0.01;
  EXPECT_TRUE(to <= c.table.At(0).startPosition - span + 1e-6 ||
              from >= c.table.At(0).endPosition + span - 1e-6)
      << from << " .. " << to;
  EXPECT_NEAR((s.ownNoiseTo - s.ownNoiseFrom) / 0.01, 5 * (s.trailHalf - s.leadHalf), 1e-6);
  EXPECT_FALSE(m.blank.has_value());

  // No stretch long enough: no noise, no S/N, and the result says where h would have come from.
  const InjectionMeasure none = MeasureInjection(c.record, 0, c.table, {0}, 200, false);
  EXPECT_TRUE(std::isnan(none.peaks[0].ownNoiseRange));
  InjectionMeasure kept = MeasureInjection(c.record, 0, c.table, {0}, 20, true);
  ASSERT_TRUE(kept.blank.has_value());
  EXPECT_EQ(kept.blank->values.size(), signal.size());
}

TEST(Suitability, MaximumPermittedRsd) {
  // Ph. Eur. 2.2.46's table: B = 2.0 gives 0.41, 0.59, 0.73, 0.85 % for n = 3 .. 6.
  const double table[] = {0.41, 0.59, 0.73, 0.85};
  for (int n = 3; n <= 6; ++n) {
    EXPECT_NEAR(MaximumPermittedRsd(2.0, n), table[n - 3], 0.005) << n;
  }
  TypedText reason = "x";
  EXPECT_NEAR(MaximumPermittedRsd(5.0, 6, &reason), 2.12, 0.005);
  EXPECT_TRUE(reason.empty());
  for (const int n : {0, 2, 7, 10}) {
    EXPECT_TRUE(std::isnan(MaximumPermittedRsd(5.0, n, &reason)));
    EXPECT_NE(reason.English().find("3 to 6"), std::string::npos);
  }
  EXPECT_TRUE(
      std::isnan(MaximumPermittedRsd(std::numeric_limits<double>::quiet_NaN(), 6, &reason)));
  EXPECT_NE(reason.English().find('B'), std::string::npos);
}

TEST(Suitability, VerdictRule) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    double value;
    std::optional<double> limit;
    Verdict atMost, atLeast;
  };
  const Case cases[] = {
      {1.0, std::nullopt, Verdict::NotJudged, Verdict::NotJudged},
      {nan, std::nullopt, Verdict::NotJudged, Verdict::NotJudged},
      {1.0, 1.0, Verdict::Passed, Verdict::Passed},  // equal to the limit passes
      {0.9, 1.0, Verdict::Passed, Verdict::Failed},
      {1.1, 1.0, Verdict::Failed, Verdict::Passed},
      // No finite number: not determined, neither passed nor failed.
      {nan, 1.0, Verdict::NotDetermined, Verdict::NotDetermined},
      {inf, 1.0, Verdict::NotDetermined, Verdict::NotDetermined},
      {-inf, 1.0, Verdict::NotDetermined, Verdict::NotDetermined},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JudgeAtMost(c.value, c.limit), c.atMost) << c.value;
    EXPECT_EQ(JudgeAtLeast(c.value, c.limit), c.atLeast) << c.value;
  }
  EXPECT_EQ(JudgeRange(1.9, 0.8, 1.8), Verdict::Failed);
  EXPECT_EQ(JudgeRange(0.7, 0.8, 1.8), Verdict::Failed);
  EXPECT_EQ(JudgeRange(1.2, 0.8, std::nullopt), Verdict::Passed);
  EXPECT_EQ(JudgeRange(nan, 0.8, 1.8), Verdict::NotDetermined);
}

// Injections measured by hand: one peak, its area varied a little around 100, h given (NaN:
// no peak-free stretch was found).
std::vector<InjectionMeasure> Measured(int count, double noise, int peaks = 1) {
  std::vector<InjectionMeasure> out;
  for (int i = 0; i < count; ++i) {
    InjectionMeasure m;
    m.measured = true;
    for (int k = 0; k < peaks; ++k) {
      PeakShape s;
      s.retentionTime = 3.0 + 2 * k + 0.001 * i;
      s.area = 100 + 0.05 * (i % 3);
      s.height = 0.5;
      s.halfWidth = 0.1;
      s.plates = 5000;
      s.symmetry = 1.1;
      s.ownNoiseRange = noise;
      m.peaks.push_back(s);
    }
    out.push_back(std::move(m));
  }
  return out;
}

std::vector<SuitabilityInjection> Injections(const std::vector<InjectionMeasure>& measures) {
  std::vector<SuitabilityInjection> out;
  for (std::size_t i = 0; i < measures.size(); ++i) {
    out.push_back(
        {{"run" + std::to_string(i + 1) + ".chr", static_cast<std::int32_t>(i + 1)}, &measures[i]});
  }
  return out;
}

// The conclusion is one rule over the requirements that are set: a failure decides, then a
// requirement that could not be judged, and only then "met".
TEST(Suitability, ConclusionOverTheRequirementsSet) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    const char* name;
    int injections;
    double noise;
    int peaks;
    SuitabilitySettings limits;
    SuitabilityVerdict verdict;
    std::vector<Requirement> unjudged;
  };
  SuitabilitySettings none;
  SuitabilitySettings plates;
  plates.minPlates = 2000;
  SuitabilitySettings tooManyPlates;
  tooManyPlates.minPlates = 10000;
  SuitabilitySettings withB = plates;
  withB.assayUpperLimit = 2.0;
  SuitabilitySettings sn = plates;
  sn.minSignalToNoise = 10;
  SuitabilitySettings snFailing = sn;
  snFailing.minPlates = 10000;
  SuitabilitySettings resolution;
  resolution.minResolution = 1.5;
  const Case cases[] = {
      {"no limits", 3, 0.001, 1, none, SuitabilityVerdict::NoLimits, {}},
      {"passed", 3, 0.001, 1, plates, SuitabilityVerdict::Met, {}},
      {"failed", 3, 0.001, 1, tooManyPlates, SuitabilityVerdict::NotMet, {}},
      {"RSDmax for 4", 4, 0.001, 1, withB, SuitabilityVerdict::Met, {}},
      {"no RSDmax for 8",
       8,
       0.001,
       1,
       withB,
       SuitabilityVerdict::NotAllJudged,
       {Requirement::RsdMax}},
      {"no S/N", 3, nan, 1, sn, SuitabilityVerdict::NotAllJudged, {Requirement::SignalToNoise}},
      {"no S/N, N failed",
       3,
       nan,
       1,
       snFailing,
       SuitabilityVerdict::NotMet,
       {Requirement::SignalToNoise}},
      {"Rs of one peak",
       3,
       0.001,
       1,
       resolution,
       SuitabilityVerdict::NotAllJudged,
       {Requirement::Resolution}},
      {"Rs of two peaks", 3, 0.001, 2, resolution, SuitabilityVerdict::Met, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<InjectionMeasure> measures = Measured(c.injections, c.noise, c.peaks);
    const SuitabilityResult r =
        ComputeSuitability(Injections(measures), c.peaks, nullptr, "", c.limits);
    ASSERT_TRUE(r.computed);
    EXPECT_EQ(r.verdict, c.verdict);
    std::vector<Requirement> unjudged;
    for (const UnjudgedRequirement& u : r.unjudged) {
      unjudged.push_back(u.requirement);
      EXPECT_FALSE(u.reason.empty());
    }
    EXPECT_EQ(unjudged, c.unjudged);
  }

  // Why: the reasons name what is missing, and the S/N's the injections it is missing in.
  const std::vector<InjectionMeasure> eight = Measured(8, 0.001);
  const SuitabilityResult r = ComputeSuitability(Injections(eight), 1, nullptr, "", withB);
  ASSERT_EQ(r.unjudged.size(), 1u);
  EXPECT_NE(r.unjudged[0].reason.English().find("this run has 8"), std::string::npos);
  EXPECT_EQ(r.peaks[0].rsdAreaMaxVerdict, Verdict::NotDetermined);
  const std::vector<InjectionMeasure> noNoise = Measured(3, nan);
  const SuitabilityResult n = ComputeSuitability(Injections(noNoise), 1, nullptr, "", sn);
  ASSERT_EQ(n.unjudged.size(), 1u);
  EXPECT_EQ(n.unjudged[0].injections, (std::vector<std::size_t>{0, 1, 2}));
  EXPECT_NE(n.unjudged[0].reason.English().find("no peak-free stretch of 5 x W1/2"),
            std::string::npos);
  EXPECT_EQ(n.peaks[0].signalToNoiseVerdict[0], Verdict::NotDetermined);
}

// Equal, NaN where the other is NaN.
bool SameFigures(const std::vector<double>& a, const std::vector<double>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                    [](double x, double y) { return x == y || (std::isnan(x) && std::isnan(y)); });
}

std::vector<std::string> English(const std::vector<TypedText>& texts) {
  std::vector<std::string> out;
  out.reserve(texts.size());
  for (const TypedText& t : texts) out.push_back(t.English());
  return out;
}

// A run gathers its injections as loading hands them over and, with no blank marked, forms
// each injection's figures as it comes; the result is the one formed after loading.
TEST(Suitability, FiguresFormedAsTheInjectionsComeAreTheSame) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  SuitabilitySettings limits;
  limits.minPlates = 2000;
  limits.minSignalToNoise = 10;
  limits.minResolution = 1.5;
  limits.maxSymmetry = 1.05;
  limits.assayUpperLimit = 2.0;
  SignalTrace blank;
  blank.timeStep = 0.01;
  for (int j = 0; j < 2000; ++j) blank.values.push_back(5000 + ((j % 3 == 0) ? 300 : -300));
  struct Case {
    const char* name;
    double noise;
    int peaks;
    const SignalTrace* blank;
  };
  for (const Case& c : {Case{"own noise", 0.001, 3, nullptr}, Case{"no noise", nan, 2, nullptr},
                        Case{"h is 0", 0.0, 1, nullptr}, Case{"blank", 0.001, 2, &blank}}) {
    SCOPED_TRACE(c.name);
    std::vector<InjectionMeasure> measures = Measured(5, c.noise, c.peaks);
    measures[2].peaks[0].halfWidth = nan;  // a shape without its width
    const SuitabilityResult after =
        ComputeSuitability(Injections(measures), c.peaks, c.blank, "b.chr", limits);
    SuitabilityInjections gathered(c.peaks, limits);
    for (const SuitabilityInjection& injection : Injections(measures)) {
      gathered.Add(injection.info, InjectionMeasure(*injection.measure));
    }
    const SuitabilityResult r = ComputeSuitability(std::move(gathered), c.blank, "b.chr", limits);

    EXPECT_EQ(r.verdict, after.verdict);
    EXPECT_EQ(r.noiseProblem.English(), after.noiseProblem.English());
    ASSERT_EQ(r.unjudged.size(), after.unjudged.size());
    for (std::size_t u = 0; u < r.unjudged.size(); ++u) {
      EXPECT_EQ(r.unjudged[u].requirement, after.unjudged[u].requirement);
      EXPECT_EQ(r.unjudged[u].injections, after.unjudged[u].injections);
      EXPECT_EQ(r.unjudged[u].reason.English(), after.unjudged[u].reason.English());
    }
    ASSERT_EQ(r.peaks.size(), after.peaks.size());
    for (std::size_t k = 0; k < r.peaks.size(); ++k) {
      const PeakSuitability& p = r.peaks[k];
      const PeakSuitability& q = after.peaks[k];
      for (const auto figures :
           {&PeakSuitability::resolution, &PeakSuitability::signalToNoise,
            &PeakSuitability::noiseRange, &PeakSuitability::noiseFrom, &PeakSuitability::noiseTo}) {
        EXPECT_TRUE(SameFigures(p.*figures, q.*figures)) << k;
      }
      EXPECT_EQ(English(p.signalToNoiseProblem), English(q.signalToNoiseProblem));
      EXPECT_EQ(p.noiseSource, q.noiseSource);
      EXPECT_EQ(p.noiseCut, q.noiseCut);
      EXPECT_EQ(p.platesVerdict, q.platesVerdict);
      EXPECT_EQ(p.symmetryVerdict, q.symmetryVerdict);
      EXPECT_EQ(p.resolutionVerdict, q.resolutionVerdict);
      EXPECT_EQ(p.signalToNoiseVerdict, q.signalToNoiseVerdict);
      EXPECT_TRUE(SameFigures({p.signalToNoiseSummary.mean, p.signalToNoiseSummary.rsd,
                               p.halfWidth.mean, p.area.rsd, p.rsdMax},
                              {q.signalToNoiseSummary.mean, q.signalToNoiseSummary.rsd,
                               q.halfWidth.mean, q.area.rsd, q.rsdMax}));
    }
  }
}

TEST(Suitability, TheBlankMarkIsRefusedForADetectorRecord) {
  EXPECT_TRUE(BlankMarkRefusal("/data/blank.chr").empty());
  for (const char* det : {"/data/zero.det", "C:\\data\\ZERO.DET"}) {
    EXPECT_NE(BlankMarkRefusal(det).find("cannot be the blank run"), std::string::npos) << det;
  }
}

TEST(Suitability, UnmeasurablePeaksGiveNoFigures) {
  // A record without samples, and an entry that lies outside the signal.
  PeakEntry entry;
  entry.startPosition = 10;
  entry.endPosition = 30;
  entry.retentionTime = 0.2f;
  entry.height = 1;
  EXPECT_FALSE(MeasurePeak(ChannelSignal{}, entry).problem.empty());
  std::vector<std::int32_t> flat(20, 100);
  ChannelSignal s{flat.data(), 1, 20, 0.01};
  const PeakShape outside = MeasurePeak(s, entry);
  EXPECT_TRUE(std::isnan(outside.plates));
  EXPECT_FALSE(outside.problem.empty());

  // An injection that lacks a peak does not take part; none at all: nothing computed.
  InjectionMeasure short_;
  short_.measured = true;
  const SuitabilityResult r =
      ComputeSuitability({{{"a", 1}, &short_}}, 2, nullptr, "", SuitabilitySettings{});
  EXPECT_FALSE(r.computed);
  EXPECT_FALSE(r.reason.empty());
}

}  // namespace
}  // namespace valdix
