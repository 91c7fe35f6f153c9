#include "ui/app/main_window.h"

#include <QSettings>

#include "core/datacenter/data_center.h"
#include "ui/app/alarm_presenter.h"
#include "ui/app/data_center_services.h"
#include "ui/app/desktop_notice.h"
#include "ui/app/notification_relay.h"
#include "ui/views/operator_views.h"
#include "ui/frame/view_strip.h"
#include "ui/frame/status_list.h"

namespace quarnel::ui {

using quarnel::PaneRegistry;

namespace {

// When set, the strip also shows the view buttons it keeps hidden otherwise.
const QString kShowAllViewsKey = QStringLiteral("ShowAllViews");

}  // namespace

void ConnectPanes(quarnel::DataCenter& dataCenter, NotificationRelay& relay) {
  PaneRegistry& panes = dataCenter.Panes();
  panes.Register(PaneRegistry::kStatusPaneId, relay.ReceiverFor(NotificationRelay::Pane::Status));
  panes.Register(PaneRegistry::kMiddlePaneId, relay.ReceiverFor(NotificationRelay::Pane::Middle));
  panes.SetStatusPaneId(PaneRegistry::kStatusPaneId);
  panes.SetCurrentPaneId(PaneRegistry::kMiddlePaneId);
}

MainWindow BuildMainWindow(DataCenterServices& services, QSettings& frameSettings, NotificationRelay& relay,
                           std::unique_ptr<DesktopNotice> notice) {
  MainWindow window;
  quarnel::DataCenter& dataCenter = services.Core();
  MainFrame::Rows rows;
  rows.makeTabHost = [&](MainFrame& frame) {
    window.tabHost = new ViewStrip(frame, services, [&dataCenter](int dialogId, QWidget* parent) {
      return CreateOperatorView(dialogId, parent, dataCenter);
    });
    return window.tabHost;
  };
  rows.makeFirstView = [&dataCenter](QWidget* parent) {
    return CreateOperatorView(view_ids::kMap, parent, dataCenter);
  };
  rows.makeStatusView = [&](MainFrame&, int width) {
    window.statusView = new StatusList(width);
    return window.statusView;
  };
  window.frame = std::make_unique<MainFrame>(services, frameSettings, rows);
  if (frameSettings.value(kShowAllViewsKey, false).toBool()) window.tabHost->ShowHiddenViewButtons();
  relay.Attach(window.frame.get(), window.statusView);
  if (!notice) notice = std::make_unique<TrayNotice>();
  window.alarms = new AlarmPresenter(dataCenter, *window.frame, *window.statusView, std::move(notice));
  relay.AttachAlarms(window.alarms);
  window.alarms->ShowKeptAlarms();
  return window;
}

}  // namespace quarnel::ui
