/*
 * Builds a new view for the middle pane from a dialog id, passing the core and parent into each
 * view's constructor. Each known id gets a fresh object with the given parent, so Qt's parent
 * ownership frees it along with the parent. An id that matches no case returns nullptr, and the
 * caller must handle that. Only the map view is marked with a property before it is returned.
 */
#include "ui/views/operator_views.h"

#include "ui/views/dispensing/dispensing_view.h"
#include "ui/views/history_curve/history_curve_view.h"
#include "ui/views/device_list/device_list_view.h"
#include "ui/views/map/map_view.h"
#include "ui/views/realtime_statistics/statistics_view.h"
#include "ui/views/refill_plan/refill_plan_view.h"
#include "ui/views/remaining_level/level_view.h"
#include "ui/views/user_list/user_list_view.h"

namespace quarnel::ui {

QWidget* CreateOperatorView(int dialogId, QWidget* parent, Core& core) {
  switch (dialogId) {
    case view_ids::kRealTimeStatistics:
      return new StatisticsView(core, parent);
    case view_ids::kRemainingLevel:
      return new LevelView(core, parent);
    case view_ids::kDispensing:
      return new DispensingView(core, parent);
    case view_ids::kHistoryCurve:
      return new HistoryCurveView(core, parent);
    case view_ids::kDeviceList:
      return new DeviceListView(core, parent);
    case view_ids::kUserList:
      return new UserListView(core, parent);
    case view_ids::kMap: {
      // One map page for the run: its markers stay while other views show.
      auto* map = new MapView(core, parent);
      // The property holds the map's own id, and no other case sets it, so a reader of
      // kKeptViewProperty can tell this page from the rest.
      map->setProperty(kKeptViewProperty, view_ids::kMap);
      return map;
    }
    case view_ids::kRefillPlan:
      return new RefillPlanView(core, parent);
    // Unknown ids, including any id added to view_ids without a case here, come back as nullptr.
    default:
      return nullptr;
  }
}

}  // namespace quarnel::ui
