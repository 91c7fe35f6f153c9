/*
 * Test support for running the client library against a real server process. LoadPelmark opens the
 * shared library once and binds every entry point the tests use, returning null if any of them is
 * missing. LinkWithServer::SetUp loads the library and switches into a temporary directory.
 * StartServer launches the server on a seeded database inside that directory. LogIn and Command
 * then drive the library and use WaitFor to poll its asynchronous state. TearDown terminates the
 * library before stopping the server, then restores the working directory and removes the
 * temporary files.
 */
#include "link/link_api.h"

#include <dlfcn.h>
#include <unistd.h>

#include <climits>
#include <filesystem>

#include "protocol/gbk_text.h"

namespace sandrel::testing {

const PelmarkApi* LoadPelmark() {
  // The static local runs the loader only once per process. Later calls reuse either the bound
  // table or the failure.
  static const std::optional<PelmarkApi> api = []() -> std::optional<PelmarkApi> {
    void* lib = dlopen(PELMARK_LIBRARY_PATH, RTLD_NOW | RTLD_LOCAL);
    if (!lib) return std::nullopt;
    PelmarkApi a{};
    bool ok = true;
    // Each lookup casts the dlsym result to the member's own pointer type. A single missing symbol
    // clears ok, so the whole load is treated as failed.
    auto bind = [&](auto& fn, const char* name) {
      fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, name));
      ok = ok && fn != nullptr;
    };
    bind(a.Start, "Start");
    bind(a.Terminate, "Terminate");
    bind(a.IsLogin, "IsLogin");
    bind(a.LoginResult, "LoginResult");
    bind(a.IsBigUser, "IsBigUser");
    bind(a.GprsBaseInfoOk, "GprsBaseInfoOk");
    bind(a.UserBaseInfoOk, "UserBaseInfoOk");
    bind(a.Logout, "Logout");
    bind(a.GetLoginedUserLimit, "GetLoginedUserLimit");
    bind(a.GetLastLoginTime, "GetLastLoginTime");
    bind(a.GetServerIp, "GetServerIp");
    bind(a.GprsBaseInfoNum, "GprsBaseInfoNum");
    bind(a.UserBaseInfoNum, "UserBaseInfoNum");
    bind(a.GprsBaseInfoByIndex, "GprsBaseInfoByIndex");
    bind(a.UserBaseInfoByIndex, "UserBaseInfoByIndex");
    bind(a.GprsBaseInfoByGprs, "GprsBaseInfoByGprs");
    bind(a.UserBaseInfoByName, "UserBaseInfoByName");
    bind(a.SetChanelCmd, "SetChanelCmd");
    bind(a.GetChanelCmd, "GetChanelCmd");
    bind(a.ChanelCmdStat, "ChanelCmdStat");
    if (!ok) return std::nullopt;
    return a;
  }();
  return api ? &*api : nullptr;
}

bool WaitFor(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  const auto end = std::chrono::steady_clock::now() + limit;
  // The condition is checked before the deadline, so a condition that turns true late still
  // counts. The loop polls every 10 ms.
  while (!condition()) {
    if (std::chrono::steady_clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return true;
}

std::vector<uint8_t> Field(const std::string& utf8, size_t width) {
  // The field is zero-filled first, so text shorter than the width is followed by zero bytes.
  std::vector<uint8_t> f(width, 0);
  pelmark::WriteGbkField(f.data(), width, utf8);
  return f;
}

void LinkWithServer::SetUp() {
  api = LoadPelmark();
  ASSERT_NE(api, nullptr) << "cannot load " << PELMARK_LIBRARY_PATH;
  dir = MakeTempDir("sandrel-link");
  ASSERT_FALSE(dir.empty());
  oldDir = std::filesystem::current_path().string();
  // The working directory has to change before any test starts the library, because the library
  // writes its cache files relative to it.
  std::filesystem::current_path(dir);  // the library writes its cache files here
}

void LinkWithServer::TearDown() {
  // The library is terminated while the server is still running, and only then is the server
  // process stopped.
  if (api) api->Terminate();
  server.reset();
  if (!oldDir.empty()) std::filesystem::current_path(oldDir);
  std::error_code ignored;
  std::filesystem::remove_all(dir, ignored);
}

void LinkWithServer::StartServer(std::vector<std::string> extra, int port) {
  std::vector<std::string> args = {"--db", dir + "/fleet.db", "--seed-demo", "--no-simulate", "--bind", bindAddress};
  args.insert(args.end(), extra.begin(), extra.end());
  server = std::make_unique<ServerProcess>(SANDREL_SERVER_BINARY, args, dir, port);
  ASSERT_TRUE(server->Started()) << server->ErrorOutput();
}

void LinkWithServer::LogIn(const char* user, const char* password) {
  unsigned char address[4] = {127, 0, 0, 1};
  // Start returning 1 only means the login was started. The result arrives later, so the test
  // polls IsLogin and prints LoginResult if it times out.
  ASSERT_EQ(api->Start(user, password, "QuarnelTest", address, server->DataPort()), 1);
  ASSERT_TRUE(WaitFor([&] { return api->IsLogin() == 1; })) << "login result " << api->LoginResult();
}

std::optional<ChannelAnswer> LinkWithServer::Command(int code, const std::vector<uint8_t>& data) {
  // SetChanelCmd is retried for up to 5 seconds until the library accepts the command. The answer
  // is then polled for up to 3 seconds.
  if (!WaitFor([&] { return api->SetChanelCmd(code, data.data(), static_cast<int>(data.size())) == 1; },
               std::chrono::seconds(5)))
    return std::nullopt;
  std::vector<unsigned char> buffer(PELMARK_CHANEL_ANSWER_MAX);
  int got = 0;
  if (!WaitFor([&] { return (got = api->GetChanelCmd(code, buffer.data())) > 0; }, std::chrono::seconds(3)))
    return std::nullopt;
  ChannelAnswer a;
  // The result is read as a little-endian 32-bit value from bytes 4 to 7 of the answer. The data
  // runs from the data offset up to the byte count GetChanelCmd returned.
  a.result = static_cast<uint32_t>(buffer[4] | (buffer[5] << 8) | (buffer[6] << 16) | (buffer[7] << 24));
  a.data.assign(buffer.begin() + PELMARK_CHANEL_DATA_OFFSET, buffer.begin() + got);
  return a;
}

}  // namespace sandrel::testing
