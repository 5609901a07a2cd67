// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/window_place.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace valdix {

// Computes where a top-level window goes and moves it there. PlaceWindow takes the usable area
// from AvailableArea, builds the window's outer rectangle with its frame, centres it, passes it
// through FitInside and sets size and position from the result.
QRect FitInside(const QRect& r, const QRect& area) {
  QRect fitted = r;
  fitted.setWidth(std::min(r.width(), area.width()));
  fitted.setHeight(std::min(r.height(), area.height()));
  // The size is limited first, so the upper bound cannot fall below area.left(), as std::clamp
  // requires. QRect's right() is left + width - 1, hence the + 1: area 0 to 1919, width 800, left
  // between 0 and 1120.
  fitted.moveLeft(std::clamp(fitted.left(), area.left(), area.right() + 1 - fitted.width()));
  fitted.moveTop(std::clamp(fitted.top(), area.top(), area.bottom() + 1 - fitted.height()));
  return fitted;
}

QRect AvailableArea(const QWidget* reference) {
  const QScreen* screen = reference ? reference->window()->screen() : nullptr;
  if (!screen) screen = QGuiApplication::primaryScreen();
  return screen ? screen->availableGeometry() : QRect();
}

void PlaceWindow(QWidget* window, const QWidget* reference, bool centreOnScreen) {
  const QRect area = AvailableArea(reference);
  if (area.isEmpty()) return;
  const QWidget* owner = reference ? reference->window() : nullptr;
  // Outer minus inner size: the window's own once it has been shown, else its owner's.
  QSize frame = window->frameGeometry().size() - window->size();
  const bool framed = !window->windowFlags().testFlag(Qt::FramelessWindowHint);
  if (frame.isEmpty() && framed && owner) frame = owner->frameGeometry().size() - owner->size();
  frame = frame.expandedTo(QSize(0, 0));

  QRect outer(QPoint(0, 0), window->size() + frame);
  outer.moveCenter(owner && !centreOnScreen ? owner->frameGeometry().center() : area.center());
  outer = FitInside(outer, area);
  // The minimum size is applied after the fit, so a window with a large one may still reach past
  // the right or bottom edge.
  const QSize inner =
      (outer.size() - frame).expandedTo(window->minimumSize()).boundedTo(window->maximumSize());
  if (inner != window->size()) window->resize(inner);
  window->move(outer.topLeft());  // move() places the frame's top left corner
}

}  // namespace valdix
