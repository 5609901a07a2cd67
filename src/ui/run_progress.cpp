// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/run_progress.h"

#include <QApplication>
#include <QCloseEvent>
#include <QProgressBar>
#include <QProgressDialog>

#include "base/format.h"
#include "platform/window_place.h"

namespace valdix {
namespace {

// The run's progress dialog has nothing to cancel: Escape and the window's close button do
// nothing, so that it goes only when the run is over.
class RunProgressDialog : public QProgressDialog {
 public:
  using QProgressDialog::QProgressDialog;
  void reject() override {}

 protected:
  void closeEvent(QCloseEvent* event) override { event->ignore(); }
};

// Least time between two paintings of a run's progress (25 a second).
constexpr qint64 kPaintIntervalMs = 40;

}  // namespace

RunProgress::RunProgress(QWidget* owner) : owner_(owner) {}

RunProgress::~RunProgress() = default;

QWidget* RunProgress::visibleDialog() const {
  return progress_ && progress_->isVisible() ? progress_.get() : nullptr;
}

void RunProgress::Progress(int done, int total, const std::function<QString(int)>& fileName) {
  if (done >= total) {
    // Input given while the dialog was up was meant for a busy window: it goes to the blocked
    // windows now and is dropped there, instead of acting once the run is over.
    if (progress_ && progress_->isVisible()) QCoreApplication::processEvents();
    End();
    return;
  }
  if (done == 0 || !running_) {  // a new run; nothing of an earlier one may stay
    End();
    running_ = true;
    runClock_.start();
  }
  if (!progress_ && runClock_.elapsed() >= delayMs_) {
    progress_ = std::make_unique<RunProgressDialog>(owner_);
    auto* bar = new QProgressBar;
    progress_->setBar(bar);  // updated directly: QProgressDialog's own timing stays out
    progressBar_ = bar;
    progress_->setCancelButton(nullptr);
    progress_->setAutoClose(false);
    progress_->setAutoReset(false);
    progress_->reset();  // stops the timer that would show the dialog on its own
    progress_->setWindowTitle(QApplication::applicationName());
    // Every other window waits, the preview too: the run is rewriting the report it shows.
    progress_->setWindowModality(Qt::ApplicationModal);
    progress_->setMinimumWidth(360);
    progressBar_->setRange(0, total);
    shown_.invalidate();  // painted at once
  }
  if (progress_) {
    progressBar_->setValue(done);
    progress_->setLabelText(
        QApplication::translate("valdix::TMain", "Calculating: file %1 of %2\n%3")
            .arg(QString::fromStdString(FormatInteger(done + 1)),
                 QString::fromStdString(FormatInteger(total)), fileName(done)));
    if (!progress_->isVisible()) {
      progress_->adjustSize();
      PlaceWindow(progress_.get(), owner_);  // centred on the window that runs
      progress_->show();
    }
  }
  // A few dozen paintings a second at most: a run over thousands of small files would spend
  // its time painting. The last file is always painted.
  if (done + 1 < total && shown_.isValid() && shown_.elapsed() < kPaintIntervalMs) return;
  shown_.start();
  // The window is painted between files. Until the dialog blocks every other window, input
  // waits for the end of the run; with it up, only the dialog can take input, and it ignores
  // everything.
  QCoreApplication::processEvents(progress_ && progress_->isVisible()
                                      ? QEventLoop::AllEvents
                                      : QEventLoop::ExcludeUserInputEvents);
}

void RunProgress::StillLoading() {
  if (!running_ || (shown_.isValid() && shown_.elapsed() < kPaintIntervalMs)) return;
  shown_.start();
  QCoreApplication::processEvents(progress_ && progress_->isVisible()
                                      ? QEventLoop::AllEvents
                                      : QEventLoop::ExcludeUserInputEvents);
}

void RunProgress::End() {
  running_ = false;
  shown_.invalidate();
  if (!progress_) return;
  progress_->hide();
  progressBar_ = nullptr;
  progress_.reset();
}

}  // namespace valdix
