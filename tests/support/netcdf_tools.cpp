// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/netcdf_tools.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace valdix::testsupport {
namespace {

// Runs ncgen and ncdump through the shell and reads numbers back out of ncdump's text. Capture
// returns what a command prints and hands its status back separately; NcGen and NcDump append
// 2>&1, so error messages arrive in the same string. Paths go through Quoted so that spaces
// survive the shell, and must not contain a single quote themselves.
std::string Quoted(const std::string& path) { return "'" + path + "'"; }

std::string Capture(const std::string& command, int& status) {
  std::string out;
#ifdef _WIN32
  // No command runs on Windows; the nonzero status makes NetcdfToolsPresent return false there.
  status = -1;
  (void)command;
#else
  // NOLINTNEXTLINE(cert-env33-c): the tests run netCDF's own tools through the shell by design.
  FILE* pipe = popen(command.c_str(), "r");
  if (pipe == nullptr) {
    status = -1;
    return out;
  }
  char buffer[4096];
  std::size_t got = 0;
  while ((got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0) out.append(buffer, got);
  // This is a wait status, not the plain exit code, so callers should only compare it with zero.
  status = pclose(pipe);
#endif
  return out;
}

}  // namespace

bool NetcdfToolsPresent() {
  int status = 0;
  Capture("command -v ncgen >/dev/null 2>&1 && command -v ncdump >/dev/null 2>&1", status);
  return status == 0;
}

std::optional<std::string> NcGen(const std::string& dir, const std::string& name,
                                 const std::string& cdl, const std::string& kind) {
  const std::string source = dir + "/" + name + ".cdl";
  const std::string target = dir + "/" + name + ".cdf";
  // The temporary stream closes at the end of this statement, so the text is on disk before ncgen
  // opens it.
  std::ofstream(source, std::ios::binary) << cdl;
  int status = 0;
  Capture("ncgen -k " + kind + " -o " + Quoted(target) + " " + Quoted(source) + " 2>&1", status);
  if (status != 0) return std::nullopt;
  return target;
}

std::string NcDump(const std::string& path, int& status, const std::string& options) {
  return Capture("ncdump -p 9,17 " + options + " " + Quoted(path) + " 2>&1", status);
}

std::vector<double> NcDumpValues(const std::string& dump, const std::string& variable) {
  std::vector<double> values;
  const std::size_t data = dump.find("\ndata:");
  if (data == std::string::npos) return values;
  // Starting at the data section skips the declarations, and the leading newline and space keep
  // time from matching inside scan_time.
  const std::size_t at = dump.find("\n " + variable + " =", data);
  if (at == std::string::npos) return values;
  const std::size_t begin = dump.find('=', at) + 1;
  const std::size_t end = dump.find(';', begin);
  std::string list = dump.substr(begin, end - begin);
  for (char& c : list) {
    if (c == ',' || c == '\n') c = ' ';
  }
  std::istringstream in(list);
  std::string item;
  while (in >> item) {
    if (item == "_") item = "nan";  // a fill value
    values.push_back(std::strtod(item.c_str(), nullptr));
  }
  return values;
}

}  // namespace valdix::testsupport
