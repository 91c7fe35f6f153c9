#pragma once
// A small client of the data server built on the link codec, for tests and
// the load test: one UDP socket on loopback, scrambled datagrams of at most
// 512 bytes, replies reassembled with the codec's extractor.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "codec/frame.h"

namespace sandrel::testing {

struct Reply {
  uint16_t cmd = 0;
  uint16_t result = 0;
  uint32_t seq = 0;
  std::vector<uint8_t> payload;  // credential echo included
  // The answer's data behind the 32-byte echo.
  std::vector<uint8_t> Data() const {
    return payload.size() < 32 ? std::vector<uint8_t>() : std::vector<uint8_t>(payload.begin() + 32, payload.end());
  }
};

// A request frame: the credential block of user and password, then data.
std::vector<uint8_t> BuildRequestFrame(const std::string& user, const std::string& password, uint16_t cmd,
                                       uint32_t seq, const std::vector<uint8_t>& data);
// Header fields and payload of a whole frame.
Reply ParseFrame(const std::vector<uint8_t>& frame);

class RawLinkClient {
 public:
  // user and password are the raw (GBK) bytes of the two credential fields.
  RawLinkClient(std::string user, std::string password, int serverPort);
  ~RawLinkClient();
  RawLinkClient(const RawLinkClient&) = delete;
  RawLinkClient& operator=(const RawLinkClient&) = delete;

  void SetPassword(std::string password) { password_ = std::move(password); }
  // The request frame: credential block, then data.
  std::vector<uint8_t> BuildRequest(uint16_t cmd, uint32_t seq, const std::vector<uint8_t>& data) const;
  // Scrambles and sends a frame in chunks of at most 512 bytes.
  bool SendFrame(const std::vector<uint8_t>& frame);
  // Sends bytes as one datagram, exactly as given.
  bool SendDatagram(const std::vector<uint8_t>& bytes);
  // The next reply frame within timeoutMs, or nothing.
  std::optional<Reply> Receive(int timeoutMs);
  // Sends a request with the next sequence number and waits for the reply
  // with the same cmd and seq (other frames are skipped).
  std::optional<Reply> Exchange(uint16_t cmd, const std::vector<uint8_t>& data, int timeoutMs = 1500);
  // The login request's data: the value 1 and the client identifier.
  static std::vector<uint8_t> LoginData();
  uint32_t LastSeq() const { return seq_; }

 private:
  std::string user_;
  std::string password_;
  int port_;
  int fd_ = -1;
  uint32_t seq_ = 0x100;
  std::vector<uint8_t> buffer_;
  int buffered_ = 0;
};

}  // namespace sandrel::testing
