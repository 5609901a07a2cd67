// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/status_note.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <utility>

namespace valdix {

// Shows a passing message with an optional button over its parent, set in place by its own
// geometry. showNote fills it, shows it and starts the timer; the timeout and the button both go
// through hideNote, which also drops the waiting action. The area last given to place is kept for
// the next note.
StatusNote::StatusNote(QWidget* parent)
    : QFrame(parent),
      label_(new QLabel(this)),
      button_(new QToolButton(this)),
      timer_(new QTimer(this)) {
  setObjectName("statusNote");
  setFrameShape(QFrame::StyledPanel);
  setAutoFillBackground(true);
  setPalette(QPalette(QColor(255, 250, 205)));  // a pale yellow, as the platform's tooltips
  setFocusPolicy(Qt::NoFocus);
  label_->setObjectName("lblStatusNote");
  label_->setTextFormat(Qt::PlainText);  // notes name files
  label_->setWordWrap(true);
  button_->setObjectName("btnStatusNote");
  button_->setFocusPolicy(Qt::NoFocus);
  auto* row = new QHBoxLayout(this);
  row->setContentsMargins(6, 3, 3, 3);
  row->addWidget(label_, 1);
  row->addWidget(button_);
  timer_->setSingleShot(true);
  connect(timer_, &QTimer::timeout, this, &StatusNote::hideNote);
  connect(button_, &QToolButton::clicked, this, [this] {
    // The action is moved out before hideNote clears action_. Running it last lets it show a new
    // note that is not hidden again at once.
    const std::function<void()> action = std::move(action_);
    hideNote();
    if (action) action();
  });
  hide();
}

void StatusNote::showNote(const QString& text, int ms, const QString& actionText,
                          std::function<void()> action) {
  label_->setText(text);
  button_->setText(actionText);
  button_->setVisible(!actionText.isEmpty());
  action_ = std::move(action);
  show();
  raise();
  // A new text can need another height, so the note is laid out again in the area last given.
  place(area_);
  timer_->start(ms);
}

void StatusNote::hideNote() {
  timer_->stop();
  action_ = nullptr;
  hide();
}

QString StatusNote::text() const { return isHidden() ? QString() : label_->text(); }

void StatusNote::place(const QRect& area) {
  area_ = area;
  if (area.isEmpty()) return;
  const int margin = 4;
  const int width = std::max(0, area.width() - 2 * margin);
  const int height = std::max(sizeHint().height(), heightForWidth(width));
  setGeometry(area.left() + margin, area.bottom() + 1 - margin - height, width, height);
}

}  // namespace valdix
