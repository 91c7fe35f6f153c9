#include "ui/frame/alarm_caption.h"

#include "ui/frame/main_frame.h"

QString CaptionWithAlarms(int unacknowledged) {
  if (unacknowledged <= 0) return CMainFrame::Caption();
  return QStringLiteral("%1 — %2 条未确认报警").arg(CMainFrame::Caption()).arg(unacknowledged);
}
