#include "ui/tour/device_list_visit.h"

#include <QAbstractItemModel>
#include <QLineEdit>

#include "ui/tour/tour_wait.h"
#include "ui/views/device_list/column_chooser_dialog.h"
#include "ui/views/device_list/device_edit_dialog.h"
#include "ui/views/device_list/device_list_proxy.h"
#include "ui/views/device_list/device_list_view.h"
#include "ui/widgets/report_table.h"

namespace quarnel::ui {

namespace {

constexpr int kWaitForRowsMs = 30000;

// "查找" with the first tank number shown but its last character, as an
// operator looks for a series of tanks; the list is whole again afterwards.
void ShowFilteredList(DeviceListView& view, TourGuide& guide) {
  const quarnel::DeviceRow* first = view.DeviceShownAt(view.Proxy()->index(0, 0));
  if (!first || first->tankNo.empty()) return;
  const QString tank = QString::fromStdString(first->tankNo);
  const QString text = tank.left(std::max<qsizetype>(1, tank.size() - 1));
  view.FilterEdit()->setText(text);
  guide.Report(QStringLiteral("view 设备管理: 查找 \"%1\" keeps %2 rows").arg(text).arg(view.RowCount()));
  guide.Save(view, QStringLiteral("设备管理-查找"));
  view.FilterEdit()->clear();
}

// Reports the rows and saves pictures of the column chooser and of the
// editor of the first row shown.
void ShowDeviceList(DeviceListView& view, TourGuide& guide) {
  guide.Report(QStringLiteral("view 设备管理: %1 rows").arg(view.RowCount()));
  const std::unique_ptr<ColumnChooserDialog> chooser = view.NewColumnChooser();
  chooser->show();
  guide.Save(*chooser, QStringLiteral("设备管理-字段选择"));
  chooser->reject();
  if (view.RowCount() > 0) {
    const QModelIndex first = view.Proxy()->index(0, 0);
    view.List()->setCurrentIndex(first);
    const std::unique_ptr<DeviceEditDialog> editor = view.NewEditorFor(first);
    editor->show();
    guide.Save(*editor, QStringLiteral("设备管理-新增修改"));
    editor->reject();
    ShowFilteredList(view, guide);
  }
}

}  // namespace

// Waits for the device rows (or until the wait is over).
void VisitDeviceList(DeviceListView& view, TourGuide& guide, std::function<void()> done) {
  TourWaitUntil(
      &view, kWaitForRowsMs, [&view] { return view.RowCount() > 0; },
      [&view, &guide, done](bool) {
        ShowDeviceList(view, guide);
        done();
      });
}

}  // namespace quarnel::ui
