#include "ui/frame/link_status_text.h"

#include <QDateTime>
#include <QStringList>

namespace quarnel::ui {

QString LocalClock(qint64 unixSeconds) {
  return QDateTime::fromSecsSinceEpoch(unixSeconds).toString(QStringLiteral("HH:mm:ss"));
}

QString LinkStatusText(const quarnel::LinkState& link) {
  QStringList parts;
  parts << QStringLiteral("服务器 %1").arg(QString::fromStdString(link.server));
  if (link.connected)
    parts << QStringLiteral("已连接");
  else if (link.tableTime != 0)
    parts << QStringLiteral("连接中断");
  else
    parts << (link.loggedIn ? QStringLiteral("已登录") : QStringLiteral("连接中"));
  if (link.tableTime != 0) parts << QStringLiteral("设备数据 %1").arg(LocalClock(link.tableTime));
  if (link.tableOverdue)
    parts << QStringLiteral("设备列表尚未收到，正在重试（第 %1 次）").arg(link.tableTries);
  return parts.join(QStringLiteral("    "));
}

}  // namespace quarnel::ui
