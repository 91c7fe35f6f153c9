#pragma once
// Directory answers: a query names a user; the 44-byte answer carries the
// data server's IPv4 address at payload bytes 16-19 (and its port, u16, at
// 20-21). Queries and answers are not scrambled. Unknown users get no answer.
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace sandrel {

class DirectoryResponder {
 public:
  using KnowsUser = std::function<bool(const std::string& utf8Name)>;
  DirectoryResponder(std::array<uint8_t, 4> dataServerAddress, uint16_t dataServerPort, KnowsUser knowsUser);

  // The answer frame to one received datagram, or nothing.
  std::optional<std::vector<uint8_t>> Answer(const uint8_t* datagram, size_t count) const;

 private:
  std::array<uint8_t, 4> address_;
  uint16_t port_;
  KnowsUser knowsUser_;
};

}  // namespace sandrel
