#pragma once
// A fake data server on loopback for the link's tests, built on the library's
// own codec: it descrambles and reassembles the session's datagrams, records
// every frame, and answers logins, polls and channel commands as configured.
// It can refuse the login, stay silent, or answer with a stale seq.
#include <netinet/in.h>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace pelmark::testing {

struct PeerFrame {
  uint16_t cmd = 0;
  uint16_t result = 0;
  uint32_t seq = 0;
  int totalLength = 0;
  std::vector<uint8_t> payload;
  std::string user;      // decoded credential echo
  std::string password;  // decoded credential echo
  std::vector<uint8_t> Data() const {  // the bytes behind the credential block
    return payload.size() > 32 ? std::vector<uint8_t>(payload.begin() + 32, payload.end()) : std::vector<uint8_t>{};
  }
};

struct PeerBehaviour {
  enum class Login { kAccept, kRefuse, kSilent };
  Login login = Login::kAccept;
  uint16_t refuseCode = 0x81;
  uint32_t firstSeq = 5000;
  bool bigUser = false;
  int32_t userLimit[2] = {11, 12};
  int32_t lastLoginTime[2] = {21, 22};

  bool answerRequests = true;  // polls and channel commands
  int answersLeft = -1;        // replies still to send before falling silent; -1: no limit
  bool staleSeq = false;       // answers polls and channel commands with seq - 1

  std::vector<uint8_t> devices;        // whole 208-byte records, sent as a full list
  std::vector<uint8_t> users;          // whole 72-byte records, sent as a full list
  std::vector<uint8_t> shortRecords;   // whole 20-byte records, sent once
  std::vector<uint8_t> channelAnswer;  // answer data behind the echo
  uint16_t channelResult = 0;
  std::map<uint16_t, uint16_t> replyCmd;  // answer a request under another cmd
};

class TestPeer {
 public:
  TestPeer();  // binds 127.0.0.1 on a system-chosen port and starts serving
  ~TestPeer();
  TestPeer(const TestPeer&) = delete;
  TestPeer& operator=(const TestPeer&) = delete;

  uint16_t Port() const { return port_; }

  void Configure(const std::function<void(PeerBehaviour&)>& change);
  std::vector<PeerFrame> Frames() const;
  std::vector<PeerFrame> FramesOf(uint16_t cmd) const;

  // Waits (real time, generously) until the recorded frames satisfy pred and
  // every recorded frame has had its reply sent.
  bool WaitFor(const std::function<bool(const std::vector<PeerFrame>&)>& pred,
               std::chrono::milliseconds limit = std::chrono::seconds(10)) const;
  bool WaitForCount(uint16_t cmd, size_t count, std::chrono::milliseconds limit = std::chrono::seconds(10)) const;

  // Sends one frame to the last sender, split into 512-byte datagrams.
  void SendFrameToClient(uint16_t cmd, uint16_t result, uint32_t seq, const std::vector<uint8_t>& payload);

 private:
  void Serve();
  void Handle(const PeerFrame& frame, const std::vector<uint8_t>& echo);
  void Reply(const PeerFrame& request, uint32_t seq, uint16_t result, const std::vector<uint8_t>& echo,
             const std::vector<uint8_t>& body);

  int fd_ = -1;
  int stopFd_ = -1;
  uint16_t port_ = 0;
  std::thread thread_;

  mutable std::mutex lock_;
  mutable std::condition_variable changed_;
  PeerBehaviour behaviour_;
  std::vector<PeerFrame> frames_;  // recorded on arrival, before the reply
  size_t handled_ = 0;             // frames whose reply has been sent
  sockaddr_in client_{};
  std::map<uint64_t, std::vector<uint8_t>> pending_;  // per sender
};

// Credential helpers for checks.
std::vector<uint8_t> MakeDeviceRecord(uint8_t idByte, const std::string& address);
std::vector<uint8_t> MakeUserRecord(const std::string& name);

}  // namespace pelmark::testing
