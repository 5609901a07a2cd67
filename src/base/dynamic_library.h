// SPDX-License-Identifier: GPL-3.0-or-later
// Libraries loaded while the program runs, and the program's own file: the one place that
// calls the system's loader (dlopen on Linux, LoadLibraryExW on Windows). A library loaded here
// stays loaded until the program ends: what it registers at exit may still need its code.
#pragma once

#include <filesystem>
#include <string>

namespace valdix {

class DynamicLibrary {
 public:
  // Loads the library file at path, its own dependencies searched beside it first (Windows) or
  // by the system's rules; a bare name (no folder) is searched by the system's rules alone.
  // Returns a library that is not loaded() when it fails, with the system's reason in error().
  static DynamicLibrary Load(const std::filesystem::path& path);

  bool loaded() const { return handle_ != nullptr; }
  const std::string& error() const { return error_; }
  // The address of an exported symbol, or null.
  void* Symbol(const char* name) const;

 private:
  void* handle_ = nullptr;
  std::string error_;
};

// The running program's own file as the system knows it (symbolic links resolved); empty when
// the system does not tell (Linux with /proc hidden).
std::filesystem::path ProgramFile();

}  // namespace valdix
