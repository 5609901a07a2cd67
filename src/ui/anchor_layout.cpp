// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/anchor_layout.h"

#include <QWidget>
#include <algorithm>

#include "ui/toolbar_spacer.h"

namespace valdix {

// Turns parent sizes into child geometry. add() freezes the gaps once; apply() reads them against
// the parent's present size, walking the controls in the order they were added. LayOutToolBar() is
// separate and keeps no state between calls. Widgets are held by plain pointer, so each must still
// exist whenever apply() runs.
void AnchorLayout::add(QWidget* w, bool left, bool top, bool right, bool bottom, QSize minimum) {
  const QRect g = w->geometry();
  const QSize p = w->parentWidget()->size();
  // QRect::right() is left + width - 1, hence the extra 1: a control at 10, 80 wide, in a parent
  // of 100 has right() 89 and gap 10.
  anchors_.push_back({w, left, top, right, bottom, g.left(), g.top(), p.width() - g.right() - 1,
                      p.height() - g.bottom() - 1, minimum});
}

void AnchorLayout::apply() const {
  for (const Anchor& a : anchors_) {
    const QSize p = a.widget->parentWidget()->size();
    QRect g = a.widget->geometry();
    int width = g.width();
    int height = g.height();
    // A side that is anchored holds its gap, whatever moved the control in between.
    int x = a.left ? a.leftGap : g.left();
    int y = a.top ? a.topGap : g.top();
    if (a.left && a.right) width = p.width() - a.leftGap - a.rightGap;
    if (!a.left && a.right) x = p.width() - a.rightGap - width;
    if (a.top && a.bottom) height = p.height() - a.topGap - a.bottomGap;
    if (!a.top && a.bottom) y = p.height() - a.bottomGap - height;
    width = std::max({width, a.minimum.width(), 0});
    height = std::max({height, a.minimum.height(), 0});
    a.widget->setGeometry(x, y, width, height);
  }
}

void LayOutToolBar(const std::vector<QWidget*>& order, int width) {
  // Spacers are told apart by their kind, not by their name.
  int used = 0;
  // The fixed widths are summed first because a spacer may stand before them.
  for (QWidget* w : order) {
    if (!qobject_cast<ToolBarSpacer*>(w)) used += w->width();
  }
  for (QWidget* w : order) {
    if (qobject_cast<ToolBarSpacer*>(w)) w->resize(std::max(0, width - used), w->height());
  }
  int x = 0;
  for (QWidget* w : order) {
    w->move(x, w->y());
    x += w->width();
  }
}

}  // namespace valdix
