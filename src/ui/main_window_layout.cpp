// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's layout: the resize rule, the results frames beside the file list, the
// placement on the screen.
#include <QLabel>
#include <algorithm>

#include "calc/file_list.h"
#include "platform/window_place.h"
#include "ui/anchor_layout.h"
#include "ui/main_window.h"
#include "ui/main_window_parts.h"
#include "ui/results_grid.h"
#include "ui/status_note.h"
#include "ui_TMain.h"

namespace valdix {

using namespace main_window;

// ---- Resizing, showing, closing ----

void TMain::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  UpdateFrame();
  FormResize();
}

void TMain::FormResize() {
  // The window manager normally keeps the minimum; this catches those that do not. It comes
  // first so that the controls below follow the size the window ends up with.
  const QSize minimum = QSize(kMinOuterWidth, kMinOuterHeight) - frameExtra_;
  if (height() < minimum.height()) resize(width(), minimum.height());
  if (width() < minimum.width()) resize(minimum.width(), height());

  anchors_.apply();
  LayOutResults();

  LayOutToolBar(toolbarOrder_, ui_->ToolBar1->width());
  note_->place(ui_->filesList->geometry());

  // The file list's single column is as wide as the box; entries that do not fit its height
  // continue in the next column.
  ui_->filesList->setGridSize(
      QSize(std::max(1, ui_->filesList->viewport()->width()), kFileItemHeight));
}

void TMain::LayOutResults() {
  QWidget* list = ui_->filesList;
  QWidget* upper = ui_->GroupBox2;
  QWidget* lower = ui_->GroupBox1;
  ResultsGrid* grid = ui_->ResultsTable;

  // Below the design width the file list gives way, as far as it can, so that the grid shows
  // its texts in full and the detector frame keeps its minimum inside the window.
  const int anchored = upper->width();
  const int wanted = std::max(grid->neededWidth() + design_.gridMargin, lower->minimumWidth());
  const int shift = std::clamp(wanted - anchored, 0, design_.listWidth - kMinFileListWidth);
  list->resize(design_.listWidth - shift, list->height());
  upper->setGeometry(design_.frameLeft - shift, upper->y(), anchored + shift, upper->height());
  lower->setGeometry(design_.frameLeft - shift, lower->y(),
                     std::max(lower->minimumWidth(), anchored + shift), lower->height());
  frameAnchors_.apply();
  grid->fitColumns();

  // The verdicts wrap where the frame is too narrow for one line; the frame grows to hold them
  // clear of its lower edge, and the detector frame below moves down by as much.
  QLabel* time = ui_->lblTimeResult;
  QLabel* signal = ui_->lblSignalResult;
  time->resize(time->width(), std::max(design_.verdictHeight, time->heightForWidth(time->width())));
  signal->setGeometry(
      signal->x(), std::max(design_.signalTop, time->geometry().bottom() + 1 + design_.verdictGap),
      signal->width(), std::max(design_.verdictHeight, signal->heightForWidth(signal->width())));
  // The hint why no verdict is shown takes the verdicts' place.
  verdictHint_->setGeometry(
      time->x(), time->y(), time->width(),
      verdictHint_->isHidden() ? 0 : verdictHint_->heightForWidth(time->width()));
  const int lowest = std::max(signal->geometry().bottom(), verdictHint_->geometry().bottom());
  upper->resize(upper->width(), std::max(design_.upperHeight, lowest + 1 + kVerdictFrameGap));
  const int lowerTop = upper->geometry().bottom() + 1 - design_.frameOverlap;
  const int lowerBottom = lower->geometry().bottom() + 1;
  lower->setGeometry(lower->x(), lowerTop, lower->width(),
                     std::max(lower->minimumHeight(), lowerBottom - lowerTop));
}

void TMain::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  if (!placed_) {
    placed_ = true;
    frameExtra_ = frameGeometry().size() - size();
    setMinimumSize(QSize(kMinOuterWidth, kMinOuterHeight) - frameExtra_);
    resize(InitialSize());
    // Centred on its screen, and on a screen smaller than the design inside it.
    PlaceWindow(this, this, true);
    initialSize_ = size();
  }
  UpdateFrame();
}

void TMain::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  UpdateFrame();
}

QSize TMain::InitialSize() const {
  return QSize(kOuterWidth - frameExtra_.width(),
               std::max(kDesignHeight, kMinOuterHeight - frameExtra_.height()));
}

void TMain::UpdateFrame() {
  // Window managers add their frame some time after the window is shown; the outer sizes of
  // the design follow it.
  if (!placed_) return;
  const QSize extra = frameGeometry().size() - size();
  if (extra == frameExtra_) return;
  frameExtra_ = extra;
  setMinimumSize(QSize(kMinOuterWidth, kMinOuterHeight) - frameExtra_);
  if (size() == initialSize_) {  // nobody has resized it since it was placed
    resize(InitialSize());
    PlaceWindow(this, this, true);
    initialSize_ = size();
  }
}

}  // namespace valdix
