// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/history_io.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMetaObject>
#include <QThread>
#include <exception>
#include <utility>

namespace valdix {

HistoryIo::HistoryIo(OnClose onClose, QObject* parent)
    : QObject(parent), onClose_(onClose), queue_(std::make_shared<Queue>()) {
  queue_->owner = this;
  thread_ = std::thread(&HistoryIo::Serve, queue_);
}

HistoryIo::~HistoryIo() {
  {
    const std::lock_guard lock(queue_->mutex);
    queue_->stop = true;
    queue_->dropRest = onClose_ == OnClose::Drop;
    queue_->owner = nullptr;
  }
  queue_->wake.notify_all();
  if (onClose_ == OnClose::Finish) {
    thread_.join();
  } else {
    // A read that hangs on a silent server ends with the store's timeout, or with the program.
    thread_.detach();
  }
}

void HistoryIo::submit(Work work) {
  ++pending_;
  {
    const std::lock_guard lock(queue_->mutex);
    queue_->work.push_back(std::move(work));
  }
  queue_->wake.notify_one();
}

bool HistoryIo::idle() const { return pending_ == 0; }

bool HistoryIo::waitForIdle(int msecs) {
  const QDeadlineTimer deadline(msecs);
  while (pending_ > 0 && !deadline.hasExpired()) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    if (pending_ > 0) QThread::msleep(1);
  }
  return pending_ == 0;
}

void HistoryIo::Serve(const std::shared_ptr<Queue>& queue) {
  for (;;) {
    Work work;
    {
      std::unique_lock lock(queue->mutex);
      queue->wake.wait(lock, [&] { return queue->stop || !queue->work.empty(); });
      if (queue->work.empty() || (queue->stop && queue->dropRest)) return;
      work = std::move(queue->work.front());
      queue->work.pop_front();
    }
    Done done;
    try {
      done = work();
    } catch (const std::exception&) {
      // The work reports its own errors; one that escapes must not end the program.
    }
    // Posted under the lock: the owner cannot go in between, and when it goes later, Qt
    // drops what was posted to it.
    const std::lock_guard lock(queue->mutex);
    HistoryIo* owner = queue->owner;
    if (!owner) continue;
    QMetaObject::invokeMethod(
        owner,
        [owner, done = std::move(done)] {
          --owner->pending_;
          if (done) done();
        },
        Qt::QueuedConnection);
  }
}

}  // namespace valdix
