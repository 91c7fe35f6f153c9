// The link survives datagram loss and a server restart.
#include "link/link_api.h"

namespace sandrel::testing {
namespace {

class LinkRecovery : public LinkWithServer {};

TEST_F(LinkRecovery, TenPercentLossThenARestartTheLinkLogsInAgain) {
  const std::vector<std::string> lossy = {"--drop-rate", "0.1", "--fault-seed", "21"};
  StartServer(lossy);
  const int port = server->DataPort();
  LogIn("huairou", "hr123456");
  ASSERT_TRUE(WaitFor([&] { return api->GprsBaseInfoOk() == 1; }, std::chrono::seconds(30)));
  EXPECT_EQ(api->GprsBaseInfoNum(), 4);

  // Gone: three unanswered requests drop the login.
  server->Stop();
  ASSERT_TRUE(WaitFor([&] { return api->IsLogin() == 0; }, std::chrono::seconds(20)));
  EXPECT_EQ(api->GprsBaseInfoOk(), 0);

  // Back on the same port with the same database: logged in, tables full again.
  server.reset();
  StartServer(lossy, port);
  ASSERT_TRUE(WaitFor([&] { return api->IsLogin() == 1; }, std::chrono::seconds(30)));
  ASSERT_TRUE(WaitFor([&] { return api->GprsBaseInfoOk() == 1; }, std::chrono::seconds(30)));
  EXPECT_EQ(api->GprsBaseInfoNum(), 4);
}

}  // namespace
}  // namespace sandrel::testing
