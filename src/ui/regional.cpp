#include "ui/regional.h"

#include <QLocale>

namespace valdix {

char DecimalSeparatorOf(const QLocale& locale) {
  const QString point = locale.decimalPoint();
  if (point.size() != 1) return '.';
  const char16_t c = point.at(0).unicode();
  // Only characters that cannot be part of a number otherwise.
  if (c == u'.' || c == u',' || c == u'\'' || c == u'/' || c == u':' || c == u';') {
    return static_cast<char>(c);
  }
  return '.';
}

char SystemDecimalSeparator() { return DecimalSeparatorOf(QLocale::system()); }

}  // namespace valdix
