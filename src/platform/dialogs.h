// SPDX-License-Identifier: GPL-3.0-or-later
// Every modal message box and file dialog of the program goes through here, so that tests
// can answer them: with queued answers the dialogs are not shown, and what would have been
// shown is recorded instead.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace valdix {

// Esc and Ctrl+W (and the system's own close keys) close window, a secondary window of the
// program; the main window keeps its designed quit.
void AddCloseKeys(QWidget* window);

class Dialogs {
 public:
  enum class Icon { None, Information, Warning, Error, Question };
  enum class Answer { Ok, Yes, No, Cancel, File, List };

  struct Shown {
    QString kind;  // "message", "question", "confirm", "error", "open", "save"
    QString caption;
    QString text;
  };

  // A message with an OK button.
  static void message(QWidget* parent, const QString& caption, const QString& text,
                      Icon icon = Icon::None);
  // Yes and No; true for Yes.
  static bool question(QWidget* parent, const QString& caption, const QString& text,
                       Icon icon = Icon::None);
  // The clear command's question: buttons File (default), List, Cancel (escape).
  static Answer confirmFileListCancel(QWidget* parent, const QString& caption, const QString& text,
                                      const QString& fileText, const QString& listText,
                                      const QString& cancelText);
  // The error box: the message with "." appended when its last character comes after "."
  // in character-code order, captioned with the application title, error icon.
  static void error(QWidget* parent, const QString& message);
  static QString errorText(const QString& message);

  // The folder a file dialog opens in: wanted when that is an existing folder, otherwise the
  // user's documents folder, or the home folder when there is none.
  static QString startFolder(const QString& wanted);
  // Native multi-selection open dialog, opened in dir (an existing folder; the file-name field
  // stays empty); empty when cancelled.
  static QStringList openFiles(QWidget* parent, const QString& title, const QString& dir,
                               const QString& filter);
  // Save dialog, opened in dir; empty when cancelled. filterIndex, when it holds a filter
  // (from 1), is the one selected at first, and receives the format of the file: the filter
  // whose extension the typed name ends in, whichever filter was selected ("report.pdf" is a
  // PDF), else the selected filter, whose extension the name then gets.
  static QString saveFile(QWidget* parent, const QString& title, const QString& dir,
                          const QString& filter, int* filterIndex);
  // The filter (from 1) of filter whose patterns path ends in, in any case; 0 for none.
  static int filterOfName(const QString& path, const QString& filter);
  // path completed as the save dialog completes it: with the extension of filter number index
  // (from 1) of filter, unless it already ends in one of that filter's patterns (in any case).
  static QString withFilterSuffix(const QString& path, const QString& filter, int index);

  // Test hooks. While answers are queued, no dialog is shown: each call takes the next
  // answer (Ok for messages) and records what it would have shown.
  static void queueAnswer(Answer answer);
  static void queueFiles(const QStringList& files);
  // filterIndex 0: the filter the dialog opens with stays selected.
  static void queueSaveFile(const QString& path, int filterIndex);
  static void setTestMode(bool on);  // record and answer with defaults even without a queue
  static QList<Shown> takeShown();
  static void reset();
};

}  // namespace valdix
