// SPDX-License-Identifier: GPL-3.0-or-later
// Dates, times and the decimal separator in the user's regional settings, as the reports,
// the desktop program and the command-line tool show them.
#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <cstdint>
#include <string>

namespace valdix {

// The date in the user's short date format.
QString ShortDateText(const QDateTime& when);
// The time in the user's long time format. A time zone that the locale's format carries is
// left out: the report's time box has room for the clock time only.
QString LongTimeText(const QDateTime& when);
// The decimal separator of the given locale; '.' when it is not a single ASCII punctuation
// character (the conversions work on bytes and must not confuse it with digits or signs).
char DecimalSeparatorOf(const QLocale& locale);
// The decimal separator of the user's regional settings (Qt's default locale).
char DecimalSeparator();
// Last modification of the file in local time: short date, one blank, the first five
// characters of the long time ("14:35" for hh:mm:ss). Empty when the time cannot be read.
std::string FileTimeText(const std::string& utf8Path);

// Now, as a signature states it: the seconds since the epoch from the system's UTC clock, and
// the local offset from UTC. The UTC time never goes through the local time's conversion, which
// a C runtime misled by a TZ variable of another system's form gets wrong.
struct ClockReading {
  std::int64_t utcSeconds = 0;
  int utcOffsetMinutes = 0;
};
ClockReading ReadClock();

// The format behind LongTimeText (exposed for tests of locales without the zone).
QString LongTimeFormat(const QLocale& locale);

}  // namespace valdix
