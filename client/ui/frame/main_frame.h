#pragma once
// MainFrame: the main window. It holds the three-row splitter (tab host,
// operator view, status list), fixes its caption and its 1,300 x 800 size,
// runs the clocked jobs of the data center and shuts the data center down
// when it closes. It has no menu bar.
#include <QMainWindow>
#include <QTimer>
#include <functional>

#include "ui/frame/main_splitter.h"

class QSettings;

namespace quarnel::ui {

class FrameDataCenter;

class MainFrame : public QMainWindow {
  Q_OBJECT
 public:
  // The three rows are made by the caller, which owns their classes.
  struct Rows {
    std::function<QWidget*(MainFrame& frame)> makeTabHost;
    MainSplitter::ViewFactory makeFirstView;
    std::function<QWidget*(MainFrame& frame, int width)> makeStatusView;
  };

  static constexpr int kWidth = 1300;
  static constexpr int kHeight = 800;
  static constexpr int kTabHostHeight = 30;
  static constexpr int kMiddleHeight = 535;
  static constexpr int kStatusHeight = 285;
  // Ids of the clocked jobs' timers, as OnTimer() and TimerActive() take them.
  enum TimerId {
    kFirstDeviceRefresh = 1003,
    kFirstUserRefresh = 1004,
    kPeriodicRefresh = 1005,
  };

  // The look is read from and written back to the settings given here.
  MainFrame(FrameDataCenter& dataCenter, QSettings& lookSettings, const Rows& rows, QWidget* parent = nullptr);

  static QString Caption() { return QStringLiteral("Sandrel客户端"); }
  // The caption with the count of alarms that await acknowledgement.
  void SetUnacknowledgedAlarms(int count);

  MainSplitter* Splitter() const { return splitter_; }
  QWidget* TabHost() const { return splitter_->widget(MainSplitter::kTabHostRow); }
  QWidget* StatusView() const { return splitter_->widget(MainSplitter::kStatusRow); }

  // Dialog id of the view in the middle row; -1 until the tab host first sets it.
  int CurrentDialogId() const { return currentDialogId_; }
  void SetCurrentDialogId(int id) { currentDialogId_ = id; }

  int ApplicationLook() const { return look_; }
  void SetApplicationLook(int value);

  // The handler of the clocked jobs, by timer id.
  void OnTimer(int id);
  bool TimerActive(int id) const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QTimer* TimerOf(int id) const;

  FrameDataCenter& dataCenter_;
  QSettings& lookSettings_;
  MainSplitter* splitter_;
  QTimer* firstDeviceTimer_;
  QTimer* firstUserTimer_;
  QTimer* periodicTimer_;
  int currentDialogId_ = -1;
  int look_;
  bool shutDown_ = false;
};

}  // namespace quarnel::ui
