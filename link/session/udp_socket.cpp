#include "session/udp_socket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace pelmark {
namespace {

sockaddr_in ToSockaddr(const Ipv4Address& address, uint16_t port) {
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_port = htons(port);
  std::memcpy(&sa.sin_addr.s_addr, address.octets.data(), 4);
  return sa;
}

Readiness PollFor(int fd, short events) {
  if (fd < 0) return Readiness::kFailed;
  pollfd p{fd, events, 0};
  int rc;
  do {
    rc = poll(&p, 1, 0);
  } while (rc < 0 && errno == EINTR);
  if (rc < 0) return Readiness::kFailed;
  if (rc == 0) return Readiness::kNotReady;
  if (p.revents & POLLNVAL) return Readiness::kFailed;
  // POLLERR counts as ready: the following receive or send reports the error.
  return Readiness::kReady;
}

}  // namespace

int CreateBoundUdpSocket() {
  int fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  const int size = kSocketBufferSize;
  setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
  setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &size, sizeof size);
  const sockaddr_in any = ToSockaddr(Ipv4Address{}, 0);
  if (bind(fd, reinterpret_cast<const sockaddr*>(&any), sizeof any) != 0) {
    close(fd);
    return -1;
  }
  return fd;
}

void CloseSocket(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

uint16_t LocalPortOf(int fd) {
  sockaddr_in sa{};
  socklen_t len = sizeof sa;
  if (fd < 0 || getsockname(fd, reinterpret_cast<sockaddr*>(&sa), &len) != 0) return 0;
  return ntohs(sa.sin_port);
}

Readiness PollReadable(int fd) { return PollFor(fd, POLLIN); }
Readiness PollWritable(int fd) { return PollFor(fd, POLLOUT); }

Received ReceiveDatagram(int fd, uint8_t* buffer, size_t capacity) {
  sockaddr_in from{};
  socklen_t len = sizeof from;
  ssize_t n;
  do {
    n = recvfrom(fd, buffer, capacity, MSG_DONTWAIT, reinterpret_cast<sockaddr*>(&from), &len);
  } while (n < 0 && errno == EINTR);
  Received r{ReceiveStatus::kFailed, 0, {}, 0};
  if (n < 0) {
    // An ICMP error for an earlier send is not a fault of this socket.
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == ECONNREFUSED) r.status = ReceiveStatus::kNothing;
    return r;
  }
  std::memcpy(r.from.octets.data(), &from.sin_addr.s_addr, 4);
  r.fromPort = ntohs(from.sin_port);
  r.count = static_cast<int>(n);
  r.status = n == 0 ? ReceiveStatus::kEmpty : ReceiveStatus::kDatagram;
  return r;
}

bool SendDatagram(int fd, const Ipv4Address& to, uint16_t port, const uint8_t* bytes, size_t count) {
  const sockaddr_in sa = ToSockaddr(to, port);
  ssize_t n;
  do {
    n = sendto(fd, bytes, count, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&sa), sizeof sa);
  } while (n < 0 && errno == EINTR);
  return n > 0 && static_cast<size_t>(n) == count;
}

}  // namespace pelmark
