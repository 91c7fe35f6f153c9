#include "ui/frame/alarm_caption.h"

#include "ui/frame/main_frame.h"

namespace quarnel::ui {

QString CaptionWithAlarms(int unacknowledged) {
  if (unacknowledged <= 0) return MainFrame::Caption();
  return QStringLiteral("%1 — %2 条未确认报警").arg(MainFrame::Caption()).arg(unacknowledged);
}

}  // namespace quarnel::ui
