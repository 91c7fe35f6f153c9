#include "ui/frame/main_frame.h"

#include <QCloseEvent>
#include <QLabel>
#include <QStatusBar>
#include <algorithm>
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>

#include "ui/frame/alarm_caption.h"
#include "ui/frame/application_look.h"
#include "ui/frame/frame_jobs.h"
#include "ui/frame/link_status_text.h"
#include "ui/frame/window_fit.h"
#include "ui/resources/login_pictures.h"

namespace quarnel::ui {

namespace {

const QString kLookKey = QStringLiteral("ApplicationLook");
const QString kGeometryKey = QStringLiteral("MainWindow/geometry");
const QString kSplitterKey = QStringLiteral("MainWindow/splitter");

// What a window system of this kind adds around a window, until the window
// is shown and the real frame is known.
constexpr QMargins kTypicalFrame(4, 30, 4, 4);

}  // namespace

MainFrame::MainFrame(FrameJobs& jobs, QSettings& settings, const Rows& rows, QWidget* parent)
    : QMainWindow(parent),
      jobs_(jobs),
      settings_(settings),
      splitter_(new MainSplitter(this)),
      look_(settings.value(kLookKey, kDefaultApplicationLook).toInt()) {
  setWindowTitle(Caption());
  setWindowIcon(DrawWindowIcon());
  linkStatus_ = new QLabel(this);
  linkStatus_->setObjectName(QStringLiteral("linkStatus"));
  statusBar()->addWidget(linkStatus_, 1);
  statusBar()->setSizeGripEnabled(false);
  SetApplicationLook(look_);
  resize(kPreferredWidth, kPreferredHeight);

  QWidget* strip = rows.makeTabHost(*this);
  splitter_->addWidget(strip);
  QWidget* firstView = rows.makeFirstView ? rows.makeFirstView(nullptr) : nullptr;
  splitter_->addWidget(firstView ? firstView : new QWidget);
  splitter_->SetMiddleView(firstView);
  splitter_->addWidget(rows.makeStatusView(*this));
  // The strip keeps its own height, the status list its 285 pixels; the
  // operator view takes what the window has beyond them.
  const int stripHeight = std::max({strip->sizeHint().height(), strip->minimumSizeHint().height(), strip->minimumHeight()});
  splitter_->setSizes({stripHeight, kPreferredHeight - stripHeight - kStatusHeight, kStatusHeight});
  splitter_->setStretchFactor(MainSplitter::kTabHostRow, 0);
  splitter_->setStretchFactor(MainSplitter::kMiddleRow, 1);
  splitter_->setStretchFactor(MainSplitter::kStatusRow, 0);
  setCentralWidget(splitter_);

  firstDeviceTimer_.setSingleShot(true);
  firstUserTimer_.setSingleShot(true);
  connect(&firstDeviceTimer_, &QTimer::timeout, this, &MainFrame::OnFirstDeviceRefresh);
  connect(&firstUserTimer_, &QTimer::timeout, this, &MainFrame::OnFirstUserRefresh);
  connect(&periodicTimer_, &QTimer::timeout, this, &MainFrame::OnPeriodicRefresh);
  firstDeviceTimer_.start(kFirstDeviceRefreshMs);
  firstUserTimer_.start(kFirstUserRefreshMs);
  periodicTimer_.start(kPeriodicRefreshMs);
}

void MainFrame::SetApplicationLook(int value) {
  look_ = value;
  ApplyApplicationLook(value);
  settings_.setValue(kLookKey, value);
  settings_.sync();
}

void MainFrame::SetUnacknowledgedAlarms(int count) {
  unacknowledged_ = count;
  UpdateCaption();
}

void MainFrame::SetLink(const quarnel::LinkState& link) {
  // Red while the data shown is not current (the style only when that changes:
  // the state comes with every periodic job).
  const QString style = link.connected ? QString() : QStringLiteral("color: rgb(190, 10, 10);");
  if (linkStatus_->styleSheet() != style) linkStatus_->setStyleSheet(style);
  link_ = link;
  linkStatus_->setText(LinkStatusText(link));
  linkDown_ = link.Stale();
  UpdateCaption();
}

void MainFrame::UpdateCaption() {
  setWindowTitle(CaptionWithAlarms(unacknowledged_) + (linkDown_ ? LinkDownCaptionMark() : QString()));
}

void MainFrame::ShowRestored() {
  const bool restored = restoreGeometry(settings_.value(kGeometryKey).toByteArray());
  if (!restored) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(0, 0, kPreferredWidth, kPreferredHeight);
    setGeometry(FittedWindowGeometry(QSize(kPreferredWidth, kPreferredHeight), kTypicalFrame, available));
  }
  splitter_->restoreState(settings_.value(kSplitterKey).toByteArray());
  show();
}

void MainFrame::SaveWindowState() {
  settings_.setValue(kGeometryKey, saveGeometry());
  settings_.setValue(kSplitterKey, splitter_->saveState());
  settings_.sync();
}

void MainFrame::OnFirstDeviceRefresh() {
  if (!shutDown_) jobs_.StartDeviceQuery();
}

void MainFrame::OnFirstUserRefresh() {
  if (!shutDown_) jobs_.StartUserQuery();
}

void MainFrame::OnPeriodicRefresh() {
  if (!shutDown_) jobs_.PeriodicRefresh();
}

void MainFrame::closeEvent(QCloseEvent* event) {
  if (!shutDown_) {
    shutDown_ = true;
    firstDeviceTimer_.stop();
    firstUserTimer_.stop();
    periodicTimer_.stop();
    SaveWindowState();
    jobs_.Shutdown();
  }
  QMainWindow::closeEvent(event);
}

}  // namespace quarnel::ui
