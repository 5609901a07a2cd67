// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/dynamic_library.h"

#include <system_error>

#ifdef _WIN32
#include "base/windows_api.h"
#else
#include <dlfcn.h>
#endif

namespace valdix {

#ifdef _WIN32

namespace {

std::string LastErrorText() {
  const DWORD code = GetLastError();
  return std::system_category().message(static_cast<int>(code));
}

}  // namespace

DynamicLibrary DynamicLibrary::Load(const std::filesystem::path& path) {
  DynamicLibrary library;
  // A full path: its folder is searched for its own DLLs, then the system folders; never the
  // working folder or PATH, where anybody might have put a DLL of the same name.
  const DWORD flags = path.has_parent_path()
                          ? LOAD_LIBRARY_SEARCH_DLL_LOAD_DIR | LOAD_LIBRARY_SEARCH_DEFAULT_DIRS
                          : LOAD_LIBRARY_SEARCH_DEFAULT_DIRS;
  library.handle_ = reinterpret_cast<void*>(LoadLibraryExW(path.c_str(), nullptr, flags));
  if (library.handle_ == nullptr) library.error_ = LastErrorText();
  return library;
}

void* DynamicLibrary::Symbol(const char* name) const {
  if (handle_ == nullptr) return nullptr;
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(handle_), name));
}

std::filesystem::path ProgramFile() {
  std::wstring buffer(MAX_PATH, L'\0');
  while (true) {
    const DWORD n = GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    if (n == 0) return {};
    if (n < buffer.size()) {
      buffer.resize(n);
      return std::filesystem::path(buffer);
    }
    buffer.resize(buffer.size() * 2);
  }
}

#else

DynamicLibrary DynamicLibrary::Load(const std::filesystem::path& path) {
  DynamicLibrary library;
  // Every symbol bound at once: a library that lacks one fails here, not at a later call.
  library.handle_ = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library.handle_ == nullptr) {
    const char* reason = dlerror();  // NOLINT(concurrency-mt-unsafe): loads happen once, early
    library.error_ = reason ? reason : "unknown reason";
  }
  return library;
}

void* DynamicLibrary::Symbol(const char* name) const {
  return handle_ == nullptr ? nullptr : dlsym(handle_, name);
}

std::filesystem::path ProgramFile() {
  std::error_code error;
  // The kernel's link names the file that was started, links it was started through resolved.
  std::filesystem::path file = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return {};
  return file;
}

#endif

}  // namespace valdix
