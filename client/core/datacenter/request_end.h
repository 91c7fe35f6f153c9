#pragma once
// How a request of the operator ended. Every operation of the core returns a
// request id; its end is reported exactly once.
#include <cstdint>
#include <memory>
#include <vector>

namespace quarnel {

struct DispensingTable;
struct WeightPoint;

using RequestId = uint64_t;

enum class RequestOutcome : uint8_t {
  kAnswered,     // the server confirmed (result 0)
  kRefused,      // the server answered with a result code other than 0
  kNotAnswered,  // placed, but no answer came before the link dropped it
  kNotSent,      // never placed: not logged in, or the mailbox stayed busy
};

struct RequestEnd {
  RequestId id = 0;
  RequestOutcome outcome = RequestOutcome::kNotSent;
  int32_t resultCode = 0;  // the server's code when refused
  // The answer of a dispensing or history query, when answered.
  std::shared_ptr<const DispensingTable> dispensing;
  std::shared_ptr<const std::vector<WeightPoint>> history;

  bool Answered() const { return outcome == RequestOutcome::kAnswered; }
};

}  // namespace quarnel
