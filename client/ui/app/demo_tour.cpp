/*
 * Drives an unattended run of the client. A timer presses OK in the login dialog. Once the main
 * window is handed over, the tour polls the status list for device information and briefly for an
 * alarm, clicks each visible view button in turn and saves a picture after each visit. It can then
 * run the outage, acknowledges one alarm, opens the alarm list and closes the frame. Every step is
 * chained through single-shot timers owned by this object, and widgets are held by QPointer and
 * checked again before use. exitCode_ gathers the failures: Fail keeps only the first code, while
 * the other paths overwrite it.
 */
#include "ui/app/demo_tour.h"

#include <QFile>
#include <QAction>
#include <QDateTime>
#include <QPushButton>
#include <QTimer>
#include <cstdio>

#include "ui/alarms/alarm_list_dialog.h"
#include "ui/app/demo_tour_outage.h"
#include "ui/widgets/image_button.h"
#include "ui/app/login_dialog.h"
#include "ui/frame/main_frame.h"
#include "ui/tour/view_visits.h"
#include "ui/views/operator_views.h"
#include "ui/frame/view_strip.h"
#include "ui/widgets/row_colour_table.h"
#include "ui/frame/status_list_model.h"
#include "ui/frame/status_list.h"

namespace quarnel::ui {

namespace {

// Status rows are checked every kCheckEveryMs: for up to kStatusWaitLimitMs while waiting for
// device information, then for up to kAlarmWaitMs more for an alarm. kSettleMs is waited after a
// click or a show before the next step.
constexpr int kStatusWaitLimitMs = 60000;
constexpr int kCheckEveryMs = 200;
constexpr qint64 kAlarmWaitMs = 10000;
constexpr int kSettleMs = 400;
// A view's own visit that has not finished by then is reported and left.
constexpr int kViewVisitLimitMs = 60000;

// Reads VmRSS from the Linux proc status file, so a line "VmRSS:   123456 kB" yields "123456 kB".
// A missing file or a file without that line gives "unknown".
QString ResidentMemory() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return QStringLiteral("unknown");
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return QString::fromLatin1(line.mid(6).trimmed());
  return QStringLiteral("unknown");
}

}  // namespace

std::unique_ptr<DemoTour> DemoTour::FromEnvironment() {
  const QString folder = qEnvironmentVariable("QUARNEL_TOUR");
  // No tour without a folder. An unset or non-numeric QUARNEL_TOUR_SECONDS gives a stay of 0
  // seconds.
  if (folder.isEmpty()) return nullptr;
  return std::make_unique<DemoTour>(folder, qEnvironmentVariableIntValue("QUARNEL_TOUR_SECONDS"));
}

DemoTour::DemoTour(const QString& folder, int staySeconds) : folder_(folder), staySeconds_(staySeconds) {
  // Creates the picture folder together with any missing parents, so that Save can write into it.
  folder_.mkpath(QStringLiteral("."));
}

void DemoTour::Report(const QString& line) {
  std::fprintf(stderr, "tour: %s\n", line.toUtf8().constData());
  std::fflush(stderr);
}

QString DemoTour::WorkingFolder() const { return QDir::currentPath(); }

void DemoTour::Fail(int exitCode, const QString& why) {
  Report(QStringLiteral("failed: %1").arg(why));
  // Only the first failure's code is kept, so the exit code names the earliest Fail.
  if (exitCode_ == 0) exitCode_ = exitCode;
}

void DemoTour::Save(QWidget& widget, const QString& name) {
  // Pictures are numbered in save order with two zero-padded digits, so the third save named map
  // becomes 03-map.png.
  const QString file = folder_.filePath(QStringLiteral("%1-%2.png").arg(++pictures_, 2, 10, QLatin1Char('0')).arg(name));
  if (widget.grab().save(file)) {
    Report(QStringLiteral("saved %1").arg(file));
  } else {
    Report(QStringLiteral("could not save %1").arg(file));
    exitCode_ = 2;
  }
}

