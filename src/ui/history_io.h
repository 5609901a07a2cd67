// SPDX-License-Identifier: GPL-3.0-or-later
// The desktop program's history reads and writes, one after another on a thread of their own:
// a store that is slow or does not answer (a server gone silent) never stops a window.
#pragma once

#include <QObject>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

namespace valdix {

class HistoryIo : public QObject {
  Q_OBJECT

 public:
  // What runs back on the owner's thread once the work is done.
  using Done = std::function<void()>;
  using Work = std::function<Done()>;

  enum class OnClose {
    Finish,  // the queued work is done before the object goes (writes: nothing is lost)
    Drop,    // the queued work is left (reads: nobody waits for them any more)
  };
  explicit HistoryIo(OnClose onClose, QObject* parent = nullptr);
  ~HistoryIo() override;

  // Queues work for the I/O thread; it must catch its own errors and say them in what it
  // returns, which runs on this object's thread (null: nothing to do there).
  void submit(Work work);
  // Nothing queued, running, or waiting to be delivered.
  bool idle() const;
  // Processes events until idle or msecs have passed; true when idle. For tests and for the
  // program's end.
  bool waitForIdle(int msecs);

 private:
  struct Queue {
    std::mutex mutex;
    std::condition_variable wake;
    std::deque<Work> work;
    bool stop = false;
    bool dropRest = false;
    // Null once the owner is going, so that nothing more is delivered to it.
    HistoryIo* owner = nullptr;
  };
  static void Serve(const std::shared_ptr<Queue>& queue);

  OnClose onClose_;
  std::shared_ptr<Queue> queue_;
  std::thread thread_;
  int pending_ = 0;  // submitted and not yet delivered; owner's thread only
};

}  // namespace valdix
