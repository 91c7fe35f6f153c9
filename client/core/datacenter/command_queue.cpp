/*
 * Keeps the waiting commands in a deque and at most one placed command in inFlight_, and every
 * member takes lock_, so any thread can push while the sender pumps. Pump moves the front command
 * into inFlight_ when place accepts it. Only TakeAnswered, TakeLost and TakeAll empty inFlight_
 * again, and until one of them does, Pump places nothing.
 */
#include "core/datacenter/command_queue.h"

#include <utility>

namespace quarnel {

void CommandQueue::Push(QueuedCommand command) {
  std::lock_guard<std::mutex> hold(lock_);
  waiting_.push_back(std::move(command));
}

CommandQueue::PumpResult CommandQueue::Pump(Clock::time_point now,
                                            const std::function<bool(const QueuedCommand&)>& place) {
  PumpResult result;
  std::lock_guard<std::mutex> hold(lock_);
  // The loop goes on only after giving a command up, so one call places at most one command. A
  // front command still inside kPlaceLimit ends the pass, which keeps the order.
  while (!inFlight_ && !waiting_.empty()) {
    QueuedCommand& first = waiting_.front();
    // firstTry is set once, on the first pass that sees the command, so kPlaceLimit counts from
    // then and not from Push.
    if (!first.firstTry) first.firstTry = now;
    if (place(first)) {
      first.placedAt = now;
      inFlight_ = std::move(first);
      waiting_.pop_front();
      result.placed = true;
      break;
    }
    // Example: first tried at t=0 and refused again at t=4 s, it stays at the front; refused at
    // t=5 s, it is given up and the next command is tried in the same call.
    if (now - *first.firstTry < kPlaceLimit) break;
    result.givenUp.push_back(std::move(first));
    waiting_.pop_front();
  }
  return result;
}

bool CommandQueue::HasInFlight() const {
  std::lock_guard<std::mutex> hold(lock_);
  return inFlight_.has_value();
}

std::optional<int32_t> CommandQueue::InFlightCode() const {
  std::lock_guard<std::mutex> hold(lock_);
  if (!inFlight_) return std::nullopt;
  return inFlight_->code;
}

std::optional<QueuedCommand> CommandQueue::TakeAnswered(int32_t code) {
  std::lock_guard<std::mutex> hold(lock_);
  if (!inFlight_ || inFlight_->code != code) return std::nullopt;
  std::optional<QueuedCommand> taken = std::move(inFlight_);
  inFlight_.reset();
  return taken;
}

std::optional<QueuedCommand> CommandQueue::TakeLost(Clock::time_point now, std::optional<int32_t> mailboxCode) {
  std::lock_guard<std::mutex> hold(lock_);
  if (!inFlight_) return std::nullopt;
  // Any mailbox code other than 0 keeps the command in flight. Without a mailbox state, placedAt
  // is compared with kAnswerLimit; Pump sets placedAt before a command enters inFlight_.
  const bool gone = mailboxCode ? *mailboxCode == 0 : now - *inFlight_->placedAt >= kAnswerLimit;
  if (!gone) return std::nullopt;
  std::optional<QueuedCommand> taken = std::move(inFlight_);
  inFlight_.reset();
  return taken;
}

std::vector<QueuedCommand> CommandQueue::TakeAll() {
  std::lock_guard<std::mutex> hold(lock_);
  std::vector<QueuedCommand> all;
  // The in-flight command comes first, then the waiting ones in their queue order.
  if (inFlight_) all.push_back(std::move(*inFlight_));
  inFlight_.reset();
  for (QueuedCommand& command : waiting_) all.push_back(std::move(command));
  waiting_.clear();
  return all;
}

bool CommandQueue::Empty() const {
  std::lock_guard<std::mutex> hold(lock_);
  return !inFlight_ && waiting_.empty();
}

size_t CommandQueue::Waiting() const {
  std::lock_guard<std::mutex> hold(lock_);
  return waiting_.size();
}

}  // namespace quarnel
