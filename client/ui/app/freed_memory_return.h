#pragma once
// Hands the memory the program freed back to the system, now and then:
// glibc keeps freed heap pages (the snapshots, models and answers that a busy
// fleet replaces every few seconds) resident for reuse, some megabytes that
// an all-day program need not hold. It trims at most once a minute, and only
// after the devices changed, so a program at rest does nothing.
#include <QObject>
#include <QTimer>

namespace quarnel::ui {

class Core;

class FreedMemoryReturn final : public QObject {
  Q_OBJECT
 public:
  static constexpr int kEveryMs = 60'000;

  explicit FreedMemoryReturn(Core& core, QObject* parent = nullptr);

 private:
  QTimer timer_;
};

}  // namespace quarnel::ui
