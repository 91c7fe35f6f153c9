#pragma once
// "sandrel-dataserver admin" run in-process on a database file of its own,
// with a password source the test sets.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "admin/admin_command.h"
#include "server_process.h"

namespace sandrel::testing {

class AdminTest : public ::testing::Test {
 protected:
  std::string dir_ = MakeTempDir("admin");
  std::string db_ = dir_ + "/server.db";
  std::optional<std::string> password_ = "secret12";
  std::ostringstream out_;
  std::ostringstream err_;

  void TearDown() override { std::filesystem::remove_all(dir_); }

  int Run(std::vector<std::string> args) {
    out_.str("");
    err_.str("");
    args.insert(args.begin(), {"--db", db_});
    AdminIo io{out_, err_, [this] { return password_; }};
    return RunAdminCommand(args, io);
  }

  // A big user "bigco" with two tanks and a sub-user "site1".
  void MakeSmallWorld() {
    ASSERT_EQ(Run({"add-user", "bigco", "--kind", "big", "--limit", "2", "--company", "北京砂浆"}), 0) << err_.str();
    ASSERT_EQ(Run({"add-sub-user", "site1", "--parent", "bigco", "--contact", "李工"}), 0) << err_.str();
    ASSERT_EQ(Run({"add-device", "--owner", "bigco", "--instrument", "86 10 00 00 00 00 00 01", "--tank", "T-01",
                   "--capacity", "30000", "--alarm", "5000", "--latitude", "39.9", "--longitude", "116.4"}),
              0)
        << err_.str();
    ASSERT_EQ(Run({"add-device", "--owner=bigco", "--instrument=8610000000000002", "--tank=T-02", "--site=望京"}), 0)
        << err_.str();
  }
};

}  // namespace sandrel::testing
