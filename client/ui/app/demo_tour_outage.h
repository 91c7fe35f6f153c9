#pragma once
// The outage of the demo tour (QUARNEL_TOUR_OUTAGE=1): the tour asks
// scripts/demo, by a file in the tour folder, to pause its data server for
// 20 s; it waits until the main window says the link is down, saves the
// device list and the map then, waits for the link's return and saves them
// again. The script sends the signals; the tour only asks and watches.
#include <QDir>
#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <functional>

namespace quarnel::ui {

class MainFrame;
class TourGuide;
class ViewStrip;

class TourOutage : public QObject {
  Q_OBJECT
 public:
  // The file the tour writes to ask for the pause.
  static QString RequestFileName() { return QStringLiteral("outage-request"); }
  static bool Wanted() { return qEnvironmentVariableIntValue("QUARNEL_TOUR_OUTAGE") == 1; }

  TourOutage(MainFrame& frame, ViewStrip& strip, TourGuide& guide, const QDir& folder, QObject* parent = nullptr);
  // Runs the outage; done once, whatever happened.
  void Run(std::function<void()> done);

 private:
  void WaitFor(bool stale, const QString& what, std::function<void()> then);
  void SavePictures(const QString& when, std::function<void()> then);
  void ShowAndSave(int viewId, const QString& name, int settleMs, std::function<void()> then);

  QPointer<MainFrame> frame_;
  QPointer<ViewStrip> strip_;
  TourGuide& guide_;
  QDir folder_;
  QElapsedTimer waiting_;
  std::function<void()> done_;
};

// "link: connected, device table N s old" and its like for the other states.
QString TourLinkLine(bool connected, qint64 tableTime, qint64 now);

}  // namespace quarnel::ui
