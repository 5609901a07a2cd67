// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's resize engine: controls keep the gaps to their parent's edges that the
// design gives them on the anchored sides, and a toolbar's spacers take up whatever width its
// other controls leave.
#pragma once

#include <QSize>
#include <vector>

class QWidget;

namespace valdix {

class AnchorLayout {
 public:
  // Takes the gaps of w to its parent's edges from their geometry now, which is the design's.
  // On a side that is not anchored the control keeps its size and stays put (left, top) or
  // moves with the opposite edge (right only, bottom only). minimum bounds the size.
  void add(QWidget* w, bool left, bool top, bool right, bool bottom, QSize minimum = {});
  // Places every control for its parent's current size. Parents must be added before their
  // children, so that every child sees its parent's new size.
  void apply() const;

 private:
  struct Anchor {
    QWidget* widget;
    bool left, top, right, bottom;
    int leftGap, topGap, rightGap, bottomGap;  // to the parent's edges at design
    QSize minimum;
  };
  std::vector<Anchor> anchors_;
};

// Lines up a toolbar's controls from the left in the given order, without gaps; every
// ToolBarSpacer among them is stretched over the width the others leave of width (never
// below zero), so that the controls after it end at the right edge.
void LayOutToolBar(const std::vector<QWidget*>& order, int width);

}  // namespace valdix
