#include "session/datagram_endpoint.h"

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>

#include "codec/datagram_transform.h"
#include "codec/frame.h"
#include "session/udp_socket.h"

namespace pelmark {
namespace {

// A socket that stays unwritable this long is treated as failed rather than
// hanging the sender for ever.
constexpr int kMaxWritabilityPolls = 1000;

}  // namespace

void CDatagramEndpoint::Pause(int ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }

CDatagramEndpoint::CDatagramEndpoint(const TickSource& clock) : CTraceBuffer(clock), CWorkerThread(clock) {}

CDatagramEndpoint::~CDatagramEndpoint() { CloseEndpoint(); }

bool CDatagramEndpoint::OpenEndpoint(int maxMessage, int peerSlots, int traceCapacity, bool scramble) {
  if (IsRunning() || peerSlots <= 0 || maxMessage <= 0 || maxMessage > kMaxMessageLimit || traceCapacity < 0)
    return false;
  {
    std::lock_guard<std::mutex> guard(peersLock_);
    // Slots and scratch space kept from an earlier open of the same size are
    // used as they are (see KeepsBuffersWhenClosed).
    if (peers_.size() != static_cast<size_t>(peerSlots) || frameScratch_.size() != static_cast<size_t>(maxMessage)) {
      peers_.clear();
      peers_.resize(static_cast<size_t>(peerSlots));
      frameScratch_.assign(static_cast<size_t>(maxMessage), 0);
    }
    lastSweep_ = 0;
  }
  maxMessage_ = maxMessage;
  scramble_ = scramble;
  if (receiveBuffer_.size() != static_cast<size_t>(kReceiveSize)) receiveBuffer_.assign(kReceiveSize, 0);
  AllocateTrace(traceCapacity);
  if (!StartWorker(kWorkerPeriodMs, 0)) {
    CloseEndpoint();
    return false;
  }
  return true;
}

void CDatagramEndpoint::CloseEndpoint() {
  // The worker stops first: it may be waiting in poll() on the socket.
  StopWorker();
  {
    std::lock_guard<std::mutex> guard(socketLock_);
    CloseSocket(socket_);
    socketBroken_ = false;
  }
  {
    std::lock_guard<std::mutex> guard(peersLock_);
    if (KeepsBuffersWhenClosed()) {
      for (PeerSlot& slot : peers_) slot.Forget();
    } else {
      std::vector<PeerSlot>().swap(peers_);
      std::vector<uint8_t>().swap(frameScratch_);
    }
    lastSweep_ = 0;
  }
  maxMessage_ = 0;
  scramble_ = false;
  if (!KeepsBuffersWhenClosed()) {
    std::vector<uint8_t>().swap(receiveBuffer_);
    ReleaseTrace();
  }
}

bool CDatagramEndpoint::HasSocket() const {
  std::lock_guard<std::mutex> guard(socketLock_);
  return socket_ >= 0 && !socketBroken_;
}

uint16_t CDatagramEndpoint::LocalPort() const {
  std::lock_guard<std::mutex> guard(socketLock_);
  return socketBroken_ ? 0 : LocalPortOf(socket_);
}

void CDatagramEndpoint::SweepPeers(uint32_t c) {
  if (c < lastSweep_) lastSweep_ = c;
  if (c - lastSweep_ <= kSweepInterval) return;
  lastSweep_ = c;
  std::lock_guard<std::mutex> guard(peersLock_);
  for (PeerSlot& slot : peers_) {
    if (slot.IsFree()) continue;
    if (slot.lastActivity > c) slot.lastActivity = c;
    if (c - slot.lastActivity > kPeerIdleLimit) slot.Clear();
  }
}

bool CDatagramEndpoint::EnsureSocket() {
  std::lock_guard<std::mutex> guard(socketLock_);
  if (socketBroken_) {
    CloseSocket(socket_);
    socketBroken_ = false;
  }
  if (socket_ < 0) {
    socket_ = CreateBoundUdpSocket();
    // Give a fresh socket a moment before the first traffic.
    Pause(kChunkPauseMs);
  }
  return socket_ >= 0;
}

void CDatagramEndpoint::PumpOnce() {
  if (!IsRunning()) return;
  const uint32_t c = Iterations();
  SweepPeers(c);
  if (!EnsureSocket()) return;

  for (int taken = 0; taken < kMaxDatagramsPerPump; ++taken) {
    Received got{};
    {
      std::lock_guard<std::mutex> guard(socketLock_);
      const Readiness ready = PollReadable(socket_);
      if (ready == Readiness::kNotReady) return;
      if (ready == Readiness::kFailed) {
        CloseSocket(socket_);
        return;
      }
      got = ReceiveDatagram(socket_, receiveBuffer_.data(), receiveBuffer_.size());
      if (got.status == ReceiveStatus::kFailed) {
        CloseSocket(socket_);
        return;
      }
    }
    if (got.status == ReceiveStatus::kNothing) return;
    // An empty datagram carries nothing; it must not cost the socket.
    if (got.status == ReceiveStatus::kEmpty) continue;
    if (scramble_) TransformDatagram(receiveBuffer_.data(), static_cast<size_t>(got.count));
    TraceReceived(receiveBuffer_.data(), got.count);
    Dispatch(got.from, got.fromPort, receiveBuffer_.data(), got.count, c);
  }
}

void CDatagramEndpoint::Dispatch(const Ipv4Address& from, uint16_t port, const uint8_t* bytes, int count,
                                 uint32_t c) {
  std::lock_guard<std::mutex> guard(peersLock_);
  PeerSlot* slot = nullptr;
  for (PeerSlot& s : peers_) {
    if (!s.IsFree() && s.Matches(from, port)) {
      slot = &s;
      break;
    }
  }
  if (!slot) {
    for (PeerSlot& s : peers_) {
      if (s.IsFree()) {
        slot = &s;
        slot->address = from;
        slot->port = port;
        break;
      }
    }
  }
  if (!slot) return;  // every slot is busy: the datagram is dropped
  if (!slot->buffer) {
    slot->buffer = std::make_unique<uint8_t[]>(static_cast<size_t>(maxMessage_) + 256);
    slot->buffered = 0;
  }
  // More than M pending bytes: the older bytes are dropped.
  if (slot->buffered + count > maxMessage_) slot->buffered = 0;
  const int take = std::min(count, maxMessage_);
  std::memcpy(slot->buffer.get() + slot->buffered, bytes, static_cast<size_t>(take));
  slot->buffered += take;
  slot->lastActivity = c;
  // Copies, because OnFrame may forget this very slot.
  const Ipv4Address address = slot->address;
  const uint16_t slotPort = slot->port;
  while (slot->buffer && ParseBuffered(address, slotPort, slot->buffer.get(), slot->buffered)) {
  }
}

bool CDatagramEndpoint::ParseBuffered(const Ipv4Address& address, uint16_t port, uint8_t* buffer, int& count) {
  int delivered = 0;
  const bool more = ExtractFrame(buffer, count, frameScratch_.data(), delivered, maxMessage_);
  if (delivered > 0) OnFrame(address, port, frameScratch_.data(), delivered);
  return more;
}

void CDatagramEndpoint::ForgetPeer(const Ipv4Address& address, uint16_t port) {
  std::lock_guard<std::mutex> guard(peersLock_);
  for (PeerSlot& slot : peers_) {
    if (!slot.IsFree() && slot.Matches(address, port)) slot.Clear();
  }
}

bool CDatagramEndpoint::SendFrame(const Ipv4Address& address, uint16_t port, uint16_t cmd, uint16_t result,
                                  uint32_t seq, const uint8_t* payload, int payloadLength) {
  if (address.IsZero() || port == 0 || cmd == 0 || seq == 0 || !payload || payloadLength < 8) return false;
  if (payloadLength > kMaxMessageLimit) return false;
  std::vector<uint8_t> frame(static_cast<size_t>(payloadLength) + kFrameOverhead);
  const int total = BuildFrame(frame.data(), cmd, result, seq, payload, payloadLength);
  return total > 0 && SendRaw(address, port, frame.data(), total);
}

bool CDatagramEndpoint::SendRaw(const Ipv4Address& address, uint16_t port, const uint8_t* bytes, int count) {
  if (address.IsZero() || port == 0 || !bytes || count < 1 || count > maxMessage_ || !IsRunning()) return false;
  TraceSent(bytes, count);
  std::vector<uint8_t> wire(bytes, bytes + count);
  if (scramble_) TransformDatagram(wire.data(), wire.size());
  return TransmitChunks(address, port, wire.data(), count);
}

bool CDatagramEndpoint::TransmitChunks(const Ipv4Address& address, uint16_t port, const uint8_t* bytes, int count) {
  std::lock_guard<std::mutex> guard(socketLock_);
  if (socket_ < 0 || socketBroken_) return false;
  auto awaitWritable = [this]() {
    for (int polls = 0; polls < kMaxWritabilityPolls; ++polls) {
      const Readiness ready = PollWritable(socket_);
      if (ready == Readiness::kReady) return true;
      if (ready == Readiness::kFailed) return false;
      Pause(1);
    }
    return false;
  };
  for (int offset = 0; offset < count; offset += kChunkSize) {
    if (offset > 0) Pause(kChunkPauseMs);
    const int n = std::min(kChunkSize, count - offset);
    if (!awaitWritable() || !SendDatagram(socket_, address, port, bytes + offset, static_cast<size_t>(n))) {
      socketBroken_ = true;
      wake_.Raise();
      return false;
    }
  }
  if (!awaitWritable()) {
    socketBroken_ = true;
    wake_.Raise();
    return false;
  }
  return true;
}

void CDatagramEndpoint::WaitBeforeNextIteration(int periodMs) {
  int timeout = std::clamp(MillisUntilDue(), periodMs, kLongestWaitMs);
  int fd;
  {
    std::lock_guard<std::mutex> guard(socketLock_);
    fd = socketBroken_ ? -1 : socket_;
  }
  // Without a socket the next iteration creates one after the usual period.
  if (fd < 0) timeout = periodMs;
  pollfd fds[2] = {{wake_.Fd(), POLLIN, 0}, {fd, POLLIN, 0}};
  const int rc = poll(fds, fd >= 0 ? 2 : 1, timeout);
  if (rc > 0 && (fds[0].revents & POLLIN)) wake_.Drain();
}

}  // namespace pelmark
