// The session's frame handler fed frames with arbitrary headers and
// payloads, mixed with worker steps on a hand-driven clock and the caller's
// mailbox and table calls. Frames are built with right checksums (the
// handler sits behind the extractor), and the credential echo and sequence
// number can be made right too, so every reply path is reached.
//
// Each input runs on a freshly started session without a worker thread: the
// harness runs the worker step itself, so a run is repeatable. The one
// session object is started and terminated for every input and keeps its
// buffers in between, so a run costs what the input does, not megabytes of
// allocation.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "protocol/byte_order.h"
#include "codec/commands.h"
#include "codec/credential.h"
#include "codec/datagram_transform.h"
#include "codec/frame.h"
#include "codec/text_field.h"
#include "codec/tick.h"
#include "frame_handler_ops.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "fuzz_work_dir.h"
#include "pelmark.h"
#include "session/server_session.h"

namespace {

using pelmark::fuzz::FuzzInput;

constexpr size_t kMaxFuzzPayload = 8192;
const uint8_t kLoopback[4] = {127, 0, 0, 1};

using pelmark::fuzz::Check;

class FuzzSession final : public pelmark::CServerSession {
 public:
  explicit FuzzSession(const pelmark::TickSource& clock) : CServerSession(clock) {}
  ~FuzzSession() override { Terminate(); }
  void Step() { CServerSession::RunOnce(); }
  void Deliver(uint16_t port, const uint8_t* frame, int length) {
    OnFrame(pelmark::Ipv4Address::FromBytes(kLoopback), port, frame, length);
  }

 protected:
  bool UsesOwnThread() const override { return false; }  // the harness steps the worker
  bool KeepsBuffersWhenClosed() const override { return true; }
  void Pause(int) override {}  // the clock is the harness's
};

// Stands in for the data server: receives the session's requests so that
// the harness knows the sequence number of the last one.
class ServerSocket {
 public:
  ServerSocket() {
    fd_ = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    Check(fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0);
    socklen_t length = sizeof addr;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&addr), &length);
    port_ = ntohs(addr.sin_port);
  }
  uint16_t port() const { return port_; }
  // Sends bytes to the session's socket in datagrams of at most 512 bytes,
  // scrambled as the data server sends them.
  void SendTo(uint16_t sessionPort, std::vector<uint8_t> bytes) {
    if (sessionPort == 0) return;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(sessionPort);
    for (size_t at = 0; at < bytes.size(); at += 512) {
      const size_t n = std::min<size_t>(512, bytes.size() - at);
      pelmark::TransformDatagram(bytes.data() + at, n);
      ::sendto(fd_, bytes.data() + at, n, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
    }
  }
  // Reads every waiting datagram; returns the seq of the last frame start.
  void Drain(uint32_t* lastSeq) {
    uint8_t buffer[8192];
    for (;;) {
      pollfd p{fd_, POLLIN, 0};
      if (::poll(&p, 1, 0) <= 0) return;
      const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
      if (n <= 0) return;
      pelmark::TransformDatagram(buffer, static_cast<size_t>(n));
      if (n >= 16 && pelmark::GetU32(buffer) == pelmark::FRAME_MAGIC) *lastSeq = pelmark::GetU32(buffer + 12);
    }
  }

 private:
  int fd_ = -1;
  uint16_t port_ = 0;
};

std::vector<uint8_t> CredentialEcho(const char* user, const char* password) {
  uint8_t userField[16], passwordField[16];
  pelmark::CopyTextField(userField, user);
  pelmark::CopyTextField(passwordField, password);
  std::vector<uint8_t> block(32);
  pelmark::BuildCredentialBlock(block.data(), userField, passwordField);
  return block;
}

