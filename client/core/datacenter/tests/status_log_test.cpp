// The status log: its files by day, its line format, the 90-day window, a
// folder that cannot be written; and the data center writing every status
// line there, also those not shown and those still queued at shutdown.
#include "core/datacenter/status_log.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <set>

#include "core/datacenter/command_codes.h"
#include "core/datacenter/data_center.h"
#include "core/datacenter/tests/fake_link.h"
#include "core/datacenter/tests/model_test_support.h"
#include "core/store/device_time.h"

namespace quarnel {
namespace {

using namespace std::chrono;
using testing::TempFolder;

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::set<std::string> FilesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

TEST(StatusLog, ALineIsTimeKindAndTextSeparatedByTabs) {
  struct Case {
    const char* name;
    std::string kind;
    std::string text;
    std::string line;
  };
  const Case cases[] = {
      {"plain", "success", "成功获取设备信息！", "2026-03-01 08:05:09\tsuccess\t成功获取设备信息！\n"},
      {"tab and line breaks", "failure", "a\tb\nc\r\nd", "2026-03-01 08:05:09\tfailure\ta\\tb\\nc\\r\\nd\n"},
      {"backslash stays readable", "log", "tour: C:\\tmp\\n", "2026-03-01 08:05:09\tlog\ttour: C:\\\\tmp\\\\n\n"},
      {"empty text", "info", "", "2026-03-01 08:05:09\tinfo\t\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StatusLog::LineOf(MakeLocalTime(2026, 3, 1, 8, 5, 9), c.kind, c.text), c.line);
  }
  EXPECT_EQ(StatusLog::FileNameOf(floor<days>(MakeLocalTime(2026, 3, 1, 23, 0, 0))), "status-2026-03-01.log");
  EXPECT_EQ(StatusKindWord(1, true), "alarm");
  EXPECT_EQ(StatusKindWord(1, false), "failure");
  EXPECT_EQ(StatusKindWord(2, false), "success");
  EXPECT_EQ(StatusKindWord(0, false), "info");
  EXPECT_EQ(StatusKindWord(7, false), "7");
}

TEST(StatusLog, EachDayHasItsOwnFileAndLinesAreAppended) {
  TempFolder folder;
  local_seconds now = MakeLocalTime(2026, 12, 31, 23, 59, 58);
  StatusLog log((folder.Path() / "log").string(), [&now] { return now; });
  ASSERT_TRUE(log.Write("success", "one"));
  now += seconds{1};
  ASSERT_TRUE(log.Write("failure", "two"));
  now += seconds{1};  // midnight: a new year, a new file
  ASSERT_TRUE(log.Write("alarm", "three"));
  EXPECT_EQ(FilesIn(folder.Path() / "log"), (std::set<std::string>{"status-2026-12-31.log", "status-2027-01-01.log"}));
  EXPECT_EQ(ReadFile(folder.Path() / "log" / "status-2026-12-31.log"),
            "2026-12-31 23:59:58\tsuccess\tone\n2026-12-31 23:59:59\tfailure\ttwo\n");
  EXPECT_EQ(ReadFile(folder.Path() / "log" / "status-2027-01-01.log"), "2027-01-01 00:00:00\talarm\tthree\n");
  struct stat info {};
  ASSERT_EQ(stat((folder.Path() / "log").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);

  // A later run appends to the day's file.
  StatusLog again((folder.Path() / "log").string(), [&now] { return now; });
  ASSERT_TRUE(again.Write("log", "four"));
  EXPECT_EQ(ReadFile(folder.Path() / "log" / "status-2027-01-01.log"),
            "2027-01-01 00:00:00\talarm\tthree\n2027-01-01 00:00:00\tlog\tfour\n");
}

TEST(StatusLog, PruningKeepsNinetyDaysAndOtherFiles) {
  TempFolder folder;
  const local_seconds now = MakeLocalTime(2026, 6, 30, 0, 0, 1);
  struct Case {
    std::string name;
    bool kept;
  };
  const std::vector<Case> cases = {
      {"status-2026-06-30.log", true},      // today
      {"status-2026-04-01.log", true},      // 90 days ago
      {"status-2026-03-31.log", false},     // 91 days ago
      {"status-2025-01-15.log", false},
      {"status-2026-07-02.log", true},      // a clock set back: not old
      {"status-2026-02-30.log", true},      // no such day: not ours
      {"status-2020-01-01.log.bak", true},  // not a log file's name
      {"notes.txt", true},
  };
  for (const Case& c : cases) {
    std::ofstream out(folder.Path() / c.name);
    out << "x\n";
  }
  StatusLog log(folder.Path().string(), [now] { return now; });
  EXPECT_EQ(log.Prune(), 2);
  std::set<std::string> kept;
  for (const Case& c : cases)
    if (c.kept) kept.insert(c.name);
  EXPECT_EQ(FilesIn(folder.Path()), kept);
}

TEST(StatusLog, AFolderThatCannotBeWrittenIsReportedOnceAndTheProgramGoesOn) {
  TempFolder folder;
  std::ofstream(folder.Path() / "blocked") << "a file where the folder should be";
  StatusLog log((folder.Path() / "blocked" / "log").string());
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(log.Write("failure", "one"));
  EXPECT_FALSE(log.Write("failure", "two"));
  const std::string reported = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(reported.find("status log"), std::string::npos) << reported;
  EXPECT_EQ(reported.find("status log"), reported.rfind("status log")) << "reported once: " << reported;
  EXPECT_EQ(log.Prune(), 0);

  StatusLog none("");
  EXPECT_TRUE(none.Write("failure", "nowhere"));
}

// The data center's notifier writes every status line just before it
// delivers it, and the log-only lines without delivering them; what is
// still queued at shutdown is written too.
TEST(StatusLogOfTheDataCenter, EveryStatusLineAndEveryLogLineIsWritten) {
  using namespace quarnel::testing;
  ResetFake();
  TempFolder folder;
  DataCenterOptions options;
  options.functions = FakeFunctions();
  options.deviceTable = std::make_shared<RecordingDeviceTable>();
  options.settingsLocation.iniPath = (folder.Path() / "config.ini").string();
  options.settingsLocation.keyPath = (folder.Path() / "key").string();
  options.statusLogFolder = (folder.Path() / "log").string();
  {
    std::lock_guard<std::mutex> hold(Fake().lock);
    Fake().devices = {MakeDevice(1, "A1", 100, 500)};
  }

  class Shown final : public INotificationReceiver {
   public:
    void OnNotification(const Notification& n) override {
      std::lock_guard<std::mutex> hold(lock);
      texts.push_back(n.statusText);
      changed.notify_all();
    }
    std::mutex lock;
    std::condition_variable changed;
    std::vector<std::string> texts;
  };
  auto shown = std::make_shared<Shown>();
  auto dc = std::make_unique<DataCenter>(options);
  dc->SetNotificationReceiver(shown);
  dc->SetLoggedIn(true);
  dc->StartThreads();
  dc->PostStatus("第一\t行", STATUS_SUCCESS);
  dc->PostLogLine("tour: shown the map");
  ASSERT_EQ(dc->RefreshDevices(0), 1);
  ASSERT_TRUE(dc->CheckLowMaterial());
  dc->PostStatus("last", STATUS_FAILURE);
  {
    std::unique_lock<std::mutex> hold(shown->lock);
    shown->changed.wait_for(hold, std::chrono::seconds(20), [&] {
      return std::find(shown->texts.begin(), shown->texts.end(), "last") != shown->texts.end();
    });
    EXPECT_EQ(std::count(shown->texts.begin(), shown->texts.end(), "tour: shown the map"), 0);
  }
  dc->Shutdown();
  dc.reset();

  // Posted before the threads ran and never delivered: written at shutdown.
  {
    DataCenter unstarted(options);
    unstarted.PostStatus("left in the queue", STATUS_FAILURE);
  }

  std::string all;
  for (const std::string& name : FilesIn(folder.Path() / "log")) all += ReadFile(folder.Path() / "log" / name);
  std::vector<std::string> fields;  // kind and text of each line
  for (size_t at = 0; at < all.size();) {
    const size_t end = all.find('\n', at);
    const std::string line = all.substr(at, end - at);
    fields.push_back(line.substr(line.find('\t') + 1));
    EXPECT_TRUE(ParseDeviceTime(line.substr(0, line.find('\t')))) << line;
    at = end + 1;
  }
  EXPECT_EQ(fields, (std::vector<std::string>{
                        "success\t第一\\t行",
                        "log\ttour: shown the map",
                        "success\t登录时离线设备：0台",
                        "alarm\t缺料报警    罐号:A1     仪表ID：D0 00 00 00 00 00 00 01",
                        "failure\tlast",
                        "failure\tleft in the queue",
                    }));
}

}  // namespace
}  // namespace quarnel
