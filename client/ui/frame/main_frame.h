#pragma once
// MainFrame: the main window. It holds the three-row splitter (view strip,
// operator view, status list), fixes its caption, runs the clocked jobs of
// the core and shuts the core down when it closes. It has no menu bar.
//
// It opens at 1,300 x 800 where the screen allows, smaller on a smaller
// screen, can be resized and maximised, and keeps its geometry and the
// splitter's rows between runs.
#include <QMainWindow>
#include <QTimer>
#include <functional>

#include "core/datacenter/link_state.h"
#include "ui/frame/main_splitter.h"

class QLabel;
class QSettings;

namespace quarnel::ui {

class FrameJobs;

class MainFrame : public QMainWindow {
  Q_OBJECT
 public:
  // The three rows are made by the caller, which owns their classes.
  struct Rows {
    std::function<QWidget*(MainFrame& frame)> makeTabHost;
    MainSplitter::ViewFactory makeFirstView;
    std::function<QWidget*(MainFrame& frame)> makeStatusView;
  };

  static constexpr int kPreferredWidth = 1300;
  static constexpr int kPreferredHeight = 800;
  static constexpr int kStatusHeight = 285;
  static constexpr int kFirstDeviceRefreshMs = 1000;
  static constexpr int kFirstUserRefreshMs = 3000;
  static constexpr int kPeriodicRefreshMs = 2000;

  // The look and the window's state are read from and written back to the
  // settings given here.
  MainFrame(FrameJobs& jobs, QSettings& settings, const Rows& rows, QWidget* parent = nullptr);

  static QString Caption() { return QStringLiteral("Sandrel客户端"); }
  // The caption with the count of alarms that await acknowledgement.
  void SetUnacknowledgedAlarms(int count);
  // The link's status bar under the status list, and the caption's mark
  // "（连接中断）" while the data shown is no longer current.
  void SetLink(const quarnel::LinkState& link);
  QLabel* LinkStatus() const { return linkStatus_; }
  const quarnel::LinkState& Link() const { return link_; }

  // Shows the window where it was at the last close, else at its preferred
  // size fitted into the screen's free area.
  void ShowRestored();

  MainSplitter* Splitter() const { return splitter_; }
  QWidget* TabHost() const { return splitter_->widget(MainSplitter::kTabHostRow); }
  QWidget* StatusView() const { return splitter_->widget(MainSplitter::kStatusRow); }

  // Dialog id of the view in the middle row; -1 until the strip first sets it.
  int CurrentDialogId() const { return currentDialogId_; }
  void SetCurrentDialogId(int id) { currentDialogId_ = id; }

  int ApplicationLook() const { return look_; }
  void SetApplicationLook(int value);

  // The clocked jobs.
  const QTimer& FirstDeviceRefreshTimer() const { return firstDeviceTimer_; }
  const QTimer& FirstUserRefreshTimer() const { return firstUserTimer_; }
  const QTimer& PeriodicRefreshTimer() const { return periodicTimer_; }
  void OnFirstDeviceRefresh();
  void OnFirstUserRefresh();
  void OnPeriodicRefresh();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void SaveWindowState();

  FrameJobs& jobs_;
  QSettings& settings_;
  MainSplitter* splitter_;
  QTimer firstDeviceTimer_;
  QTimer firstUserTimer_;
  QTimer periodicTimer_;
  int currentDialogId_ = -1;
  int look_;
  bool shutDown_ = false;
  void UpdateCaption();
  int unacknowledged_ = 0;
  bool linkDown_ = false;
  QLabel* linkStatus_ = nullptr;
  quarnel::LinkState link_;
};

}  // namespace quarnel::ui
