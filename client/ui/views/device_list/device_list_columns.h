#pragma once
// The fifteen device columns of the device list: header, width, the
// setting that holds the column's position (1, 2, 3 ... or -1 for hidden),
// the cell text of a device row and the typed value the list sorts on.
// Column 0 of the list is always "序号", the running number.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <cstdint>
#include <vector>

#include "core/datacenter/device_snapshot.h"
#include "core/settings/client_settings.h"

namespace quarnel::ui {

struct DeviceListColumn {
  QString header;
  int width;
  int32_t quarnel::ClientSettings::*position;
};

inline constexpr int kDeviceListColumnCount = 16;
inline constexpr int kRunningNumberWidth = 45;
// The builder places columns by the positions 1 to this.
inline constexpr int kLastColumnPosition = 19;

QString RunningNumberHeader();

// In catalogue order: the order in which hidden columns are listed.
const std::array<DeviceListColumn, kDeviceListColumnCount>& DeviceListColumns();

// The visible columns as catalogue indices, in the list's order: for each
// position p from 1 to 19, each column whose setting is p is inserted at
// index p, or at the end while the list has fewer columns.
std::vector<int> VisibleDeviceColumns(const quarnel::ClientSettings& settings);
// The columns the list does not show, in catalogue order.
std::vector<int> HiddenDeviceColumns(const quarnel::ClientSettings& settings);
QStringList HeadersOf(const std::vector<int>& columns);

// What the chooser's "确定" writes: every setting -1, then 1, 2, 3 ... for
// the named columns in the given order.
void SetDeviceColumnOrder(quarnel::ClientSettings& settings, const QStringList& visibleHeaders);

// The catalogue column with this header; -1 for none.
int DeviceColumnOf(const QString& header);

// The cell of a catalogue column for one device row.
QString DeviceCellText(int column, const quarnel::DeviceRow& device);
// The cell "最近变化": when the weight last changed and how long ago
// ("03-01 08:15（5小时）", days from 48 hours on), followed by
// "  读数长时间未变" for a stuck reading. Empty when unknown.
QString LastChangeText(const quarnel::DeviceRow& device, qint64 now);
// The text colour of a row: muted while the link is down (nothing looks
// live), a stuck reading in its own colour; none otherwise.
QVariant DeviceRowColour(const quarnel::LinkState& link, const quarnel::DeviceRow& device);
// Whether the cell (and its sort value) can differ between the two rows
// (cheaper than comparing the texts; a true answer may still give the same
// text).
bool DeviceCellMayDiffer(int column, const quarnel::DeviceRow& a, const quarnel::DeviceRow& b);
// What the list sorts on for a catalogue column: texts for names and tank
// numbers (natural and pinyin order), numbers for weights, the state as of
// now (正常 before 缺料), and the instrument ID as its eight bytes in order.
QVariant DeviceSortValue(int column, const quarnel::DeviceRow& device);

}  // namespace quarnel::ui
