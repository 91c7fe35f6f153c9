/*
 * Asks an outside script to pause the data server by writing a request file into the tour folder.
 * It then polls the main frame's link state until the link goes stale, saves the device list and
 * the map, polls until the link reconnects, and saves both again. The steps chain through
 * callbacks. done_ runs at the end of the chain, or at the first failed request or timed-out wait,
 * and the remaining steps are then skipped. Both waits share one timer, which each WaitFor
 * restarts.
 */
#include "ui/app/demo_tour_outage.h"

#include <QDateTime>
#include <QFile>
#include <QTimer>

#include "ui/frame/main_frame.h"
#include "ui/frame/view_strip.h"
#include "ui/tour/tour_guide.h"
#include "ui/views/view_names.h"
#include "ui/widgets/image_button.h"

namespace quarnel::ui {

namespace {

constexpr int kCheckEveryMs = 200;
// The link notices a silent server after three unanswered requests; the
// pause lasts 20 s, and a new login and device table follow it.
constexpr int kWaitLimitMs = 45000;
constexpr int kListSettleMs = 600;
constexpr int kMapSettleMs = 4000;

}  // namespace

QString TourLinkLine(bool connected, qint64 tableTime, qint64 now) {
  // A table time of 0 means there is no device table yet.
  if (tableTime == 0) return QStringLiteral("link: %1, no device table").arg(connected ? "connected" : "interrupted");
  // The age is now minus tableTime in seconds, floored at 0; now 1000 with tableTime 970 gives "30
  // s old".
  return QStringLiteral("link: %1, device table %2 s old")
      .arg(connected ? QStringLiteral("connected") : QStringLiteral("interrupted"))
      .arg(std::max<qint64>(0, now - tableTime));
}

TourOutage::TourOutage(MainFrame& frame, ViewStrip& strip, TourGuide& guide, const QDir& folder, QObject* parent)
    : QObject(parent), frame_(&frame), strip_(&strip), guide_(guide), folder_(folder) {}

void TourOutage::Run(std::function<void()> done) {
  done_ = std::move(done);
  QFile request(folder_.filePath(RequestFileName()));
  // If the file cannot be opened or written, failure 7 is reported through the guide and the
  // outage ends at once, so the tour carries on to the alarm list.
  if (!request.open(QIODevice::WriteOnly) || request.write("pause 20\n") < 0) {
    guide_.Fail(7, QStringLiteral("could not ask for the outage: %1").arg(request.fileName()));
    done_();
    return;
  }
  request.close();
  guide_.Report(QStringLiteral("outage: asked for a 20 s pause of the data server"));
  WaitFor(true, QStringLiteral("the link's loss"), [this] {
    SavePictures(QStringLiteral("outage"), [this] {
      WaitFor(false, QStringLiteral("the link's return"), [this] { SavePictures(QStringLiteral("returned"), done_); });
    });
  });
}

void TourOutage::WaitFor(bool stale, const QString& what, std::function<void()> then) {
  waiting_.start();
  auto check = std::make_shared<std::function<void()>>();
  *check = [this, stale, what, then, check] {
    if (!frame_) return;
    // With stale set it waits for Link().Stale(); otherwise it waits for connected.
    const bool reached = stale ? frame_->Link().Stale() : frame_->Link().connected;
    if (reached) {
      guide_.Report(QStringLiteral("outage: %1 after %2 ms").arg(what).arg(waiting_.elapsed()));
      then();
      return;
    }
    // After kWaitLimitMs without reaching the state, it fails with code 7 and calls done_
    // directly, skipping the remaining pictures.
    if (waiting_.elapsed() > kWaitLimitMs) {
      guide_.Fail(7, QStringLiteral("outage: no sign of %1 within %2 s").arg(what).arg(kWaitLimitMs / 1000));
      done_();
      return;
    }
    QTimer::singleShot(kCheckEveryMs, this, *check);
  };
  (*check)();
}

void TourOutage::SavePictures(const QString& when, std::function<void()> then) {
  // The device list is saved first after a short settle, then the map after a longer one.
  ShowAndSave(view_ids::kDeviceList, when + QStringLiteral("-device-list"), kListSettleMs, [this, when, then] {
    ShowAndSave(view_ids::kMap, when + QStringLiteral("-map"), kMapSettleMs, then);
  });
}

void TourOutage::ShowAndSave(int viewId, const QString& name, int settleMs, std::function<void()> then) {
  if (!frame_ || !strip_) return;
  strip_->ViewButton(viewId)->click();
  QTimer::singleShot(settleMs, this, [this, name, then] {
    if (!frame_) return;
    guide_.Save(*frame_, name);
    then();
  });
}

}  // namespace quarnel::ui
