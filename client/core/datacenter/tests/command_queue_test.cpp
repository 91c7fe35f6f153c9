// The queue in front of the one-slot mailbox: order, placing only when free,
// giving up after five seconds, answers and losses of the command in flight.
#include <gtest/gtest.h>

#include "core/datacenter/command_queue.h"

namespace quarnel {
namespace {

using namespace std::chrono_literals;
using Clock = CommandQueue::Clock;

// Builds a queued command with only an id and a code set. The queue matches answers by the code,
// and the tests check the id to see which command was placed, given up or lost.
QueuedCommand Command(RequestId id, int32_t code) {
  QueuedCommand c;
  c.id = id;
  c.code = code;
  return c;
}

// Records the ids of the commands the queue places. With takes set to false it refuses every
// placement, so the command stays waiting and its placing time keeps running.
struct Mailbox {
  bool takes = true;
  std::vector<RequestId> placed;
  // The returned callback captures this, so the Mailbox must outlive each Pump that uses it. Here
  // both live in the same test scope.
  std::function<bool(const QueuedCommand&)> Place() {
    return [this](const QueuedCommand& c) {
      if (!takes) return false;
      placed.push_back(c.id);
      return true;
    };
  }
};

TEST(CommandQueue, PlacesInOrderOneAtATime) {
  CommandQueue queue;
  Mailbox mailbox;
  queue.Push(Command(1, 0x2006));
  queue.Push(Command(2, 0x215D));
  const Clock::time_point t{};
  EXPECT_TRUE(queue.Pump(t, mailbox.Place()).placed);
  EXPECT_FALSE(queue.Pump(t, mailbox.Place()).placed) << "the first is still in flight";
  EXPECT_EQ(mailbox.placed, std::vector<RequestId>{1});
  // TakeAnswered compares the code only with the command in flight. Command 2 still waits, so its
  // code matches nothing and command 1 stays in flight.
  EXPECT_FALSE(queue.TakeAnswered(0x215D)) << "an answer of another code is not the one in flight";
  ASSERT_TRUE(queue.TakeAnswered(0x2006));
  EXPECT_TRUE(queue.Pump(t, mailbox.Place()).placed);
  EXPECT_EQ(mailbox.placed, (std::vector<RequestId>{1, 2}));
  EXPECT_EQ(queue.TakeAnswered(0x215D)->id, 2u);
  EXPECT_TRUE(queue.Empty());
}

TEST(CommandQueue, GivesUpACommandTheMailboxDoesNotTakeForFiveSeconds) {
  struct Case {
    std::chrono::milliseconds tried;
    bool givenUp;
  } cases[] = {{0ms, false}, {4999ms, false}, {5000ms, true}};
  for (const auto& c : cases) {
    CommandQueue queue;
    Mailbox mailbox;
    mailbox.takes = false;
    queue.Push(Command(1, 0x2006));
    queue.Push(Command(2, 0x2008));
    const Clock::time_point start{};
    // This first pass is refused and starts command 1's placing time. The second pass, c.tried
    // later, decides whether it is given up.
    queue.Pump(start, mailbox.Place());
    const auto result = queue.Pump(start + c.tried, mailbox.Place());
    ASSERT_EQ(result.givenUp.size(), c.givenUp ? 1u : 0u) << c.tried.count();
    if (c.givenUp) {
      EXPECT_EQ(result.givenUp[0].id, 1u);
      EXPECT_EQ(queue.Waiting(), 1u) << "the next one starts its own five seconds";
    }
  }
}

TEST(CommandQueue, TheWaitBehindACommandInFlightDoesNotCountAgainstTheNext) {
  CommandQueue queue;
  Mailbox mailbox;
  queue.Push(Command(1, 0x215B));
  queue.Push(Command(2, 0x215D));
  const Clock::time_point start{};
  queue.Pump(start, mailbox.Place());
  // The first takes long to answer; the second has not tried yet.
  ASSERT_TRUE(queue.TakeAnswered(0x215B));
  // Ten seconds after start would pass the five-second limit if command 2's time had begun at
  // start. It places, so its time starts only once it reaches the front.
  const auto result = queue.Pump(start + 10s, mailbox.Place());
  EXPECT_TRUE(result.placed);
  EXPECT_TRUE(result.givenUp.empty());
}

TEST(CommandQueue, ACommandInFlightIsLostWhenTheMailboxNoLongerHoldsIt) {
  struct Case {
    std::optional<int32_t> mailboxCode;
    std::chrono::milliseconds after;
    bool lost;
  } cases[] = {
      {0x2006, 10s, false},   // still there, however long
      {0, 0ms, true},         // the link dropped it
      {std::nullopt, 2999ms, false},  // no mailbox state: the answer limit decides
      {std::nullopt, 3000ms, true},
  };
  for (const auto& c : cases) {
    CommandQueue queue;
    Mailbox mailbox;
    queue.Push(Command(7, 0x2006));
    const Clock::time_point placed{};
    queue.Pump(placed, mailbox.Place());
    // TakeLost takes the time and the code the mailbox reports. A matching code keeps the command
    // however long it has been, a zero code loses it at once, and no code leaves it to the
    // three-second answer limit.
    const auto lost = queue.TakeLost(placed + c.after, c.mailboxCode);
    EXPECT_EQ(lost.has_value(), c.lost);
    EXPECT_EQ(queue.HasInFlight(), !c.lost);
  }
}

}  // namespace
}  // namespace quarnel
