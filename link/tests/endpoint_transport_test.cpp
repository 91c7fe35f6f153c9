// The datagram endpoint on loopback: reassembly per sender, peer slots and
// their expiry, send refusals, chunked paced sending, socket re-creation.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstring>
#include <mutex>
#include <thread>
#include <vector>

#include "codec/datagram_transform.h"
#include "codec/tick.h"
#include "frame_test_support.h"
#include "session/datagram_endpoint.h"

namespace pelmark {
namespace {

using std::chrono::milliseconds;
using testing::MakeFrame;

struct Delivered {
  uint16_t port;
  std::vector<uint8_t> frame;
};

// An endpoint whose step only receives and whose frame handler records.
class RecordingEndpoint final : public CDatagramEndpoint {
 public:
  explicit RecordingEndpoint(const TickSource& clock) : CDatagramEndpoint(clock) {}
  // CloseEndpoint runs here, while lock_ and frames_ still exist, because frame delivery goes
  // through OnFrame, and derived members are destroyed before the base destructor runs.
  ~RecordingEndpoint() override { CloseEndpoint(); }

  std::vector<Delivered> Frames() const {
    std::lock_guard<std::mutex> guard(lock_);
    return frames_;
  }

 protected:
  // Each worker step only pumps received datagrams; this endpoint sends nothing on its own.
  void RunOnce() override { PumpOnce(); }
  // Runs on the endpoint's worker thread while the test reads Frames, hence the lock.
  void OnFrame(const Ipv4Address&, uint16_t port, const uint8_t* frame, int length) override {
    std::lock_guard<std::mutex> guard(lock_);
    frames_.push_back({port, std::vector<uint8_t>(frame, frame + length)});
  }

 private:
  // Mutable so the const Frames() can lock it.
  mutable std::mutex lock_;
  std::vector<Delivered> frames_;
};

// Checks the predicate every millisecond until it holds or the limit (10 s by default) passes;
// returning false lets an ASSERT fail instead of hanging the test.
template <typename Pred>
bool WaitUntil(Pred pred, milliseconds limit = std::chrono::seconds(10)) {
  const auto end = std::chrono::steady_clock::now() + limit;
  while (!pred()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(milliseconds(1));
  }
  return true;
}

// A plain loopback UDP socket standing in for a remote sender or receiver.
class RawSocket {
 public:
  // Binds port 0 on loopback so the kernel picks a free port, which getsockname then reports.
  RawSocket() {
    fd_ = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in sa{};
    sa.sin_family = AF_INET;
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(fd_, reinterpret_cast<sockaddr*>(&sa), sizeof sa);
    socklen_t len = sizeof sa;
    getsockname(fd_, reinterpret_cast<sockaddr*>(&sa), &len);
    port_ = ntohs(sa.sin_port);
  }
  ~RawSocket() { close(fd_); }
  uint16_t Port() const { return port_; }

  void SendTo(uint16_t port, std::vector<uint8_t> bytes, bool scramble) {
    // Transforms its own copy of the bytes in place, matching an endpoint opened with scrambling
    // on; tests pass false when the endpoint was opened without it.
    if (scramble) TransformDatagram(bytes.data(), bytes.size());
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    to.sin_port = htons(port);
    sendto(fd_, bytes.data(), bytes.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
  }

  // Waits up to a few seconds for one datagram; empty when none came.
  std::vector<uint8_t> Receive() {
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, 5000) <= 0) return {};
    std::vector<uint8_t> buffer(65536);
    const ssize_t n = recv(fd_, buffer.data(), buffer.size(), 0);
    // A failed recv returns a negative count, which becomes an empty result.
    buffer.resize(static_cast<size_t>(std::max<ssize_t>(n, 0)));
    return buffer;
  }

 private:
  int fd_;
  uint16_t port_;
};

const Ipv4Address kLoopback{{127, 0, 0, 1}};

std::vector<uint8_t> Slice(const std::vector<uint8_t>& v, size_t from, size_t to) {
  // Half-open range: Slice(v, 0, 400) holds bytes 0 to 399.
  return std::vector<uint8_t>(v.begin() + static_cast<long>(from), v.begin() + static_cast<long>(to));
}

class EndpointTest : public ::testing::Test {
 protected:
  void Open(int maxMessage = 131072, int slots = 3, bool scramble = true) {
    ASSERT_TRUE(endpoint.OpenEndpoint(maxMessage, slots, 65536, scramble));
    // A successful OpenEndpoint does not yet mean a port is bound; the wait makes sure senders
    // have a nonzero port to aim at.
    ASSERT_TRUE(WaitUntil([&] { return endpoint.LocalPort() != 0; }));
  }
  // Moves the coarse clock and waits until the worker has seen it.
  void AdvanceIterations(uint32_t ms) {
    // The target is read before the clock moves, so the wait needs the worker to go ms past where
    // it was: from 10, advancing 5002 waits for 5012.
    const uint32_t target = endpoint.Iterations() + ms;
    clock.Advance(ms);
    // Wakes the worker so it sees the new time at once instead of after its own wait.
    endpoint.Wake();
    ASSERT_TRUE(WaitUntil([&] { return endpoint.Iterations() >= target; }));
  }

