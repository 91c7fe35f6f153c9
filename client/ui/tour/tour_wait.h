#pragma once
// A view's wait during the demo tour: its data arrives from the data server
// some time after the view is shown, so the visit asks until it is there.
#include <QObject>
#include <QTimer>
#include <functional>

namespace quarnel::ui {

inline constexpr int kTourPollMs = 200;

// Asks ready() at once and then every kTourPollMs on context's thread until
// it holds or limitMs have passed, then calls then() with whether it held.
// Nothing more is called once context is gone.
inline void TourWaitUntil(QObject* context, int limitMs, std::function<bool()> ready,
                          std::function<void(bool)> then, int waitedMs = 0) {
  if (ready()) {
    then(true);
  } else if (waitedMs >= limitMs) {
    then(false);
  } else {
    QTimer::singleShot(kTourPollMs, context, [context, limitMs, ready, then, waitedMs] {
      TourWaitUntil(context, limitMs, ready, then, waitedMs + kTourPollMs);
    });
  }
}

}  // namespace quarnel::ui
