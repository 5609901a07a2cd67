// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/results_grid.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QStyle>
#include <QToolTip>
#include <algorithm>
#include <cstdlib>
#include <vector>

namespace valdix {
namespace {

constexpr int kLineReach = 3;     // pixels either side of a row line that start sizing
constexpr int kMinRowHeight = 4;  // a row dragged smaller stays this tall

bool IsFixed(int row, int column) { return row == 0 || column == 0; }

}  // namespace

ResultsGrid::ResultsGrid(QWidget* parent) : QTableWidget(kRows, kColumns, parent) {
  horizontalHeader()->hide();
  verticalHeader()->hide();
  verticalHeader()->setMinimumSectionSize(kMinRowHeight);
  horizontalHeader()->setMinimumSectionSize(1);
  // No scroll bars while everything fits, as designed; they come only when rows are dragged
  // taller than the grid or texts are wider than it.
  setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
  setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
  setShowGrid(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setWordWrap(false);
  setCornerButtonEnabled(false);
  // Tab and Shift+Tab go on through the window rather than through the cells.
  setTabKeyNavigation(false);
  setAutoScroll(false);
  viewport()->setMouseTracking(true);

  for (int r = 0; r < kRows; ++r) {
    // A Qt row includes the grid line below it; the design's row height does not.
    setRowHeight(r, kRowHeight + 1);
    for (int c = 0; c < kColumns; ++c) {
      auto* item = new QTableWidgetItem;
      item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      if (IsFixed(r, c)) {
        item->setFlags(Qt::ItemIsEnabled);
        item->setBackground(palette().brush(QPalette::Button));
        item->setForeground(palette().brush(QPalette::ButtonText));
      } else {
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
      }
      setItem(r, c, item);
    }
  }
  connect(verticalHeader(), &QHeaderView::sectionResized, this, [this] { fitColumns(); });
}

QString ResultsGrid::cellText(int row, int column) const {
  const QTableWidgetItem* it = item(row, column);
  return it ? it->text() : QString();
}

void ResultsGrid::setCellText(int row, int column, const QString& text) {
  if (QTableWidgetItem* it = item(row, column)) it->setText(text);
}

int ResultsGrid::neededColumnWidth(int column) const {
  // The item view's text margin on either side, and the grid line.
  const int margin = 2 * (style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, this) + 1);
  const QFontMetrics metrics(font());
  int widest = 0;
  for (int r = 0; r < rowCount(); ++r) {
    widest = std::max(widest, metrics.horizontalAdvance(cellText(r, column)));
  }
  return widest + margin + 2;
}

int ResultsGrid::neededWidth() const {
  int sum = 2 * frameWidth();
  for (int c = 0; c < columnCount(); ++c) sum += neededColumnWidth(c);
  return sum;
}

void ResultsGrid::fitColumns() {
  int rowsHeight = 0;
  for (int r = 0; r < rowCount(); ++r) rowsHeight += rowHeight(r);
  int available = width() - 2 * frameWidth();
  if (rowsHeight > height() - 2 * frameWidth()) {
    available -= style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
  }
  std::vector<int> widths(static_cast<std::size_t>(columnCount()));
  int needed = 0;
  for (int c = 0; c < columnCount(); ++c) {
    widths[static_cast<std::size_t>(c)] = neededColumnWidth(c);
    needed += widths[static_cast<std::size_t>(c)];
  }
  if (needed < available) {
    // Raise the narrowest columns to a common width, as far as the spare width goes: with
    // texts that fit everywhere this is the equal share of the design.
    std::vector<int> sorted = widths;
    std::sort(sorted.begin(), sorted.end());
    int rest = available;
    int shared = static_cast<int>(sorted.size());
    // The widest columns keep their own width while it exceeds the share of the others.
    while (shared > 0 && sorted[static_cast<std::size_t>(shared - 1)] > rest / shared) {
      rest -= sorted[static_cast<std::size_t>(shared - 1)];
      --shared;
    }
    const int level = shared > 0 ? rest / shared : 0;
    for (int& w : widths) w = std::max(w, level);
  }
  for (int c = 0; c < columnCount(); ++c) setColumnWidth(c, widths[static_cast<std::size_t>(c)]);
}

void ResultsGrid::resizeEvent(QResizeEvent* event) {
  QTableWidget::resizeEvent(event);
  fitColumns();
}

bool ResultsGrid::viewportEvent(QEvent* event) {
  if (event->type() == QEvent::ToolTip) {
    // The grid's tooltip, not the cells': the main window sets it for the column in view.
    auto* help = static_cast<QHelpEvent*>(event);
    const QModelIndex index = indexAt(help->pos());
    const QRect cell = index.isValid() ? visualRect(index) : viewport()->rect();
    if (toolTip().isEmpty()) {
      QToolTip::hideText();
      event->ignore();
    } else {
      QToolTip::showText(help->globalPos(), toolTip(), viewport(), cell);
    }
    return true;
  }
  return QTableWidget::viewportEvent(event);
}

int ResultsGrid::rowLineAt(QPoint pos) const {
  if (columnAt(pos.x()) != 0) return -1;
  for (int r = 0; r < rowCount(); ++r) {
    const int line = rowViewportPosition(r) + rowHeight(r);
    if (std::abs(pos.y() - line) <= kLineReach) return r;
  }
  return -1;
}

void ResultsGrid::mousePressEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  const int row = event->button() == Qt::LeftButton ? rowLineAt(pos) : -1;
  if (row >= 0) {
    sizingRow_ = row;
    sizingStartY_ = pos.y();
    sizingStartHeight_ = rowHeight(row);
    event->accept();
    return;
  }
  QTableWidget::mousePressEvent(event);
}

void ResultsGrid::mouseMoveEvent(QMouseEvent* event) {
  const QPoint pos = event->position().toPoint();
  if (sizingRow_ >= 0) {
    setRowHeight(sizingRow_, std::max(kMinRowHeight, sizingStartHeight_ + pos.y() - sizingStartY_));
    event->accept();
  } else {
    if (rowLineAt(pos) >= 0) {
      viewport()->setCursor(Qt::SplitVCursor);
    } else {
      viewport()->unsetCursor();
    }
    QTableWidget::mouseMoveEvent(event);
  }
  emit mouseMoved(pos);
}

void ResultsGrid::mouseReleaseEvent(QMouseEvent* event) {
  if (sizingRow_ >= 0 && event->button() == Qt::LeftButton) {
    sizingRow_ = -1;
    event->accept();
    return;
  }
  QTableWidget::mouseReleaseEvent(event);
}

}  // namespace valdix
