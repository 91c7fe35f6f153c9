#pragma once
// The demo data server on loopback and a client core that logs in to it
// through the real link library, with the user interface's Core on top, for
// the views' end-to-end tests.
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <string>
#include <vector>

#include "core/api/client_core.h"
#include "server_process.h"
#include "ui/model/core.h"

namespace views_testing {

// The demo server and a core logged in as "demo" with its threads running.
struct DemoLogin {
  QTemporaryDir dir;
  QString previousDir = QDir::currentPath();
  std::unique_ptr<sandrel::testing::ServerProcess> server;
  std::unique_ptr<quarnel::ClientCore> client;
  std::unique_ptr<quarnel::ui::Core> core;
  quarnel::ClientCoreOptions options;

  bool Start(std::vector<std::string> serverArgs = {"--no-simulate"}) {
    QDir::setCurrent(dir.path());  // the link's cache files land here
    const std::string db = dir.filePath(QStringLiteral("server.db")).toStdString();
    std::vector<std::string> args{"--db", db, "--seed-demo"};
    args.insert(args.end(), serverArgs.begin(), serverArgs.end());
    server = std::make_unique<sandrel::testing::ServerProcess>(SERVER_BINARY, args, dir.path().toStdString());
    if (!server->Started()) return false;
    options.libraryName = PELMARK_LIBRARY_PATH;
    options.settingsLocation.iniPath = dir.filePath(QStringLiteral("config.ini")).toStdString();
    options.settingsLocation.keyPath = dir.filePath(QStringLiteral("key")).toStdString();
    options.databaseFolder = dir.filePath(QStringLiteral("DataBase")).toStdString();
    quarnel::ClientSettings settings;
    settings.ip = "127.0.0.1";
    settings.port = std::to_string(server->DataPort());
    if (!quarnel::WriteSettings(settings, options.settingsLocation)) return false;
    return Open("demo", "demo1234");
  }

  // Closes the core as the program does at exit and starts a new one (as
  // the next run would) with these credentials.
  bool StartAgain(const std::string& user, const std::string& password) {
    Close();
    return Open(user, password);
  }

  // Waits for the login, starts the core's threads and its device query,
  // and waits until the device snapshot is complete: every device has its
  // information. False when either takes longer than 15 s.
  bool WaitForDevices() {
    QElapsedTimer waited;
    waited.start();
    while (!client->SessionLoggedIn()) {
      if (waited.elapsed() > 15000) return false;
      QTest::qWait(50);
    }
    client->SetLoggedIn(true);
    client->StartThreads();
    client->StartDeviceQuery();
    waited.restart();
    for (;;) {
      const quarnel::DeviceSnapshotPtr devices = core->Devices();
      const bool complete = !devices->rows.empty() &&
                            std::all_of(devices->rows.begin(), devices->rows.end(),
                                        [](const quarnel::DeviceRow& row) { return row.infoReceived; });
      if (complete) return true;
      if (waited.elapsed() > 15000) return false;
      client->PeriodicRefresh();
      QTest::qWait(300);
    }
  }

  ~DemoLogin() {
    Close();
    if (server) server->Stop();
    QDir::setCurrent(previousDir);
  }

 private:
  bool Open(const std::string& user, const std::string& password) {
    client = std::make_unique<quarnel::ClientCore>(options);
    core = std::make_unique<quarnel::ui::Core>(*client);
    return client->StartSession(user, password);
  }
  void Close() {
    if (client) client->Shutdown();
    core.reset();
    client.reset();
  }
};

}  // namespace views_testing
