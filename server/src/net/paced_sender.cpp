/*
 * Cuts each frame into datagrams of at most 512 bytes on one time-ordered queue, which the caller
 * drains with TakeDue and waits on with NextDue; laneFreeAt_ makes frames to the same receiver
 * follow one another.
 */
#include "net/paced_sender.h"

#include <algorithm>

namespace sandrel {

void PacedSender::Enqueue(const Endpoint& to, const std::vector<uint8_t>& frame, int64_t nowMs, int64_t delayMs) {
  if (frame.empty()) return;
  int64_t due = nowMs + std::max<int64_t>(0, delayMs);
  if (const auto lane = laneFreeAt_.find(to); lane != laneFreeAt_.end()) due = std::max(due, lane->second);
  // Example: a 1200-byte frame at nowMs 100 with no delay gives 512, 512 and 176 bytes due at 100,
  // 105 and 110, and the lane is free at 115.
  for (size_t at = 0; at < frame.size(); at += kDatagramChunk) {
    const size_t n = std::min(kDatagramChunk, frame.size() - at);
    queue_.emplace(due, OutgoingDatagram{to, std::vector<uint8_t>(frame.begin() + at, frame.begin() + at + n)});
    due += kChunkGapMs;
  }
  laneFreeAt_[to] = due;
}

std::vector<OutgoingDatagram> PacedSender::TakeDue(int64_t nowMs) {
  std::vector<OutgoingDatagram> due;
  // upper_bound includes datagrams due exactly at nowMs; equal keys keep insertion order, so a
  // frame's pieces leave in order.
  auto end = queue_.upper_bound(nowMs);
  for (auto it = queue_.begin(); it != end; ++it) due.push_back(std::move(it->second));
  queue_.erase(queue_.begin(), end);
  // A lane that is already free adds no wait, so its entry can go.
  std::erase_if(laneFreeAt_, [&](const auto& lane) { return lane.second <= nowMs; });
  return due;
}

std::optional<int64_t> PacedSender::NextDue() const {
  if (queue_.empty()) return std::nullopt;
  return queue_.begin()->first;
}

}  // namespace sandrel
