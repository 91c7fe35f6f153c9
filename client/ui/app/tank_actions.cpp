/*
 * Turns a request for one tank into showing a view and acting there. Run takes an instrument ID
 * from a view's signal; RunForAlarm finds the alarm's record first. Both convert the int through
 * TankActionOf and meet in Act, which looks the ID up in the core's device list and uses the hooks
 * to bring up the map, history curve or device list.
 */
#include "ui/app/tank_actions.h"

#include <QMetaMethod>
#include <QTimer>
#include <QWidget>

#include "ui/model/core.h"
#include "ui/views/device_list/device_list_view.h"
#include "ui/views/history_curve/history_curve_view.h"
#include "ui/views/view_names.h"

namespace quarnel::ui {

namespace {
// Normalised signature that Follow looks up; a view whose meta-object lacks it is ignored.
const char* const kSignal = "tankActionRequested(QString,int)";
}  // namespace

TankActions::TankActions(Core& core, Hooks hooks, QObject* parent)
    : QObject(parent), core_(core), hooks_(std::move(hooks)) {}

bool TankActions::Run(const QString& instrumentId, int action) {
  const std::optional<TankAction> known = TankActionOf(action);
  return known && Act(instrumentId, {}, *known);
}

bool TankActions::RunForAlarm(qint64 alarmId, int action) {
  const std::optional<TankAction> known = TankActionOf(action);
  // Zero names no alarm, and an ID not among the core's alarms also gives false.
  if (!known || alarmId == 0) return false;
  for (const quarnel::AlarmRecord& alarm : core_.Alarms())
    if (alarm.id == alarmId)
      return Act(QString::fromStdString(alarm.instrumentId), QString::fromStdString(alarm.tankNo), *known);
  return false;
}

void TankActions::Follow(QObject* view) {
  if (!view || view->metaObject()->indexOfSignal(kSignal) < 0) return;
  const QMetaMethod signal = view->metaObject()->method(view->metaObject()->indexOfSignal(kSignal));
  // Run is a public slot, so it is found by its signature; connecting through QMetaMethod needs no
  // compile-time view type.
  const QMetaMethod slot = metaObject()->method(metaObject()->indexOfMethod("Run(QString,int)"));
  connect(view, signal, this, slot);
}

bool TankActions::Act(const QString& instrumentId, const QString& tankNo, TankAction action) {
  // A listed device's tank number replaces the alarm's; a device no longer listed keeps the
  // alarm's number, and a plain Run starts with none.
  QString tank = tankNo;
  bool listed = false;
  for (const quarnel::DeviceRow& row : core_.Devices()->rows)
    if (QString::fromStdString(row.instrumentId) == instrumentId) {
      tank = QString::fromStdString(row.tankNo);
      listed = true;
      break;
    }
  // So every action except DeviceInfo needs a tank number, and DeviceInfo needs the device listed.
  if (tank.isEmpty() && action != TankAction::DeviceInfo) return false;
  switch (action) {
    case TankAction::Locate:
      // Returns true even without a locateOnMap hook, and then no view is shown.
      if (hooks_.locateOnMap) hooks_.locateOnMap(hooks_.showView(view_ids::kMap), tank);
      return true;
    case TankAction::History24h:
      // False when the view shown in the middle pane is not a HistoryCurveView.
      if (auto* history = qobject_cast<HistoryCurveView*>(hooks_.showView(view_ids::kHistoryCurve))) {
        history->QueryLastDay(tank, hooks_.now());
        return true;
      }
      return false;
    case TankAction::DeviceInfo:
      if (!listed) return false;
      if (auto* devices = qobject_cast<DeviceListView*>(hooks_.showView(view_ids::kDeviceList))) {
        // The editor is modal: the list is drawn first.
        QTimer::singleShot(0, devices, [devices, instrumentId] { devices->EditDeviceWithId(instrumentId); });
        return true;
      }
      return false;
  }
  return false;
}

}  // namespace quarnel::ui
