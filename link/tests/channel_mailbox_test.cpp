#include <gtest/gtest.h>

#include "protocol/byte_order.h"
#include "codec/frame.h"
#include "mailbox/channel_mailbox.h"
#include "tables_test_support.h"

namespace pelmark {
namespace {

using testing::Bytes;

const Bytes kBlock(32, 0x42);

struct State {
  int32_t code, sent, answered;
  bool operator==(const State&) const = default;
};

class MailboxTest : public ::testing::Test {
 protected:
  void SetUp() override { box_.Allocate(); }
  bool Place(int code, const Bytes& data, uint32_t now = 1000) {
    return box_.Place(code, kBlock.data(), data.data(), static_cast<int>(data.size()), now);
  }
  State Stat() {
    State s{-1, -1, -1};
    EXPECT_TRUE(box_.Stat(&s.code, &s.sent, &s.answered));
    return s;
  }
  ChannelMailbox box_;
  Bytes buffer_ = Bytes(8 + ChannelMailbox::kMaxAnswer, 0xEE);
};

TEST_F(MailboxTest, CommandGoesThroughPlacedSentAnsweredAndEmpty) {
  const Bytes data = {1, 2, 3};
  ASSERT_TRUE(Place(0x200A, data));
  EXPECT_EQ(Stat(), (State{0x200A, 0, 0}));
  EXPECT_TRUE(box_.HasUnsent());
  EXPECT_EQ(box_.RequestLength(), 35);
  EXPECT_EQ(Bytes(box_.Request(), box_.Request() + 35), testing::Join({kBlock, data}));

  box_.MarkSent();
  EXPECT_EQ(Stat(), (State{0x200A, 1, 0}));
  EXPECT_TRUE(box_.AwaitsAnswer(0x200A));
  EXPECT_FALSE(box_.AwaitsAnswer(0x2005));

  const Bytes answer = testing::Join({kBlock, {9, 8, 7, 6}});
  box_.StoreAnswer(0x0102, answer.data(), static_cast<int>(answer.size()));
  EXPECT_EQ(Stat(), (State{0x200A, 1, 1}));

  ASSERT_EQ(box_.Fetch(0x200A, buffer_.data()), 44);
  EXPECT_EQ(GetU32(buffer_.data()), 36u);
  EXPECT_EQ(GetU32(buffer_.data() + 4), 0x0102u);
  EXPECT_EQ(Bytes(buffer_.begin() + 40, buffer_.begin() + 44), (Bytes{9, 8, 7, 6}));
  EXPECT_TRUE(box_.IsEmpty());
  EXPECT_EQ(Stat(), (State{0, 0, 0}));
}

TEST_F(MailboxTest, SecondCommandWaitsUntilTheAnswerWasFetched) {
  ASSERT_TRUE(Place(0x2005, {}));
  EXPECT_FALSE(Place(0x2006, {}));
  box_.MarkSent();
  box_.StoreAnswer(0, kBlock.data(), 32);
  EXPECT_FALSE(Place(0x2006, {}));
  ASSERT_EQ(box_.Fetch(0x2005, buffer_.data()), 40);
  EXPECT_TRUE(Place(0x2006, {}));
}

TEST_F(MailboxTest, FetchUnderAnotherCodeLeavesTheAnswer) {
  ASSERT_TRUE(Place(0x2005, {}));
  box_.MarkSent();
  box_.StoreAnswer(0, kBlock.data(), 32);
  EXPECT_EQ(box_.Fetch(0x2006, buffer_.data()), 0);
  EXPECT_EQ(buffer_[0], 0xEE);
  EXPECT_EQ(box_.Fetch(0x2005, buffer_.data()), 40);
}

TEST_F(MailboxTest, EchoOnlyAnswerGivesFortyAndLengthThirtyTwo) {
  ASSERT_TRUE(Place(0x2007, {5}));
  box_.MarkSent();
  box_.StoreAnswer(0, kBlock.data(), 32);
  ASSERT_EQ(box_.Fetch(0x2007, buffer_.data()), 40);
  EXPECT_EQ(GetU32(buffer_.data()), 32u);
  EXPECT_EQ(Bytes(buffer_.begin() + 8, buffer_.begin() + 40), kBlock);
}

TEST_F(MailboxTest, NothingToFetchBeforeTheAnswer) {
  ASSERT_TRUE(Place(0x2007, {}));
  EXPECT_EQ(box_.Fetch(0x2007, buffer_.data()), 0);
  box_.MarkSent();
  EXPECT_EQ(box_.Fetch(0x2007, buffer_.data()), 0);
  EXPECT_EQ(box_.Fetch(0, buffer_.data()), 0);
  EXPECT_EQ(box_.Fetch(0x2007, nullptr), 0);
}

TEST_F(MailboxTest, AnswerIsStoredOnlyForASentCommand) {
  box_.StoreAnswer(0, kBlock.data(), 32);  // empty mailbox
  EXPECT_EQ(Stat(), (State{0, 0, 0}));
  ASSERT_TRUE(Place(0x2007, {}));
  box_.StoreAnswer(0, kBlock.data(), 32);  // not sent yet
  EXPECT_EQ(Stat(), (State{0x2007, 0, 0}));
  box_.MarkSent();
  const Bytes tooLong(ChannelMailbox::kMaxAnswer + 1, 1);
  box_.StoreAnswer(0, tooLong.data(), static_cast<int>(tooLong.size()));
  EXPECT_EQ(Stat(), (State{0x2007, 1, 0}));
  const Bytes longest(ChannelMailbox::kMaxAnswer, 1);
  box_.StoreAnswer(0, longest.data(), static_cast<int>(longest.size()));
  EXPECT_EQ(box_.Fetch(0x2007, buffer_.data()), 8 + ChannelMailbox::kMaxAnswer);
}

TEST_F(MailboxTest, LargestCommandFitsOneFrame) {
  const Bytes data(ChannelMailbox::kMaxData, 0x33);
  ASSERT_TRUE(Place(0x215B, data));
  EXPECT_EQ(box_.RequestLength(), 130080);
  Bytes frame(kMaxFrameSize);
  EXPECT_EQ(BuildFrame(frame.data(), box_.WireCode(), 0, 1, box_.Request(), box_.RequestLength()), 130100);
}

struct RefusedPlace {
  const char* name;
  int code;
  int length;
  bool withData;
};
void PrintTo(const RefusedPlace& c, std::ostream* os) { *os << c.name; }

class RefusedPlaceTest : public MailboxTest, public ::testing::WithParamInterface<RefusedPlace> {};

TEST_P(RefusedPlaceTest, LeavesTheMailboxEmpty) {
  const RefusedPlace& c = GetParam();
  const Bytes data(ChannelMailbox::kMaxData + 1, 1);
  EXPECT_FALSE(box_.Place(c.code, kBlock.data(), c.withData ? data.data() : nullptr, c.length, 1000));
  EXPECT_TRUE(box_.IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(Cases, RefusedPlaceTest,
                         ::testing::Values(RefusedPlace{"CodeZero", 0, 4, true},
                                           RefusedPlace{"NegativeLength", 0x2005, -1, true},
                                           RefusedPlace{"OneByteTooLong", 0x2005, ChannelMailbox::kMaxData + 1, true},
                                           RefusedPlace{"DataMissing", 0x2005, 4, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MailboxTest, EmptyCommandWithoutDataIsAccepted) {
  EXPECT_TRUE(box_.Place(0x2005, kBlock.data(), nullptr, 0, 1000));
  EXPECT_EQ(box_.DataLength(), 0);
}

struct ExpiryCase {
  const char* name;
  uint32_t placedAt;
  std::vector<uint32_t> nows;  // checked in order
  std::vector<bool> expired;
};
void PrintTo(const ExpiryCase& c, std::ostream* os) { *os << c.name; }

class ExpiryTest : public MailboxTest, public ::testing::WithParamInterface<ExpiryCase> {};

TEST_P(ExpiryTest, ExpiresAfter2500Ms) {
  const ExpiryCase& c = GetParam();
  ASSERT_TRUE(Place(0x2005, {}, c.placedAt));
  for (size_t i = 0; i < c.nows.size(); ++i) EXPECT_EQ(box_.Expired(c.nows[i]), c.expired[i]) << "now " << c.nows[i];
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ExpiryTest,
    ::testing::Values(ExpiryCase{"AtTheLimit", 1000, {3500}, {false}},
                      ExpiryCase{"OneMsLater", 1000, {3501}, {true}},
                      ExpiryCase{"CloseToTheWrap", 0xFFFFF000u, {0xFFFFF9C4u, 0xFFFFF9C5u}, {false, true}},
                      // the tick wrapped: the placing time is first set to now
                      ExpiryCase{"AcrossTheWrap", 0xFFFFFF00u, {0xFFFFFFFFu, 10, 2510, 2511}, {false, false, false, true}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MailboxTest, EmptyMailboxNeverExpires) { EXPECT_FALSE(box_.Expired(100000)); }

TEST_F(MailboxTest, ClearEmptiesFromEveryState) {
  for (int step = 0; step < 3; ++step) {
    ASSERT_TRUE(Place(0x2005, {1}));
    if (step >= 1) box_.MarkSent();
    if (step >= 2) box_.StoreAnswer(0, kBlock.data(), 32);
    box_.Clear();
    EXPECT_EQ(Stat(), (State{0, 0, 0})) << "step " << step;
  }
}

TEST(MailboxLifecycle, EveryOperationFailsWhileNotAllocated) {
  ChannelMailbox box;
  int32_t a, b, c;
  Bytes buffer(64);
  EXPECT_FALSE(box.Place(0x2005, kBlock.data(), nullptr, 0, 0));
  EXPECT_FALSE(box.Stat(&a, &b, &c));
  EXPECT_EQ(box.Fetch(0x2005, buffer.data()), 0);
  EXPECT_FALSE(box.Expired(5000));
  box.Allocate();
  EXPECT_TRUE(box.Stat(&a, &b, &c));
  EXPECT_FALSE(box.Stat(&a, nullptr, &c));
  box.Release();
  EXPECT_FALSE(box.Stat(&a, &b, &c));
}

}  // namespace
}  // namespace pelmark
