// SPDX-License-Identifier: GPL-3.0-or-later
// The results grid: a 5 x 5 string grid whose first row and first column are fixed (header
// look, not selectable). Rows can be made taller or shorter by dragging a row line in the
// fixed column; rows dragged taller than the grid scroll, so that none is ever out of reach.
// The grid's own tooltip is shown wherever the mouse rests on it; the main window changes
// that text by column as the mouse moves.
//
// Every column is at least as wide as its widest text, so that no number or heading is cut;
// the width left over goes to the narrowest columns first, which keeps the columns equally
// wide wherever the texts allow it.
#pragma once

#include <QTableWidget>

namespace valdix {

class ResultsGrid : public QTableWidget {
  Q_OBJECT

 public:
  static constexpr int kRows = 5;
  static constexpr int kColumns = 5;
  static constexpr int kRowHeight = 28;

  explicit ResultsGrid(QWidget* parent = nullptr);

  QString cellText(int row, int column) const;
  void setCellText(int row, int column, const QString& text);

  // The width a column needs to show its widest text in full, grid line included.
  int neededColumnWidth(int column) const;
  // The outer width at which every column shows its texts in full without scrolling.
  int neededWidth() const;
  // Shares the visible width among the columns (see above). Texts that need more than the
  // grid has make it scroll sideways instead of being cut.
  void fitColumns();

 signals:
  // Every mouse move over the cells, in viewport coordinates.
  void mouseMoved(QPoint pos);

 protected:
  bool viewportEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // The row whose bottom line lies within reach of pos in the fixed column, or -1.
  int rowLineAt(QPoint pos) const;

  int sizingRow_ = -1;
  int sizingStartY_ = 0;
  int sizingStartHeight_ = 0;
};

}  // namespace valdix
