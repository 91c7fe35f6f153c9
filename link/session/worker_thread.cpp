#include "session/worker_thread.h"

#include <chrono>
#include <system_error>

namespace pelmark {

CWorkerThread::CWorkerThread(const TickSource& clock) : clock_(clock) {}

CWorkerThread::~CWorkerThread() {
  // Derived classes stop the worker in their own destructor, while RunOnce
  // still exists; this is the last safety net.
  if (thread_.joinable()) {
    stopRequested_.store(true, std::memory_order_release);
    thread_.join();
  }
}

bool CWorkerThread::StartWorker(int periodMs, int stackSize) {
  if (stackSize < 0 || IsRunning() || thread_.joinable()) return false;
  periodMs_ = periodMs;
  stopRequested_.store(false, std::memory_order_release);
  iterations_.store(0, std::memory_order_relaxed);
  running_.store(true, std::memory_order_release);
  if (!UsesOwnThread()) return true;
  try {
    thread_ = std::thread(&CWorkerThread::Loop, this);
  } catch (const std::system_error&) {
    running_.store(false, std::memory_order_release);
    return false;
  }
  return true;
}

void CWorkerThread::StopWorker() {
  stopRequested_.store(true, std::memory_order_release);
  WakeWorker();
  if (thread_.joinable() && thread_.get_id() != std::this_thread::get_id()) thread_.join();
  running_.store(false, std::memory_order_release);
  stopRequested_.store(false, std::memory_order_release);
  periodMs_ = 0;
  iterations_.store(0, std::memory_order_relaxed);
}

void CWorkerThread::WaitBeforeNextIteration(int periodMs) {
  if (periodMs > 0) std::this_thread::sleep_for(std::chrono::milliseconds(periodMs));
}

void CWorkerThread::Loop() {
  uint32_t last = clock_.Now();
  while (!StopRequested()) {
    const uint32_t now = clock_.Now();
    iterations_.fetch_add(ElapsedSince(last, now), std::memory_order_relaxed);
    last = now;
    RunOnce();
    if (StopRequested()) break;
    WaitBeforeNextIteration(periodMs_);
  }
}

}  // namespace pelmark
