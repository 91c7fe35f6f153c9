#include "raw_link_client.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>

#include "protocol/byte_order.h"
#include "codec/commands.h"
#include "codec/credential.h"
#include "codec/datagram_transform.h"
#include "codec/text_field.h"

namespace sandrel::testing {
namespace {

sockaddr_in Loopback(int port) {
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_port = htons(static_cast<uint16_t>(port));
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  return a;
}

}  // namespace

RawLinkClient::RawLinkClient(std::string user, std::string password, int serverPort)
    : user_(std::move(user)), password_(std::move(password)), port_(serverPort), buffer_(pelmark::kMaxFrameSize + 65536) {
  fd_ = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  const int size = 1 << 20;
  setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
  sockaddr_in a = Loopback(0);
  bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
}

RawLinkClient::~RawLinkClient() {
  if (fd_ >= 0) close(fd_);
}

std::vector<uint8_t> BuildRequestFrame(const std::string& userName, const std::string& secret, uint16_t cmd,
                                       uint32_t seq, const std::vector<uint8_t>& data) {
  uint8_t user[16], password[16];
  pelmark::CopyTextField(user, userName.c_str());
  pelmark::CopyTextField(password, secret.c_str());
  std::vector<uint8_t> payload(32);
  pelmark::BuildCredentialBlock(payload.data(), user, password);
  payload.insert(payload.end(), data.begin(), data.end());
  std::vector<uint8_t> frame(payload.size() + pelmark::kFrameOverhead);
  pelmark::BuildFrame(frame.data(), cmd, 0, seq, payload.data(), static_cast<int>(payload.size()));
  return frame;
}

Reply ParseFrame(const std::vector<uint8_t>& frame) {
  const auto h = pelmark::ReadFrameHeader(frame.data());
  return Reply{h.cmd, h.result, h.seq,
               std::vector<uint8_t>(frame.begin() + pelmark::kFramePayloadOffset,
                                    frame.begin() + pelmark::kFramePayloadOffset + h.length)};
}

std::vector<uint8_t> RawLinkClient::BuildRequest(uint16_t cmd, uint32_t seq, const std::vector<uint8_t>& data) const {
  return BuildRequestFrame(user_, password_, cmd, seq, data);
}

bool RawLinkClient::SendFrame(const std::vector<uint8_t>& frame) {
  std::vector<uint8_t> scrambled = frame;
  pelmark::TransformDatagram(scrambled.data(), scrambled.size());
  for (size_t at = 0; at < scrambled.size(); at += 512) {
    const size_t n = std::min<size_t>(512, scrambled.size() - at);
    if (!SendDatagram(std::vector<uint8_t>(scrambled.begin() + at, scrambled.begin() + at + n))) return false;
  }
  return true;
}

bool RawLinkClient::SendDatagram(const std::vector<uint8_t>& bytes) {
  const sockaddr_in to = Loopback(port_);
  return sendto(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof to) ==
         static_cast<ssize_t>(bytes.size());
}

std::optional<Reply> RawLinkClient::Receive(int timeoutMs) {
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  std::vector<uint8_t> frame(pelmark::kMaxFrameSize);
  for (;;) {
    bool more = buffered_ > 0;
    while (more) {
      int delivered = 0;
      more = pelmark::ExtractFrame(buffer_.data(), buffered_, frame.data(), delivered, pelmark::kMaxFrameSize);
      if (delivered > 0) {
        return ParseFrame(std::vector<uint8_t>(frame.begin(), frame.begin() + delivered));
      }
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return std::nullopt;
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, static_cast<int>(left)) <= 0) continue;
    uint8_t datagram[65536];
    const ssize_t n = recv(fd_, datagram, sizeof datagram, 0);
    if (n <= 0) continue;
    pelmark::TransformDatagram(datagram, static_cast<size_t>(n));
    if (buffered_ + n > static_cast<int>(buffer_.size())) buffered_ = 0;
    std::memcpy(buffer_.data() + buffered_, datagram, static_cast<size_t>(n));
    buffered_ += static_cast<int>(n);
  }
}

std::optional<Reply> RawLinkClient::Exchange(uint16_t cmd, const std::vector<uint8_t>& data, int timeoutMs) {
  const uint32_t seq = ++seq_;
  if (!SendFrame(BuildRequest(cmd, seq, data))) return std::nullopt;
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return std::nullopt;
    auto reply = Receive(static_cast<int>(left));
    if (!reply) return std::nullopt;
    if (reply->cmd == cmd && reply->seq == seq) return reply;
  }
}

std::vector<uint8_t> RawLinkClient::LoginData() {
  std::vector<uint8_t> data(20, 0);
  pelmark::PutU32(data.data(), 1);
  pelmark::CopyTextField(data.data() + 4, "QuarnelTest");
  return data;
}

}  // namespace sandrel::testing
