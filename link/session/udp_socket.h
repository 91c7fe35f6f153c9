#pragma once
// Thin POSIX helpers for the endpoint's one IPv4 datagram socket.
#include <cstddef>
#include <cstdint>

#include "session/ipv4_address.h"

namespace pelmark {

inline constexpr int kSocketBufferSize = 262144;

// A non-blocking IPv4 UDP socket bound to the wildcard address and a port
// chosen by the system, with 256 KiB buffers each way; -1 on failure.
int CreateBoundUdpSocket();
void CloseSocket(int& fd);

// The socket's local port (host order), 0 when unknown.
uint16_t LocalPortOf(int fd);

enum class Readiness { kReady, kNotReady, kFailed };
// Zero-timeout readiness polls.
Readiness PollReadable(int fd);
Readiness PollWritable(int fd);

enum class ReceiveStatus { kDatagram, kEmpty, kNothing, kFailed };
struct Received {
  ReceiveStatus status;
  int count;
  Ipv4Address from;
  uint16_t fromPort;
};
Received ReceiveDatagram(int fd, uint8_t* buffer, size_t capacity);

// True when the whole datagram was handed to the socket.
bool SendDatagram(int fd, const Ipv4Address& to, uint16_t port, const uint8_t* bytes, size_t count);

}  // namespace pelmark
