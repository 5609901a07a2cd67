#include "ui/results_grid.h"

#include <QHeaderView>
#include <QHelpEvent>
#include <QMouseEvent>
#include <QToolTip>
#include <algorithm>
#include <cstdlib>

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
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setShowGrid(true);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setWordWrap(false);
  setCornerButtonEnabled(false);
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
}

QString ResultsGrid::cellText(int row, int column) const {
  const QTableWidgetItem* it = item(row, column);
  return it ? it->text() : QString();
}

void ResultsGrid::setCellText(int row, int column, const QString& text) {
  if (QTableWidgetItem* it = item(row, column)) it->setText(text);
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
