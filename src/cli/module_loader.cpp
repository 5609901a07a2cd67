// SPDX-License-Identifier: GPL-3.0-or-later
#include "cli/module_loader.h"

#include <QDir>
#include <QFile>
#include <QLibrary>
#include <QString>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <vector>

#include "base/dynamic_library.h"
#include "base/sha256.h"
#include "base/string_table.h"
#include "base/utf8.h"
#include "cli/report_module.h"
#include "sign/signing.h"

namespace valdix::cli {
namespace {

namespace fs = std::filesystem;

// The places a module of this build can be: where the program really lies, never beside a
// link to it nor in the working folder or a search path. A program that is this build's own
// (the build tree's, the installed one), even when started through a hard link elsewhere, takes
// its modules from there; a program moved or copied whole (a relocated install, Windows) from
// beside it or the library folder next to it. Without the system's word on the program (Linux
// with /proc hidden) only the build's own places are left.
std::vector<fs::path> ModulePlaces(const fs::path& name, bool& programKnown) {
  const fs::path buildDir = VALDIX_CLI_BUILD_DIR;
  const fs::path installedModules = VALDIX_CLI_INSTALLED_MODULE_DIR;
  const fs::path program = valdix::ProgramFile();
  programKnown = !program.empty();
  if (!programKnown) return {buildDir / name, installedModules / name};
  const auto isProgram = [&program](const fs::path& candidate) {
    std::error_code error;
    return fs::equivalent(program, candidate, error);
  };
  if (isProgram(buildDir / VALDIX_CLI_PROGRAM)) return {buildDir / name};
  if (isProgram(fs::path(VALDIX_CLI_INSTALLED_DIR) / VALDIX_CLI_PROGRAM)) {
    return {installedModules / name};
  }
  const fs::path dir = program.parent_path();
  std::vector<fs::path> places{dir / name};
  if (const fs::path installed = VALDIX_CLI_REPORT_MODULE_DIR; installed != ".") {
    places.push_back((dir / installed / name).lexically_normal());
  }
  return places;
}

QString QtPath(const fs::path& path) { return QString::fromStdU16String(path.u16string()); }

std::string Shown(const fs::path& path) {
  return VisibleControls(QDir::toNativeSeparators(QtPath(path)).toStdString());
}

// True when the file holds the bytes this program was built with.
bool HoldsDigest(const fs::path& path, std::string_view sha256) {
  QFile file(QtPath(path));
  if (!file.open(QIODevice::ReadOnly)) return false;
  valdix::Sha256 sha;
  std::vector<char> buffer(1 << 20);
  qint64 n = 0;
  while ((n = file.read(buffer.data(), static_cast<qint64>(buffer.size()))) > 0) {
    sha.Update(buffer.data(), static_cast<std::size_t>(n));
  }
  return n == 0 && valdix::Sha256::Hex(sha.Finish()) == sha256;
}

}  // namespace

ModuleFile ReportModuleFile() {
  return {Translated("valdix-cli-report-module", "The report module"), VALDIX_CLI_REPORT_MODULE,
          kReportModuleSha256, kReportModuleEntry};
}

#ifdef VALDIX_CLI_SIGN_MODULE
ModuleFile SigningModuleFile() {
  return {Translated("valdix-cli-signing-module", "The signing module"), VALDIX_CLI_SIGN_MODULE,
          kSigningModuleSha256, sign::kModuleEntry};
}
#endif

const void* LoadModule(const ModuleFile& file, EntryCall call, std::string& problem) {
  const std::string& role = file.role;
  bool programKnown = false;
  const std::vector<fs::path> places = ModulePlaces(file.fileName, programKnown);
  for (const fs::path& place : places) {
    std::error_code error;
    if (!fs::exists(place, error)) continue;
    const std::string shown = Shown(place);
    if (!HoldsDigest(place, file.sha256)) {
      problem = Translated("valdix-cli-module-differs",
                           "%1 %2 is not the one this program (version %3) was built with: its "
                           "contents differ, and it is not loaded",
                           {role, shown, VALDIX_VERSION});
      return nullptr;
    }
    // Never unloaded: what it makes (the report module's GUI application) lives until the
    // program ends.
    QLibrary library(QtPath(place));
    const QFunctionPointer entry = library.resolve(file.entry);
    const ModuleTable module = entry ? call(entry) : ModuleTable{};
    if (module.table == nullptr) {
      problem = Translated("valdix-cli-module-unloadable", "%1 %2 cannot be loaded: %3",
                           {role, shown, library.errorString().toStdString()});
    } else if (module.version == nullptr || std::string_view(module.version) != VALDIX_VERSION) {
      problem = Translated("valdix-cli-module-version",
                           "%1 %2 belongs to version %3, not to this program's %4",
                           {role, shown,
                            module.version ? std::string(module.version)
                                           : Translated("valdix-cli-module-no-version", "(none)"),
                            VALDIX_VERSION});
    } else {
      return module.table;
    }
    return nullptr;
  }
  std::string looked;
  for (const fs::path& place : places) {
    looked = looked.empty()
                 ? Shown(place)
                 : Translated("valdix-cli-list-last", "%1 and %2", {looked, Shown(place)});
  }
  problem = Translated("valdix-cli-module-missing", "%1 %2 is missing: looked for it at %3",
                       {role, file.fileName, looked});
  if (!programKnown) {
    problem += " " + Translated("valdix-cli-program-place-unknown",
                                "(the system does not tell where this program lies)");
  }
  return nullptr;
}

}  // namespace valdix::cli