void DemoTour::StartLogin(LoginDialog& dialog) {
  QPointer<LoginDialog> login(&dialog);
  // OK is pressed after kSettleMs. sinceOk_ starts just before the click, so the main-window
  // report measures from OK.
  QTimer::singleShot(kSettleMs, this, [this, login] {
    if (!login) return;
    Save(*login, QStringLiteral("login"));
    sinceOk_.start();
    login->OkButton()->click();
  });
}

std::function<void(QWidget*, const QString&)> DemoTour::LoginFailureReporter() {
  return [this](QWidget* dialog, const QString& message) {
    Report(QStringLiteral("login failed: %1").arg(QString(message).replace(QLatin1Char('\n'), QLatin1Char(' '))));
    exitCode_ = 4;
    // Rejecting the dialog ends it instead of leaving it open for a user.
    if (auto* login = qobject_cast<QDialog*>(dialog)) login->reject();
  };
}

void DemoTour::StartMainWindow(MainFrame& frame, StatusList& statusList, ViewStrip& strip) {
  frame_ = &frame;
  statusList_ = &statusList;
  strip_ = &strip;
  sinceMainWindow_.start();
  // Reported once the window has been shown and painted.
  QTimer::singleShot(0, this, [this] {
    Report(QStringLiteral("main window shown %1 ms after OK").arg(sinceOk_.elapsed()));
    WaitForStatusRows();
  });
}

DemoTour::StatusRows DemoTour::StatusRowsSeen() const {
  StatusRows seen;
  const StatusListModel& model = *statusList_->Model();
  for (int row = 0; row < model.rowCount(); ++row) {
    const QString text = model.index(row, 1).data().toString();
    // The flags accumulate over all rows. Device information is a row whose column-1 text equals
    // that exact message; an alarm is any row still awaiting acknowledgement.
    seen.deviceInformation = seen.deviceInformation || text == QStringLiteral("成功获取设备信息！");
    seen.alarm = seen.alarm || model.AwaitsAcknowledgement(row);
  }
  return seen;
}

// Device information must come; an alarm is awaited only a short while after
// it, since whether a tank is low at this hour is the fleet's affair, not the
// program's (the alarm path has its own tests).
void DemoTour::WaitForStatusRows() {
  if (!frame_ || !statusList_) return;
  const StatusRows seen = StatusRowsSeen();
  // The moment of the first device information is recorded only once, so later polls measure the
  // alarm wait from it.
  if (seen.deviceInformation && !deviceInformationMs_) deviceInformationMs_ = sinceMainWindow_.elapsed();
  const bool waitingForInformation = !seen.deviceInformation && sinceMainWindow_.elapsed() < kStatusWaitLimitMs;
  const bool waitingForAlarm =
      seen.deviceInformation && !seen.alarm && sinceMainWindow_.elapsed() - *deviceInformationMs_ < kAlarmWaitMs;
  if (waitingForInformation || waitingForAlarm) {
    QTimer::singleShot(kCheckEveryMs, this, &DemoTour::WaitForStatusRows);
    return;
  }
  if (!seen.deviceInformation) {
    Report(QStringLiteral("no device information within 60 s"));
    // Exit code 3 overwrites any earlier code, unlike Fail.
    exitCode_ = 3;
  } else if (seen.alarm) {
    Report(QStringLiteral("device information %1 ms after the main window, then an alarm")
               .arg(*deviceInformationMs_));
  } else {
    Report(QStringLiteral("device information %1 ms after the main window, no tank in alarm")
               .arg(*deviceInformationMs_));
  }
  Save(*frame_, QStringLiteral("main"));
  // The map, shown first at start-up, is visited last so that it has had
  // the longest time to place its markers.
  for (int id : {view_ids::kDeviceList, view_ids::kUserList, view_ids::kDispensing, view_ids::kHistoryCurve, view_ids::kRefillPlan,
                 view_ids::kRemainingLevel, view_ids::kRealTimeStatistics, view_ids::kMap}) {
    // Only buttons shown in the strip are visited, in this list's order, which keeps the map last.
    if (!strip_->ViewButton(id)->isHidden()) viewsToVisit_ << id;
  }
  VisitNextView();
}

