// SPDX-License-Identifier: GPL-3.0-or-later
// The main window's file list: selecting, dropping and opening files, the clear and its undo.
#include <QDir>
#include <QDropEvent>
#include <QFileInfo>
#include <QKeyEvent>
#include <QListWidget>
#include <QMimeData>
#include <QUrl>
#include <algorithm>
#include <string>
#include <vector>

#include "base/format.h"
#include "base/string_table.h"
#include "calc/file_list.h"
#include "platform/dialogs.h"
#include "platform/file_filter.h"
#include "platform/native_path.h"
#include "ui/chrom_view.h"
#include "ui/description_dialog.h"
#include "ui/main_window.h"
#include "ui/main_window_parts.h"
#include "ui/run_progress.h"
#include "ui/status_note.h"
#include "ui/widget_text.h"
#include "ui_TMain.h"

namespace valdix {

using namespace main_window;

// ---- File list ----

QString TMain::PathOf(const QListWidgetItem* item) {
  const QVariant path = item->data(kPathRole);
  return path.isValid() ? path.toString() : item->text();
}

bool TMain::IsDetectorFile(const QString& path) { return IsDetectorFileName(path.toStdString()); }

int TMain::CountDetectorFiles() const {
  int n = 0;
  for (int i = 0; i < ui_->filesList->count(); ++i) {
    if (IsDetectorFile(ui_->filesList->item(i)->text())) ++n;
  }
  return n;
}

QString TMain::FolderOf(const QString& path) {
  const qsizetype cut = std::max(path.lastIndexOf('\\'), path.lastIndexOf('/'));
  if (cut < 0) return QString();
  QString folder = path.left(cut);
  // "D:" and "" (the Unix root) are roots: they keep their separator.
  if (folder.isEmpty() || folder.endsWith(':')) return path.left(cut + 1);
  return folder;
}

QString TMain::DialogFilter(const QString& pairs) {
#ifdef Q_OS_WIN
  return QtFileFilter(pairs);
#else
  // Files copied from the instrument's computer often carry upper-case names, and file names
  // are case-sensitive here: every pattern also comes in upper case.
  QStringList parts = pairs.split('|');
  for (qsizetype i = 1; i < parts.size(); i += 2) {
    QStringList patterns = parts[i].split(';', Qt::SkipEmptyParts);
    const QStringList given = patterns;
    for (const QString& p : given) {
      if (p.toUpper() != p) patterns.append(p.toUpper());
    }
    parts[i] = patterns.join(';');
  }
  return QtFileFilter(parts.join('|'));
#endif
}

void TMain::SelectButtonClick() {
  ClearResults();
  const QStringList chosen = Dialogs::openFiles(
      this, fileDialogTitle_, Dialogs::startFolder(QString::fromStdString(settings_.dataPath)),
      fileFilter_);
  if (chosen.isEmpty()) return;
  AddFiles(chosen);
}

void TMain::filesListDragDrop(const QStringList& paths) {
  if (paths.isEmpty()) return;
  // The list is about to change: the results on the screen belong to the old one.
  ClearResults();
  AddFiles(paths);
}

QStringList TMain::ArgumentFiles(const QStringList& arguments, const QString& dir,
                                 QStringList* skipped) {
  QStringList paths;
  const auto skip = [skipped](const QString& argument, const QString& why) {
    if (skipped) skipped->append(tr("%1: %2").arg(DisplayPath(argument), why));
  };
  for (const QString& argument : arguments) {
    QString path = argument;
    if (argument.startsWith("file:", Qt::CaseInsensitive)) {
      const QUrl url(argument);
      if (!url.isLocalFile()) {
        skip(argument, tr("not a local file"));
        continue;
      }
      path = PathFromLocalUrl(url);
    }
    // Asked of the system by the exact name: a name that is not UTF-8 keeps its bytes.
    const QString absolute = QDir::cleanPath(QFileInfo(QDir(dir), path).absoluteFilePath());
    if (IsRegularFile(absolute)) {
      paths << absolute;
    } else {
      skip(QDir::toNativeSeparators(absolute),
           QFileInfo(absolute).exists() ? tr("not a file") : tr("no such file"));
    }
  }
  return paths;
}

void TMain::OpenArguments(const QStringList& arguments) {
  Guarded([this, &arguments] {
    QStringList skipped;
    filesListDragDrop(ArgumentFiles(arguments, QDir::currentPath(), &skipped));
    // A name that was mistyped must not just vanish: the operator would qualify without it.
    if (!skipped.isEmpty()) {
      Dialogs::message(this, S(StrId::Warning),
                       tr("These files were not added to the list:") + u'\n' + skipped.join(u'\n'));
    }
  });
}

void TMain::MoveEntry(int row, int delta) {
  QListWidget* list = ui_->filesList;
  const int target = std::clamp(row + delta, 0, list->count() - 1);
  if (!list->item(row) || target == row) return;
  QListWidgetItem* item = list->takeItem(row);
  list->insertItem(target, item);
  list->setCurrentItem(item);
  ClearResults();
}

void TMain::AddFiles(const QStringList& chosen) {
  QListWidget* list = ui_->filesList;
  // The rules are the command-line tool's too; they take time linear in both lists.
  std::vector<std::string> listed;
  listed.reserve(static_cast<std::size_t>(list->count()));
  for (int i = 0; i < list->count(); ++i) listed.push_back(NativeFromPath(PathOf(list->item(i))));
  QStringList paths;
  std::vector<std::string> selection;
  paths.reserve(chosen.size());
  selection.reserve(static_cast<std::size_t>(chosen.size()));
  for (const QString& file : chosen) {
    paths << QDir::toNativeSeparators(file);
    selection.push_back(NativeFromPath(paths.back()));
  }
  const FileListAddition addition = ChooseFilesToAdd(listed, selection);
  list->setUpdatesEnabled(false);
  for (const std::size_t i : addition.accepted) {
    const QString& path = paths[static_cast<qsizetype>(i)];
    // The item shows the path; the path itself, with the bytes of a name that is not UTF-8,
    // is what the run opens.
    auto* item = new QListWidgetItem(DisplayPath(path));
    item->setData(kPathRole, path);
    // Tooltips guess markup from the text; as markup, the escaped path shows exactly as it is.
    item->setToolTip(PathToolTip(DisplayPath(path)));
    list->addItem(item);
  }
  list->setUpdatesEnabled(true);
  if (addition.duplicateSeen || addition.extraDetectorSeen) {
    Dialogs::message(this, S(StrId::Warning), QString::fromStdString(addition.Warning()));
  }
  settings_.dataPath = FolderOf(QDir::toNativeSeparators(chosen.front())).toStdString();
  // An exchange file that lacks what the run needs asks for the run description; a list begun
  // anew begins without one.
  if (list->count() == static_cast<int>(addition.accepted.size())) description_.reset();
  if (!description_) {
    const int first = list->count() - static_cast<int>(addition.accepted.size());
    for (int row = std::max(first, 0); row < list->count() && !description_; ++row) {
      AskDescription(row, false);
    }
  }
}

void TMain::AskDescription(int row, bool force) {
  QListWidgetItem* item = ui_->filesList->item(row);
  if (!item) return;
  const std::optional<QString> ini =
      TDescriptionDialog::AskFor(this, NativeFromPath(PathOf(item)), force);
  if (!ini) return;
  RunDescription parsed;
  if (ParseDescription(ini->toStdString(), parsed).empty()) {
    description_ = std::move(parsed);
    ClearResults();
  }
}

void TMain::ClearButtonClick() {
  QListWidget* list = ui_->filesList;
  const QList<QListWidgetItem*> selected = list->selectedItems();
  if (selected.isEmpty() || list->count() < 2) {
    auto removed = ListSnapshot();
    list->clear();
    ClearResults();
    OfferUndo(std::move(removed));
    return;
  }
  switch (Dialogs::confirmFileListCancel(this, tr("Confirm"), S(StrId::DeleteQuestion),
                                         S(StrId::ButtonFile), S(StrId::ButtonList),
                                         S(StrId::ButtonCancel))) {
    case Dialogs::Answer::File: {
      auto removed = ListSnapshot();
      delete list->takeItem(list->row(selected.front()));
      list->clearSelection();
      ClearResults();
      OfferUndo(std::move(removed));
      break;
    }
    case Dialogs::Answer::List: {
      auto removed = ListSnapshot();
      list->clear();
      ClearResults();
      OfferUndo(std::move(removed));
      break;
    }
    default:
      list->clearSelection();
      break;
  }
}

std::vector<std::unique_ptr<QListWidgetItem>> TMain::ListSnapshot() const {
  std::vector<std::unique_ptr<QListWidgetItem>> items;
  items.reserve(static_cast<std::size_t>(ui_->filesList->count()));
  for (int i = 0; i < ui_->filesList->count(); ++i) {
    items.emplace_back(ui_->filesList->item(i)->clone());
  }
  return items;
}

void TMain::OfferUndo(std::vector<std::unique_ptr<QListWidgetItem>> before) {
  // Taken after the change: any later change of the list withdraws the offer.
  const int removed = static_cast<int>(before.size()) - FileCount();
  if (removed <= 0) return;
  undoList_ = std::move(before);
  serialEditedSinceClear_ = false;
  const QString text = removed == 1 ? tr("1 file removed from the list.")
                                    : tr("%1 files removed from the list.")
                                          .arg(QString::fromStdString(FormatInteger(removed)));
  note_->showNote(text, kUndoNoteMs, tr("Undo"), [this] { Guarded([this] { UndoClear(); }); });
}

bool TMain::UndoClear() {
  if (undoList_.empty()) return false;
  std::vector<std::unique_ptr<QListWidgetItem>> items = std::move(undoList_);
  undoList_.clear();
  QListWidget* list = ui_->filesList;
  restoringList_ = true;
  list->clear();
  for (auto& item : items) list->addItem(item.release());
  restoringList_ = false;
  // The list changed again: what is on the screen belongs to neither list.
  ClearResults();
  note_->hideNote();
  return true;
}

void TMain::ForgetUndo() {
  if (restoringList_ || undoList_.empty()) return;
  undoList_.clear();
  note_->hideNote();
}

QStringList TMain::DroppedFiles(const QMimeData& data) {
  QStringList paths;
  if (!data.hasUrls()) return paths;
  for (const QUrl& url : data.urls()) {
    if (!url.isLocalFile()) continue;
    const QString path = PathFromLocalUrl(url);
    if (IsRegularFile(path)) paths << path;
  }
  return paths;
}

bool TMain::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ui_->SN) {
    // Ctrl+Z right after a clear means the clear (its note says so), even when the toolbar
    // click left the focus in the SN box; once the note is gone or the box was edited since,
    // the box's own undo.
    const auto type = event->type();
    if ((type == QEvent::ShortcutOverride || type == QEvent::KeyPress) &&
        static_cast<QKeyEvent*>(event)->matches(QKeySequence::Undo) && !undoList_.empty() &&
        !serialEditedSinceClear_ && !note_->isHidden()) {
      // Taken by the box as a key press rather than by the window's shortcut.
      event->accept();
      if (type == QEvent::KeyPress) Guarded([this] { UndoClear(); });
      return true;
    }
    return QWidget::eventFilter(watched, event);
  }
  if (watched != ui_->filesList->viewport()) return QWidget::eventFilter(watched, event);
  switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop: {
      auto* drop = static_cast<QDropEvent*>(event);
      // An entry dragged within the list moves there, as the list itself does it.
      if (drop->source() == ui_->filesList) {
        if (progress_.running()) {
          drop->ignore();
          return true;
        }
        return QWidget::eventFilter(watched, event);
      }
      // Taken as a copy only: a move would let the file manager delete the operator's files.
      const bool copy = drop->possibleActions().testFlag(Qt::CopyAction);
      const QStringList paths =
          copy && !progress_.running() ? DroppedFiles(*drop->mimeData()) : QStringList();
      if (paths.isEmpty()) {
        drop->ignore();
        return true;
      }
      drop->setDropAction(Qt::CopyAction);
      drop->accept();
      if (event->type() == QEvent::Drop) {
        // Once the drop is over: the warning is modal, and the file manager waits for the
        // drop to finish.
        QMetaObject::invokeMethod(
            this, [this, paths] { Guarded([this, &paths] { filesListDragDrop(paths); }); },
            Qt::QueuedConnection);
      }
      return true;
    }
    default:
      return QWidget::eventFilter(watched, event);
  }
}

}  // namespace valdix
