#include "ui/app/freed_memory_return.h"

#include <malloc.h>

#include "ui/model/core.h"

namespace quarnel::ui {

FreedMemoryReturn::FreedMemoryReturn(Core& core, QObject* parent) : QObject(parent) {
  // The first change after a trim starts the minute; later ones ride on it.
  connect(&core, &Core::devicesChanged, this, [this] {
    if (!timer_.isActive()) timer_.start();
  });
  timer_.setSingleShot(true);
  timer_.setInterval(kEveryMs);
  timer_.setTimerType(Qt::VeryCoarseTimer);
  connect(&timer_, &QTimer::timeout, this, [] { malloc_trim(0); });
}

}  // namespace quarnel::ui
