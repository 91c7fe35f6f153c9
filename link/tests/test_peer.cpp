#include "test_peer.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>

#include "protocol/byte_order.h"
#include "codec/commands.h"
#include "codec/credential.h"
#include "codec/datagram_transform.h"
#include "codec/frame.h"
#include "codec/text_field.h"

namespace pelmark::testing {
namespace {

constexpr int kLoginReplySize = 1180;

std::string FieldText(const uint8_t* field) {
  return std::string(reinterpret_cast<const char*>(field), FieldTextLength(field, kTextFieldSize));
}

uint64_t SenderKey(const sockaddr_in& sa) {
  return (uint64_t{ntohl(sa.sin_addr.s_addr)} << 16) | ntohs(sa.sin_port);
}

void PutI32(std::vector<uint8_t>& v, size_t at, int32_t value) { PutU32(v.data() + at, static_cast<uint32_t>(value)); }

}  // namespace

std::vector<uint8_t> MakeDeviceRecord(uint8_t idByte, const std::string& address) {
  std::vector<uint8_t> r(kGprsBaseInfoSize, 0);
  for (int i = 0; i < kInstrumentIdSize; ++i) r[static_cast<size_t>(i)] = static_cast<uint8_t>(idByte + i);
  std::memcpy(r.data() + 8, address.data(), std::min<size_t>(address.size(), 31));
  return r;
}

std::vector<uint8_t> MakeUserRecord(const std::string& name) {
  std::vector<uint8_t> r(kUserBaseInfoSize, 0);
  std::memcpy(r.data(), name.data(), std::min<size_t>(name.size(), 15));
  return r;
}

TestPeer::TestPeer() {
  fd_ = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
  const int size = 1 << 20;
  setsockopt(fd_, SOL_SOCKET, SO_RCVBUF, &size, sizeof size);
  sockaddr_in sa{};
  sa.sin_family = AF_INET;
  sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd_, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
  socklen_t len = sizeof sa;
  getsockname(fd_, reinterpret_cast<sockaddr*>(&sa), &len);
  port_ = ntohs(sa.sin_port);
  stopFd_ = eventfd(0, EFD_CLOEXEC);
  thread_ = std::thread(&TestPeer::Serve, this);
}

TestPeer::~TestPeer() {
  const uint64_t one = 1;
  [[maybe_unused]] ssize_t n = write(stopFd_, &one, sizeof one);
  thread_.join();
  close(stopFd_);
  close(fd_);
}

void TestPeer::Configure(const std::function<void(PeerBehaviour&)>& change) {
  std::lock_guard<std::mutex> guard(lock_);
  change(behaviour_);
}

std::vector<PeerFrame> TestPeer::Frames() const {
  std::lock_guard<std::mutex> guard(lock_);
  return frames_;
}

std::vector<PeerFrame> TestPeer::FramesOf(uint16_t cmd) const {
  std::vector<PeerFrame> out;
  for (const PeerFrame& f : Frames())
    if (f.cmd == cmd) out.push_back(f);
  return out;
}

bool TestPeer::WaitFor(const std::function<bool(const std::vector<PeerFrame>&)>& pred,
                       std::chrono::milliseconds limit) const {
  std::unique_lock<std::mutex> lock(lock_);
  return changed_.wait_for(lock, limit, [&] { return handled_ == frames_.size() && pred(frames_); });
}

bool TestPeer::WaitForCount(uint16_t cmd, size_t count, std::chrono::milliseconds limit) const {
  return WaitFor(
      [&](const std::vector<PeerFrame>& frames) {
        size_t n = 0;
        for (const PeerFrame& f : frames) n += f.cmd == cmd;
        return n >= count;
      },
      limit);
}

void TestPeer::Serve() {
  std::vector<uint8_t> datagram(65536);
  std::vector<uint8_t> frame(kMaxFrameSize);
  for (;;) {
    pollfd fds[2] = {{fd_, POLLIN, 0}, {stopFd_, POLLIN, 0}};
    if (poll(fds, 2, -1) < 0) continue;
    if (fds[1].revents & POLLIN) return;
    sockaddr_in from{};
    socklen_t len = sizeof from;
    const ssize_t n = recvfrom(fd_, datagram.data(), datagram.size(), 0, reinterpret_cast<sockaddr*>(&from), &len);
    if (n <= 0) continue;
    TransformDatagram(datagram.data(), static_cast<size_t>(n));
    std::vector<PeerFrame> complete;
    {
      std::lock_guard<std::mutex> guard(lock_);
      client_ = from;
      std::vector<uint8_t>& buffer = pending_[SenderKey(from)];
      buffer.insert(buffer.end(), datagram.begin(), datagram.begin() + n);
      bool more = true;
      while (more) {
        int count = static_cast<int>(buffer.size());
        int delivered = 0;
        more = ExtractFrame(buffer.data(), count, frame.data(), delivered, kMaxFrameSize);
        buffer.resize(static_cast<size_t>(count));
        if (delivered < kFrameOverhead) continue;
        const FrameHeader h = ReadFrameHeader(frame.data());
        PeerFrame f;
        f.cmd = h.cmd;
        f.result = h.result;
        f.seq = h.seq;
        f.totalLength = delivered;
        f.payload.assign(frame.begin() + kFramePayloadOffset, frame.begin() + kFramePayloadOffset + h.length);
        if (f.payload.size() >= kCredentialBlockSize) {
          uint8_t user[kTextFieldSize], password[kTextFieldSize];
          DecodeCredentialBlock(f.payload.data(), user, password);
          f.user = FieldText(user);
          f.password = FieldText(password);
        }
        complete.push_back(std::move(f));
      }
    }
    for (const PeerFrame& f : complete) {
      {
        std::lock_guard<std::mutex> guard(lock_);
        frames_.push_back(f);
      }
      const size_t echoSize = std::min(f.payload.size(), kCredentialBlockSize);
      Handle(f, std::vector<uint8_t>(f.payload.begin(), f.payload.begin() + static_cast<long>(echoSize)));
      {
        std::lock_guard<std::mutex> guard(lock_);
        ++handled_;
      }
      changed_.notify_all();
    }
  }
}

void TestPeer::Handle(const PeerFrame& request, const std::vector<uint8_t>& echo) {
  PeerBehaviour b;
  {
    std::lock_guard<std::mutex> guard(lock_);
    b = behaviour_;
    if (request.cmd == CMD_SHORT_RECORDS && b.answerRequests) behaviour_.shortRecords.clear();  // handed out once
  }
  const uint32_t seq = b.staleSeq ? request.seq - 1 : request.seq;
  auto withFlag = [](const std::vector<uint8_t>& records) {
    std::vector<uint8_t> body(4, 0);
    PutU32(body.data(), 1);  // full list
    body.insert(body.end(), records.begin(), records.end());
    return body;
  };
  switch (request.cmd) {
    case CMD_LOGIN: {
      if (b.login == PeerBehaviour::Login::kSilent) return;
      std::vector<uint8_t> body(kLoginReplySize - kCredentialBlockSize, 0);
      if (b.login == PeerBehaviour::Login::kRefuse) {
        Reply(request, request.seq, b.refuseCode, echo, body);
        return;
      }
      PutU32(body.data(), b.firstSeq);
      PutU32(body.data() + 4, b.bigUser ? 1 : 0);
      PutI32(body, 8, b.userLimit[0]);
      PutI32(body, 12, b.userLimit[1]);
      PutI32(body, 16, b.lastLoginTime[0]);
      PutI32(body, 20, b.lastLoginTime[1]);
      Reply(request, request.seq, 0, echo, body);
      return;
    }
    case CMD_LOGOUT:
    case CMD_SHORT_RECORDS_ACK:
    case CMD_LONG_RECORDS_ACK:
      return;  // nothing is awaited
    default:
      break;
  }
  if (!b.answerRequests) return;
  switch (request.cmd) {
    case CMD_GPRS_BASE_INFO:
      Reply(request, seq, 0, echo, withFlag(b.devices));
      return;
    case CMD_USER_BASE_INFO:
      Reply(request, seq, 0, echo, withFlag(b.users));
      return;
    case CMD_SHORT_RECORDS:
      Reply(request, seq, 0, echo, b.shortRecords);
      return;
    case CMD_LONG_RECORDS:
      Reply(request, seq, 0, echo, {});
      return;
    default:
      Reply(request, seq, b.channelResult, echo, b.channelAnswer);
      return;
  }
}

void TestPeer::Reply(const PeerFrame& request, uint32_t seq, uint16_t result, const std::vector<uint8_t>& echo,
                     const std::vector<uint8_t>& body) {
  std::vector<uint8_t> payload = echo;
  payload.insert(payload.end(), body.begin(), body.end());
  uint16_t cmd = request.cmd;
  {
    std::lock_guard<std::mutex> guard(lock_);
    if (behaviour_.answersLeft == 0) return;
    if (behaviour_.answersLeft > 0) --behaviour_.answersLeft;
    const auto swapped = behaviour_.replyCmd.find(cmd);
    if (swapped != behaviour_.replyCmd.end()) cmd = swapped->second;
  }
  SendFrameToClient(cmd, result, seq, payload);
}

void TestPeer::SendFrameToClient(uint16_t cmd, uint16_t result, uint32_t seq, const std::vector<uint8_t>& payload) {
  std::vector<uint8_t> frame(payload.size() + kFrameOverhead);
  const int total = BuildFrame(frame.data(), cmd, result, seq, payload.data(), static_cast<int>(payload.size()));
  if (total <= 0) return;
  TransformDatagram(frame.data(), static_cast<size_t>(total));
  sockaddr_in to;
  {
    std::lock_guard<std::mutex> guard(lock_);
    to = client_;
  }
  for (int offset = 0, chunk = 0; offset < total; offset += 512, ++chunk) {
    // Gentle pacing so that a long reply does not overrun the client's buffer.
    if (chunk > 0 && chunk % 16 == 0) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    const size_t n = static_cast<size_t>(std::min(512, total - offset));
    sendto(fd_, frame.data() + offset, n, 0, reinterpret_cast<const sockaddr*>(&to), sizeof to);
  }
}

}  // namespace pelmark::testing

#ifdef PELMARK_TEST_PEER_MAIN
// Standalone peer for the measuring scripts: prints "PORT <n>", answers an
// ordinary user with two devices, and serves until standard input closes.
#include <cstdio>
#include <iostream>

int main() {
  pelmark::testing::TestPeer peer;
  peer.Configure([](pelmark::testing::PeerBehaviour& b) {
    b.devices = pelmark::testing::MakeDeviceRecord(0x10, "site one");
    const auto second = pelmark::testing::MakeDeviceRecord(0x20, "site two");
    b.devices.insert(b.devices.end(), second.begin(), second.end());
  });
  std::printf("PORT %u\n", peer.Port());
  std::fflush(stdout);
  std::string line;
  while (std::getline(std::cin, line)) {
  }
  return 0;
}
#endif
