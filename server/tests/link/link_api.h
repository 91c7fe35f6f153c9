#pragma once
// The twenty exports of libpelmark.so, bound at run time by name, and a
// fixture that runs the real server and the real library on loopback.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "pelmark.h"
#include "server_process.h"

namespace sandrel::testing {

struct PelmarkApi {
  PelmarkStartFn Start;
  PelmarkVoidFn Terminate;
  PelmarkIntFn IsLogin, LoginResult, IsBigUser, GprsBaseInfoOk, UserBaseInfoOk, Logout;
  PelmarkPairFn GetLoginedUserLimit, GetLastLoginTime;
  PelmarkServerIpFn GetServerIp;
  PelmarkIntFn GprsBaseInfoNum, UserBaseInfoNum;
  PelmarkRecordByIndexFn GprsBaseInfoByIndex, UserBaseInfoByIndex;
  PelmarkRecordByIdFn GprsBaseInfoByGprs;
  PelmarkRecordByNameFn UserBaseInfoByName;
  PelmarkSetChanelFn SetChanelCmd;
  PelmarkGetChanelFn GetChanelCmd;
  PelmarkChanelStatFn ChanelCmdStat;
};

// Loaded once per process; nothing when the library or an export is missing.
const PelmarkApi* LoadPelmark();

// Polls a condition every 10 ms until it holds or the limit passes.
bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit = std::chrono::seconds(15));

struct ChannelAnswer {
  uint32_t result = 0;
  std::vector<uint8_t> data;  // behind the credential echo
};

class LinkWithServer : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Starts the server (demo world, no simulation unless asked) with extra options.
  void StartServer(std::vector<std::string> extra = {}, int port = 0);
  // Starts the session and waits for the login.
  void LogIn(const char* user, const char* password);
  // Places a channel command and waits for its answer (the library keeps an
  // answer 2.5 s after the command was placed).
  std::optional<ChannelAnswer> Command(int code, const std::vector<uint8_t>& data);

  const PelmarkApi* api = nullptr;
  std::string dir;
  std::string oldDir;
  std::string bindAddress = "127.0.0.1";
  std::unique_ptr<ServerProcess> server;
};

// A text in a zero-filled field of the given width (GBK from UTF-8).
std::vector<uint8_t> Field(const std::string& utf8, size_t width);

}  // namespace sandrel::testing
