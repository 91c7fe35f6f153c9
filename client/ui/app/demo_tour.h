#pragma once
// The unattended tour of the demo, switched on by QUARNEL_TOUR=<folder>: it
// presses OK in the login dialog, waits for the first device information
// in the status list (and briefly for an alarm), shows each view whose button
// is shown, visits it (ui/tour/view_visits.h) and saves a
// picture of the main window with each into the folder, acknowledges the
// first alarm of the status list, opens the alarm list and saves its picture,
// then closes the program. It reports how long the main window took after OK and, when
// QUARNEL_TOUR_SECONDS asks it to stay that long, the resident memory then.
#include <QDir>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

#include "ui/tour/tour_guide.h"

namespace quarnel::ui {

class LoginDialog;
class MainFrame;
class ViewStrip;
class StatusList;
class TourOutage;

class DemoTour : public QObject, private TourGuide {
  Q_OBJECT
 public:
  // None when QUARNEL_TOUR is not set.
  static std::unique_ptr<DemoTour> FromEnvironment();

  DemoTour(const QString& folder, int staySeconds);

  void StartLogin(LoginDialog& dialog);
  // Reports a failed login and closes the dialog, so the tour never waits
  // on a message box.
  std::function<void(QWidget* dialog, const QString& message)> LoginFailureReporter();
  void StartMainWindow(MainFrame& frame, StatusList& statusList, ViewStrip& strip);

  // 0 when every expected row was seen and every picture saved.
  int ExitCode() const { return exitCode_; }

 private:
  void WaitForStatusRows();
  struct StatusRows {
    bool deviceInformation = false;
    bool alarm = false;
  };
  StatusRows StatusRowsSeen() const;
  void VisitNextView();
  void VisitAlarmList();
  void StayAndFinish();
  void Finish();
  void ViewVisited(int visit, const QString& name);

  // TourGuide
  void Report(const QString& line) override;
  void Save(QWidget& widget, const QString& name) override;
  QString WorkingFolder() const override;
  void Fail(int exitCode, const QString& why) override;

  QDir folder_;
  int staySeconds_;
  QElapsedTimer sinceOk_;
  QElapsedTimer sinceMainWindow_;
  std::optional<qint64> deviceInformationMs_;  // since the main window
  QPointer<MainFrame> frame_;
  QPointer<StatusList> statusList_;
  QPointer<ViewStrip> strip_;
  QList<int> viewsToVisit_;
  int pictures_ = 0;
  int visits_ = 0;
  int exitCode_ = 0;
  TourOutage* outage_ = nullptr;  // QUARNEL_TOUR_OUTAGE=1: a child while it runs
};

}  // namespace quarnel::ui
