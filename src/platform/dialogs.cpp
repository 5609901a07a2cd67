// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/dialogs.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QKeySequence>
#include <QMessageBox>
#include <QPushButton>
#include <QShortcut>
#include <QStandardPaths>
#include <QUrl>
#include <deque>

#include "platform/native_path.h"

namespace valdix {
namespace {

// The three queues are independent: message boxes draw on answers, openFiles on files and saveFile
// on saves, so a result queued for one kind is not used by another.
struct TestState {
  bool testMode = false;
  std::deque<Dialogs::Answer> answers;
  std::deque<QStringList> files;
  std::deque<std::pair<QString, int>> saves;
  QList<Dialogs::Shown> shown;

  // One filled queue is enough to suppress every kind of dialog: with only an answer queued,
  // openFiles returns an empty list instead of showing a window. Taking the last queued item makes
  // this false again unless test mode is on, so the following call opens a real dialog.
  bool active() const { return testMode || !answers.empty() || !files.empty() || !saves.empty(); }
  Dialogs::Answer next(Dialogs::Answer fallback) {
    if (answers.empty()) return fallback;
    Dialogs::Answer a = answers.front();
    answers.pop_front();
    return a;
  }
};

TestState& state() {
  static TestState s;
  return s;
}

QMessageBox::Icon toQt(Dialogs::Icon icon) {
  switch (icon) {
    case Dialogs::Icon::Information:
      return QMessageBox::Information;
    case Dialogs::Icon::Warning:
      return QMessageBox::Warning;
    case Dialogs::Icon::Error:
      return QMessageBox::Critical;
    case Dialogs::Icon::Question:
      return QMessageBox::Question;
    case Dialogs::Icon::None:
      break;
  }
  return QMessageBox::NoIcon;
}

}  // namespace

void Dialogs::message(QWidget* parent, const QString& caption, const QString& text, Icon icon) {
  if (state().active()) {
    state().shown.append({"message", caption, text});
    // The result is dropped, but the call still uses up one queued answer, so a script of answers
    // has to count messages as well as questions.
    state().next(Answer::Ok);
    return;
  }
  QMessageBox box(toQt(icon), caption, text, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);  // messages carry file paths: never markup
  box.exec();
}

bool Dialogs::question(QWidget* parent, const QString& caption, const QString& text, Icon icon) {
  if (state().active()) {
    state().shown.append({"question", caption, text});
    // Any answer other than Yes, such as Ok or Cancel, counts as No.
    return state().next(Answer::No) == Answer::Yes;
  }
  QMessageBox box(toQt(icon), caption, text, QMessageBox::Yes | QMessageBox::No, parent);
  box.setTextFormat(Qt::PlainText);
  return box.exec() == QMessageBox::Yes;
}

Dialogs::Answer Dialogs::confirmFileListCancel(QWidget* parent, const QString& caption,
                                               const QString& text, const QString& fileText,
                                               const QString& listText, const QString& cancelText) {
  if (state().active()) {
    state().shown.append({"confirm", caption, text});
    return state().next(Answer::Cancel);
  }
  QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::NoButton, parent);
  box.setTextFormat(Qt::PlainText);
  // One role for all three keeps them in this order, File, List, Cancel, on every desktop;
  // each desktop would place buttons of different roles in its own order.
  QPushButton* file = box.addButton(fileText, QMessageBox::ActionRole);
  QPushButton* list = box.addButton(listText, QMessageBox::ActionRole);
  QPushButton* cancel = box.addButton(cancelText, QMessageBox::ActionRole);
  box.setDefaultButton(file);
  // Qt cannot pick an escape button by itself among equal action roles; without this, Escape would
  // have no effect.
  box.setEscapeButton(cancel);
  box.exec();
  // For buttons added by text, exec() returns an opaque value, so the clicked button is compared
  // instead.
  if (box.clickedButton() == file) return Answer::File;
  if (box.clickedButton() == list) return Answer::List;
  return Answer::Cancel;
}

