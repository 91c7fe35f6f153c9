/*
 * Maps the view_ids dialog ids to the names their strip buttons show; an id outside the eight
 * listed falls through to an empty string.
 */
#include "ui/views/view_names.h"

namespace quarnel::ui {

QString OperatorViewName(int dialogId) {
  switch (dialogId) {
    case view_ids::kRealTimeStatistics:
      return QStringLiteral("实时统计");
    case view_ids::kHistoryCurve:
      return QStringLiteral("历史曲线");
    case view_ids::kMap:
      return QStringLiteral("地图");
    case view_ids::kDeviceList:
      return QStringLiteral("设备管理");
    case view_ids::kUserList:
      return QStringLiteral("用户管理");
    case view_ids::kDispensing:
      return QStringLiteral("打料统计");
    case view_ids::kRemainingLevel:
      return QStringLiteral("余量信息");
    case view_ids::kRefillPlan:
      return QStringLiteral("补料计划");
  }
  return {};
}

}  // namespace quarnel::ui
