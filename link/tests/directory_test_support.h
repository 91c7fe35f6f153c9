/*
 * DirectoryAnswer builds a reply frame through BuildFrame, and FakeDirectory serves such replies.
 * Its constructor binds the listening socket, and optionally a reply-only socket, before it starts
 * a worker thread. The worker polls the listening socket and records each datagram under the
 * mutex, where Queries copies it. It then sends whatever the responder returns back to that
 * datagram's source address. The responder runs on the worker thread, so anything it captures is
 * shared with the test thread.
 */
#pragma once
// A directory server on a loopback port for the lookup tests: it answers every
// query with the datagrams its responder returns, from its own port or, when
// asked, from a second socket on another port.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "codec/commands.h"
#include "codec/frame.h"

namespace pelmark::testing {

// A directory answer: cmd 0xFFFF, seq 0xAAAAAAAA, the address at payload 16.
inline std::vector<uint8_t> DirectoryAnswer(const std::vector<uint8_t>& address, int payloadSize = 24) {
  std::vector<uint8_t> payload(static_cast<size_t>(payloadSize), 0x11);
  // Only as many address bytes as fit behind offset 16 are copied: with payloadSize 18 just
  // address[0] and address[1], with 16 or less none; above 19 the address must hold at least four
  // bytes.
  for (size_t i = 0; i < 4 && 16 + i < payload.size(); ++i) payload[16 + i] = address[i];
  std::vector<uint8_t> frame(payload.size() + kFrameOverhead);
  BuildFrame(frame.data(), CMD_DIRECTORY_QUERY, 0, kDirectoryQuerySeq, payload.data(), payloadSize);
  return frame;
}

class FakeDirectory {
 public:
  using Responder = std::function<std::vector<std::vector<uint8_t>>(const std::vector<uint8_t>& query)>;

  explicit FakeDirectory(Responder responder, bool answerFromOtherPort = false)
      : responder_(std::move(responder)) {
    fd_ = BoundSocket(&port_);
    if (answerFromOtherPort) {
      uint16_t ignored;
      otherFd_ = BoundSocket(&ignored);
    }
    // The thread starts last because Run reads fd_ and otherFd_ without locking.
    thread_ = std::thread([this] { Run(); });
  }
  ~FakeDirectory() {
    stop_ = true;
    // Joining before closing keeps the worker from polling or sending on a closed descriptor; the
    // 10 ms poll timeout bounds how long the join waits.
    thread_.join();
    ::close(fd_);
    if (otherFd_ >= 0) ::close(otherFd_);
  }
  FakeDirectory(const FakeDirectory&) = delete;
  FakeDirectory& operator=(const FakeDirectory&) = delete;

  uint16_t port() const { return port_; }
  std::vector<std::vector<uint8_t>> Queries() {
    std::lock_guard<std::mutex> lock(mutex_);
    return queries_;
  }

 private:
  // Binds port 0 on loopback so the kernel picks a free port, then reads that port back with
  // getsockname.
  static int BoundSocket(uint16_t* port) {
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
    socklen_t length = sizeof addr;
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
    *port = ntohs(addr.sin_port);
    return fd;
  }

  void Run() {
    while (!stop_) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 10) <= 0) continue;
      uint8_t buffer[2048];
      sockaddr_in from{};
      socklen_t length = sizeof from;
      const ssize_t n = ::recvfrom(fd_, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
      if (n <= 0) continue;
      const std::vector<uint8_t> query(buffer, buffer + n);
      {
        std::lock_guard<std::mutex> lock(mutex_);
        queries_.push_back(query);
      }
      // The second socket is never polled and only sends, so replies come from a port other than
      // the one the query went to.
      const int out = otherFd_ >= 0 ? otherFd_ : fd_;
      for (const auto& datagram : responder_(query))
        ::sendto(out, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&from), sizeof from);
    }
  }

  Responder responder_;
  int fd_ = -1;
  int otherFd_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> stop_{false};
  std::mutex mutex_;
  std::vector<std::vector<uint8_t>> queries_;
  std::thread thread_;
};

}  // namespace pelmark::testing
