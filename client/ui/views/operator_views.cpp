#include "ui/views/operator_views.h"

#include "core/datacenter/data_center.h"
#include "ui/views/dispensing/form_dlg5.h"
#include "ui/views/history_curve/form_dlg7.h"
#include "ui/views/device_list/form_dlg3.h"
#include "ui/views/map/form_dlg2.h"
#include "ui/views/placeholder_view.h"
#include "ui/views/realtime_statistics/from_dlg1.h"
#include "ui/views/remaining_level/form_dlg6.h"
#include "ui/views/user_list/form_dlg4.h"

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
  }
  return {};
}

QWidget* CreateOperatorView(int dialogId, QWidget* parent, quarnel::CDataCenter& dataCenter) {
  switch (dialogId) {
    case view_ids::kRealTimeStatistics:
      return new FromDlg1(dataCenter, parent);
    case view_ids::kRemainingLevel:
      return new FormDlg6(dataCenter, parent);
    case view_ids::kDispensing:
      return new FormDlg5(dataCenter, parent);
    case view_ids::kHistoryCurve:
      return new CFormDlg7(dataCenter, parent);
    case view_ids::kDeviceList:
      return new FormDlg3(dataCenter, parent);
    case view_ids::kUserList:
      return new FormDlg4(dataCenter, parent);
    case view_ids::kMap:
      return new FormDlg2(dataCenter, parent);
    default:
      break;
  }
  const QString name = OperatorViewName(dialogId);
  if (name.isEmpty()) return nullptr;
  return new PlaceholderView(name, parent);
}
