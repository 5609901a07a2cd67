// SPDX-License-Identifier: GPL-3.0-or-later
// One file looked at the way loading sees it, for the chromatogram view: the signal of the
// channel that loading uses, every peak the search finds and which of them loading keeps,
// and for a detector record the fitted drift line with its evidence.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "calc/detector_evidence.h"
#include "chrom/chrom.h"
#include "chrom/peak.h"

namespace valdix {

struct InspectedPeak {
  PeakEntry entry;
  // Among the numberOfPeaks highest (a small one of them is not selected but still takes
  // its place).
  bool highest = false;
  // 1..n in retention-time order for the peaks loading stores (as in the results grid),
  // 0 for the others.
  std::int32_t number = 0;
};

struct ChromatogramInspection {
  // What loading the file with the same settings gives: a reader's status, -10 when a
  // chromatogram lacks the wavelength, -11 when too few peaks qualify. With -11 the signal
  // and the peaks are still here; with a reader failure or -10 there is no signal.
  ChromStatus status = kStatusLoaded;
  std::string fileName;
  std::int32_t vial = 0;
  bool isDetector = false;  // loaded, vial -1
  // False for a detector record and for a vial below -1: loading runs no search on them.
  bool peaksSearched = false;

  std::int32_t channel = -1;     // channel shown; -1 without a signal
  std::int32_t wavelength = 0;   // nm, of that channel
  double timeStep = 0;           // min
  std::int32_t sampleCount = 0;  // scans of the record as read (samples only with a signal)
  std::int32_t flowRate = 0;     // ul/min
  // The shown channel only, sampleCount values in sample units (65536 per AU); empty
  // without a signal.
  std::vector<std::int32_t> samples;

  // The detection settings in sample terms, as the search used them.
  std::int32_t threshold = 0;  // sample units
  std::int32_t minWidth = 0;   // samples
  std::int32_t numberOfPeaks = 0;

  std::vector<InspectedPeak> peaks;  // every entry of the search, in time order
  std::int32_t selectedCount = 0;    // peaks with a number

  // Detector records only; fitDefined false otherwise.
  DetectorEvidence evidence;

  // Scans before the first sample (CHROM::startScan): sample j lies at (j + startScan) min
  // steps, as the retention times count.
  double startScan = 0;
  // Why the file was refused (status -6).
  TypedText statusDetail;
  // The file's own peak table (exchange files), for comparison with the peaks found here.
  std::vector<FilePeak> filePeaks;
};

// Reads the file at path (UTF-8) as loading reads it (ReadChromatogram) and repeats loading's
// channel choice, peak search and selection on it; for a detector record it computes the
// drift fit and its evidence from measureStart (min). The whole record is held only while
// this runs; the result keeps one channel. Never throws for a bad file; std::bad_alloc
// becomes status -4.
// description and detector: the operator's run description and detector mark, as the run
// applies them.
ChromatogramInspection InspectChromatogram(const std::string& path,
                                           const DetectionSettings& settings, double measureStart,
                                           const RunDescription* description = nullptr,
                                           bool detector = false);

}  // namespace valdix
