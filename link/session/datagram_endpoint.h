#pragma once
// The transport half of the session: one IPv4 UDP socket, one worker thread,
// a few peer slots that reassemble each sender's datagrams into frames, the
// datagram transform, paced sending in 512-byte datagrams and the trace.
//
// Locks: the peers lock (peer table, reassembly, frame dispatch) comes before
// the socket lock and the trace lock, which are never held together.
//
// The worker does not sleep a blind millisecond: it waits in poll() on the
// socket and a wake-up eventfd until the next due time that the derived class
// reports, so an idle link costs almost no CPU.
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "session/ipv4_address.h"
#include "session/peer_slot.h"
#include "session/trace_buffer.h"
#include "session/wake_signal.h"
#include "session/worker_thread.h"

namespace pelmark {

class CDatagramEndpoint : public CTraceBuffer, public CWorkerThread {
 public:
  static constexpr int kChunkSize = 512;
  static constexpr int kReceiveSize = 8192;
  static constexpr int kMaxDatagramsPerPump = 256;
  static constexpr int kChunkPauseMs = 5;
  static constexpr int kMaxMessageLimit = 163840;
  static constexpr uint32_t kSweepInterval = 1000;
  static constexpr uint32_t kPeerIdleLimit = 5000;
  static constexpr int kWorkerPeriodMs = 1;
  static constexpr int kLongestWaitMs = 1000;

  explicit CDatagramEndpoint(const TickSource& clock);
  ~CDatagramEndpoint() override;

  bool OpenEndpoint(int maxMessage, int peerSlots, int traceCapacity, bool scramble);
  void CloseEndpoint();

  // Receive step; the derived class calls it at the start of every RunOnce.
  void PumpOnce();

  bool SendRaw(const Ipv4Address& address, uint16_t port, const uint8_t* bytes, int count);
  bool SendFrame(const Ipv4Address& address, uint16_t port, uint16_t cmd, uint16_t result, uint32_t seq,
                 const uint8_t* payload, int payloadLength);
  void ForgetPeer(const Ipv4Address& address, uint16_t port);

  bool HasSocket() const;
  uint16_t LocalPort() const;  // 0 without a socket
  // Interrupts the worker's wait so that it looks at the clock and its state
  // again at once.
  void Wake() { wake_.Raise(); }

 protected:
  // One extraction step over a slot's bytes; delivers a complete frame to
  // OnFrame. Called with the peers lock held.
  virtual bool ParseBuffered(const Ipv4Address& address, uint16_t port, uint8_t* buffer, int& count);
  virtual void OnFrame(const Ipv4Address& address, uint16_t port, const uint8_t* frame, int length) = 0;
  // Milliseconds until the derived class has something due; the worker waits
  // at most this long for a datagram or a wake-up.
  virtual int MillisUntilDue() { return kWorkerPeriodMs; }

  // Whether closing keeps the buffers (and the session's tables and mailbox)
  // for the next open instead of freeing them: the library always frees; a
  // driver that opens a session for each of thousands of inputs keeps them.
  virtual bool KeepsBuffersWhenClosed() const { return false; }
  // The pauses of sending: before a fresh socket's first datagram, between
  // the datagrams of a frame, while the socket is not writable. A driver on
  // a hand-driven clock may skip them.
  virtual void Pause(int ms);

  void WaitBeforeNextIteration(int periodMs) override;
  void WakeWorker() override { wake_.Raise(); }

 private:
  void SweepPeers(uint32_t c);
  bool EnsureSocket();
  void Dispatch(const Ipv4Address& from, uint16_t port, const uint8_t* bytes, int count, uint32_t c);
  bool TransmitChunks(const Ipv4Address& address, uint16_t port, const uint8_t* bytes, int count);

  // Peer table and reassembly, under peersLock_.
  mutable std::mutex peersLock_;
  std::vector<PeerSlot> peers_;
  std::vector<uint8_t> frameScratch_;
  uint32_t lastSweep_ = 0;

  // Socket, under socketLock_. A send failure on a caller's thread only marks
  // the socket broken; the worker closes and re-creates it, so the descriptor
  // it waits on is never closed under its feet.
  mutable std::mutex socketLock_;
  int socket_ = -1;
  bool socketBroken_ = false;

  // Fixed while open (set before the worker starts, cleared after it stops).
  int maxMessage_ = 0;
  bool scramble_ = false;

  std::vector<uint8_t> receiveBuffer_;  // worker only
  WakeSignal wake_;
};

}  // namespace pelmark
