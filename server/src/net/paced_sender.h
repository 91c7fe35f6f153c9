#pragma once
// Splits answer frames into datagrams of at most 512 bytes and paces them
// like the link library does: 5 ms between the datagrams of one frame, and
// the frames to one receiver one after the other.
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "net/endpoint.h"

namespace sandrel {

inline constexpr size_t kDatagramChunk = 512;
inline constexpr int64_t kChunkGapMs = 5;

struct OutgoingDatagram {
  Endpoint to;
  std::vector<uint8_t> bytes;
};

class PacedSender {
 public:
  // Queues a frame to leave no earlier than nowMs + delayMs.
  void Enqueue(const Endpoint& to, const std::vector<uint8_t>& frame, int64_t nowMs, int64_t delayMs = 0);
  // Removes and returns the datagrams due at nowMs, in the order they are due.
  std::vector<OutgoingDatagram> TakeDue(int64_t nowMs);
  // When the next datagram is due; nothing when the queue is empty.
  std::optional<int64_t> NextDue() const;
  size_t Pending() const { return queue_.size(); }

 private:
  std::multimap<int64_t, OutgoingDatagram> queue_;
  std::map<Endpoint, int64_t> laneFreeAt_;  // when each receiver's lane is free again
};

}  // namespace sandrel
