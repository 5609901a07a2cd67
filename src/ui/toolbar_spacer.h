// SPDX-License-Identifier: GPL-3.0-or-later
// The toolbar's spacer: an empty widget that the main window's resize rule recognises by its
// class and stretches over the toolbar's free width.
#pragma once

#include <QWidget>

namespace valdix {

class ToolBarSpacer : public QWidget {
  Q_OBJECT

 public:
  explicit ToolBarSpacer(QWidget* parent = nullptr) : QWidget(parent) {}
};

}  // namespace valdix
