#pragma once
// Concatenates the datagrams of each sender and cuts whole frames out of them
// with the link's extractor. Idle senders are forgotten; when the table is
// full the least recently active sender gives way, so a flood of new senders
// cannot lock out the others for long.
#include <cstdint>
#include <map>
#include <vector>

#include "net/endpoint.h"

namespace sandrel {

class PeerReassembler {
 public:
  PeerReassembler(size_t maxPeers, int64_t idleMs);

  // Adds one (descrambled) datagram received at `nowMs` and returns the frames
  // it completed, in order.
  std::vector<std::vector<uint8_t>> Add(const Endpoint& sender, const uint8_t* bytes, size_t count, int64_t nowMs);
  // Forgets senders idle for longer than idleMs.
  void Sweep(int64_t nowMs);
  size_t PeerCount() const { return peers_.size(); }

 private:
  struct Peer {
    std::vector<uint8_t> buffer;
    int count = 0;
    int64_t lastActive = 0;
  };
  size_t maxPeers_;
  int64_t idleMs_;
  std::map<Endpoint, Peer> peers_;
  std::vector<uint8_t> frame_;
};

}  // namespace sandrel
