// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/regional.h"

#include <QDateTime>
#include <QLocale>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "base/file_io.h"

namespace valdix {

QString LongTimeFormat(const QLocale& locale) {
  // Qt's long formats end in the zone ("t"); the operating systems' long time formats that
  // the reports follow have none. Quoted literals are kept as they are.
  const QString format = locale.timeFormat(QLocale::LongFormat);
  QString out;
  bool quoted = false;
  for (qsizetype i = 0; i < format.size(); ++i) {
    const QChar c = format.at(i);
    if (c == u'\'') quoted = !quoted;
    if (!quoted && c == u't') continue;
    out += c;
  }
  return out.simplified();
}

QString ShortDateText(const QDateTime& when) {
  const QLocale locale = QLocale::system();
  return locale.toString(when.date(), QLocale::ShortFormat);
}

QString LongTimeText(const QDateTime& when) {
  const QLocale locale = QLocale::system();
  return locale.toString(when.time(), LongTimeFormat(locale));
}

// The default locale is the user's regional settings unless a test has set another in-process
// (on Windows the environment does not choose the locale).
char DecimalSeparator() { return DecimalSeparatorOf(QLocale()); }

char DecimalSeparatorOf(const QLocale& locale) {
  // Only characters that cannot be read as part of a number otherwise.
  const QString point = locale.decimalPoint();
  if (point.size() != 1) return '.';
  const char16_t c = point.at(0).unicode();
  if (c == u'.' || c == u',' || c == u'\'' || c == u'/' || c == u':' || c == u';') {
    return static_cast<char>(c);
  }
  return '.';
}

ClockReading ReadClock() {
  const QDateTime utc = QDateTime::currentDateTimeUtc();
  return {utc.toSecsSinceEpoch(), utc.toLocalTime().offsetFromUtc() / 60};
}

std::string FileTimeText(const std::string& utf8Path) {
  if (utf8Path.empty()) return {};
  // Asked by the exact bytes of the name, which Qt would decode lossily.
  std::filesystem::path file;
  if (!TryPathFromUtf8(utf8Path, file)) return {};
  std::error_code error;
  const auto written = std::filesystem::last_write_time(file, error);
  if (error) return {};
  const auto since = std::chrono::file_clock::to_sys(written).time_since_epoch();
  const QDateTime modified =
      QDateTime::fromMSecsSinceEpoch(
          std::chrono::duration_cast<std::chrono::milliseconds>(since).count())
          .toLocalTime();
  if (!modified.isValid()) return {};
  const QString text = ShortDateText(modified) + u' ' + LongTimeText(modified).left(5);
  return text.toStdString();
}

}  // namespace valdix
