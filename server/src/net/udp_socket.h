#pragma once
// One non-blocking IPv4 UDP socket; closed by its destructor.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "net/endpoint.h"

namespace sandrel {

class UdpSocket {
 public:
  UdpSocket() = default;
  ~UdpSocket();
  UdpSocket(const UdpSocket&) = delete;
  UdpSocket& operator=(const UdpSocket&) = delete;
  UdpSocket(UdpSocket&& other) noexcept;
  UdpSocket& operator=(UdpSocket&& other) noexcept;

  // Binds to address:port (port 0: the system chooses). On failure describes
  // the fault in *error.
  bool Bind(const std::string& address, int port, std::string* error);
  int LocalPort() const;
  int fd() const { return fd_; }

  bool SendTo(const Endpoint& to, const uint8_t* bytes, size_t count);
  // One waiting datagram, or nothing when none is waiting.
  std::optional<size_t> Receive(uint8_t* buffer, size_t capacity, Endpoint* from);

 private:
  int fd_ = -1;
};

}  // namespace sandrel
