#include "quarnel_app.h"

#include <QApplication>
#include <QSettings>

#include "data_center.h"
#include "data_center_services.h"
#include "demo_tour.h"
#include "login_dlg.h"
#include "login_pictures.h"
#include "main_frame.h"
#include "notification_relay.h"
#include "operator_views.h"
#include "quarnel_view.h"
#include "status_view.h"

using quarnel::CDataCenter;
using quarnel::PaneRegistry;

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
    CLoginDlg login(services);
    if (tour) tour->StartLogin(login);
    // Cancel: the model is left to the process's end, which writes nothing.
    if (login.exec() != QDialog::Accepted) return 0;
  }

  NotificationRelay relay;
  dataCenter.Panes().Register(PaneRegistry::PaneIdOfRow(2), relay.ReceiverFor(NotificationRelay::Pane::Status));
  dataCenter.Panes().Register(PaneRegistry::PaneIdOfRow(1), relay.ReceiverFor(NotificationRelay::Pane::Middle));
  dataCenter.Panes().SetStatusPaneId(PaneRegistry::PaneIdOfRow(2));
  dataCenter.Panes().SetCurrentPaneId(PaneRegistry::PaneIdOfRow(1));
  dataCenter.StartThreads();

  QSettings frameSettings(QSettings::NativeFormat, QSettings::UserScope, kRegistryKey, QStringLiteral("Quarnel"));
  CQuarnelView* tabHost = nullptr;
  CStatusView* statusView = nullptr;
  CMainFrame::Rows rows;
  rows.makeTabHost = [&](CMainFrame& frame) {
    tabHost = new CQuarnelView(frame, services, &CreateOperatorView);
    return tabHost;
  };
  rows.makeFirstView = [](QWidget* parent) { return CreateOperatorView(view_ids::kMap, parent); };
  rows.makeStatusView = [&](CMainFrame&, int width) {
    statusView = new CStatusView(width);
    return statusView;
  };
  auto frame = std::make_unique<CMainFrame>(services, frameSettings, rows);
  relay.Attach(frame.get(), statusView);
  frame->showMaximized();
  if (tour) tour->StartMainWindow(*frame, *statusView, *tabHost);

  int exitCode = QApplication::exec();
  // The frame's close already ran Shutdown; this destroys the model.
  frame.reset();
  CDataCenter::DestroyInstance();
  if (tour && exitCode == 0) exitCode = tour->ExitCode();
  return exitCode;
}
