#pragma once
// How a new alarm reaches the operator besides the status list: a message
// of the desktop's notification area, where the desktop has one that shows
// messages, and a sound. Section "alarm" of the settings switches each.
#include <QObject>
#include <QPointer>
#include <QString>

#include "core/settings/alarm_settings.h"

class QSystemTrayIcon;

namespace quarnel::ui {

class DesktopNotice {
 public:
  virtual ~DesktopNotice() = default;
  virtual bool CanShowMessages() = 0;
  virtual void ShowMessage(const QString& title, const QString& text) = 0;
  virtual void Beep() = 0;
};

// The notice of one new alarm, as the settings ask for it.
void AnnounceAlarm(DesktopNotice& notice, const QString& alarmText, const quarnel::AlarmSettings& settings);

// The program's icon in the notification area, made when the first message
// is to be shown; the system's bell for the sound.
class TrayNotice : public QObject, public DesktopNotice {
  Q_OBJECT
 public:
  using QObject::QObject;
  bool CanShowMessages() override;
  void ShowMessage(const QString& title, const QString& text) override;
  void Beep() override;

 private:
  QPointer<QSystemTrayIcon> tray_;
};

}  // namespace quarnel::ui
