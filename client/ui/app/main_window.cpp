#include "ui/app/main_window.h"

#include <QSettings>

#include "ui/app/alarm_presenter.h"
#include "ui/app/desktop_notice.h"
#include "ui/app/tank_actions.h"
#include "ui/frame/status_list.h"
#include "ui/frame/view_strip.h"
#include "ui/model/core.h"
#include "ui/views/device_list/device_list_view.h"
#include "ui/views/map/map_view.h"
#include "ui/views/operator_views.h"

namespace quarnel::ui {

namespace {

// When set, the strip also shows the view buttons it keeps hidden otherwise.
const QString kShowAllViewsKey = QStringLiteral("ShowAllViews");

}  // namespace

MainWindow BuildMainWindow(Core& core, FrameJobs& jobs, QSettings& frameSettings,
                           std::unique_ptr<DesktopNotice> notice) {
  MainWindow window;
  MainFrame::Rows rows;
  // Views made later route their tank actions once the router is there.
  auto router = std::make_shared<TankActions*>(nullptr);
  rows.makeTabHost = [&](MainFrame& frame) {
    window.strip = new ViewStrip(
        frame,
        [&core, &frameSettings, router](int dialogId, QWidget* parent) {
          QWidget* view = CreateOperatorView(dialogId, parent, core);
          // The device list keeps its column layout with the window state.
          if (auto* devices = qobject_cast<DeviceListView*>(view)) devices->KeepColumnLayoutIn(frameSettings);
          if (*router) (*router)->Follow(view);
          return view;
        },
        [&core] {
          QStringList tankNumbers;
          for (const quarnel::DeviceRow& row : core.Devices()->rows) tankNumbers << QString::fromStdString(row.tankNo);
          return tankNumbers;
        });
    return window.strip;
  };
  rows.makeFirstView = [&core](QWidget* parent) { return CreateOperatorView(view_ids::kMap, parent, core); };
  rows.makeStatusView = [&](MainFrame&) {
    window.statusList = new StatusList;
    return window.statusList;
  };
  window.frame = std::make_unique<MainFrame>(jobs, frameSettings, rows);
  if (frameSettings.value(kShowAllViewsKey, false).toBool()) window.strip->ShowHiddenViewButtons();

  // Every status line reaches the list first, then the alarms.
  StatusList* statusList = window.statusList;
  QObject::connect(&core, &Core::statusLine, statusList,
                   [statusList](const StatusLine& line) { statusList->AddStatusLine(line.text, line.kind, line.alarmId); });
  if (!notice) notice = std::make_unique<TrayNotice>();
  window.alarms = new AlarmPresenter(core, *window.frame, *statusList, std::move(notice));
  window.alarms->ShowKeptAlarms();

  // The link's state under the status list and in the caption.
  MainFrame* linkFrame = window.frame.get();
  QObject::connect(&core, &Core::linkChanged, linkFrame,
                   [linkFrame](const quarnel::LinkState& link) { linkFrame->SetLink(link); });
  linkFrame->SetLink(core.Link());

  // The strip's search and locate go to the map in the middle pane.
  MainFrame* frame = window.frame.get();
  QObject::connect(window.strip, &ViewStrip::searchRequested, frame, [frame](const QString& text) {
    if (auto* map = qobject_cast<MapView*>(frame->Splitter()->MiddleView())) map->Search(text);
  });
  QObject::connect(window.strip, &ViewStrip::locateRequested, frame, [frame](const QString& tankNo) {
    if (auto* map = qobject_cast<MapView*>(frame->Splitter()->MiddleView())) map->Locate(tankNo);
  });
  // One tank across the views: alarm rows, level tiles and the map's popup.
  ViewStrip* strip = window.strip;
  TankActions::Hooks hooks;
  hooks.showView = [strip, frame](int dialogId) {
    strip->ShowOperatorView(dialogId);
    return frame->Splitter()->MiddleView();
  };
  hooks.locateOnMap = [](QWidget* view, const QString& tankNo) {
    if (auto* map = qobject_cast<MapView*>(view)) map->Locate(tankNo);
  };
  window.tankActions = new TankActions(core, std::move(hooks), frame);
  *router = window.tankActions;
  window.tankActions->Follow(frame->Splitter()->MiddleView());
  QObject::connect(statusList, &StatusList::tankActionRequested, window.tankActions, &TankActions::RunForAlarm);
  return window;
}

}  // namespace quarnel::ui
