#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <thread>

#include "protocol/byte_order.h"
#include "codec/checksum.h"
#include "codec/link_keys.h"
#include "codec/text_field.h"
#include "directory/directory_cache.h"
#include "directory/directory_lookup.h"
#include "directory_test_support.h"
#include "tables_test_support.h"

namespace pelmark {
namespace {

using testing::Bytes;
using testing::DirectoryAnswer;
using testing::FakeDirectory;

const Bytes kAddress = {10, 20, 30, 40};
const Bytes kOtherAddress = {192, 168, 7, 9};
constexpr int kAnswerTimeoutMs = 3000;  // generous: ends as soon as the answer is in
constexpr int kSilentTimeoutMs = 200;

Bytes AddressBytes(uint32_t value) {
  Bytes b(4);
  std::memcpy(b.data(), &value, 4);
  return b;
}

// A user_ip.bin with the given entries at the given positions.
Bytes CacheFileWith(const std::vector<std::pair<std::string, Bytes>>& entries) {
  Bytes data(DirectoryCache::kDataSize, 0);
  for (size_t i = 0; i < entries.size(); ++i) {
    CopyTextField(data.data() + 20 * i, entries[i].first.c_str());
    std::memcpy(data.data() + 20 * i + 16, entries[i].second.data(), 4);
  }
  data.resize(data.size() + 4);
  PutU32(data.data() + DirectoryCache::kDataSize, FileChecksum(data.data(), DirectoryCache::kDataSize));
  return data;
}

void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

Bytes ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), {});
}

ino_t InodeOf(const std::string& path) {
  struct stat st{};
  return ::stat(path.c_str(), &st) == 0 ? st.st_ino : 0;
}

FakeDirectory::Responder Answer(const std::vector<Bytes>& datagrams) {
  return [datagrams](const Bytes&) { return datagrams; };
}

class DirectoryLookupTest : public testing::TempDirTest {
 protected:
  int LookUp(const char* user, uint16_t port, int timeoutMs, uint32_t* address) {
    DirectoryLookupSettings settings;
    settings.host = "127.0.0.1";
    settings.port = port;
    settings.timeoutMs = timeoutMs;
    settings.errorLogPath = (dir_ / "clienterror.log").string();
    return LookUpServerIp(user, address, settings);
  }
  uint32_t address_ = 0xEEEEEEEE;
};

TEST_F(DirectoryLookupTest, AnswerIsReturnedAndRemembered) {
  FakeDirectory directory(Answer({DirectoryAnswer(kAddress)}));
  ASSERT_EQ(LookUp("alice", directory.port(), kAnswerTimeoutMs, &address_), 1);
  EXPECT_EQ(AddressBytes(address_), kAddress);
  EXPECT_EQ(ReadFile("user_ip.bin"), CacheFileWith({{"alice", kAddress}}));
}

