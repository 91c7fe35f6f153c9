/*
 * Announces an alarm through a DesktopNotice as the alarm settings ask. TrayNotice implements the
 * notice with a tray icon, created for the first message, and the application's beep.
 */
#include "ui/app/desktop_notice.h"

#include <QApplication>
#include <QSystemTrayIcon>

#include "ui/frame/main_frame.h"

namespace quarnel::ui {

void AnnounceAlarm(DesktopNotice& notice, const QString& alarmText, const quarnel::AlarmSettings& settings) {
  // The message also needs a desktop whose tray shows messages; the sound depends only on its own
  // setting.
  if (settings.notice && notice.CanShowMessages()) notice.ShowMessage(MainFrame::Caption(), alarmText);
  if (settings.sound) notice.Beep();
}

bool TrayNotice::CanShowMessages() {
  return QSystemTrayIcon::isSystemTrayAvailable() && QSystemTrayIcon::supportsMessages();
}

void TrayNotice::ShowMessage(const QString& title, const QString& text) {
  if (!tray_) {
    tray_ = new QSystemTrayIcon(QApplication::windowIcon(), this);
    tray_->setToolTip(MainFrame::Caption());
    tray_->show();
  }
  // The warning balloon asks the tray to show it for 10 s.
  constexpr int kShownMs = 10'000;
  tray_->showMessage(title, text, QSystemTrayIcon::Warning, kShownMs);
}

void TrayNotice::Beep() { QApplication::beep(); }

}  // namespace quarnel::ui
