#pragma once
// The main window with its three rows wired to the data center: the tab host
// and the first operator view, the status list, and the relay that brings
// the data center's notifications to the panes.
#include <memory>

#include "ui/app/desktop_notice.h"
#include "ui/frame/main_frame.h"

namespace quarnel {
class DataCenter;
}
class QSettings;

namespace quarnel::ui {

class AlarmPresenter;
class ViewStrip;
class StatusList;
class DataCenterServices;
class NotificationRelay;

struct MainWindow {
  std::unique_ptr<MainFrame> frame;
  ViewStrip* tabHost = nullptr;
  StatusList* statusView = nullptr;
  AlarmPresenter* alarms = nullptr;  // a child of the frame
};

// Registers the relay's receivers for the status pane and the middle pane.
void ConnectPanes(quarnel::DataCenter& dataCenter, NotificationRelay& relay);

// The frame's settings hold its look and, under "ShowAllViews" (off unless
// set), whether the strip shows every view button.
// New alarms reach the desktop through notice (by default the notification
// area and the system's bell).
MainWindow BuildMainWindow(DataCenterServices& services, QSettings& frameSettings, NotificationRelay& relay,
                           std::unique_ptr<DesktopNotice> notice = nullptr);

}  // namespace quarnel::ui
