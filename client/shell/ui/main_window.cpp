/*
 * Wires the main window together. ConnectPanes registers the relay's status and middle receivers
 * with the data center's pane registry and sets the status and current panes. BuildMainWindow
 * builds the frame from row callbacks; those callbacks store the tab host and the status view they
 * create into the returned MainWindow, and the relay is then attached to the frame and the status
 * view.
 */
#include "main_window.h"

#include "data_center.h"
#include "data_center_services.h"
#include "notification_relay.h"
#include "operator_views.h"
#include "quarnel_view.h"
#include "status_view.h"

using quarnel::PaneRegistry;

// Row 2 is registered as a receiver and also named the status pane; row 1 is the pane taken as
// current.
void ConnectPanes(quarnel::CDataCenter& dataCenter, NotificationRelay& relay) {
  PaneRegistry& panes = dataCenter.Panes();
  panes.Register(PaneRegistry::PaneIdOfRow(2), relay.ReceiverFor(NotificationRelay::Pane::Status));
  panes.Register(PaneRegistry::PaneIdOfRow(1), relay.ReceiverFor(NotificationRelay::Pane::Middle));
  panes.SetStatusPaneId(PaneRegistry::PaneIdOfRow(2));
  panes.SetCurrentPaneId(PaneRegistry::PaneIdOfRow(1));
}

MainWindow BuildMainWindow(DataCenterServices& services, QSettings& frameSettings, NotificationRelay& relay) {
  MainWindow window;
  CMainFrame::Rows rows;
  rows.makeTabHost = [&](CMainFrame& frame) {
    window.tabHost = new CQuarnelView(frame, services, &CreateOperatorView);
    return window.tabHost;
  };
  rows.makeFirstView = [](QWidget* parent) { return CreateOperatorView(view_ids::kMap, parent); };
  rows.makeStatusView = [&](CMainFrame&, int width) {
    window.statusView = new CStatusView(width);
    return window.statusView;
  };
  window.frame = std::make_unique<CMainFrame>(services, frameSettings, rows);
  // window.statusView is read only after the frame is made, because it is filled in only when the
  // frame runs makeStatusView.
  relay.Attach(window.frame.get(), window.statusView);
  return window;
}
