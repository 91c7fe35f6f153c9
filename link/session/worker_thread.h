#pragma once
// A worker thread that calls RunOnce over and over until it is told to stop.
//
// The iteration counter is the endpoint's coarse clock: it advances by the
// milliseconds of the injected tick source that passed since the previous
// iteration, so it keeps meaning "about one per millisecond" even though the
// worker waits for events instead of waking every millisecond.
#include <atomic>
#include <cstdint>
#include <thread>

#include "codec/tick.h"

namespace pelmark {

class CWorkerThread {
 public:
  explicit CWorkerThread(const TickSource& clock);
  virtual ~CWorkerThread();
  CWorkerThread(const CWorkerThread&) = delete;
  CWorkerThread& operator=(const CWorkerThread&) = delete;

  // Refuses a negative stack size or a worker that already runs. The stack
  // size is accepted for compatibility; std::thread always uses the default.
  bool StartWorker(int periodMs, int stackSize);
  // Asks the worker to stop, wakes it and joins it. Safe when not running.
  void StopWorker();

  bool IsRunning() const { return running_.load(std::memory_order_acquire); }
  uint32_t Iterations() const { return iterations_.load(std::memory_order_relaxed); }
  const TickSource& Clock() const { return clock_; }

 protected:
  virtual void RunOnce() = 0;
  // Whether StartWorker starts a thread. A driver that calls RunOnce itself
  // (on a hand-driven clock) says no: the worker then counts as running
  // without one.
  virtual bool UsesOwnThread() const { return true; }
  // Waits before the next iteration; the default sleeps the period.
  virtual void WaitBeforeNextIteration(int periodMs);
  // Interrupts WaitBeforeNextIteration; the default wait cannot be interrupted.
  virtual void WakeWorker() {}
  bool StopRequested() const { return stopRequested_.load(std::memory_order_acquire); }

 private:
  void Loop();

  const TickSource& clock_;
  std::atomic<bool> running_{false};
  std::atomic<bool> stopRequested_{false};
  std::atomic<uint32_t> iterations_{0};
  int periodMs_ = 0;
  std::thread thread_;
};

}  // namespace pelmark
