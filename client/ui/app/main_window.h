#pragma once
// The main window with its three rows wired to the core: the view strip and
// the first operator view, the status list, and the alarms.
#include <memory>

#include "ui/app/desktop_notice.h"
#include "ui/frame/main_frame.h"

class QSettings;

namespace quarnel::ui {

class AlarmPresenter;
class Core;
class FrameJobs;
class StatusList;
class TankActions;
class ViewStrip;

struct MainWindow {
  std::unique_ptr<MainFrame> frame;
  ViewStrip* strip = nullptr;
  StatusList* statusList = nullptr;
  AlarmPresenter* alarms = nullptr;  // a child of the frame
  TankActions* tankActions = nullptr;  // a child of the frame
};

// The frame's settings hold its look, its geometry and, under
// "ShowAllViews" (off unless set), whether the strip shows every view
// button. New alarms reach the desktop through notice (by default the
// notification area and the system's bell).
MainWindow BuildMainWindow(Core& core, FrameJobs& jobs, QSettings& frameSettings,
                           std::unique_ptr<DesktopNotice> notice = nullptr);

}  // namespace quarnel::ui
