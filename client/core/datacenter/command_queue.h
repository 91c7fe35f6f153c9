#pragma once
// The program's commands wait here, in order, for the link's one-slot
// mailbox. The sender places the first waiting command once the mailbox is
// free of the one before, and follows it until its answer is fetched or the
// link reports it gone. A command that cannot be placed for kPlaceLimit is
// given up. So two commands issued together both go out, one after the other,
// instead of the second failing against the busy mailbox.
//
// Any thread may push; the sender (the data center's worker) does the rest.
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/datacenter/gprs_base_info.h"
#include "core/datacenter/request_end.h"
#include "core/datacenter/user_base_info.h"

namespace quarnel {

class DispensingGather;

// What a command's answer needs to know of its request.
struct CommandContext {
  std::string userName;          // 0x2006: the user to remove; 0x2007: the user saved
  std::string previousUserName;  // 0x2007: the name before the edit (empty for a new user)
  std::string password;          // 0x2008: the new password
  // 0x2003 and 0x2005: the entries a batch of an information query asks
  // for, so that a lost batch can be asked for again.
  std::vector<GprsBaseInfo> devices;
  std::vector<UserBaseInfo> users;
  bool firstBatch = false;    // 0x2003: the batch of the device refresh
  bool replacesUser = false;  // 0x2005: a saved user asked for again
  int resends = 0;            // how often this very request was sent again
  // 0x215B asked by the core for the forecast: its first site day. The
  // answer goes to the forecast only, never to a view.
  std::optional<int64_t> forecastSummaryFirstDay;
  // 0x215B asked by the operator: the query its parts belong to.
  std::shared_ptr<DispensingGather> dispensing;
};

struct QueuedCommand {
  using Clock = std::chrono::steady_clock;

  RequestId id = 0;  // 0 for the core's own commands (query batches)
  int32_t code = 0;
  std::vector<uint8_t> data;
  CommandContext context;
  std::optional<Clock::time_point> firstTry;  // the first attempt to place it
  std::optional<Clock::time_point> placedAt;
};

class CommandQueue {
 public:
  using Clock = QueuedCommand::Clock;
  static constexpr std::chrono::seconds kPlaceLimit{5};
  // Without the link's mailbox state, a placed command counts as lost this
  // long after it was placed (the link drops every command after 2.5 s).
  static constexpr std::chrono::milliseconds kAnswerLimit{3000};

  void Push(QueuedCommand command);

  struct PumpResult {
    bool placed = false;
    std::vector<QueuedCommand> givenUp;  // not placed within kPlaceLimit
  };
  // Nothing in flight: tries to place the first waiting command with place
  // (true when the mailbox took it). Commands that have tried for
  // kPlaceLimit are given up, in order.
  PumpResult Pump(Clock::time_point now, const std::function<bool(const QueuedCommand&)>& place);

  bool HasInFlight() const;
  std::optional<int32_t> InFlightCode() const;
  // The command in flight when its answer (of that code) was fetched.
  std::optional<QueuedCommand> TakeAnswered(int32_t code);
  // The command in flight when the mailbox no longer holds it (mailboxCode 0)
  // or, without a mailbox state, when kAnswerLimit has passed.
  std::optional<QueuedCommand> TakeLost(Clock::time_point now, std::optional<int32_t> mailboxCode);
  // Everything, waiting and in flight (the link has ended).
  std::vector<QueuedCommand> TakeAll();

  bool Empty() const;
  size_t Waiting() const;

 private:
  mutable std::mutex lock_;
  std::deque<QueuedCommand> waiting_;
  std::optional<QueuedCommand> inFlight_;
};

}  // namespace quarnel
