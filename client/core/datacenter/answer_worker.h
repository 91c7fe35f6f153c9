#pragma once
// The worker thread of the data center: it runs the posted jobs and polls
// the mailbox for answers.
//
// An answer can only wait in the mailbox for a command this program placed,
// and the library drops every command 2.5 s after it was placed. So the
// worker polls about every millisecond while a placed command may still be
// answered, and otherwise wakes only every 100 ms, which keeps an idle,
// logged-in program near zero CPU without delaying any answer.
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace quarnel {

class AnswerWorker {
 public:
  static constexpr std::chrono::milliseconds kBusyPeriod{1};
  static constexpr std::chrono::milliseconds kIdlePeriod{100};
  // Longer than the library's 2,500 ms expiry of a placed command.
  static constexpr std::chrono::milliseconds kAnswerWindow{3000};

  explicit AnswerWorker(std::function<void()> pollOnce);
  ~AnswerWorker();  // stops and joins

  AnswerWorker(const AnswerWorker&) = delete;
  AnswerWorker& operator=(const AnswerWorker&) = delete;

  void Start();
  // Asks the thread to end after its current pass and joins it (called on
  // the worker thread itself it only asks).
  void Stop();
  bool OnWorkerThread() const;

  // A command was placed: poll at the busy rate for the answer window.
  void ExpectAnswer();
  // Work is waiting: one pass as soon as possible, then the usual rate.
  void Wake();

 private:
  void Run();

  std::function<void()> pollOnce_;
  std::mutex lock_;
  std::condition_variable wake_;
  bool stop_ = false;
  bool woken_ = false;
  std::chrono::steady_clock::time_point busyUntil_{};
  std::thread thread_;
};

}  // namespace quarnel
