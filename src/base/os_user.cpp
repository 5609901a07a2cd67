// SPDX-License-Identifier: GPL-3.0-or-later
#include "base/os_user.h"

#include <cstdlib>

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
    // Services and cron jobs often run without either variable.
    if (const passwd* entry = getpwuid(geteuid())) user = entry->pw_name;
  }
  return user;
#endif
}

}  // namespace valdix
