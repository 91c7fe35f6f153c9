#include "quarnel_app.h"

#include <QApplication>
#include <QSettings>

#include "data_center.h"
#include "data_center_services.h"
#include "demo_tour.h"
#include "login_dlg.h"
#include "login_pictures.h"
#include "main_window.h"
#include "notification_relay.h"

using quarnel::CDataCenter;

namespace {

// Where the framework's per-user state and the "ApplicationLook" value live.
const QString kRegistryKey = QStringLiteral("应用程序向导生成的本地应用程序");

}  // namespace

int CQuarnelApp::Run() {
  // GDI+, the common controls, OLE and ActiveX hosting have no Qt counterpart: nothing to start.
  QApplication::setWindowIcon(DrawWindowIcon());
  std::unique_ptr<DemoTour> tour = DemoTour::FromEnvironment();

  CDataCenter& dataCenter = CDataCenter::GetInstance();
  DataCenterServices services(dataCenter);
  {
    CLoginDlg login(services, nullptr, tour ? tour->LoginFailureReporter() : CLoginDlg::FailureReporter());
    if (tour) tour->StartLogin(login);
    // Cancel: the model is left to the process's end, which writes nothing.
    if (login.exec() != QDialog::Accepted) return tour ? tour->ExitCode() : 0;
  }

  NotificationRelay relay;
  ConnectPanes(dataCenter, relay);
  dataCenter.StartThreads();

  QSettings frameSettings(QSettings::NativeFormat, QSettings::UserScope, kRegistryKey, QStringLiteral("Quarnel"));
  MainWindow window = BuildMainWindow(services, frameSettings, relay);
  window.frame->showMaximized();
  if (tour) tour->StartMainWindow(*window.frame, *window.statusView, *window.tabHost);

  int exitCode = QApplication::exec();
  // The frame's close already ran Shutdown; this destroys the model.
  window.frame.reset();
  CDataCenter::DestroyInstance();
  if (tour && exitCode == 0) exitCode = tour->ExitCode();
  return exitCode;
}
