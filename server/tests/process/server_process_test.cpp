// The real binary on loopback: answers, survives bad input, stops cleanly.
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <thread>

#include "codec/commands.h"
#include "codec/frame.h"
#include "codec/link_keys.h"
#include "codec/text_field.h"
#include "protocol/app_command_codes.h"
#include "protocol/gbk_text.h"
#include "raw_link_client.h"
#include "server_process.h"
#include "wire/wire_time.h"

namespace sandrel {
namespace {

using testing::RawLinkClient;
using testing::ServerProcess;

// Each test gets its own temporary directory, and so a fresh database. Args builds the shared
// command line: demo data seeded, simulation off, verbose logging, then the test's extra options.
class RealServer : public ::testing::Test {
 protected:
  void SetUp() override { dir = testing::MakeTempDir("sandrel-process"); }
  std::vector<std::string> Args(std::vector<std::string> extra = {}) {
    std::vector<std::string> a = {"--db", dir + "/fleet.db", "--seed-demo", "--no-simulate", "--verbose"};
    a.insert(a.end(), extra.begin(), extra.end());
    return a;
  }
  std::string dir;
};

TEST_F(RealServer, AnswersLoginAndStopsCleanlyWithCounters) {
  ServerProcess server(SANDREL_SERVER_BINARY, Args(), dir);
  ASSERT_TRUE(server.Started());
  RawLinkClient client("demo", "demo1234", server.DataPort());
  const auto login = client.Exchange(pelmark::CMD_LOGIN, RawLinkClient::LoginData(), 3000);
  ASSERT_TRUE(login);
  EXPECT_EQ(login->result, 0);
  const auto table = client.Exchange(pelmark::CMD_GPRS_BASE_INFO, {}, 3000);  // 15 paced datagrams
  ASSERT_TRUE(table);
  // The answer holds 36 bytes ahead of 36 device records of 208 bytes, 7524 bytes in all.
  EXPECT_EQ(table->payload.size(), 36u + 36u * 208u);
  // Stop returns the exit status. The counters line below is looked for in the output only after
  // this clean stop on SIGTERM.
  EXPECT_EQ(server.Stop(SIGTERM), 0);
  const auto log = server.ErrorOutput();
  EXPECT_NE(log.find("account=demo cmd=0x2001 result=0x00 answered"), std::string::npos) << log;
  EXPECT_NE(log.find("counters: datagrams_in="), std::string::npos) << log;
}

TEST_F(RealServer, BadInputGetsNoAnswerAndDoesNotStopTheServer) {
  ServerProcess server(SANDREL_SERVER_BINARY, Args(), dir);
  ASSERT_TRUE(server.Started());
  RawLinkClient client("demo", "demo1234", server.DataPort());
  // The bad inputs are an empty datagram, a single byte, 5000 zero bytes, 8000 bytes of 0xEF, a
  // frame cut to 30 bytes and a frame whose length byte was overwritten.
  std::vector<std::vector<uint8_t>> junk = {
      {},
      std::vector<uint8_t>(1, 0xEF),
      std::vector<uint8_t>(5000, 0x00),
      std::vector<uint8_t>(8000, 0xEF),
  };
  // Only this client's BuildRequest output is used, so its port plays no part.
  auto truncated = RawLinkClient("demo", "demo1234", 1).BuildRequest(pelmark::CMD_GPRS_BASE_INFO, 5, {});
  truncated.resize(30);
  junk.push_back(truncated);
  auto hugeLength = RawLinkClient("demo", "demo1234", 1).BuildRequest(pelmark::CMD_GPRS_BASE_INFO, 6, {});
  hugeLength[4] = 0xFF;  // length 0x...FF, header checksum now wrong as well
  junk.push_back(hugeLength);
  for (const auto& j : junk) client.SendDatagram(j);
  // 200 noise datagrams of 1 to 600 bytes, built from the index alone, so a failing run repeats
  // exactly.
  for (int i = 0; i < 200; ++i) {
    std::vector<uint8_t> noise(static_cast<size_t>(1 + (i * 37) % 600));
    for (size_t k = 0; k < noise.size(); ++k) noise[k] = static_cast<uint8_t>(k * 31 + static_cast<size_t>(i));
    client.SendDatagram(noise);
  }
  // A wrong password gets no answer at all within 300 ms, rather than an error reply.
  RawLinkClient intruder("demo", "wrongpass", server.DataPort());
  EXPECT_FALSE(intruder.Exchange(pelmark::CMD_GPRS_BASE_INFO, {}, 300));

  // Garbage left in this sender's buffer is skipped; the next request answers.
  const auto reply = client.Exchange(pelmark::CMD_SHORT_RECORDS, {}, 3000);
  ASSERT_TRUE(reply);
  EXPECT_EQ(server.Stop(SIGINT), 0);
}

TEST_F(RealServer, DirectoryAnswersWithTheDataServersAddress) {
  ServerProcess server(SANDREL_SERVER_BINARY, Args({"--directory", "--directory-port", "0"}), dir);
  ASSERT_TRUE(server.Started());
  ASSERT_GT(server.DirectoryPort(), 0);
  // The directory query is built by hand. The account name goes in a 16-byte text field with every
  // byte shifted by the active directory offset, then framed with the directory query code and its
  // fixed sequence number.
  const int fd = socket(AF_INET, SOCK_DGRAM, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<uint16_t>(server.DirectoryPort()));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  uint8_t field[16];
  pelmark::CopyTextField(field, "demo");
  for (auto& b : field) b = static_cast<uint8_t>(b + pelmark::ActiveLinkKeys().directoryOffset);
  uint8_t query[36];
  pelmark::BuildFrame(query, pelmark::CMD_DIRECTORY_QUERY, 0, pelmark::kDirectoryQuerySeq, field, 16);
  sendto(fd, query, sizeof query, 0, reinterpret_cast<sockaddr*>(&to), sizeof to);
  // The 3 s receive timeout makes a missing answer fail the test instead of hanging it.
  timeval tv{3, 0};
  setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
  uint8_t answer[1024];
  const ssize_t n = recv(fd, answer, sizeof answer, 0);
  close(fd);
  // The answer is 44 bytes. Its offsets 34 and 37 (18 + 16 and 18 + 19) must hold the first and
  // last bytes of the loopback address.
  ASSERT_EQ(n, 44);
  EXPECT_EQ(answer[18 + 16], 127);
  EXPECT_EQ(answer[18 + 19], 1);
}

TEST_F(RealServer, ChangesSurviveARestart) {
  {
    // The inner scope ends the first server object before a second server opens the same database
    // directory.
    ServerProcess server(SANDREL_SERVER_BINARY, Args(), dir);
    ASSERT_TRUE(server.Started());
    RawLinkClient client("demo", "demo1234", server.DataPort());
    std::vector<uint8_t> password(16, 0);
    pelmark::CopyTextField(password.data(), "fresh-pass");
    const auto r = client.Exchange(pelmark::CMD_SET_PASSWORD, password, 3000);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->result, 0);
    EXPECT_EQ(server.Stop(SIGTERM), 0);
  }
  // --seed-demo is passed again, yet the changed password holds, so seeding keeps an existing
  // account's change.
  ServerProcess again(SANDREL_SERVER_BINARY, Args(), dir);
  ASSERT_TRUE(again.Started());
  RawLinkClient client("demo", "fresh-pass", again.DataPort());
  const auto login = client.Exchange(pelmark::CMD_LOGIN, RawLinkClient::LoginData(), 3000);
  ASSERT_TRUE(login);
  EXPECT_EQ(login->result, 0);
}

TEST_F(RealServer, SilentServerAnswersNothing) {
  ServerProcess server(SANDREL_SERVER_BINARY, Args({"--silent"}), dir);
  ASSERT_TRUE(server.Started());
  RawLinkClient client("demo", "demo1234", server.DataPort());
  // With --silent even a login gets no reply, and 500 ms is enough to show that nothing comes.
  EXPECT_FALSE(client.Exchange(pelmark::CMD_LOGIN, RawLinkClient::LoginData(), 500));
}

// Each case pairs a set of server options with whether a reply is expected.
struct FaultCase {
  const char* name;
  std::vector<std::string> options;
  bool answered;
};
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

class FaultInjection : public RealServer, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(FaultInjection, RepliesAsTheFaultAllows) {
  ServerProcess server(SANDREL_SERVER_BINARY, Args(GetParam().options), dir);
  ASSERT_TRUE(server.Started());
  RawLinkClient client("demo", "demo1234", server.DataPort());
  // A one-datagram answer (a duplicated datagram inside a longer frame
  // breaks that frame, as on the real link).
  std::vector<uint8_t> name(16, 0);
  pelmark::CopyTextField(name.data(), "nobody12");
  // An unknown user name makes a short answer, result 0 with 32 bytes of data, which the checks
  // below expect.
  const auto reply = client.Exchange(0x2005, name, 2000);
  ASSERT_EQ(reply.has_value(), GetParam().answered);
  if (reply) {
    EXPECT_EQ(reply->result, 0);
    EXPECT_EQ(reply->payload.size(), 32u);
  }
}

// Duplication and a 200 ms delay still let the answer through within 2 s. Corruption of every
// datagram and loss of every datagram leave the client with nothing.
INSTANTIATE_TEST_SUITE_P(
    Cases, FaultInjection,
    ::testing::Values(FaultCase{"duplicated", {"--duplicate-rate", "1"}, true},
                      FaultCase{"delayed", {"--delay-ms", "200"}, true},
                      FaultCase{"corrupted", {"--corrupt-rate", "1"}, false},
                      FaultCase{"all_dropped", {"--drop-rate", "1"}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(RealServerOptions, BadOptionsExitWithUsageError) {
  // 70000 lies beyond the 16-bit port range, so the server must exit with status 2. Its error
  // output is thrown away.
  const std::string cmd = std::string(SANDREL_SERVER_BINARY) + " --port 70000 2>/dev/null";
  const int status = std::system(cmd.c_str());
  EXPECT_EQ(WEXITSTATUS(status), 2);
}

// With --time-scale the simulated clock runs ahead of the real one, and the
// wire times follow it: an hour a second brings samples of the real clock's
// future within seconds.
TEST_F(RealServer, WireTimesFollowTheTimeScale) {
  ServerProcess server(SANDREL_SERVER_BINARY,
                       Args({"--simulate", "--simulation-interval-ms", "100", "--time-scale", "3600"}), dir);
  ASSERT_TRUE(server.Started());
  RawLinkClient client("demo", "demo1234", server.DataPort());
  // The query covers an hour to 30 days ahead of the real clock. Only a simulated clock running
  // 3600 times faster can produce such samples while the test runs.
  const int64_t realNow = time(nullptr);
  std::vector<uint8_t> query(24, 0);
  pelmark::WriteGbkField(query.data(), 8, "BJ-001");
  WriteWireTime(query.data() + 8, realNow + 3600);
  WriteWireTime(query.data() + 16, realNow + 30 * 86400);
  int64_t latest = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
  // Polls every 200 ms for up to 30 s until a sample's time lies two hours ahead of real time. At
  // an hour per second this should take a few seconds.
  while (latest < realNow + 2 * 3600 && std::chrono::steady_clock::now() < deadline) {
    const auto reply = client.Exchange(pelmark::CMD_WEIGHT_HISTORY, query, 3000);
    ASSERT_TRUE(reply);
    ASSERT_EQ(reply->result, 0);
    const auto samples = reply->Data();
    // Each sample is kWeightSampleSize bytes with its time at offset 16, and the bound skips a
    // trailing partial sample. An unreadable time counts as 0, so it cannot raise latest.
    for (size_t at = 0; at + pelmark::kWeightSampleSize <= samples.size(); at += pelmark::kWeightSampleSize)
      latest = std::max(latest, ReadWireTime(samples.data() + at + 16, RangeEnd::kStart).value_or(0));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  EXPECT_GE(latest, realNow + 2 * 3600) << "no sample two hours ahead of the real clock within 30 s";
}

}  // namespace
}  // namespace sandrel