QString Dialogs::errorText(const QString& message) {
  // Compares character codes: letters and digits come after '.', so "File not found" becomes "File
  // not found.", while a text ending in '.', ')' or '!' stays as it is.
  if (!message.isEmpty() && message.back() > QChar('.')) return message + '.';
  return message;
}

void Dialogs::error(QWidget* parent, const QString& message) {
  const QString text = errorText(message);
  const QString caption = QApplication::applicationName();
  if (state().active()) {
    state().shown.append({"error", caption, text});
    state().next(Answer::Ok);
    return;
  }
  QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok, parent);
  box.setTextFormat(Qt::PlainText);
  box.exec();
}

// The chosen files by their URLs, which keep the bytes of a name that is not UTF-8.
static QStringList SelectedPaths(const QFileDialog& dialog) {
  QStringList paths;
  for (const QUrl& url : dialog.selectedUrls()) {
    const QString path = PathFromLocalUrl(url);
    if (!path.isEmpty()) paths << path;
  }
  return paths.isEmpty() ? dialog.selectedFiles() : paths;
}

QString Dialogs::startFolder(const QString& wanted) {
  if (!wanted.isEmpty() && QFileInfo(wanted).isDir()) return wanted;
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QFileInfo(documents).isDir())
    return QDir::toNativeSeparators(documents);
  return QDir::toNativeSeparators(QDir::homePath());
}

QStringList Dialogs::openFiles(QWidget* parent, const QString& title, const QString& dir,
                               const QString& filter) {
  if (state().active()) {
    state().shown.append({"open", title, dir});
    if (state().files.empty()) return {};
    QStringList f = state().files.front();
    state().files.pop_front();
    return f;
  }
  // Given to the constructor, a path that is not a folder would go into the file-name field.
  QFileDialog dialog(parent, title, QString(), filter);
  if (QFileInfo(dir).isDir()) dialog.setDirectory(dir);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setOption(QFileDialog::ReadOnly, false);
  if (dialog.exec() != QDialog::Accepted) return {};
  return SelectedPaths(dialog);
}

namespace {

// The name as typed in the save dialog with the format it is saved in: a name that ends in
// one of the formats' extensions keeps it and is saved in that format, whatever filter was
// selected; any other name gets the selected filter's extension.
QString TypedOrSelected(const QString& path, const QString& filter, int selected, int* index) {
  // A name the selected filter takes stays with it: two filters may share an extension (two
  // forms of CSV).
  if (selected > 0 && Dialogs::withFilterSuffix(path, filter, selected) == path &&
      Dialogs::withFilterSuffix(QStringLiteral("x"), filter, selected) != "x") {
    if (index) *index = selected;
    return path;
  }
  const int typed = Dialogs::filterOfName(path, filter);
  if (index) *index = typed > 0 ? typed : selected;
  return typed > 0 ? path : Dialogs::withFilterSuffix(path, filter, selected);
}

}  // namespace

void AddCloseKeys(QWidget* window) {
  QList<QKeySequence> keys = {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::CTRL | Qt::Key_W)};
  for (const QKeySequence& own : QKeySequence::keyBindings(QKeySequence::Close)) {
    if (!keys.contains(own)) keys.append(own);
  }
  for (const QKeySequence& key : keys) {
    auto* shortcut = new QShortcut(key, window);
    QObject::connect(shortcut, &QShortcut::activated, window, &QWidget::close);
  }
}

