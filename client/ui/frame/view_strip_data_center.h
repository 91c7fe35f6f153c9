#pragma once
// What the tab host asks of the data center.
#include <QString>
#include <QStringList>

namespace quarnel::ui {

class ViewStripDataCenter {
 public:
  virtual ~ViewStripDataCenter() = default;
  // 1 when the device list was rebuilt, 0 when the link is not ready.
  virtual int RefreshDevices(int reset) = 0;
  // The tank number of every device of the list, in list order, empty ones included.
  virtual QStringList DeviceTankNumbers() const = 0;
  virtual void SetMapSearchText(const QString& text) = 0;
  // Reads the device with that tank number from the local device table into
  // the located device (an empty record when there is none).
  virtual void LocateTank(const QString& tankNo) = 0;
  virtual void PostNotification(int message) = 0;
  // Tells the notifier that the middle pane holds a (new) view.
  virtual void MiddlePaneChanged() = 0;
};

}  // namespace quarnel::ui
