// SPDX-License-Identifier: GPL-3.0-or-later
// Small helpers for the texts the desktop program's widgets show.
#pragma once

#include <QColor>
#include <QString>
#include <string>

class QWidget;

namespace valdix {

// A label's or box's text colour.
void SetTextColour(QWidget* w, QColor colour);
// A tooltip that shows text (a path, mostly) as it is and wraps it, after a folder separator
// where it has no blank, instead of running off the screen on one line. As markup, the
// escaped text cannot be taken for markup of its own.
QString PathToolTip(const QString& text);
// The rich-text boxes show the RTF they are given; blanks in it are kept as typed.
QString RichBoxHtml(const std::string& rtf);
// The name part of a path with either separator.
QString FileNameOf(const QString& path);

}  // namespace valdix
