#include "core/datacenter/answer_worker.h"

#include <pthread.h>

#include <utility>

#include "core/datacenter/thread_priority.h"

namespace quarnel {

AnswerWorker::AnswerWorker(std::function<void()> pollOnce) : pollOnce_(std::move(pollOnce)) {}

AnswerWorker::~AnswerWorker() { Stop(); }

void AnswerWorker::Start() {
  std::lock_guard<std::mutex> hold(lock_);
  if (thread_.joinable() || stop_) return;
  // Polling starts at the busy rate: an answer may already be on its way.
  busyUntil_ = std::chrono::steady_clock::now() + kAnswerWindow;
  thread_ = std::thread([this] { Run(); });
}

void AnswerWorker::Stop() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    stop_ = true;
  }
  wake_.notify_all();
  // From the worker itself (a decoder's callback) the flag is all it can do;
  // the owner's next Stop joins.
  if (thread_.joinable() && !OnWorkerThread()) thread_.join();
}

bool AnswerWorker::OnWorkerThread() const { return thread_.get_id() == std::this_thread::get_id(); }

void AnswerWorker::ExpectAnswer() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    busyUntil_ = std::chrono::steady_clock::now() + kAnswerWindow;
  }
  wake_.notify_all();
}

void AnswerWorker::Wake() {
  {
    std::lock_guard<std::mutex> hold(lock_);
    woken_ = true;
  }
  wake_.notify_all();
}

void AnswerWorker::Run() {
  LowerCurrentThreadPriority();
  pthread_setname_np(pthread_self(), "dc-worker");
  std::unique_lock<std::mutex> hold(lock_);
  while (!stop_) {
    woken_ = false;
    hold.unlock();
    pollOnce_();
    hold.lock();
    if (stop_) break;
    const auto now = std::chrono::steady_clock::now();
    if (now < busyUntil_) {
      wake_.wait_for(hold, kBusyPeriod, [this] { return stop_ || woken_; });
    } else {
      const auto idleSince = busyUntil_;
      wake_.wait_for(hold, kIdlePeriod, [this, idleSince] { return stop_ || woken_ || busyUntil_ != idleSince; });
    }
  }
}

}  // namespace quarnel
