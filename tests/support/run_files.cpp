// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/run_files.h"

namespace valdix::testsupport {

// Describes two instrument files with synthetic signals, a chromatogram and a detector record,
// leaving other fields at their defaults. Each sets scanPeriodMs to 100 and samples its signal at
// the matching 0.1 s; change both together.
InstrumentFile RunChromatogramFile(int vial, double shift, int peakCount) {
  InstrumentFile f;
  f.vial = static_cast<std::int16_t>(vial);
  f.wavelengths = {250, 300};
  f.scanPeriodMs = 100;
  f.texts.operatorName = "Petrov";
  f.texts.eluentA = "Water";
  f.texts.eluentB = "Acetonitrile";
  f.texts.columnNumber = "17";
  f.date = {20, 4, 2016, 3};
  f.time = {9, 5, 0, 0};
  SignalShape shape;
  // With no shift the apexes lie at 1, 2 and 3 minutes.
  for (int k = 0; k < peakCount; ++k) shape.peaks.push_back({1.0 + k + shift, 0.5, 0.05});
  const auto signal = MakeSignal(shape, 3000, 0.1);
  f.scans = ScansFromChannels({signal, signal});
  return f;
}

InstrumentFile RunDetectorFile(double driftPerHour, std::size_t scans, double noise) {
  InstrumentFile f;
  f.fileType = 7;
  f.wavelengths = {250};
  f.scanPeriodMs = 100;
  f.twoBeam = 1;
  f.lowerCell = 1;
  SignalShape shape;
  shape.drift = driftPerHour;
  shape.noise = noise;
  // The default 6000 scans last 10 minutes, so the baseline moves by a sixth of driftPerHour.
  f.scans = ScansFromChannels({MakeSignal(shape, scans, 0.1)});
  return f;
}

}  // namespace valdix::testsupport
