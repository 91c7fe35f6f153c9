#pragma once
// The text of the link's status bar: the server, whether the link stands,
// when the device table last arrived, and while a logged-in link waits too
// long for its device table, how many checks found none.
//   "服务器 10.0.0.5:18000    已连接    设备数据 08:15:02"
#include <QString>

#include "core/datacenter/link_state.h"

namespace quarnel::ui {

// "HH:MM:SS" in local time of seconds since 1970 UTC.
QString LocalClock(qint64 unixSeconds);
QString LinkStatusText(const quarnel::LinkState& link);
// The caption's mark while the link is down.
inline QString LinkDownCaptionMark() { return QStringLiteral("（连接中断）"); }

}  // namespace quarnel::ui
