// SPDX-License-Identifier: GPL-3.0-or-later
// A short note along the lower edge of the main window's file list: what just happened or why
// nothing did, with an optional action (such as "Undo"). It goes away by itself after a few
// seconds and takes no input focus, so it never stands in the operator's way.
#pragma once

#include <QFrame>
#include <functional>

class QLabel;
class QTimer;
class QToolButton;

namespace valdix {

class StatusNote : public QFrame {
  Q_OBJECT

 public:
  explicit StatusNote(QWidget* parent);

  // Shows text for ms milliseconds, replacing any note shown. With actionText, a button that
  // hides the note and runs action.
  void showNote(const QString& text, int ms, const QString& actionText = {},
                std::function<void()> action = {});
  void hideNote();
  QString text() const;
  QToolButton* actionButton() const { return button_; }
  // Lays itself along the lower edge of area, in the parent's coordinates.
  void place(const QRect& area);

 private:
  QLabel* label_;
  QToolButton* button_;
  QTimer* timer_;
  std::function<void()> action_;
  QRect area_;
};

}  // namespace valdix
