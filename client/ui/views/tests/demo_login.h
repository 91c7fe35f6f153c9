#pragma once
// The demo data server on loopback and a data center that logs in to it
// through the real link library, for the views' end-to-end tests.
#include <QDir>
#include <QTemporaryDir>
#include <memory>
#include <string>
#include <vector>

#include "core/datacenter/data_center.h"
#include "server_process.h"

namespace views_testing {

// The demo server and a data center logged in as "demo" with its threads
// running, its device list filled.
struct DemoLogin {
  QTemporaryDir dir;
  QString previousDir = QDir::currentPath();
  std::unique_ptr<sandrel::testing::ServerProcess> server;
  std::unique_ptr<quarnel::CDataCenter> dataCenter;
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
    dataCenter = std::make_unique<quarnel::CDataCenter>(options);
    return dataCenter->StartSession("demo", "demo1234");
  }

  // Closes the data center as the program does at exit and starts a new one
  // (as the next run would) with these credentials.
  bool StartAgain(const std::string& user, const std::string& password) {
    dataCenter->Shutdown();
    dataCenter.reset();
    dataCenter = std::make_unique<quarnel::CDataCenter>(options);
    return dataCenter->StartSession(user, password);
  }

  ~DemoLogin() {
    if (dataCenter) dataCenter->Shutdown();
    dataCenter.reset();
    if (server) server->Stop();
    QDir::setCurrent(previousDir);
  }
};

}  // namespace views_testing
