/*
 * Keeps one byte buffer per sender endpoint, appends each datagram to it and calls the extractor
 * for whole frames, which Add returns in order. An entry is created on a sender's first data and
 * removed when nothing is left pending. When maxPeers_ is reached, the least recently active entry
 * is evicted, and Sweep ages out idle entries. frame_ is one scratch output buffer that every call
 * reuses.
 */
#include "net/peer_reassembler.h"

#include <algorithm>
#include <cstring>

#include "codec/commands.h"
#include "codec/frame.h"

namespace sandrel {
namespace {

// Add refuses any single datagram larger than this.
constexpr int kCapacity = pelmark::kMaxFrameSize + 256;

}  // namespace

// At least one peer is allowed, so a new sender always gets a place after eviction.
PeerReassembler::PeerReassembler(size_t maxPeers, int64_t idleMs)
    : maxPeers_(std::max<size_t>(1, maxPeers)), idleMs_(idleMs), frame_(pelmark::kMaxFrameSize) {}

std::vector<std::vector<uint8_t>> PeerReassembler::Add(const Endpoint& sender, const uint8_t* bytes, size_t count,
                                                       int64_t nowMs) {
  std::vector<std::vector<uint8_t>> frames;
  if (!bytes || count == 0 || count > static_cast<size_t>(kCapacity)) return frames;
  auto it = peers_.find(sender);
  if (it == peers_.end()) {
    if (peers_.size() >= maxPeers_) {
      // Finding the oldest peer scans every entry.
      auto oldest = std::min_element(peers_.begin(), peers_.end(), [](const auto& a, const auto& b) {
        return a.second.lastActive < b.second.lastActive;
      });
      peers_.erase(oldest);
    }
    it = peers_.emplace(sender, Peer{{}, 0, nowMs}).first;
  }
  Peer& peer = it->second;
  peer.lastActive = nowMs;
  // More than a whole frame pending: the older bytes cannot belong to a valid
  // frame any more, so the buffer restarts with this datagram.
  if (peer.count + count > static_cast<size_t>(pelmark::kMaxFrameSize)) peer.count = 0;
  peer.buffer.resize(static_cast<size_t>(peer.count) + count);
  std::memcpy(peer.buffer.data() + peer.count, bytes, count);
  peer.count += static_cast<int>(count);

  bool more = true;
  // The extractor is called until it reports no more; a call may deliver no frame.
  while (more) {
    int delivered = 0;
    more = pelmark::ExtractFrame(peer.buffer.data(), peer.count, frame_.data(), delivered, pelmark::kMaxFrameSize);
    if (delivered > 0) frames.emplace_back(frame_.begin(), frame_.begin() + delivered);
  }
  if (peer.count == 0) peers_.erase(it);  // nothing pending: keep no buffer
  return frames;
}

void PeerReassembler::Sweep(int64_t nowMs) {
  // Strictly longer: with idleMs 5000 and lastActive 1000, a peer survives a sweep at 6000 and
  // goes at 6001.
  std::erase_if(peers_, [&](const auto& entry) { return nowMs - entry.second.lastActive > idleMs_; });
}

}  // namespace sandrel
