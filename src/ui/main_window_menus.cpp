// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's secondary windows and menus: the chromatogram view, the blank mark,
// the suitability window, the context menus and the grid's column hints.
#include <QAction>
#include <QKeySequence>
#include <QListWidget>
#include <QMenu>
#include <QToolTip>

#include "base/string_table.h"
#include "calc/suitability.h"
#include "platform/window_place.h"
#include "ui/chrom_view.h"
#include "ui/history_link.h"
#include "ui/main_window.h"
#include "ui/main_window_parts.h"
#include "ui/results_grid.h"
#include "ui/suitability_window.h"
#include "ui/widget_text.h"
#include "ui_TMain.h"

namespace valdix {

using namespace main_window;

// ---- Chromatogram view ----

TChromView* TMain::ShowChromatogram(int row) {
  const QListWidgetItem* item = ui_->filesList->item(row);
  if (!item) return nullptr;
  TChromView* view = TChromView::showFor(PathOf(item), settings_, this);
  // Like the preview and the About box, it does not keep the program running.
  view->setAttribute(Qt::WA_QuitOnClose, false);
  return view;
}

void TMain::ShowSelectedChromatogram() {
  const QList<QListWidgetItem*> selected = ui_->filesList->selectedItems();
  if (!selected.isEmpty()) ShowChromatogram(ui_->filesList->row(selected.front()));
}

void TMain::FilesListContextMenu(QPoint pos) {
  QListWidget* list = ui_->filesList;
  QListWidgetItem* item = list->itemAt(pos);
  if (!item) return;
  list->setCurrentItem(item);
  QMenu menu(this);
  QAction* show = menu.addAction(tr("Show chromatogram"));
  show->setShortcut(QKeySequence(Qt::Key_Return));  // shown beside the command
  menu.setDefaultAction(show);
  QAction* blank = menu.addAction(tr("Blank run for the system suitability"));
  blank->setCheckable(true);
  blank->setChecked(list->row(item) == BlankIndex());
  // The order of the entries: the first chromatogram's description decides the verdicts.
  menu.addSeparator();
  const int row = list->row(item);
  QAction* up = menu.addAction(tr("Move up"));
  up->setShortcut(MoveUpKeys());
  up->setEnabled(row > 0);
  QAction* down = menu.addAction(tr("Move down"));
  down->setShortcut(MoveDownKeys());
  down->setEnabled(row + 1 < list->count());
  QAction* chosen = menu.exec(list->viewport()->mapToGlobal(pos));
  if (chosen == show) {
    ShowChromatogram(row);
  } else if (chosen == blank) {
    SetBlankEntry(row, blank->isChecked());
  } else if (chosen == up || chosen == down) {
    MoveEntry(row, chosen == up ? -1 : 1);
  }
}

void TMain::SerialNumberContextMenu(QPoint pos) {
  std::unique_ptr<QMenu> menu(ui_->SN->createStandardContextMenu());
  menu->addSeparator();
  QAction* history = menu->addAction(tr("History of this serial number..."));
  history->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_H));  // shown beside the command
  if (menu->exec(ui_->SN->mapToGlobal(pos)) == history) history_->ShowHistory(ui_->SN->text());
}

void TMain::SetBlankEntry(int row, bool blank) {
  QListWidget* list = ui_->filesList;
  if (blank && list->item(row)) {
    const std::string refusal = BlankMarkRefusal(PathOf(list->item(row)).toStdString());
    if (!refusal.empty()) {
      ShowMessage(refusal);
      return;  // the mark stays where it was
    }
  }
  for (int i = 0; i < list->count(); ++i) {
    QListWidgetItem* item = list->item(i);
    const bool marked = blank && i == row;
    item->setData(kBlankRole, marked);
    QFont font = item->font();
    font.setItalic(marked);
    item->setFont(font);
    item->setToolTip(PathToolTip((marked ? tr("Blank run: ") : QString()) + item->text()));
  }
  // The figures on show were measured against the other blank, or none.
  if (suitability_) suitability_->clearResult();
}

int TMain::BlankIndex() const {
  for (int i = 0; i < ui_->filesList->count(); ++i) {
    if (ui_->filesList->item(i)->data(kBlankRole).toBool()) return i;
  }
  return -1;
}

void TMain::ResultsTableContextMenu(QPoint pos) {
  QMenu menu(this);
  QAction* open = menu.addAction(tr("System suitability..."));
  open->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_U));  // shown beside the command
  if (menu.exec(ui_->ResultsTable->viewport()->mapToGlobal(pos)) == open) ShowSuitability();
}

TSuitability* TMain::ShowSuitability() {
  if (!suitability_) {
    suitability_ = new TSuitability(this);
    suitability_->setAttribute(Qt::WA_QuitOnClose, false);
  }
  if (lastRun_) suitability_->showResult(lastRun_->suitability, DecimalSeparator());
  // Over the main window, inside its screen (a window manager would put it at the edge).
  if (!suitability_->isVisible()) PlaceWindow(suitability_, this);
  suitability_->show();
  suitability_->raise();
  suitability_->activateWindow();
  return suitability_;
}

// ---- Results grid hints ----

void TMain::ResultsTableMouseMove(QPoint pos) {
  ResultsGrid* grid = ui_->ResultsTable;
  const QModelIndex cell = grid->indexAt(pos);
  if (!cell.isValid() || cell.column() == 0) return;
  const QString hint = S(StrId::GridColumnTipFirst, cell.column() - 1);
  grid->setToolTip(hint);
  // A tooltip already open follows the mouse into the new column at once; otherwise it
  // comes up after the delay with the text just set.
  if (QToolTip::isVisible() && QToolTip::text() != hint) {
    QToolTip::showText(grid->viewport()->mapToGlobal(pos), hint, grid->viewport(),
                       grid->visualRect(cell));
  }
}

}  // namespace valdix
