#pragma once
// One line of the status list as the core reports it.
#include <QMetaType>
#include <QString>

namespace quarnel::ui {

struct StatusLine {
  QString text;
  int kind = 0;         // quarnel::StatusKind: 1 failure or alarm, 2 success
  qint64 alarmId = 0;   // the alarm a line raised; 0 for other lines
};

}  // namespace quarnel::ui

Q_DECLARE_METATYPE(quarnel::ui::StatusLine)
