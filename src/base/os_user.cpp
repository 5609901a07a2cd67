// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/os_user.h"

#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <vector>

#ifndef _WIN32
#include <pwd.h>
#include <unistd.h>
#endif

namespace valdix {
namespace {

std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}

}  // namespace

std::string OperatingSystemUser() {
#ifdef _WIN32
  return Env("USERNAME");
#else
  std::string user = Env("USER");
  if (user.empty()) user = Env("LOGNAME");
  if (user.empty()) {
    // Services and cron jobs often run without either variable. getpwuid_r, since the
    // records load on other threads and getpwuid's answer lives in shared static storage.
    passwd entry{};
    passwd* found = nullptr;
    for (std::size_t size = 4096; size <= (std::size_t{1} << 20); size *= 2) {
      std::vector<char> buffer(size);
      const int error = getpwuid_r(geteuid(), &entry, buffer.data(), buffer.size(), &found);
      if (error == ERANGE) continue;  // an entry larger than the buffer
      if (error == 0 && found) user = found->pw_name;
      break;
    }
  }
  return user;
#endif
}

}  // namespace valdix
