#pragma once
// What the main frame asks of the data center.

namespace quarnel::ui {

class FrameDataCenter {
 public:
  virtual ~FrameDataCenter() = default;
  // 1 when the device list was rebuilt, 0 when the link is not ready.
  virtual int RefreshDevices(int reset) = 0;
  virtual int RefreshUsers() = 0;
  // Raises at most one new low-material alarm as a status line.
  virtual void CheckLowMaterial() = 0;
  // Stops the data center's threads and writes the settings.
  virtual void Shutdown() = 0;
};

}  // namespace quarnel::ui