TEST_F(DirectoryLookupTest, QueryCarriesTheOffsetNameInAFrame) {
  FakeDirectory directory(Answer({DirectoryAnswer(kAddress)}));
  ASSERT_EQ(LookUp("alice", directory.port(), kAnswerTimeoutMs, &address_), 1);
  const auto queries = directory.Queries();
  ASSERT_EQ(queries.size(), 1u);
  const Bytes& q = queries[0];
  ASSERT_EQ(q.size(), 36u);
  const FrameHeader h = ReadFrameHeader(q.data());
  EXPECT_EQ(h.cmd, 0xFFFF);
  EXPECT_EQ(h.seq, 0xAAAAAAAAu);
  EXPECT_EQ(h.length, 16);
  Bytes name(16);
  for (int i = 0; i < 16; ++i) name[i] = static_cast<uint8_t>(q[18 + i] - ActiveLinkKeys().directoryOffset);
  EXPECT_EQ(name, (Bytes{'a', 'l', 'i', 'c', 'e', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
}

struct IgnoredAnswer {
  const char* name;
  std::vector<Bytes> datagrams;
  bool fromOtherPort;
};
void PrintTo(const IgnoredAnswer& c, std::ostream* os) { *os << c.name; }

class IgnoredAnswerTest : public DirectoryLookupTest, public ::testing::WithParamInterface<IgnoredAnswer> {};

TEST_P(IgnoredAnswerTest, FallsBackToTheCache) {
  FakeDirectory directory(Answer(GetParam().datagrams), GetParam().fromOtherPort);
  EXPECT_EQ(LookUp("alice", directory.port(), kSilentTimeoutMs, &address_), 0);
  EXPECT_EQ(address_, 0xEEEEEEEE);
  WriteFile("user_ip.bin", CacheFileWith({{"alice", kOtherAddress}}));
  EXPECT_EQ(LookUp("alice", directory.port(), kSilentTimeoutMs, &address_), 1);
  EXPECT_EQ(AddressBytes(address_), kOtherAddress);
}

INSTANTIATE_TEST_SUITE_P(Cases, IgnoredAnswerTest,
                         ::testing::Values(IgnoredAnswer{"Silent", {}, false},
                                           IgnoredAnswer{"OneByteLonger", {DirectoryAnswer(kAddress, 25)}, false},
                                           IgnoredAnswer{"OneByteShorter", {DirectoryAnswer(kAddress, 23)}, false},
                                           IgnoredAnswer{"Garbage", {Bytes(44, 0x5A)}, false},
                                           IgnoredAnswer{"FromAnotherPort", {DirectoryAnswer(kAddress)}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DirectoryLookupTest, GarbageBeforeAValidAnswerIsSkipped) {
  Bytes datagram = {1, 2, 3, 4, 5};
  const Bytes answer = DirectoryAnswer(kAddress);
  datagram.insert(datagram.end(), answer.begin(), answer.end());
  FakeDirectory directory(Answer({Bytes(10, 7), datagram}));
  ASSERT_EQ(LookUp("alice", directory.port(), kAnswerTimeoutMs, &address_), 1);
  EXPECT_EQ(AddressBytes(address_), kAddress);
}

TEST_F(DirectoryLookupTest, LastCacheEntryForTheUserWins) {
  WriteFile("user_ip.bin", CacheFileWith({{"alice", kAddress}, {"bobby", {1, 1, 1, 1}}, {"alice", kOtherAddress}}));
  FakeDirectory directory(Answer({}));
  ASSERT_EQ(LookUp("alice", directory.port(), kSilentTimeoutMs, &address_), 1);
  EXPECT_EQ(AddressBytes(address_), kOtherAddress);
}

TEST_F(DirectoryLookupTest, DamagedCacheCountsAsEmpty) {
  Bytes file = CacheFileWith({{"alice", kAddress}});
  file[3] ^= 1;
  WriteFile("user_ip.bin", file);
  FakeDirectory directory(Answer({}));
  EXPECT_EQ(LookUp("alice", directory.port(), kSilentTimeoutMs, &address_), 0);
}

TEST_F(DirectoryLookupTest, SameAddressLeavesTheFileDifferentAddressRewritesIt) {
  WriteFile("user_ip.bin", CacheFileWith({{"bobby", kOtherAddress}, {"alice", kAddress}}));
  const ino_t before = InodeOf("user_ip.bin");
  {
    FakeDirectory directory(Answer({DirectoryAnswer(kAddress)}));
    ASSERT_EQ(LookUp("alice", directory.port(), kAnswerTimeoutMs, &address_), 1);
  }
  EXPECT_EQ(InodeOf("user_ip.bin"), before);
  {
    FakeDirectory directory(Answer({DirectoryAnswer(kOtherAddress)}));
    ASSERT_EQ(LookUp("alice", directory.port(), kAnswerTimeoutMs, &address_), 1);
  }
  EXPECT_EQ(ReadFile("user_ip.bin"), CacheFileWith({{"bobby", kOtherAddress}, {"alice", kOtherAddress}}));
  EXPECT_EQ(Entries(), std::vector<std::string>{"user_ip.bin"});  // no temporary file left
}

TEST_F(DirectoryLookupTest, NewUserTakesTheFirstFreeEntry) {
  Bytes file = CacheFileWith({{"bobby", kOtherAddress}, {"xy", {9, 9, 9, 9}}, {"carol", kOtherAddress}});
  WriteFile("user_ip.bin", file);
  FakeDirectory directory(Answer({DirectoryAnswer(kAddress)}));
  ASSERT_EQ(LookUp("alice", directory.port(), kAnswerTimeoutMs, &address_), 1);
  EXPECT_EQ(ReadFile("user_ip.bin"), CacheFileWith({{"bobby", kOtherAddress}, {"alice", kAddress}, {"carol", kOtherAddress}}));
}

TEST_F(DirectoryLookupTest, FullTableStillAnswersWithoutStoring) {
  std::vector<std::pair<std::string, Bytes>> others;
  for (int i = 0; i < DirectoryCache::kEntries; ++i) others.push_back({"user" + std::to_string(i), kOtherAddress});
  const Bytes full = CacheFileWith(others);
  WriteFile("user_ip.bin", full);
  FakeDirectory directory(Answer({DirectoryAnswer(kAddress)}));
  ASSERT_EQ(LookUp("alice", directory.port(), kAnswerTimeoutMs, &address_), 1);
  EXPECT_EQ(AddressBytes(address_), kAddress);
  EXPECT_EQ(ReadFile("user_ip.bin"), full);
}

TEST_F(DirectoryLookupTest, BadArgumentsAreRefusedWithoutAQuery) {
  FakeDirectory directory(Answer({DirectoryAnswer(kAddress)}));
  for (const char* name : {"abc", "sixteen_chars___", ""}) {
    EXPECT_EQ(LookUp(name, directory.port(), kSilentTimeoutMs, &address_), 0) << name;
  }
  EXPECT_EQ(LookUp(nullptr, directory.port(), kSilentTimeoutMs, &address_), 0);
  EXPECT_EQ(LookUp("alice", directory.port(), kSilentTimeoutMs, nullptr), 0);
  EXPECT_EQ(address_, 0xEEEEEEEE);
  EXPECT_TRUE(directory.Queries().empty());
}

TEST_F(DirectoryLookupTest, UnusableHostSkipsTheCache) {
  WriteFile("user_ip.bin", CacheFileWith({{"alice", kAddress}}));
  DirectoryLookupSettings settings;
  settings.host = "0.1.2.3";  // first octet 0
  settings.timeoutMs = kSilentTimeoutMs;
  EXPECT_EQ(LookUpServerIp("alice", &address_, settings), 0);
  settings.host = "";
  EXPECT_EQ(LookUpServerIp("alice", &address_, settings), 0);
  EXPECT_EQ(address_, 0xEEEEEEEE);
}

TEST_F(DirectoryLookupTest, ConcurrentLookupsKeepEveryAnswer) {
  // The directory gives each user an address made of the name's first byte.
  FakeDirectory directory([](const Bytes& q) {
    const uint8_t first = static_cast<uint8_t>(q[18] - ActiveLinkKeys().directoryOffset);
    return std::vector<Bytes>{DirectoryAnswer({first, first, first, first})};
  });
  const std::vector<std::string> users = {"anna1", "berta", "clara", "dora1", "emma1", "frida"};
  std::vector<std::thread> threads;
  std::atomic<int> answered{0};
  for (const auto& user : users)
    threads.emplace_back([&, user] {
      uint32_t address = 0;
      answered += LookUp(user.c_str(), directory.port(), kAnswerTimeoutMs, &address);
    });
  for (auto& t : threads) t.join();
  EXPECT_EQ(answered.load(), static_cast<int>(users.size()));
  DirectoryCache cache;
  cache.Load("user_ip.bin");
  for (const auto& user : users) {
    uint8_t address[4] = {};
    ASSERT_TRUE(cache.Recall(user, address)) << user;
    EXPECT_EQ(address[0], static_cast<uint8_t>(user[0]));
  }
}

}  // namespace
}  // namespace pelmark
