// SPDX-License-Identifier: GPL-3.0-or-later
// The modules valdix-cli loads at run time (report saving, signing), each found only where the
// program really lies and checked against the SHA-256 of its file taken when it was built,
// before any of its code runs.
#pragma once

#include <QtGlobal>
#include <string>

namespace valdix::cli {

// The SHA-256 (64 hex digits) of each module file this program was built with; written by
// cmake/ModuleDigest.cmake.
extern const char kReportModuleSha256[];
extern const char kSigningModuleSha256[];

struct ModuleFile {
  std::string role;      // "The report module", as the messages name it
  const char* fileName;  // "valdix-cli-report.so"
  const char* sha256;    // the digest above
  const char* entry;     // the one exported function, which returns the module's table
};

ModuleFile ReportModuleFile();
#ifdef VALDIX_CLI_SIGN_MODULE
ModuleFile SigningModuleFile();
#endif

// What a module's entry point handed back, and the version it says it belongs to.
struct ModuleTable {
  const void* table = nullptr;
  const char* version = nullptr;
};
using EntryCall = ModuleTable (*)(QFunctionPointer entry);

// The module's table, or nullptr with why not in `problem`: missing (naming every place looked
// at), not this build's file, not loadable, or of another version.
const void* LoadModule(const ModuleFile& file, EntryCall call, std::string& problem);

// The same for a module whose entry returns `const Table*` and whose table starts with the
// VALDIX_VERSION it was built with.
template <typename Table>
const Table* LoadModule(const ModuleFile& file, std::string& problem) {
  const EntryCall call = [](QFunctionPointer entry) {
    const Table* table = reinterpret_cast<const Table* (*)()>(entry)();
    return ModuleTable{table, table != nullptr ? table->version : nullptr};
  };
  return static_cast<const Table*>(LoadModule(file, call, problem));
}

}  // namespace valdix::cli
