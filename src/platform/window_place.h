// SPDX-License-Identifier: GPL-3.0-or-later
// Where the program's windows open: inside the part of a screen that windows may use (without
// task bars and docks), on the screen of the window they belong to.
#pragma once

#include <QRect>

class QWidget;

namespace valdix {

// r moved into area as far as needed; a rectangle larger than area is first made as small
// (keeping its top left corner in area).
QRect FitInside(const QRect& r, const QRect& area);

// The available geometry of the screen that reference is on; the primary screen's without a
// reference (or when it is on none).
QRect AvailableArea(const QWidget* reference);

// Places the top-level window with its frame inside the available geometry of reference's
// screen: centred on reference's window when given, else on that screen. A window that is
// larger than the area shrinks to it, down to its minimum size. Before a window is shown for
// the first time its frame is not known yet; reference's frame stands in for it.
void PlaceWindow(QWidget* window, const QWidget* reference, bool centreOnScreen = false);

}  // namespace valdix
