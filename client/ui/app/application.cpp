#include "ui/app/application.h"

#include <QApplication>
#include <QMessageBox>
#include <QSettings>

#include "core/datacenter/data_center.h"
#include "ui/app/data_center_services.h"
#include "ui/app/demo_tour.h"
#include "ui/app/login_dialog.h"
#include "ui/resources/login_pictures.h"
#include "ui/app/main_window.h"
#include "ui/app/notification_relay.h"
#include "ui/views/user_list/password_changed_prompt.h"
#include "ui/app/startup_files.h"

namespace quarnel::ui {

using quarnel::DataCenter;

namespace {

// Where the framework's per-user state and the "ApplicationLook" value live.
const QString kRegistryKey = QStringLiteral("应用程序向导生成的本地应用程序");

}  // namespace

int Application::Run() {
  // GDI+, the common controls, OLE and ActiveX hosting have no Qt counterpart: nothing to start.
  QApplication::setWindowIcon(DrawWindowIcon());
  std::unique_ptr<DemoTour> tour = DemoTour::FromEnvironment();

  StartupFiles files = PrepareStartupFiles(where_, QApplication::applicationDirPath());
  // The program goes on without saving there; the tour only reports it.
  if (!files.unwritable.isEmpty() && !tour)
    QMessageBox::warning(nullptr, QStringLiteral("Sandrel客户端"), UnwritableMessage(files.unwritable));

  DataCenter& dataCenter = DataCenter::CreateInstance(std::move(files.options));
  DataCenterServices services(dataCenter, files.settingsPath);
  {
    LoginDialog login(services, nullptr, tour ? tour->LoginFailureReporter() : LoginDialog::FailureReporter());
    if (tour) tour->StartLogin(login);
    // Cancel: the model is left to the process's end, which writes nothing.
    if (login.exec() != QDialog::Accepted) return tour ? tour->ExitCode() : 0;
  }

  NotificationRelay relay;
  ConnectPanes(dataCenter, relay);
  // Shown on this thread; the worker that reports the change never waits for it.
  RegisterPasswordChangedPrompt(dataCenter, qApp);
  dataCenter.StartThreads();

  QSettings frameSettings(QSettings::NativeFormat, QSettings::UserScope, kRegistryKey, QStringLiteral("Quarnel"));
  MainWindow window = BuildMainWindow(services, frameSettings, relay);
  window.frame->showMaximized();
  if (tour) tour->StartMainWindow(*window.frame, *window.statusView, *window.tabHost);

  int exitCode = QApplication::exec();
  // The frame's close already ran Shutdown; this destroys the model.
  window.frame.reset();
  DataCenter::DestroyInstance();
  if (tour && exitCode == 0) exitCode = tour->ExitCode();
  return exitCode;
}

}  // namespace quarnel::ui