void DemoTour::VisitNextView() {
  if (!frame_ || !strip_) return;
  if (viewsToVisit_.isEmpty()) {
    if (TourOutage::Wanted() && !outage_) {
      // After the views, before the alarm list: the data server paused.
      outage_ = new TourOutage(*frame_, *strip_, *this, folder_, this);
      outage_->Run([this] { VisitAlarmList(); });
      return;
    }
    VisitAlarmList();
    return;
  }
  ImageButton* button = strip_->ViewButton(viewsToVisit_.takeFirst());
  const QString name = button->text();
  // Each visit gets its own number. ViewVisited increments visits_, so whichever of the view's
  // callback and the time limit arrives second sees a stale number and does nothing.
  const int visit = ++visits_;
  button->click();
  QTimer::singleShot(kSettleMs, this, [this, name, visit] {
    if (!frame_) return;
    // The limit is armed only after the settle delay, so a view gets kSettleMs plus 60 s in all.
    // On expiry it records failure 5 and still moves on through ViewVisited.
    QTimer::singleShot(kViewVisitLimitMs, this, [this, name, visit] {
      if (visit != visits_) return;
      Fail(5, QStringLiteral("view %1 did not finish its visit within 60 s").arg(name));
      ViewVisited(visit, name);
    });
    // The view may call back after the tour is destroyed, so the callback checks a QPointer rather
    // than capturing this directly.
    QPointer<DemoTour> self(this);
    VisitView(frame_->Splitter()->MiddleView(), *this, [self, name, visit] {
      if (self) self->ViewVisited(visit, name);
    });
  });
}

// Ends one view's visit once: by the view or by the time limit.
void DemoTour::ViewVisited(int visit, const QString& name) {
  // A second ending for the same visit, or an ending after the frame has closed, is ignored.
  if (visit != visits_ || !frame_) return;
  ++visits_;
  Save(*frame_, name);
  VisitNextView();
}

void DemoTour::VisitAlarmList() {
  if (!frame_ || !statusList_) return;
  // The first alarm row is acknowledged as an operator would: select, Ctrl+Return.
  const StatusListModel& model = *statusList_->Model();
  for (int row = 0; row < model.rowCount(); ++row) {
    if (!model.AwaitsAcknowledgement(row)) continue;
    // Only the first row awaiting acknowledgement is selected and acknowledged, through the same
    // action as the keyboard shortcut.
    statusList_->List()->selectRow(row);
    statusList_->AcknowledgeAction()->trigger();
    break;
  }
  statusList_->AlarmListAction()->trigger();
  // The dialog is looked up among the frame's children after the action fires; finding none means
  // the list did not open.
  QPointer<AlarmListDialog> dialog = frame_->findChild<AlarmListDialog*>();
  if (!dialog) {
    Fail(6, QStringLiteral("the alarm list did not open"));
    StayAndFinish();
    return;
  }
  QTimer::singleShot(kSettleMs, this, [this, dialog] {
    if (dialog) {
      Save(*dialog, QStringLiteral("alarms"));
      Report(QStringLiteral("alarms: %1 raised, %2 unacknowledged")
                 .arg(dialog->Model()->AlarmCount())
                 .arg(dialog->Model()->UnacknowledgedCount()));
      dialog->close();
    }
    StayAndFinish();
  });
}

void DemoTour::StayAndFinish() {
  // Stays until staySeconds_ have passed since the main window appeared. For example, 120 s asked
  // with 45 s elapsed waits 75 s; a stay of 0, or one already exceeded, finishes at once.
  const qint64 stayMs = qint64(staySeconds_) * 1000 - sinceMainWindow_.elapsed();
  QTimer::singleShot(qMax<qint64>(0, stayMs), this, &DemoTour::Finish);
}

void DemoTour::Finish() {
  Report(QStringLiteral("resident memory %1 after %2 s with the main window")
             .arg(ResidentMemory())
             .arg(sinceMainWindow_.elapsed() / 1000));
  // Memory is reported even when the frame is gone; only the link line and the final picture need
  // the frame.
  if (!frame_) return;
  Report(TourLinkLine(frame_->Link().connected, frame_->Link().tableTime, QDateTime::currentSecsSinceEpoch()));
  // The final picture is taken only when a stay was asked for.
  if (staySeconds_ > 0) Save(*frame_, QStringLiteral("final"));
  frame_->close();
}

}  // namespace quarnel::ui
