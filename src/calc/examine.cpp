// SPDX-License-Identifier: GPL-3.0-or-later
#include "calc/examine.h"

#include <algorithm>
#include <cstddef>
#include <new>
#include <utility>

#include "chrom/description.h"

namespace valdix {
namespace {

// Copies one channel out of the interleaved samples; empty when the record does not hold
// the values its counts claim.
std::vector<std::int32_t> ChannelSamples(const CHROM& record, int channel) {
  const SampleView view = record.Channel(channel);
  std::vector<std::int32_t> out(static_cast<std::size_t>(view.count));
  for (std::int32_t j = 0; j < view.count; ++j) out[static_cast<std::size_t>(j)] = view[j];
  return out;
}

void TakeSignal(ChromatogramInspection& inspection, const CHROM& record, int channel) {
  inspection.channel = channel;
  inspection.wavelength = channel >= 0 && channel < kMaxChannels
                              ? record.wavelengths[static_cast<std::size_t>(channel)]
                              : 0;
  inspection.samples = ChannelSamples(record, channel);
  if (inspection.samples.empty()) inspection.sampleCount = 0;
}

void Inspect(ChromatogramInspection& inspection, const std::string& path,
             const DetectionSettings& settings, double measureStart,
             const RunDescription* description, bool detector) {
  // A record in its initial state, read as construction reads it, every channel kept.
  CHROM record;
  ChromStatus status = ReadChromatogram(record, path, ChannelChoice{}, false, description);
  if (status == kStatusLoaded && !ApplyDescription(record, description)) status = record.status;
  if (status == kStatusLoaded && detector) record.vial = -1;
  inspection.status = status;
  inspection.startScan = record.startScan;
  inspection.statusDetail = record.statusDetail;
  inspection.filePeaks = record.filePeaks;
  inspection.vial = record.vial;
  inspection.timeStep = record.timeStep;
  inspection.sampleCount = record.sampleCount;
  inspection.flowRate = record.flowRate;
  if (status != kStatusLoaded) return;

  if (record.vial < 0) {
    // Loading stops here for these: a detector record keeps its signal for the fit, a vial
    // below -1 gives no peaks. The channel is the one loading keeps, which the fit reads.
    const int channel = LoadingChannel(record, settings.wavelength);
    inspection.isDetector = record.vial == -1;
    if (inspection.isDetector) {
      inspection.evidence = ComputeDetectorEvidence(record, measureStart, settings.wavelength);
    }
    TakeSignal(inspection, record, channel);
    return;
  }

  const int channel = LoadingChannel(record, settings.wavelength);
  if (channel < 0) {
    inspection.status = kStatusWavelengthAbsent;
    return;
  }

  inspection.peaksSearched = true;
  inspection.numberOfPeaks = std::max(settings.numberOfPeaks, 0);
  inspection.threshold = ThresholdInSampleUnits(settings.level);
  inspection.minWidth = MinimalWidthInSamples(settings.width, record.timeStep);
  PEAK_TABLE table(&record);
  FindPeaksWithSettings(table, record, channel, settings);
  const PeakSelection selection =
      ChoosePeaks(table, inspection.numberOfPeaks, settings.minimalArea);

  inspection.peaks.resize(static_cast<std::size_t>(table.Count()));
  for (std::int32_t k = 0; k < table.Count(); ++k) {
    inspection.peaks[static_cast<std::size_t>(k)].entry = table.At(k);
  }
  for (const std::int32_t k : selection.highest) {
    inspection.peaks[static_cast<std::size_t>(k)].highest = true;
  }
  std::int32_t number = 0;
  for (const std::int32_t k : selection.selected) {
    inspection.peaks[static_cast<std::size_t>(k)].number = ++number;
  }
  inspection.selectedCount = number;
  if (number != inspection.numberOfPeaks) inspection.status = kStatusTooFewPeaks;

  TakeSignal(inspection, record, channel);
}

}  // namespace

ChromatogramInspection InspectChromatogram(const std::string& path,
                                           const DetectionSettings& settings, double measureStart,
                                           const RunDescription* description, bool detector) {
  ChromatogramInspection inspection;
  try {
    inspection.fileName = path;
    Inspect(inspection, path, settings, measureStart, description, detector);
  } catch (const std::bad_alloc&) {
    // Nothing half-built is shown: only the outcome and the name stay.
    ChromatogramInspection failed;
    failed.status = kStatusNoMemory;
    failed.fileName = std::move(inspection.fileName);  // moving allocates nothing
    inspection = std::move(failed);
  }
  return inspection;
}

}  // namespace valdix
