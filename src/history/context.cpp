// SPDX-License-Identifier: GPL-3.0-or-later
// The platform seam of the history: the clock with the local offset and the host; the user
// comes from the seam below, which a saved PDF names as its author too.
#include <chrono>
#include <cstdlib>
#include <ctime>

#include "base/format.h"
#include "base/os_user.h"
#include "history/record.h"

#ifdef _WIN32
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#else
#include <unistd.h>
#endif

namespace valdix::history {
namespace {

#ifdef _WIN32
std::string Env(const char* name) {
  const char* value = std::getenv(name);
  return value ? std::string(value) : std::string();
}
#endif

// Days since 1970-01-01 of a civil date (proleptic Gregorian), for the local offset without
// relying on timegm or tm_gmtoff.
long long DaysFromCivil(long long y, unsigned m, unsigned d) {
  // The year is counted from March, which puts the leap day last; January and February belong to
  // the year before.
  y -= m <= 2;
  // Division truncates toward zero, so a negative year is shifted first to round down to its
  // 400-year era.
  const long long era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // For 1970-01-01, y is 1969, era 4, yoe 369, doy 306 and doe 135080; 584388 + 135080 - 719468
  // gives 0.
  return era * 146097 + static_cast<long long>(doe) - 719468;
}

// Reads the fields as if they were UTC, whatever zone they are in. The difference between a local
// and a UTC reading of one instant is therefore the zone's offset.
long long SecondsOf(const std::tm& t) {
  return DaysFromCivil(t.tm_year + 1900LL, static_cast<unsigned>(t.tm_mon + 1),
                       static_cast<unsigned>(t.tm_mday)) *
             86400 +
         t.tm_hour * 3600LL + t.tm_min * 60LL + t.tm_sec;
}

// The two platforms take the arguments in opposite order and report success differently.
bool ToUtc(std::time_t t, std::tm& out) {
#ifdef _WIN32
  return gmtime_s(&out, &t) == 0;
#else
  return gmtime_r(&t, &out) != nullptr;
#endif
}

bool ToLocal(std::time_t t, std::tm& out) {
#ifdef _WIN32
  return localtime_s(&out, &t) == 0;
#else
  return localtime_r(&t, &out) != nullptr;
#endif
}

std::string HostName() {
#ifdef _WIN32
  wchar_t name[MAX_COMPUTERNAME_LENGTH + 1];
  // Goes in as the capacity with the terminator and comes back as the length without it, so the
  // conversions below handle no terminator.
  DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
  if (!GetComputerNameW(name, &size)) return Env("COMPUTERNAME");
  // The first call only measures the UTF-8 length; the second fills the string.
  const int bytes =
      WideCharToMultiByte(CP_UTF8, 0, name, static_cast<int>(size), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<std::size_t>(bytes > 0 ? bytes : 0), '\0');
  if (bytes > 0) {
    WideCharToMultiByte(CP_UTF8, 0, name, static_cast<int>(size), out.data(), bytes, nullptr,
                        nullptr);
  }
  return out;
#else
  char name[256] = {};
  // One byte is held back from the zeroed buffer, so even a name cut short ends in a NUL.
  if (gethostname(name, sizeof name - 1) != 0) return std::string();
  return std::string(name);
#endif
}

std::string TwoDigits(int value) {
  std::string text = FormatInteger(value);
  return text.size() < 2 ? "0" + text : text;
}

}  // namespace

RecordContext CurrentContext() {
  RecordContext c;
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto millis = static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
  std::tm utc{};
  std::tm local{};
  if (ToUtc(seconds, utc)) {
    std::string ms = FormatInteger(millis < 0 ? 0 : millis);
    while (ms.size() < 3) ms.insert(ms.begin(), '0');
    c.recordedUtc = FormatInteger(utc.tm_year + 1900) + "-" + TwoDigits(utc.tm_mon + 1) + "-" +
                    TwoDigits(utc.tm_mday) + "T" + TwoDigits(utc.tm_hour) + ":" +
                    TwoDigits(utc.tm_min) + ":" + TwoDigits(utc.tm_sec) + "." + ms + "Z";
    if (ToLocal(seconds, local)) {
      c.utcOffsetMinutes = static_cast<int>((SecondsOf(local) - SecondsOf(utc)) / 60);
    }
  }
  c.user = OperatingSystemUser();
  c.host = HostName();
  c.programVersion = VALDIX_VERSION;
  return c;
}

}  // namespace valdix::history
