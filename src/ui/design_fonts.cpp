// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/design_fonts.h"

#include <QStringList>

namespace valdix {

QFont DesignFont(const char* family, int pixelSize, bool bold, bool underline) {
  QFont f{QString::fromLatin1(family)};
  f.setPixelSize(pixelSize);
  f.setBold(bold);
  f.setUnderline(underline);
  return f;
}

void InstallFontSubstitutes() {
  // Tried in order when the design family is not installed. Liberation Sans has the metrics of
  // Arial, which is close to both design fonts; DejaVu Sans is wider and comes last.
  QFont::insertSubstitutions(QString::fromLatin1(kTahoma),
                             {"Liberation Sans", "Arial", "DejaVu Sans"});
  QFont::insertSubstitutions(QString::fromLatin1(kMsSansSerif),
                             {"Microsoft Sans Serif", "Liberation Sans", "Arial", "DejaVu Sans"});
}

}  // namespace valdix
