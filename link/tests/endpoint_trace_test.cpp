// The traffic trace: line format and wrapping to the start when full.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "codec/tick.h"
#include "session/trace_buffer.h"

namespace pelmark {
namespace {

struct LineCase {
  char direction;
  int32_t tick;
  std::vector<uint8_t> bytes;
  std::string expected;
};

// Labels each case by the first 12 characters of its expected line, the direction and the tick.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.expected.substr(0, 12); }

class TraceLineTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(TraceLineTest, Formats) {
  const LineCase& c = GetParam();
  EXPECT_EQ(CTraceBuffer::FormatLine(c.direction, c.tick, c.bytes.data(), static_cast<int>(c.bytes.size())),
            c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, TraceLineTest,
    ::testing::Values(LineCase{'S', 5, {0x0A, 0xFF}, "S[       5]: 0A FF\r\n\r\n"},
                      LineCase{'R', 123456789, {0x00}, "R[ 123456789]: 00\r\n\r\n"},
                      // The tick is printed as a signed 32-bit number.
                      LineCase{'S', -2, {0xBE, 0xEF, 0x01}, "S[      -2]: BE EF 01\r\n\r\n"}));

TEST(TraceBuffer, WrapsToTheStartWhenALineDoesNotFit) {
  ManualTickSource clock(1);
  CTraceBuffer trace(clock);
  const std::string line = CTraceBuffer::FormatLine('S', 1, std::vector<uint8_t>{0xAA, 0xBB}.data(), 2);
  // Each line here is 22 bytes, so the capacity is 47: two lines fill 44, a third would need 66,
  // so the buffer starts over and keeps only the third line.
  ASSERT_TRUE(trace.AllocateTrace(static_cast<int>(line.size() * 2 + 3)));
  const uint8_t first[] = {0xAA, 0xBB};
  trace.TraceSent(first, 2);
  trace.TraceSent(first, 2);
  EXPECT_EQ(trace.TraceText(), line + line);
  const uint8_t third[] = {0x01, 0x02};
  trace.TraceReceived(third, 2);  // does not fit behind the two lines
  EXPECT_EQ(trace.TraceText(), "R[       1]: 01 02\r\n\r\n");
}

TEST(TraceBuffer, OffWithoutCapacityAndKeepsTheStartOfAnOverlongLine) {
  ManualTickSource clock(1);
  CTraceBuffer trace(clock);
  const std::vector<uint8_t> bytes(100, 0x11);
  trace.TraceSent(bytes.data(), 100);  // never allocated
  EXPECT_EQ(trace.TraceText(), "");
  ASSERT_TRUE(trace.AllocateTrace(20));
  trace.TraceSent(bytes.data(), 100);
  // The 100-byte line would be 316 characters; with capacity 20 it is cut to its first 20 rather
  // than dropped.
  EXPECT_EQ(trace.TraceText(), "S[       1]: 11 11 1");
  EXPECT_FALSE(trace.AllocateTrace(-1));
}

}  // namespace
}  // namespace pelmark
