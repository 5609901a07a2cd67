// SPDX-License-Identifier: GPL-3.0-or-later
// Writing a record as an AIA/ANDI chromatography exchange file (netCDF classic), so that runs
// of the native formats can be taken into other tools.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "chrom/chrom.h"

namespace valdix {

// The file's bytes: one channel of the record (which must hold its samples), the description
// fields the template has, and peaks as its peak table. Times are written in minutes, the
// unit of the record, so that reading the file back gives the very same time step; the
// signal is written in AU as doubles, which hold every sample value exactly.
std::string BuildAiaFile(const CHROM& record, int channel, const std::vector<PeakResult>& peaks);

// The file name of the export of the record at path: its name with the extension .cdf, and
// for a record of several channels the wavelength ("vial-1_250nm.cdf").
std::string AiaExportName(const std::string& path, const CHROM& record, int channel);

// Reads the file at path (UTF-8) again with all its samples, lays the description over it as
// loading does, and writes the channel loading reads at wavelength, with peaks as its peak
// table, into the folder dir (UTF-8) under AiaExportName. Returns an empty text and the path
// written in writtenPath, or what went wrong, naming the file.
std::string ExportAia(const std::string& path, std::int32_t wavelength,
                      const RunDescription* description, const std::vector<PeakResult>& peaks,
                      const std::string& dir, std::string& writtenPath);
// The same into the file target (UTF-8), whatever its name.
std::string ExportAiaFile(const std::string& path, std::int32_t wavelength,
                          const RunDescription* description, const std::vector<PeakResult>& peaks,
                          const std::string& target);

}  // namespace valdix
