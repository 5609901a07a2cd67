// File dialog filters: the string table writes them as "description|patterns|..." pairs,
// Qt's dialogs want "description (patterns);;...".
#pragma once

#include <QString>

namespace valdix {

// "RTF |*.RTF|PDF |*.PDF" -> "RTF (*.RTF);;PDF (*.PDF)"; entries keep their order, pattern
// lists separated by ';' become blank-separated. A description without patterns is dropped.
QString QtFileFilter(const QString& pairs);

}  // namespace valdix