  ManualTickSource clock{50000};
  RecordingEndpoint endpoint{clock};
};

// A's 920-byte frame goes in three pieces and B's 320-byte frame in two, alternating; B completes
// first, on its second datagram, so it is delivered first.
TEST_F(EndpointTest, InterleavedSendersAreReassembledSeparately) {
  Open();
  RawSocket a, b;
  const auto frameA = MakeFrame(0x2002, 7, std::vector<uint8_t>(900, 0xA5));
  const auto frameB = MakeFrame(0x2101, 9, std::vector<uint8_t>(300, 0x5A));
  a.SendTo(endpoint.LocalPort(), Slice(frameA, 0, 400), true);
  b.SendTo(endpoint.LocalPort(), Slice(frameB, 0, 100), true);
  a.SendTo(endpoint.LocalPort(), Slice(frameA, 400, 800), true);
  b.SendTo(endpoint.LocalPort(), Slice(frameB, 100, frameB.size()), true);
  a.SendTo(endpoint.LocalPort(), Slice(frameA, 800, frameA.size()), true);

  ASSERT_TRUE(WaitUntil([&] { return endpoint.Frames().size() == 2; }));
  const auto frames = endpoint.Frames();
  EXPECT_EQ(frames[0].port, b.Port());
  EXPECT_EQ(frames[0].frame, frameB);
  EXPECT_EQ(frames[1].port, a.Port());
  EXPECT_EQ(frames[1].frame, frameA);
}

TEST_F(EndpointTest, FourthSenderIsIgnoredUntilIdleSlotsExpire) {
  Open();
  RawSocket s1, s2, s3, fourth;
  // Ten bytes of 0x11 from each of three senders take all three slots.
  const std::vector<uint8_t> partial(10, 0x11);  // too short to be a frame: keeps the slot busy
  for (RawSocket* s : {&s1, &s2, &s3}) s->SendTo(endpoint.LocalPort(), partial, true);
  const auto frame = MakeFrame(0x2004, 3, std::vector<uint8_t>(40, 1));
  fourth.SendTo(endpoint.LocalPort(), frame, true);
  // A frame from a busy slot proves that the fourth sender's datagram was read.
  s1.SendTo(endpoint.LocalPort(), frame, true);
  ASSERT_TRUE(WaitUntil([&] { return endpoint.Frames().size() == 1; }));
  EXPECT_EQ(endpoint.Frames()[0].port, s1.Port());

  // 5002 is past the 5,000 idle limit, so the next sweep frees the slots and the fourth sender
  // gets one.
  AdvanceIterations(5002);  // idle slots are cleared by the next sweep
  fourth.SendTo(endpoint.LocalPort(), frame, true);
  ASSERT_TRUE(WaitUntil([&] { return endpoint.Frames().size() == 2; }));
  EXPECT_EQ(endpoint.Frames()[1].port, fourth.Port());
}

TEST_F(EndpointTest, BusySlotsDoNotExpireWhileRecentlyActive) {
  Open();
  RawSocket s1, s2, s3, fourth;
  const std::vector<uint8_t> partial(10, 0x11);
  for (RawSocket* s : {&s1, &s2, &s3}) s->SendTo(endpoint.LocalPort(), partial, true);
  const auto frame = MakeFrame(0x2004, 3, std::vector<uint8_t>(40, 1));
  s1.SendTo(endpoint.LocalPort(), frame, true);
  ASSERT_TRUE(WaitUntil([&] { return endpoint.Frames().size() == 1; }));

  AdvanceIterations(4000);  // idle, but not for more than 5,000
  // The slots are still held, so the fourth sender's frame is dropped and the second delivery is
  // s2's frame, read after its 10 leading bytes.
  fourth.SendTo(endpoint.LocalPort(), frame, true);
  s2.SendTo(endpoint.LocalPort(), frame, true);
  ASSERT_TRUE(WaitUntil([&] { return endpoint.Frames().size() == 2; }));
  EXPECT_EQ(endpoint.Frames()[1].port, s2.Port());
}

struct RefusedSend {
  const char* name;
  Ipv4Address address;
  uint16_t port;
  int count;
  bool nullBytes;
};

void PrintTo(const RefusedSend& c, std::ostream* os) { *os << c.name; }

class SendRawRefusalTest : public EndpointTest, public ::testing::WithParamInterface<RefusedSend> {};

TEST_P(SendRawRefusalTest, SendsNothing) {
  // A maximum message of 1024 makes a count of 1025 too large.
  Open(1024);
  RawSocket receiver;
  const RefusedSend& c = GetParam();
  const std::vector<uint8_t> bytes(2048, 0x42);
  // Port 1 marks the cases that use the receiver's real port, so only the named fault differs from
  // a valid send.
  const uint16_t port = c.port == 1 ? receiver.Port() : c.port;
  EXPECT_FALSE(endpoint.SendRaw(c.address, port, c.nullBytes ? nullptr : bytes.data(), c.count));
  EXPECT_EQ(endpoint.TraceText(), "");  // every send is traced before it goes out
  // A refused send leaves the socket open, unlike the socket-layer failure that re-creates it.
  EXPECT_NE(endpoint.LocalPort(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SendRawRefusalTest,
    ::testing::Values(RefusedSend{"CountZero", kLoopback, 1, 0, false},
                      RefusedSend{"CountAboveMaximum", kLoopback, 1, 1025, false},
                      RefusedSend{"PortZero", kLoopback, 0, 10, false},
                      RefusedSend{"AddressZero", Ipv4Address{}, 1, 10, false},
                      RefusedSend{"MissingBytes", kLoopback, 1, 10, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(EndpointTest, SendRawRefusedWhileClosed) {
  const std::vector<uint8_t> bytes(10, 1);
  // The endpoint was never opened.
  EXPECT_FALSE(endpoint.SendRaw(kLoopback, 9, bytes.data(), 10));
}

TEST_F(EndpointTest, A600ByteFrameLeavesAs512And88BytesAtLeast5msApart) {
  // Opened without scrambling so the receiver can compare the raw bytes with the frame.
  Open(131072, 3, false);
  RawSocket receiver;
  // A 580-byte payload makes a 600-byte frame, which is sent as a 512-byte chunk followed by the
  // remaining 88.
  const auto frame = MakeFrame(0x2003, 1, std::vector<uint8_t>(580, 0x3C));
  ASSERT_EQ(frame.size(), 600u);
  const auto before = std::chrono::steady_clock::now();
  ASSERT_TRUE(endpoint.SendRaw(kLoopback, receiver.Port(), frame.data(), 600));
  // The pause between the two datagrams is part of the send.
  EXPECT_GE(std::chrono::steady_clock::now() - before, milliseconds(5));
  const auto first = receiver.Receive();
  const auto second = receiver.Receive();
  ASSERT_EQ(first.size(), 512u);
  ASSERT_EQ(second.size(), 88u);
  EXPECT_EQ(Slice(frame, 0, 512), first);
  EXPECT_EQ(Slice(frame, 512, 600), second);
}

TEST_F(EndpointTest, ChunkedFrameIsDeliveredOnceByTheReceivingEndpoint) {
  Open();
  // A second endpoint on the same clock sends, so chunking and reassembly are checked against each
  // other.
  RecordingEndpoint sender(clock);
  ASSERT_TRUE(sender.OpenEndpoint(131072, 3, 0, true));
  ASSERT_TRUE(WaitUntil([&] { return sender.LocalPort() != 0; }));
  // 1500 payload bytes give a 1520-byte frame, more than two 512-byte chunks.
  const auto frame = MakeFrame(0x2003, 1, std::vector<uint8_t>(1500, 0x77));
  ASSERT_TRUE(sender.SendRaw(kLoopback, endpoint.LocalPort(), frame.data(), static_cast<int>(frame.size())));
  ASSERT_TRUE(WaitUntil([&] { return endpoint.Frames().size() == 1; }));
  EXPECT_EQ(endpoint.Frames()[0].frame, frame);
  EXPECT_EQ(endpoint.Frames()[0].port, sender.LocalPort());
}

TEST_F(EndpointTest, ReassemblyOverflowDropsTheOlderBytes) {
  // A maximum message of 64 bytes means the 40 left-over bytes plus the 50-byte frame cannot both
  // be kept.
  Open(64);
  RawSocket sender;
  const auto frame = MakeFrame(0x2002, 5, std::vector<uint8_t>(30, 9));  // 50 bytes
  sender.SendTo(endpoint.LocalPort(), Slice(frame, 0, 40), true);        // never completed
  sender.SendTo(endpoint.LocalPort(), frame, true);                       // 40 + 50 > 64
  ASSERT_TRUE(WaitUntil([&] { return endpoint.Frames().size() == 1; }));
  EXPECT_EQ(endpoint.Frames()[0].frame, frame);
}

TEST_F(EndpointTest, ForgetPeerDiscardsAPartialFrame) {
  Open();
  RawSocket sender;
  const auto frame = MakeFrame(0x2002, 5, std::vector<uint8_t>(100, 9));
  sender.SendTo(endpoint.LocalPort(), Slice(frame, 0, 60), true);
  const auto other = MakeFrame(0x2001, 6, std::vector<uint8_t>(8, 1));
  RawSocket marker;
  // The marker's frame comes after the sender's first 60 bytes, so its delivery shows those bytes
  // were taken in before ForgetPeer.
  marker.SendTo(endpoint.LocalPort(), other, true);
  ASSERT_TRUE(WaitUntil([&] { return endpoint.Frames().size() == 1; }));

  endpoint.ForgetPeer(kLoopback, sender.Port());
  sender.SendTo(endpoint.LocalPort(), Slice(frame, 60, frame.size()), true);  // tail alone is garbage
  // Had the 60 bytes survived, they and the tail would rebuild the frame and it would be delivered
  // second; seeing other second shows they were discarded.
  sender.SendTo(endpoint.LocalPort(), other, true);
  ASSERT_TRUE(WaitUntil([&] { return endpoint.Frames().size() == 2; }));
  EXPECT_EQ(endpoint.Frames()[1].frame, other);
}

TEST_F(EndpointTest, FailedSendClosesTheSocketAndTheWorkerCreatesANewOne) {
  Open();
  const uint16_t before = endpoint.LocalPort();
  const std::vector<uint8_t> bytes(16, 1);
  // Broadcasting without permission fails in the socket layer.
  EXPECT_FALSE(endpoint.SendRaw(Ipv4Address{{255, 255, 255, 255}}, 9, bytes.data(), 16));
  ASSERT_TRUE(WaitUntil([&] {
    const uint16_t now = endpoint.LocalPort();
    // The socket is re-created with a new port, so the wait needs a port that is neither 0 nor the
    // old one.
    return now != 0 && now != before;
  }));
}

TEST_F(EndpointTest, EmptyDatagramDoesNotCostTheSocket) {
  Open();
  const uint16_t before = endpoint.LocalPort();
  RawSocket sender;
  // An empty datagram, sent unscrambled; the frame that follows proves the endpoint still receives
  // on the same port.
  sender.SendTo(before, {}, false);
  const auto frame = MakeFrame(0x2002, 5, std::vector<uint8_t>(8, 9));
  sender.SendTo(before, frame, true);
  ASSERT_TRUE(WaitUntil([&] { return endpoint.Frames().size() == 1; }));
  EXPECT_EQ(endpoint.LocalPort(), before);
}

TEST_F(EndpointTest, SentBytesAreTracedWithTheTick) {
  Open();
  RawSocket receiver;
  clock.Set(1234);
  const uint8_t bytes[] = {0x0A, 0xFF};
  ASSERT_TRUE(endpoint.SendRaw(kLoopback, receiver.Port(), bytes, 2));
  // The tick on the trace line is the clock value at the moment of sending.
  EXPECT_EQ(endpoint.TraceText(), "S[    1234]: 0A FF\r\n\r\n");
}

TEST_F(EndpointTest, ReceivedDatagramsAreTracedDescrambled) {
  Open();
  RawSocket sender;
  clock.Set(77);
  // The bytes leave scrambled, yet the trace shows them as sent, so received data is traced after
  // the transform is undone.
  sender.SendTo(endpoint.LocalPort(), {0x01, 0xAB, 0x10}, true);
  ASSERT_TRUE(WaitUntil([&] { return !endpoint.TraceText().empty(); }));
  EXPECT_EQ(endpoint.TraceText(), "R[      77]: 01 AB 10\r\n\r\n");
}

TEST(EndpointOpen, RefusesBadParametersAndASecondOpen) {
  ManualTickSource clock;
  RecordingEndpoint endpoint(clock);
  // Zero slots and a zero maximum message are refused.
  EXPECT_FALSE(endpoint.OpenEndpoint(131072, 0, 0, true));
  EXPECT_FALSE(endpoint.OpenEndpoint(0, 3, 0, true));
  // The largest accepted maximum message is 163840: one more is refused and 163840 itself is
  // accepted below.
  EXPECT_FALSE(endpoint.OpenEndpoint(163841, 3, 0, true));
  // A negative third size argument is refused.
  EXPECT_FALSE(endpoint.OpenEndpoint(131072, 3, -1, true));
  ASSERT_TRUE(endpoint.OpenEndpoint(163840, 3, 0, true));
  // A second open is refused while the endpoint is open.
  EXPECT_FALSE(endpoint.OpenEndpoint(131072, 3, 0, true));
  endpoint.CloseEndpoint();
  endpoint.CloseEndpoint();  // closing twice is harmless
  // After closing, the same endpoint can be opened again.
  EXPECT_TRUE(endpoint.OpenEndpoint(131072, 3, 0, true));
}

}  // namespace
}  // namespace pelmark
