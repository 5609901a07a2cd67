// SPDX-License-Identifier: GPL-3.0-or-later
#include "chrom/aia_writer.h"

#include <algorithm>
#include <cstdio>

#include "base/atomic_file.h"
#include "base/file_io.h"
#include "base/format.h"
#include "base/string_table.h"
#include "chrom/description.h"
#include "chrom/netcdf_classic.h"

namespace valdix {
namespace {

using netcdf::Type;

// Turns one channel of a loaded record, with its peaks, into the bytes of a netCDF exchange file
// and puts them on disk. Both public export calls hand Export a small callable that decides the
// destination; Export rereads the source, applies the description, picks the channel, asks for the
// destination and only then builds and writes the bytes. Failures come back as translated text,
// and an empty string means success. BuildAiaFile touches no files, so it depends on the caller
// for a record that still holds its samples.
std::string TwoDigits(int v) {
  std::string s = FormatInteger(v);
  return s.size() < 2 ? "0" + s : s;
}

// YYYYMMDDhhmmss; the native formats hold no time zone, so none is claimed.
std::string Stamp(const CHROM& record) {
  // A year of 0 stands for no run date; the empty result makes the caller leave the attribute out.
  if (record.runDate.year == 0) return {};
  // Padding keeps the fields at fixed positions: 7 March 2024, 09:05:00 gives 20240307090500.
  std::string year = FormatInteger(record.runDate.year);
  while (year.size() < 4) year.insert(0, "0");
  return year + TwoDigits(record.runDate.month) + TwoDigits(record.runDate.day) +
         TwoDigits(record.runTime.hour) + TwoDigits(record.runTime.minute) +
         TwoDigits(record.runTime.second);
}

}  // namespace

std::string BuildAiaFile(const CHROM& record, int channel, const std::vector<PeakResult>& peaks) {
  const SampleView view = record.Channel(channel);
  netcdf::Writer w;
  w.AddGlobalText("dataset_completeness", "C1+C2");
  w.AddGlobalText("aia_template_revision", "1.0");
  w.AddGlobalText("netcdf_revision", "2.3");
  w.AddGlobalText("languages", "English only");
  w.AddGlobalText("dataset_origin", "Valdix");
  if (!record.operatorName.empty()) w.AddGlobalText("operator_name", record.operatorName);
  if (const std::string stamp = Stamp(record); !stamp.empty()) {
    w.AddGlobalText("injection_date_time_stamp", stamp);
  }
  if (!record.methodName.empty()) w.AddGlobalText("company_method_name", record.methodName);
  if (!record.sampleName.empty()) w.AddGlobalText("sample_name", record.sampleName);
  w.AddGlobalNumber("sample_injection_volume", Type::Double, record.sampleVolume);
  // The index is checked before it reaches the fixed-size array; outside it the wavelength stays 0
  // and detector_name is omitted.
  const std::int32_t wavelength = channel >= 0 && channel < kMaxChannels
                                      ? record.wavelengths[static_cast<std::size_t>(channel)]
                                      : 0;
  if (wavelength > 0) w.AddGlobalText("detector_name", "UV " + FormatInteger(wavelength) + " nm");
  w.AddGlobalText("detector_unit", "AU");
  w.AddGlobalText("retention_unit", "minutes");
  w.AddGlobalText("uniform_sampling_flag", "Y");
  if (record.vial > 0) w.AddGlobalText("autosampler_position", FormatInteger(record.vial));

  const std::uint32_t points =
      w.AddDimension("point_number", static_cast<std::uint32_t>(view.count));
  const double step = record.timeStep;
  w.AddVariable("actual_sampling_interval", Type::Double, {}, {step});
  // startScan counts scans, so multiplying by the step gives minutes: 5 scans at 0.01 min are a
  // delay of 0.05 min.
  w.AddVariable("actual_delay_time", Type::Double, {}, {record.startScan * step});
  w.AddVariable("actual_run_time_length", Type::Double, {}, {view.count * step});
  std::vector<double> values(static_cast<std::size_t>(view.count));
  double low = 0;
  double high = 0;
  for (std::int32_t j = 0; j < view.count; ++j) {
    // The divisor is a power of two, so dividing a 32-bit integer by it loses no bits: 32768
    // becomes exactly 0.5 AU.
    values[static_cast<std::size_t>(j)] = view[j] / kSampleUnitsPerAU;
    // The first sample seeds both extremes. Starting from 0 would report a maximum of 0 for a
    // signal that is negative throughout.
    low = j == 0 ? values[0] : std::min(low, values[static_cast<std::size_t>(j)]);
    high = j == 0 ? values[0] : std::max(high, values[static_cast<std::size_t>(j)]);
  }
  w.AddVariable("detector_maximum_value", Type::Double, {}, {high});
  w.AddVariable("detector_minimum_value", Type::Double, {}, {low});
  // The vector is moved away here, so the extremes have to be computed before this call.
  w.AddVariable("ordinate_values", Type::Double, {points}, std::move(values));
  if (!peaks.empty()) {
    const std::uint32_t peakDim =
        w.AddDimension("peak_number", static_cast<std::uint32_t>(peaks.size()));
    std::vector<double> times;
    std::vector<double> areas;
    for (const PeakResult& p : peaks) {
      times.push_back(p.retentionTime);
      areas.push_back(p.area);
    }
    w.AddVariable("peak_retention_time", Type::Double, {peakDim}, std::move(times));
    // The returned index identifies the variable to which the units text is attached.
    const std::size_t area = w.AddVariable("peak_area", Type::Double, {peakDim}, std::move(areas));
    w.AddVariableText(area, "units", "AU*ul");
  }
  return w.Finish(1);
}

namespace {

// Reads path again and writes its export where target(record, channel) says.
template <typename Target>
std::string Export(const std::string& path, std::int32_t wavelength,
                   const RunDescription* description, const std::vector<PeakResult>& peaks,
                   Target target, std::string& writtenPath) {
  // Cleared up front so that each early return leaves no stale path from a previous export.
  writtenPath.clear();
  CHROM record;
  // The default ChannelChoice keeps all channels, because the one to export is not known until the
  // record is read.
  ChromStatus status = ReadChromatogram(record, path, ChannelChoice{}, false, description);
  // When the description cannot be applied, the reason is taken from record.status, as the
  // reader's own result still says loaded.
  if (status == kStatusLoaded && !ApplyDescription(record, description)) status = record.status;
  if (status != kStatusLoaded) {
    return Translated("valdix-export-not-loaded", "cannot export %1: it did not load (status %2)",
                      {path, FormatInteger(status)});
  }
  // Chosen after the description is applied, since that may supply a wavelength the file lacks.
  // Without an exact match the result is -1, except that a record with a negative vial falls back
  // to channel 0.
  const int channel = LoadingChannel(record, wavelength);
  if (channel < 0 || record.Channel(channel).count <= 0) {
    return Translated("valdix-export-no-signal", "cannot export %1: it holds no signal at %2 nm",
                      {path, FormatInteger(wavelength)});
  }
  std::filesystem::path file;
  // Asked only now because the file name can depend on the loaded record's channel count and
  // wavelengths.
  if (!target(record, channel, file)) {
    return Translated("valdix-export-no-name", "cannot export %1: no file name to write", {path});
  }
  // u8string yields char8_t text in C++20, so its bytes are copied into a plain string for
  // messages and writtenPath.
  const std::u8string shown = file.u8string();
  const std::string shownText(shown.begin(), shown.end());
  std::filesystem::path source;
  std::error_code same;
  // Compares the files themselves rather than their spelling, so a relative path or a link to the
  // source is caught too. With the error_code overload a target that does not exist yet gives
  // false instead of throwing, and the export goes on.
  if (TryPathFromUtf8(path, source) && std::filesystem::equivalent(source, file, same)) {
    return Translated("valdix-export-onto-itself", "cannot export %1 onto itself", {path});
  }
  try {
    ReplaceFileAtomically(file, BuildAiaFile(record, channel, peaks));
  } catch (const AtomicWriteError& e) {
    return Translated("valdix-export-cannot-write", "cannot write %1: %2", {shownText, e.what()});
  }
  // Set only once the replacement has succeeded, so a non-empty path means the file was written.
  writtenPath = shownText;
  return {};
}

}  // namespace

std::string ExportAia(const std::string& path, std::int32_t wavelength,
                      const RunDescription* description, const std::vector<PeakResult>& peaks,
                      const std::string& dir, std::string& writtenPath) {
  return Export(
      path, wavelength, description, peaks,
      [&](const CHROM& record, int channel, std::filesystem::path& file) {
        std::filesystem::path folder;
        std::filesystem::path name;
        // If either text cannot be converted to a path, Export reports that there is no file name
        // to write.
        if (!TryPathFromUtf8(dir, folder) ||
            !TryPathFromUtf8(AiaExportName(path, record, channel), name)) {
          return false;
        }
        file = folder / name;
        return true;
      },
      writtenPath);
}

std::string ExportAiaFile(const std::string& path, std::int32_t wavelength,
                          const RunDescription* description, const std::vector<PeakResult>& peaks,
                          const std::string& target) {
  // Export needs somewhere to put the path; it is dropped here because the caller chose the
  // target.
  std::string written;
  return Export(
      path, wavelength, description, peaks,
      [&](const CHROM&, int, std::filesystem::path& file) { return TryPathFromUtf8(target, file); },
      written);
}

std::string AiaExportName(const std::string& path, const CHROM& record, int channel) {
  // Both separators are accepted on every platform; without one the whole path is the name.
  std::size_t slash = path.find_last_of("/\\");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  // Only the last extension goes, so run.01.dat becomes run.01.cdf. A dot in first place is kept
  // as part of the name: .raw becomes .raw.cdf.
  if (const std::size_t dot = name.find_last_of('.'); dot != std::string::npos && dot > 0) {
    name.resize(dot);
  }
  if (record.channelCount > 1 && channel >= 0 && channel < kMaxChannels) {
    name += "_" + FormatInteger(record.wavelengths[static_cast<std::size_t>(channel)]) + "nm";
  }
  return name + ".cdf";
}

}  // namespace valdix