std::vector<uint8_t> ReplyFrame(FuzzInput& in, uint32_t lastSeq) {
  const uint8_t cmdChoice = in.U8();
  const uint16_t cmd =
      cmdChoice < pelmark::fuzz::kFrameCommandCount ? pelmark::fuzz::kFrameCommands[cmdChoice] : in.U16();
  const uint16_t result = in.U16();
  const uint8_t seqChoice = in.U8();
  const uint32_t seq = seqChoice == 0 ? lastSeq : seqChoice == 1 ? lastSeq + 1 : in.U32();
  const uint8_t echoChoice = in.U8();
  std::vector<uint8_t> payload = echoChoice == 0   ? CredentialEcho(pelmark::fuzz::kFuzzUser, pelmark::fuzz::kFuzzPassword)
                                 : echoChoice == 1 ? CredentialEcho(pelmark::fuzz::kFuzzUser, "wrongpass")
                                                   : in.Bytes(32);
  const std::vector<uint8_t> rest = in.Bytes(in.U16() % (kMaxFuzzPayload + 1));
  payload.insert(payload.end(), rest.begin(), rest.end());
  std::vector<uint8_t> frame(payload.size() + pelmark::kFrameOverhead);
  const int length = pelmark::BuildFrame(frame.data(), cmd, result, seq == 0 ? 1 : seq, payload.data(),
                                         static_cast<int>(payload.size()));
  frame.resize(static_cast<size_t>(length > 0 ? length : 0));
  return frame;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static pelmark::fuzz::WorkDir workDir("frame-handler-fuzz");
  const pelmark::fuzz::WorkDir::Inside inside(workDir.fd());
  static ServerSocket server;
  // The session saves its cache file; each run starts without one.
  std::remove("fuzzuser.bin");
  std::remove("fuzzuser.bak");
  FuzzInput in(data, size);
  static pelmark::ManualTickSource clock(1000);
  static FuzzSession session(clock);
  clock.Set(1000);
  Check(session.Start(pelmark::fuzz::kFuzzUser, pelmark::fuzz::kFuzzPassword, "fuzzclient", kLoopback, server.port()));
  uint32_t lastSeq = 0;
  clock.Advance(600);
  session.Step();  // creates the socket and sends the login
  server.Drain(&lastSeq);

  // Kept across runs: zeroing 128 KiB per run would cost more than the run.
  static std::vector<uint8_t> answer(PELMARK_CHANEL_ANSWER_MAX);
  static std::vector<uint8_t> record(208);
  for (int ops = 0; ops < 64 && !in.Empty(); ++ops) {
    switch (in.U8() % pelmark::fuzz::kOpCount) {
      case pelmark::fuzz::kFrame: {
        const std::vector<uint8_t> frame = ReplyFrame(in, lastSeq);
        session.Deliver(server.port(), frame.data(), static_cast<int>(frame.size()));
        break;
      }
      case pelmark::fuzz::kFrameBySocket:
        server.SendTo(session.LocalPort(), ReplyFrame(in, lastSeq));
        session.Step();
        break;
      case pelmark::fuzz::kDatagram:
        server.SendTo(session.LocalPort(), in.Bytes(in.U16() % 1025));
        session.Step();
        break;
      case pelmark::fuzz::kStep:
        clock.Advance(in.U16());
        session.Step();
        break;
      case pelmark::fuzz::kSetChanel: {
        const int code = in.U16();
        const std::vector<uint8_t> bytes = in.Bytes(in.U8());
        session.SetChanelCmd(code, bytes.data(), static_cast<int>(bytes.size()));
        break;
      }
      case pelmark::fuzz::kGetChanel: {
        const int got = session.GetChanelCmd(in.U16(), answer.data());
        Check(got == 0 || (got >= 8 + 32 && got <= static_cast<int>(answer.size())));
        int32_t code, sent, answered;
        session.ChanelCmdStat(&code, &sent, &answered);
        break;
      }
      case pelmark::fuzz::kRead: {
        // One kind of read per operation: each scans the 800 slots.
        const uint8_t which = in.U8() % 3;
        const int slot = in.U16() % 802;
        if (which == 0) {
          const int devices = session.CountDevices(), users = session.CountUsers();
          Check(devices >= 0 && devices <= 800 && users >= 0 && users <= 800);
        } else if (which == 1) {
          session.DeviceByIndex(slot, record.data());
          session.DeviceById(record.data(), record.data());
        } else {
          session.UserByIndex(slot, record.data());
          char name[17] = {};
          std::memcpy(name, record.data(), 16);
          session.UserByName(name, record.data());
        }
        break;
      }
    }
    server.Drain(&lastSeq);
  }
  session.Terminate();
  return 0;
}
