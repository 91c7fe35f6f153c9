#pragma once
// An eventfd that lets any thread interrupt the worker's wait in poll().
namespace pelmark {

class WakeSignal {
 public:
  WakeSignal();
  ~WakeSignal();
  WakeSignal(const WakeSignal&) = delete;
  WakeSignal& operator=(const WakeSignal&) = delete;

  int Fd() const { return fd_; }  // -1 when the eventfd could not be created
  void Raise();
  void Drain();

 private:
  int fd_;
};

}  // namespace pelmark
