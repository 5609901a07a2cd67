// The user's regional number settings, as the conversions of report/format.h take them.
#pragma once

class QLocale;

namespace valdix {

// The decimal separator of the given locale; '.' when it is not a single ASCII punctuation
// character (the conversions work on bytes and must not confuse it with digits or signs).
char DecimalSeparatorOf(const QLocale& locale);
// The decimal separator of the user's regional settings.
char SystemDecimalSeparator();

}  // namespace valdix
