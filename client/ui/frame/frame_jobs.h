#pragma once
// What the main window's clock asks of the core, and its close.
namespace quarnel::ui {

class FrameJobs {
 public:
  virtual ~FrameJobs() = default;
  // 1 s after start: the device list with a new device information query.
  virtual void StartDeviceQuery() = 0;
  // 3 s after start: the user lists with a new user information query.
  virtual void StartUserQuery() = 0;
  // Every 2 s: the device list again and the alarm scan.
  virtual void PeriodicRefresh() = 0;
  // Stops the core's threads and writes the settings.
  virtual void Shutdown() = 0;
};

}  // namespace quarnel::ui
