// SPDX-License-Identifier: GPL-3.0-or-later
// Writes a starting corpus for one fuzz target: make_seeds <target-name> <dir>. The seeds are
// small files built with the test-data writer, good ones and the damaged kinds the readers
// must survive, so that fuzzing starts from inside both formats.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "chrom/aia_writer.h"
#include "chrom/netcdf_classic.h"
#include "support/chrom_writer.h"

namespace {

using namespace valdix::testsupport;

// Builds a plain rising signal: channel c of scan j holds j * 100 + c - 500, so the channels
// differ by one count and the scans by a hundred.
std::vector<Scan> Ramp(std::size_t scans, std::size_t channels) {
  std::vector<Scan> result;
  for (std::size_t j = 0; j < scans; ++j) {
    Scan scan;
    for (std::size_t c = 0; c < channels; ++c) {
      // The first scans lie below zero: scan 0 starts at -500 and scan 5 is the first to reach 0.
      // A short run therefore stays negative throughout; Ramp(4, 10) ends at 3 * 100 + 9 - 500 =
      // -191.
      scan.push_back(static_cast<std::int32_t>(j * 100 + c) - 500);
    }
    result.push_back(scan);
  }
  return result;
}

// The order of the push_back calls sets the numbers in the file names that main gives the seeds.
// The first file is also the base of two later ones, so a change to it changes those too.
std::vector<std::string> InstrumentSeeds() {
  std::vector<std::string> seeds;
  InstrumentFile full;
  full.wavelengths = {250, 210};
  full.channelLagMs = 400;
  full.gradient = {{0, 10, 1000}, {5000, 90, 1000}};
  full.texts.operatorName = "Иванов И.И.";
  full.texts.columnNumber = "12";
  full.texts.columnText = "C18";
  full.texts.eluentA = "Вода";
  full.texts.eluentB = "Ацетонитрил";
  full.texts.sampleName = "Смесь";
  SignalShape shape;
  shape.peaks = {{0.2, 0.5, 0.02}};
  shape.noise = 0.001;
  full.scans = ScansFromChannels({MakeSignal(shape, 40, 1.0), MakeSignal(shape, 40, 1.0)});
  seeds.push_back(BuildInstrumentFile(full));

  InstrumentFile detector;
  detector.fileType = 7;
  detector.scans = Ramp(60, 1);
  seeds.push_back(BuildInstrumentFile(detector));

  InstrumentFile noisy;
  noisy.wavelengths = {250, 254, 260, 280};
  noisy.scans = Ramp(10, 4);
  noisy.leadingRecords = {{1, 5, 0}, {-1, 6, 0}};
  noisy.extraRecords = {{-2, 0, 0}, {0, 1, 99999}, {1, 2, 99999}};
  // The length is given because the text begins with a zero byte; built from the bare literal, the
  // string would be empty.
  noisy.trailingBytes = std::string("\0\0\x01", 3);
  seeds.push_back(BuildInstrumentFile(noisy));

  InstrumentFile wide;
  // There are more wavelength codes (16) than channels (12). The scans follow channelCount, so the
  // two must be changed together.
  wide.wavelengthCodes.assign(16, 55);
  wide.channelCount = 12;
  wide.scans = Ramp(6, 12);
  seeds.push_back(BuildInstrumentFile(wide));

  InstrumentFile ragged;
  ragged.wavelengths = {250, 254, 260};
  // With three wavelengths, only the first and last scans have the matching width; those between
  // hold 5, 1 and 2 values.
  ragged.scans = {{1, 2, 3}, {4, 5, 6, 7, 8}, {9}, {10, 11}, {12, 13, 14}};
  ragged.scanPeriodMs = 0;
  seeds.push_back(BuildInstrumentFile(ragged));

  InstrumentFile shifted = full;
  shifted.headerLength = 300;
  shifted.blockLength = 1300;
  // The copied gradient still has two entries, so the count of 40 contradicts it.
  shifted.gradientStepCount = 40;
  shifted.measureTimeCode = -7;
  seeds.push_back(BuildInstrumentFile(shifted));

  InstrumentFile cut = full;
  cut.truncateAt = 900;
  seeds.push_back(BuildInstrumentFile(cut));

  // Longer than one read of the reader, so that its state carries across reads.
  InstrumentFile longRun;
  longRun.wavelengths = {250, 254, 260};
  longRun.channelLagMs = 150;
  // The ramp climbs to 2499 * 100 + 2 - 500 = 249402, far outside the 16-bit range.
  longRun.scans = Ramp(2500, 3);
  longRun.extraRecords = {{-1, 0, 0}, {0, 7, 0}};
  seeds.push_back(BuildInstrumentFile(longRun));
  return seeds;
}

std::vector<std::string> ArchiveSeeds() {
  std::vector<std::string> seeds;
  ArchiveFile two;
  two.wavelengths = {254, 250};
  two.arrayLength = 3;
  // The 20 scans are no multiple of the array length 3.
  two.blockSize = 2;
  two.scans = Ramp(20, 2);
  seeds.push_back(BuildArchiveFile(two));

  ArchiveFile detector;
  detector.text2 = "volume=0 ul; vial=-1";
  detector.text4 = "P=1.5e1; T=-2.5";
  detector.scans = Ramp(50, 1);
  seeds.push_back(BuildArchiveFile(detector));

  ArchiveFile wide;
  for (std::int16_t c = 0; c < 10; ++c)
    wide.wavelengths.push_back(static_cast<std::int16_t>(200 + c));
  wide.scans = Ramp(4, 10);
  seeds.push_back(BuildArchiveFile(wide));

  ArchiveFile few = two;
  // The copied scans hold 20 * 2 = 40 values, against the count of 5 set here.
  few.valueCount = 5;
  // Nothing but separators: unlike the "name=value" texts of the seed above, there is neither a
  // name nor a value to find.
  few.text2 = std::string(66, '=');
  seeds.push_back(BuildArchiveFile(few));

  // Copied from the first archive, not from the one just above, so the count and the text are
  // unaltered here.
  ArchiveFile cut = two;
  cut.truncateAt = 200;
  seeds.push_back(BuildArchiveFile(cut));
  return seeds;
}

// Whole runs: 16 setting bytes (indices into the target's value tables), then the serial
// number, the detector file and the chromatograms, separated as fuzz_run expects.
std::vector<std::string> RunSeeds() {
  const std::string separator = "@@F@@";
  // 3 peaks, 250 nm, level 0.01 AU, width 0 (5 scans), area 0, start 0, limits 1 %, 1 %,
  // 0.001 AU, 0.001 AU/h, zero 0.9 and 1.1 (as 0.5 and 1), decimal point.
  const std::string settings("\x03\x00\x02\x00\x00\x00\x05\x05\x01\x01\x04\x05\x00\x00\x00\x00",
                             16);
  // Makes one injection. The shift moves the first two peaks and leaves the third at 1.9, so a
  // series has both moving and steady retention times.
  const auto chromatogram = [](std::int16_t vial, double shift, const std::string& name) {
    InstrumentFile file;
    file.vial = vial;
    file.wavelengths = {250};
    // The same interval as the 0.5 passed to MakeSignal below, in milliseconds; change both
    // together.
    file.scanPeriodMs = 500;
    // These texts, like the serial number below, carry RTF control words and HTML markup, which a
    // report in either format has to escape.
    file.texts.operatorName = "Иванов И.И. {\\b bold} \\par";
    file.texts.columnNumber = "12";
    file.texts.eluentA = "Вода <b>";
    file.texts.eluentB = "Ацетонитрил & \"x\"";
    file.texts.sampleName = name;
    SignalShape shape;
    shape.peaks = {{0.5 + shift, 0.5, 0.03}, {1.2 + shift, 0.4, 0.03}, {1.9, 0.3, 0.03}};
    shape.noise = 0.0005;
    shape.seed = static_cast<std::uint32_t>(vial);
    file.scans = ScansFromChannels({MakeSignal(shape, 300, 0.5)});
    return BuildInstrumentFile(file);
  };
  InstrumentFile detector;
  detector.fileType = 7;
  detector.wavelengths = {250};
  SignalShape zero;
  zero.drift = 0.0002;
  zero.noise = 0.00001;
  detector.scans = ScansFromChannels({MakeSignal(zero, 400, 1.0)});
  const std::string det = BuildInstrumentFile(detector);

  std::vector<std::string> seeds;
  std::string full = settings + "SN <script>alert(1)</script> {\\rtf1}" + separator + det;
  // Vials 5, 6 and 7 with shifts 0, 0.01 and 0.02 put the first peak at 0.50, 0.51 and 0.52.
  for (int k = 0; k < 3; ++k) {
    full += separator + chromatogram(static_cast<std::int16_t>(5 + k), 0.01 * k,
                                     "<script>x</script> проба " + std::to_string(k));
  }
  seeds.push_back(full);
  // No detector; and a detector alone with an archive chromatogram beside it.
  seeds.push_back(settings + "1234" + separator + separator + chromatogram(3, 0, "a") + separator +
                  chromatogram(4, 0.02, "b"));
  ArchiveFile archive;
  archive.wavelengths = {250};
  archive.scans = Ramp(200, 1);
  // The serial number is empty here: the separator comes straight after the 16 setting bytes.
  seeds.push_back(settings + separator + det + separator + BuildArchiveFile(archive));
  return seeds;
}

// Exchange files: the writer's own, and one in the forms other programs write (short values
// with a scale factor, seconds, a delay, the vial on the signal, 64-bit offsets).
std::vector<std::string> AiaSeeds() {
  using valdix::netcdf::Type;
  std::vector<std::string> seeds;
  valdix::CHROM record;
  record.channelCount = 1;
  record.wavelengths[0] = 254;
  record.timeStep = 0.1 / 60;
  record.vial = 3;
  record.operatorName = "Иванов";
  // A parabola with both signs: 24000 at the start, zero at points 20 and 40, -3000 at point 30
  // and 29670 at the end.
  for (std::int32_t j = 0; j < 64; ++j) record.samples.push_back((j - 20) * (j - 40) * 30);
  // Set by hand, so it must equal the number of values pushed above.
  record.sampleCount = 64;
  seeds.push_back(valdix::BuildAiaFile(record, 0, {{0.05, 12.5}, {0.07, 3.25}}));

  valdix::netcdf::Writer w;
  const std::uint32_t points = w.AddDimension("point_number", 16);
  w.AddGlobalText("detector_unit", "mAU");
  w.AddGlobalText("retention_unit", "seconds");
  w.AddGlobalText("detector_name", "UV 220nm");
  w.AddGlobalText("injection_date_time_stamp", "20240315103015+0100");
  w.AddGlobalNumber("sample_injection_volume", Type::Float, 10);
  w.AddVariable("actual_sampling_interval", Type::Float, {}, {0.5});
  // With the 0.5 s interval, the 16 points run from 1.5 s to 1.5 + 15 * 0.5 = 9 s.
  w.AddVariable("actual_delay_time", Type::Float, {}, {1.5});
  std::vector<double> values;
  for (int j = 0; j < 16; ++j) values.push_back(j * j);
  // The stored squares run from 0 to 225 and fit a short; the scale factor of 0.01 turns them into
  // 0 to 2.25. The returned index ties the attributes below to this variable.
  const std::size_t ordinate = w.AddVariable("ordinate_values", Type::Short, {points}, values);
  w.AddVariableNumber(ordinate, "scale_factor", Type::Double, 0.01);
  w.AddVariableText(ordinate, "autosampler_position", "1:12");
  // Format version 2 has 64-bit offsets and version 1 has 32-bit ones. Both come from one writer,
  // so the two seeds share their content.
  seeds.push_back(w.Finish(2));
  seeds.push_back(w.Finish(1));
  return seeds;
}

}  // namespace

