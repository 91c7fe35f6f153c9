#pragma once
// The main window's caption: "Sandrel客户端", followed while alarms await
// acknowledgement by their count: "Sandrel客户端 — 3 条未确认报警".
#include <QString>

namespace quarnel::ui {

QString CaptionWithAlarms(int unacknowledged);

}  // namespace quarnel::ui
