#include "platform/regional.h"

#include <QFileInfo>
#include <QLocale>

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

std::string FileTimeText(const std::string& utf8Path) {
  if (utf8Path.empty()) return {};
  const QFileInfo info(QString::fromStdString(utf8Path));
  if (!info.exists()) return {};
  const QDateTime modified = info.lastModified().toLocalTime();
  if (!modified.isValid()) return {};
  const QString text = ShortDateText(modified) + u' ' + LongTimeText(modified).left(5);
  return text.toStdString();
}

}  // namespace valdix