QString Dialogs::saveFile(QWidget* parent, const QString& title, const QString& dir,
                          const QString& filter, int* filterIndex) {
  const int initial = filterIndex ? *filterIndex : 0;
  if (state().active()) {
    state().shown.append({"save", title, dir});
    if (state().saves.empty()) return {};
    auto [path, index] = state().saves.front();
    state().saves.pop_front();
    // Index 0: the operator kept the filter the dialog opened with (the first by default).
    if (index == 0) index = initial > 0 ? initial : 1;
    // The name as typed, completed as the dialog completes it.
    return TypedOrSelected(path, filter, index, filterIndex);
  }
  QFileDialog dialog(parent, title, QString(), filter);
  if (QFileInfo(dir).isDir()) dialog.setDirectory(dir);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  const QStringList filters = dialog.nameFilters();
  if (initial >= 1 && initial <= filters.size()) dialog.selectNameFilter(filters[initial - 1]);
  const auto indexOf = [&filters](const QString& chosen) {
    return static_cast<int>(filters.indexOf(chosen)) + 1;
  };
  // The dialog's own completion, so that its overwrite question asks about the real name.
  const auto suffixFor = [&](const QString& chosen) {
    return QFileInfo(withFilterSuffix("x", filter, indexOf(chosen))).suffix();
  };
  dialog.setDefaultSuffix(suffixFor(dialog.selectedNameFilter()));
  QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog,
                   [&](const QString& chosen) { dialog.setDefaultSuffix(suffixFor(chosen)); });
  if (dialog.exec() != QDialog::Accepted) return {};
  const QString chosen = SelectedPaths(dialog).value(0);
  if (chosen.isEmpty()) return {};
  // A native dialog adds its default suffix only to a name without any ("20.12.2026" has one).
  return TypedOrSelected(chosen, filter, indexOf(dialog.selectedNameFilter()), filterIndex);
}

int Dialogs::filterOfName(const QString& path, const QString& filter) {
  if (path.isEmpty()) return 0;
  const QStringList entries = filter.split(";;");
  for (qsizetype i = 0; i < entries.size(); ++i) {
    const int index = static_cast<int>(i) + 1;
    // Completing with this filter leaves a name alone exactly when it ends in one of its
    // extensions; a filter without an extension ("All files (*)") names no format.
    const QString completed = withFilterSuffix(path, filter, index);
    if (completed == path && withFilterSuffix(QStringLiteral("x"), filter, index) != "x") {
      return index;
    }
  }
  return 0;
}

QString Dialogs::withFilterSuffix(const QString& path, const QString& filter, int index) {
  const QStringList entries = filter.split(";;");
  if (path.isEmpty() || index < 1 || index > entries.size()) return path;
  // "PDF (*.PDF)": the patterns between the parentheses, separated by blanks.
  const QString& entry = entries[index - 1];
  // Searching from the end lets the description hold parentheses of its own, as in "PDF (A4)
  // (*.PDF)".
  const qsizetype open = entry.lastIndexOf('(');
  const qsizetype close = entry.lastIndexOf(')');
  if (open < 0 || close < open) return path;
  const QStringList patterns = entry.mid(open + 1, close - open - 1).split(' ', Qt::SkipEmptyParts);
  QString extension;
  for (const QString& pattern : patterns) {
    if (!pattern.startsWith("*.") || pattern.size() < 3) continue;
    const QString suffix = pattern.mid(1);  // ".PDF"
    if (suffix.contains('*') || suffix.contains('?')) continue;
    // A later pattern may still match, so nothing is appended inside the loop: for "page.htm" and
    // "(*.html *.htm)" the first pattern only sets extension to ".html", then the second matches
    // and the name is returned unchanged. "page" would become "page.html".
    if (path.endsWith(suffix, Qt::CaseInsensitive)) return path;
    if (extension.isEmpty()) extension = suffix;
  }
  return extension.isEmpty() ? path : path + extension;
}

void Dialogs::queueAnswer(Answer answer) { state().answers.push_back(answer); }
void Dialogs::queueFiles(const QStringList& files) { state().files.push_back(files); }
void Dialogs::queueSaveFile(const QString& path, int filterIndex) {
  state().saves.emplace_back(path, filterIndex);
}
void Dialogs::setTestMode(bool on) { state().testMode = on; }
QList<Dialogs::Shown> Dialogs::takeShown() {
  QList<Shown> s = state().shown;
  state().shown.clear();
  return s;
}
// Drops the queues, the records and test mode together.
void Dialogs::reset() { state() = TestState{}; }

}  // namespace valdix