// Exit codes: 2 for a wrong number of arguments, 1 when writing fails, 0 otherwise.
int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(
        stderr,
        "usage: make_seeds <fuzz_archive|fuzz_instrument|fuzz_suitability|fuzz_run|fuzz_aia> "
        "<dir>\n");
    return 2;
  }
  const std::string target = argv[1];
  std::vector<std::string> seeds;
  if (target == "fuzz_archive") {
    seeds = ArchiveSeeds();
  } else if (target == "fuzz_instrument" || target == "fuzz_suitability") {
    // The suitability target feeds its input to the same instrument reader, so it starts from the
    // same files.
    seeds = InstrumentSeeds();
  } else if (target == "fuzz_run") {
    seeds = RunSeeds();
  } else if (target == "fuzz_aia") {
    seeds = AiaSeeds();
  } else {
    // An unknown target gets a message but counts as success, and no file is written.
    std::fprintf(stderr, "make_seeds: no seeds for %s\n", target.c_str());
    return 0;
  }
  try {
    for (std::size_t k = 0; k < seeds.size(); ++k) {
      // The number is the seed's position in the list. The first failure ends the loop, and the
      // files written before it stay.
      WriteFile(std::string(argv[2]) + "/seed-" + std::to_string(k), seeds[k]);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "make_seeds: %s\n", error.what());
    return 1;
  }
  return 0;
}
