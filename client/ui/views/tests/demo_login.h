#pragma once
// The demo data server on loopback and a data center that logs in to it
// through the real link library, for the views' end-to-end tests.
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "core/datacenter/data_center.h"
#include "core/datacenter/pane_registry.h"
#include "server_process.h"
#include "ui/views/operator_view.h"

namespace views_testing {

using namespace quarnel::ui;

// The demo server and a data center logged in as "demo" with its threads
// running, its device list filled.
struct DemoLogin {
  QTemporaryDir dir;
  QString previousDir = QDir::currentPath();
  std::unique_ptr<sandrel::testing::ServerProcess> server;
  std::unique_ptr<quarnel::DataCenter> dataCenter;
  quarnel::DataCenterOptions options;

  bool Start() {
    QDir::setCurrent(dir.path());  // the link's cache files land here
    const std::string db = dir.filePath(QStringLiteral("server.db")).toStdString();
    server = std::make_unique<sandrel::testing::ServerProcess>(
        SERVER_BINARY, std::vector<std::string>{"--db", db, "--seed-demo", "--no-simulate"}, dir.path().toStdString());
    if (!server->Started()) return false;
    options.libraryName = PELMARK_LIBRARY_PATH;
    options.settingsLocation.iniPath = dir.filePath(QStringLiteral("config.ini")).toStdString();
    options.settingsLocation.keyPath = dir.filePath(QStringLiteral("key")).toStdString();
    options.databaseFolder = dir.filePath(QStringLiteral("DataBase")).toStdString();
    quarnel::ClientSettings settings;
    settings.ip = "127.0.0.1";
    settings.port = std::to_string(server->DataPort());
    if (!quarnel::WriteSettings(settings, options.settingsLocation)) return false;
    dataCenter = std::make_unique<quarnel::DataCenter>(options);
    return dataCenter->StartSession("demo", "demo1234");
  }

  // Closes the data center as the program does at exit and starts a new one
  // (as the next run would) with these credentials.
  bool StartAgain(const std::string& user, const std::string& password) {
    dataCenter->Shutdown();
    dataCenter.reset();
    dataCenter = std::make_unique<quarnel::DataCenter>(options);
    return dataCenter->StartSession(user, password);
  }

  // Waits for the login, starts the data center's threads and waits until
  // the device list is complete (its count stops changing); false when
  // either takes longer than 15 s.
  bool WaitForDevices() {
    QElapsedTimer waited;
    waited.start();
    while (!dataCenter->LinkLoggedIn()) {
      if (waited.elapsed() > 15000) return false;
      QTest::qWait(50);
    }
    dataCenter->SetLoggedIn(true);
    dataCenter->StartThreads();
    waited.restart();
    int previous = -1;
    for (;;) {
      if (dataCenter->RefreshDevices(0) == 1) {
        const int now = static_cast<int>(dataCenter->Devices().size());
        if (now > 0 && now == previous) return true;
        previous = now;
      }
      if (waited.elapsed() > 15000) return false;
      QTest::qWait(300);
    }
  }

  ~DemoLogin() {
    if (dataCenter) dataCenter->Panes().UnregisterAll();
    if (dataCenter) dataCenter->Shutdown();
    dataCenter.reset();
    if (server) server->Stop();
    QDir::setCurrent(previousDir);
  }
};

// Hands the data center's notifications to a view on the user-interface
// thread, as the main window does with its middle pane.
class ViewRelay : public quarnel::INotificationReceiver {
 public:
  ViewRelay(QObject* view, OperatorView* operatorView) : view_(view), operatorView_(operatorView) {}

  void OnNotification(const quarnel::Notification& notification) override {
    const int message = notification.message;
    OperatorView* view = operatorView_;
    QMetaObject::invokeMethod(
        view_, [view, message] { view->OnNotification(message); }, Qt::QueuedConnection);
  }

 private:
  QObject* view_;
  OperatorView* operatorView_;
};

// Makes a view the middle pane for as long as it lives; declared after the
// view, so that the view outlives the registration.
class MiddlePane {
 public:
  template <typename View>
  MiddlePane(quarnel::DataCenter& dataCenter, View& view) : dataCenter_(dataCenter) {
    dataCenter_.Panes().Register(quarnel::PaneRegistry::kMiddlePaneId, std::make_shared<ViewRelay>(&view, &view));
  }
  ~MiddlePane() { dataCenter_.Panes().Unregister(quarnel::PaneRegistry::kMiddlePaneId); }
  MiddlePane(const MiddlePane&) = delete;
  MiddlePane& operator=(const MiddlePane&) = delete;

 private:
  quarnel::DataCenter& dataCenter_;
};

}  // namespace views_testing
