#include "ui/frame/main_frame.h"

#include <QCloseEvent>
#include <QSettings>

#include "ui/frame/alarm_caption.h"
#include "ui/frame/application_look.h"
#include "ui/frame/frame_data_center.h"
#include "ui/resources/login_pictures.h"

namespace quarnel::ui {

namespace {

const QString kLookKey = QStringLiteral("ApplicationLook");

QTimer* MakeTimer(QObject* owner, int interval, bool once) {
  auto* timer = new QTimer(owner);
  timer->setInterval(interval);
  timer->setSingleShot(once);
  return timer;
}

}  // namespace

MainFrame::MainFrame(FrameDataCenter& dataCenter, QSettings& lookSettings, const Rows& rows, QWidget* parent)
    : QMainWindow(parent),
      dataCenter_(dataCenter),
      lookSettings_(lookSettings),
      splitter_(new MainSplitter(this)),
      firstDeviceTimer_(MakeTimer(this, 1000, true)),
      firstUserTimer_(MakeTimer(this, 3000, true)),
      periodicTimer_(MakeTimer(this, 2000, false)),
      look_(lookSettings.value(kLookKey, kDefaultApplicationLook).toInt()) {
  setWindowTitle(Caption());
  setWindowIcon(DrawWindowIcon());
  SetApplicationLook(look_);

  // Every resize, maximising included, ends at the one size of the window.
  setFixedSize(kWidth, kHeight);

  splitter_->addWidget(rows.makeTabHost(*this));
  QWidget* firstView = rows.makeFirstView ? rows.makeFirstView(nullptr) : nullptr;
  splitter_->addWidget(firstView ? firstView : new QWidget);
  splitter_->SetMiddleView(firstView);
  splitter_->addWidget(rows.makeStatusView(*this, kWidth));
  // The bottom row shows what is left of its 285 pixels in the fixed window.
  const int bottom = kHeight - kTabHostHeight - kMiddleHeight - 2 * splitter_->handleWidth();
  splitter_->setSizes({kTabHostHeight, kMiddleHeight, qBound(0, bottom, kStatusHeight)});
  splitter_->setStretchFactor(MainSplitter::kMiddleRow, 1);
  setCentralWidget(splitter_);

  connect(firstDeviceTimer_, &QTimer::timeout, this, [this] { OnTimer(kFirstDeviceRefresh); });
  connect(firstUserTimer_, &QTimer::timeout, this, [this] { OnTimer(kFirstUserRefresh); });
  connect(periodicTimer_, &QTimer::timeout, this, [this] { OnTimer(kPeriodicRefresh); });
  firstDeviceTimer_->start();
  firstUserTimer_->start();
  periodicTimer_->start();
}

void MainFrame::SetApplicationLook(int value) {
  look_ = value;
  ApplyApplicationLook(value);
  lookSettings_.setValue(kLookKey, value);
  lookSettings_.sync();
}

void MainFrame::SetUnacknowledgedAlarms(int count) { setWindowTitle(CaptionWithAlarms(count)); }

QTimer* MainFrame::TimerOf(int id) const {
  switch (id) {
    case kFirstDeviceRefresh:
      return firstDeviceTimer_;
    case kFirstUserRefresh:
      return firstUserTimer_;
    case kPeriodicRefresh:
      return periodicTimer_;
  }
  return nullptr;
}

bool MainFrame::TimerActive(int id) const {
  const QTimer* timer = TimerOf(id);
  return timer != nullptr && timer->isActive();
}

void MainFrame::OnTimer(int id) {
  if (shutDown_) return;
  switch (id) {
    case kFirstDeviceRefresh:
      firstDeviceTimer_->stop();
      dataCenter_.RefreshDevices(1);
      break;
    case kFirstUserRefresh:
      firstUserTimer_->stop();
      dataCenter_.RefreshUsers();
      break;
    case kPeriodicRefresh:
      if (dataCenter_.RefreshDevices(0) == 1) dataCenter_.CheckLowMaterial();
      break;
  }
}

void MainFrame::closeEvent(QCloseEvent* event) {
  if (!shutDown_) {
    shutDown_ = true;
    firstDeviceTimer_->stop();
    firstUserTimer_->stop();
    periodicTimer_->stop();
    dataCenter_.Shutdown();
  }
  QMainWindow::closeEvent(event);
}

}  // namespace quarnel::ui
