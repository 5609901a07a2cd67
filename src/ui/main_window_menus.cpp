// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's secondary windows and menus: the chromatogram view, the blank mark,
// the suitability window, the context menus and the grid's column hints.
#include <QAction>
#include <QFileInfo>
#include <QKeySequence>
#include <QListWidget>
#include <QMenu>
#include <QToolTip>

#include "base/string_table.h"
#include "calc/suitability.h"
#include "chrom/aia_writer.h"
#include "platform/dialogs.h"
#include "platform/file_filter.h"
#include "platform/native_path.h"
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
  TChromView* view =
      TChromView::showFor(PathOf(item), settings_, this, Description(), row == DetectorIndex());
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
  // Roles and export for files of any format, the exchange format above all.
  menu.addSeparator();
  QAction* detector = menu.addAction(tr("Detector zero-signal record"));
  detector->setCheckable(true);
  detector->setChecked(row == DetectorIndex());
  QAction* exportAia = menu.addAction(tr("Export as AIA/ANDI file..."));
  QAction* describe = menu.addAction(tr("Run description..."));
  QAction* chosen = menu.exec(list->viewport()->mapToGlobal(pos));
  if (chosen == show) {
    ShowChromatogram(row);
  } else if (chosen == blank) {
    SetBlankEntry(row, blank->isChecked());
  } else if (chosen == up || chosen == down) {
    MoveEntry(row, chosen == up ? -1 : 1);
  } else if (chosen == detector) {
    SetDetectorEntry(row, detector->isChecked());
  } else if (chosen == exportAia) {
    ExportEntry(row);
  } else if (chosen == describe) {
    AskDescription(row, true);
  }
}

void TMain::SetDetectorEntry(int row, bool detector) {
  QListWidget* list = ui_->filesList;
  for (int i = 0; i < list->count(); ++i) {
    QListWidgetItem* item = list->item(i);
    const bool marked = detector && i == row;
    if (item->data(kDetectorRole).toBool() == marked) continue;
    item->setData(kDetectorRole, marked);
    QFont font = item->font();
    font.setBold(marked);
    item->setFont(font);
  }
  // What is on show was computed with the other role.
  ClearResults();
}

int TMain::DetectorIndex() const {
  for (int i = 0; i < ui_->filesList->count(); ++i) {
    if (ui_->filesList->item(i)->data(kDetectorRole).toBool()) return i;
  }
  return -1;
}

void TMain::ExportEntry(int row) {
  QListWidgetItem* item = ui_->filesList->item(row);
  if (!item) return;
  const std::string path = NativeFromPath(PathOf(item));
  // The peaks of this file from the last run, when it had one.
  std::vector<PeakResult> peaks;
  if (lastRun_) {
    for (const RecordOutcome& r : lastRun_->records) {
      if (r.path == path) peaks = r.peaks;
    }
  }
  QString name = QFileInfo(PathOf(item)).completeBaseName() + ".cdf";
  const QString filter = QtFileFilter(tr("AIA/ANDI chromatograms") + "|*.cdf");
  int index = 1;
  const QString target = Dialogs::saveFile(
      this, tr("Export as AIA/ANDI file"),
      Dialogs::startFolder(QString::fromStdString(settings_.dataPath)) + "/" + name, filter,
      &index);
  if (target.isEmpty()) return;
  const std::string problem = ExportAiaFile(path, settings_.detection.wavelength, Description(),
                                            peaks, NativeFromPath(target));
  if (!problem.empty()) ShowMessage(problem);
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
