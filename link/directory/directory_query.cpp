#include "directory/directory_query.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "codec/commands.h"
#include "codec/frame.h"
#include "codec/link_keys.h"
#include "codec/text_field.h"

namespace pelmark {
namespace {

constexpr int kSocketBufferSize = 32768;

class UdpSocket {
 public:
  UdpSocket() : fd_(::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0)) {
    if (fd_ < 0) return;
    int size = kSocketBufferSize;
    sockaddr_in any{};
    any.sin_family = AF_INET;
    any.sin_addr.s_addr = htonl(INADDR_ANY);
    if (::setsockopt(fd_, SOL_SOCKET, SO_SNDBUF, &size, sizeof size) != 0 ||
        ::setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &size, sizeof size) != 0 ||
        ::bind(fd_, reinterpret_cast<const sockaddr*>(&any), sizeof any) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~UdpSocket() {
    if (fd_ >= 0) ::close(fd_);
  }
  UdpSocket(const UdpSocket&) = delete;
  UdpSocket& operator=(const UdpSocket&) = delete;
  int fd() const { return fd_; }

 private:
  int fd_;
};

// Runs the extractor over one datagram; true with the address when it holds
// a frame of exactly the answer's size.
bool ReadAnswer(uint8_t* datagram, int count, uint8_t address[4]) {
  uint8_t frame[kDirectoryMaxFrameSize];
  int delivered = 0;
  bool more;
  do {
    more = ExtractFrame(datagram, count, frame, delivered, kDirectoryMaxFrameSize);
    if (delivered == kDirectoryAnswerSize) {
      std::memcpy(address, frame + kFramePayloadOffset + kDirectoryAnswerAddressOffset, 4);
      return true;
    }
  } while (more);
  return false;
}

}  // namespace

bool ResolveDirectoryHost(const std::string& host, in_addr* out) {
  in_addr addr{};
  if (::inet_pton(AF_INET, host.c_str(), &addr) != 1) {
    addrinfo hints{};
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return false;
    addr = reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr;
    ::freeaddrinfo(found);
  }
  if ((ntohl(addr.s_addr) >> 24) == 0) return false;
  *out = addr;
  return true;
}

int BuildDirectoryQuery(uint8_t* dst, std::string_view userName, uint8_t directoryOffset) {
  uint8_t field[kTextFieldSize];
  const std::string name(userName);
  CopyTextField(field, name.c_str());
  for (uint8_t& b : field) b = static_cast<uint8_t>(b + directoryOffset);
  return BuildFrame(dst, CMD_DIRECTORY_QUERY, 0, kDirectoryQuerySeq, field, kDirectoryQueryPayloadSize);
}

DirectoryReply QueryDirectory(const in_addr& host, uint16_t port, std::string_view userName, int timeoutMs,
                              uint8_t address[4]) {
  UdpSocket socket;
  if (socket.fd() < 0) return DirectoryReply::kNoSocket;

  uint8_t query[kFrameOverhead + kDirectoryQueryPayloadSize];
  const int length = BuildDirectoryQuery(query, userName, ActiveLinkKeys().directoryOffset);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_addr = host;
  to.sin_port = htons(port);
  if (::sendto(socket.fd(), query, static_cast<size_t>(length), 0, reinterpret_cast<const sockaddr*>(&to),
               sizeof to) != length)
    return DirectoryReply::kNoAnswer;

  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return DirectoryReply::kNoAnswer;
    pollfd p{socket.fd(), POLLIN, 0};
    const int ready = ::poll(&p, 1, static_cast<int>(left));
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0) return DirectoryReply::kNoAnswer;

    uint8_t datagram[kDirectoryMaxFrameSize];
    sockaddr_in from{};
    socklen_t fromLength = sizeof from;
    const ssize_t n = ::recvfrom(socket.fd(), datagram, sizeof datagram, 0, reinterpret_cast<sockaddr*>(&from),
                                 &fromLength);
    if (n <= 0) continue;  // an ICMP error or an empty datagram; keep waiting
    if (from.sin_addr.s_addr != host.s_addr || from.sin_port != htons(port)) continue;
    if (ReadAnswer(datagram, static_cast<int>(n), address)) return DirectoryReply::kAnswered;
  }
}

}  // namespace pelmark
