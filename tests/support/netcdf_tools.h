// SPDX-License-Identifier: GPL-3.0-or-later
// netCDF's own command-line tools as the tests' fixture maker and oracle: ncgen turns CDL
// text into a file, ncdump decodes one. Tests skip where the tools are not installed.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace valdix::testsupport {

bool NetcdfToolsPresent();

// Writes cdl to dir/name.cdl and makes dir/name.cdf of the kind ncgen names ("classic",
// "64-bit-offset", "netCDF-4"); returns its path, or nothing when ncgen failed.
std::optional<std::string> NcGen(const std::string& dir, const std::string& name,
                                 const std::string& cdl, const std::string& kind = "classic");

// ncdump's text of the file (with -p 9,17 so that every double is printed exactly), and its
// exit status in status.
std::string NcDump(const std::string& path, int& status, const std::string& options = "");

// The values ncdump prints for a variable's data, in order (numbers only).
std::vector<double> NcDumpValues(const std::string& dump, const std::string& variable);

}  // namespace valdix::testsupport
