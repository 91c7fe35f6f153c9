/*
 * Wraps one IPv4 datagram socket descriptor. Bind creates and binds it, SendTo and Receive move
 * single datagrams, and the destructor or a move assignment closes it. Endpoint keeps the address
 * first octet first, which is network order, so those bytes are copied unchanged while the port
 * goes through htons and ntohs.
 */
#include "net/udp_socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <utility>

namespace sandrel {
namespace {

// Asked for as 1 MiB for both the receive and the send buffer.
constexpr int kSocketBuffer = 1 << 20;

sockaddr_in ToSockaddr(const Endpoint& e) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(e.port);
  std::memcpy(&a.sin_addr, e.address.data(), 4);
  return a;
}

}  // namespace

UdpSocket::~UdpSocket() {
  if (fd_ >= 0) close(fd_);
}

// The moved-from object is left with -1, so its destructor closes nothing.
UdpSocket::UdpSocket(UdpSocket&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

UdpSocket& UdpSocket::operator=(UdpSocket&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

bool UdpSocket::Bind(const std::string& address, int port, std::string* error) {
  const int fd = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) {
    if (error) *error = std::string("socket: ") + std::strerror(errno);
    return false;
  }
  // The results are not checked: if the system refuses, the default size stays and Bind carries
  // on.
  setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &kSocketBuffer, sizeof kSocketBuffer);
  setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &kSocketBuffer, sizeof kSocketBuffer);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  if (inet_pton(AF_INET, address.c_str(), &a.sin_addr) != 1 ||
      bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a) != 0) {
    if (error) *error = "bind " + address + ":" + std::to_string(port) + ": " + std::strerror(errno);
    close(fd);
    return false;
  }
  // An already open socket is closed only once the new one is bound; on any earlier failure the
  // old descriptor stays in use.
  if (fd_ >= 0) close(fd_);
  fd_ = fd;
  return true;
}

int UdpSocket::LocalPort() const {
  sockaddr_in a{};
  socklen_t n = sizeof a;
  // Returns 0 when unbound or when the query fails; after binding to port 0 it gives the port the
  // system chose.
  if (fd_ < 0 || getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &n) != 0) return 0;
  return ntohs(a.sin_port);
}

bool UdpSocket::SendTo(const Endpoint& to, const uint8_t* bytes, size_t count) {
  const sockaddr_in a = ToSockaddr(to);
  for (;;) {
    const ssize_t n = sendto(fd_, bytes, count, 0, reinterpret_cast<const sockaddr*>(&a), sizeof a);
    // A partial send counts as failure, and so does EAGAIN on the non-blocking socket; only EINTR
    // retries.
    if (n >= 0) return static_cast<size_t>(n) == count;
    if (errno != EINTR) return false;
  }
}

std::optional<size_t> UdpSocket::Receive(uint8_t* buffer, size_t capacity, Endpoint* from) {
  sockaddr_in a{};
  socklen_t n = sizeof a;
  for (;;) {
    // On the non-blocking socket an empty queue gives EAGAIN and so nothing; bytes of a datagram
    // beyond capacity are discarded.
    const ssize_t got = recvfrom(fd_, buffer, capacity, 0, reinterpret_cast<sockaddr*>(&a), &n);
    if (got >= 0) {
      if (from) {
        std::memcpy(from->address.data(), &a.sin_addr, 4);
        from->port = ntohs(a.sin_port);
      }
      return static_cast<size_t>(got);
    }
    if (errno != EINTR) return std::nullopt;
  }
}

}  // namespace sandrel
