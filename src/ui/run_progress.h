// SPDX-License-Identifier: GPL-3.0-or-later
// The progress of a calculation run as its window shows it: nothing for a quick run, a
// progress dialog once a run takes longer than a short delay, and the window painted between
// files. While a run is in progress its window takes no commands.
#pragma once

#include <QElapsedTimer>
#include <QString>
#include <functional>
#include <memory>

class QProgressBar;
class QProgressDialog;
class QWidget;

namespace valdix {

class RunProgress {
 public:
  // The dialog, when it comes up, is a child of owner.
  explicit RunProgress(QWidget* owner);
  ~RunProgress();
  RunProgress(const RunProgress&) = delete;
  RunProgress& operator=(const RunProgress&) = delete;

  // One report of the run: done of total files are read. fileName gives the name of the
  // file with the given index (from 0); it is asked only while the dialog is shown.
  // done == 0 starts a run, done >= total ends it.
  void Progress(int done, int total, const std::function<QString(int)>& fileName);
  // While the run waits for a file that is still being loaded: the window is painted.
  void StillLoading();
  // Closes the dialog, if any, and marks the run as over.
  void End();

  // Between the first and the last report of a run.
  bool running() const { return running_; }
  // How long a run goes before the dialog comes up (500 ms; tests use 0).
  void setDelay(int ms) { delayMs_ = ms; }
  // The dialog while it is shown, else null.
  QWidget* visibleDialog() const;

 private:
  QWidget* owner_;
  bool running_ = false;
  QElapsedTimer runClock_;
  QElapsedTimer shown_;  // since the progress was last painted
  int delayMs_ = 500;
  std::unique_ptr<QProgressDialog> progress_;
  QProgressBar* progressBar_ = nullptr;  // owned by progress_
};

}  // namespace valdix
