// Delivery of notifications by the notifier thread, and the data center's
// own threads started and stopped under load.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <mutex>
#include <thread>

#include "core/datacenter/command_codes.h"
#include "core/datacenter/data_center.h"
#include "core/datacenter/tests/fake_link.h"
#include "core/datacenter/tests/model_test_support.h"
#include "core/datacenter/notifier_thread.h"

namespace quarnel {
namespace {

using namespace quarnel::testing;

// Every delivery as "<pane>:<message>[:<text>]", in delivery order.
class DeliveryLog {
 public:
  void Add(const std::string& entry) {
    std::lock_guard<std::mutex> hold(lock_);
    entries_.push_back(entry);
    changed_.notify_all();
  }
  // Waits (bounded, not timed) until count entries have arrived.
  std::vector<std::string> WaitFor(size_t count) {
    std::unique_lock<std::mutex> hold(lock_);
    changed_.wait_for(hold, std::chrono::seconds(20), [&] { return entries_.size() >= count; });
    return entries_;
  }

 private:
  std::mutex lock_;
  std::condition_variable changed_;
  std::vector<std::string> entries_;
};

class LoggingReceiver final : public INotificationReceiver {
 public:
  LoggingReceiver(std::string pane, DeliveryLog& log) : pane_(std::move(pane)), log_(log) {}
  void OnNotification(const Notification& n) override {
    std::string entry = pane_ + ":" + std::to_string(n.message);
    if (!n.statusText.empty()) entry += ":" + n.statusText;
    log_.Add(entry);
  }

 private:
  std::string pane_;
  DeliveryLog& log_;
};

TEST(Notifier, DeliversInPostingOrderToTheReceiverOfTheMomentOfDelivery) {
  NotificationQueue queue;
  NotificationSink sink;
  DeliveryLog log;
  sink.Set(std::make_shared<LoggingReceiver>("first", log));
  for (const char* text : {"one", "two"}) {
    Notification line;
    line.message = NOTIFY_STATUS;
    line.statusText = text;
    queue.Post(line);
  }
  // The receiver changes between posting and delivery.
  sink.Set(std::make_shared<LoggingReceiver>("window", log));
  NotifierThread notifier(queue, sink);
  notifier.Start();
  Notification devices;
  devices.message = NOTIFY_DEVICE_INFO;
  queue.Post(devices);
  const auto delivered = log.WaitFor(3);
  notifier.Stop();
  EXPECT_EQ(delivered, (std::vector<std::string>{"window:5158:one", "window:5158:two", "window:9219"}));
}

TEST(Notifier, DropsEntriesWhileThereIsNoReceiver) {
  NotificationQueue queue;
  NotificationSink sink;
  DeliveryLog log;
  TempFolder folder;
  // The status log shows when the first entry has been handled: the
  // receiver of its delivery is read before the line is written.
  StatusLog statusLog(folder.Path().string());
  NotifierThread notifier(queue, sink, &statusLog);
  notifier.Start();
  Notification dropped;
  dropped.message = NOTIFY_STATUS;
  dropped.statusText = "nobody sees this";
  queue.Post(dropped);
  const auto logged = [&] {
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
      std::ifstream in(entry.path());
      const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
      if (text.find("nobody sees this") != std::string::npos) return true;
    }
    return false;
  };
  while (!logged()) std::this_thread::yield();
  sink.Set(std::make_shared<LoggingReceiver>("window", log));
  Notification devices;
  devices.message = NOTIFY_DEVICE_INFO;
  queue.Post(devices);
  EXPECT_EQ(log.WaitFor(1), (std::vector<std::string>{"window:9219"}));
  notifier.Stop();
}

// A receiver that hands each entry to another thread and waits for it, as
// the user interface does; Shutdown must be able to release it.
class BlockingReceiver final : public INotificationReceiver {
 public:
  void OnNotification(const Notification&) override {
    std::unique_lock<std::mutex> hold(lock_);
    entered_ = true;
    changed_.notify_all();
    changed_.wait(hold, [this] { return cancelled_; });
  }
  void CancelDelivery() override {
    std::lock_guard<std::mutex> hold(lock_);
    cancelled_ = true;
    changed_.notify_all();
  }
  void WaitEntered() {
    std::unique_lock<std::mutex> hold(lock_);
    changed_.wait(hold, [this] { return entered_; });
  }

 private:
  std::mutex lock_;
  std::condition_variable changed_;
  bool entered_ = false;
  bool cancelled_ = false;
};

DataCenterOptions FakeOptions(const TempFolder& folder) {
  DataCenterOptions options;
  options.functions = FakeFunctions();
  options.deviceTable = std::make_shared<RecordingDeviceTable>();
  options.settingsLocation.iniPath = (folder.Path() / "config.ini").string();
  options.settingsLocation.keyPath = (folder.Path() / "key").string();
  return options;
}

TEST(DataCenterThreads, ShutdownReleasesAReceiverThatWaitsAndWritesTheSettings) {
  ResetFake();
  TempFolder folder;
  auto dc = std::make_unique<DataCenter>(FakeOptions(folder));
  auto receiver = std::make_shared<BlockingReceiver>();
  dc->SetNotificationReceiver(receiver);
  dc->StartThreads();
  dc->PostStatus("held", STATUS_SUCCESS);
  receiver->WaitEntered();
  dc->Shutdown();
  dc.reset();
  EXPECT_TRUE(std::filesystem::exists(folder.Path() / "config.ini"));
}

TEST(DataCenterThreads, ShutdownWhileAnswersAreBeingDecoded) {
  ResetFake();
  TempFolder folder;
  {
    std::lock_guard<std::mutex> hold(Fake().lock);
    for (int i = 0; i < 100; ++i) Fake().devices.push_back(MakeDevice(i + 1));
  }
  auto dc = std::make_unique<DataCenter>(FakeOptions(folder));
  DeliveryLog log;
  dc->SetNotificationReceiver(std::make_shared<LoggingReceiver>("status", log));
  dc->SetLoggedIn(true);
  dc->StartThreads();
  std::atomic<bool> feeding{true};
  std::thread feeder([&] {
    // Keeps answers coming for the worker while the user interface refreshes.
    while (feeding) {
      QueueAnswer(pelmark::CMD_DEVICE_INFO, 0, std::vector<uint8_t>(472 * 32, 0));
      QueueAnswer(pelmark::CMD_WEIGHT_HISTORY, 0, std::vector<uint8_t>(24 * 50, 0));
      std::this_thread::yield();
    }
  });
  for (int i = 0; i < 20; ++i) {
    dc->Post([&dc, i] {
      dc->RefreshDevices(i % 2);
      dc->CheckLowMaterial();
    });
    dc->DeleteUser("sub" + std::to_string(i));
  }
  log.WaitFor(3);
  dc->Shutdown();
  dc.reset();
  feeding = false;
  feeder.join();
  SUCCEED();
}

}  // namespace
}  // namespace quarnel
