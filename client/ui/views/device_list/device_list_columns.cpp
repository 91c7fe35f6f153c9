/*
 * Holds the catalogue of device columns, each with a header, a default width and the
 * ClientSettings member that stores its position. It turns those positions into the shown and
 * hidden column lists, and back again. The array order, the Catalogue enum and the switches in
 * DeviceCellText, DeviceCellMayDiffer and DeviceSortValue all use the same index for the same
 * column. The model asks this code for a cell's text, a row's colour, whether a cell may have
 * changed between two rows, and a typed sort value. Columns without a case of their own sort on
 * their display text.
 */
#include "ui/views/device_list/device_list_columns.h"

#include <QColor>
#include <QDateTime>
#include <algorithm>
#include <limits>

#include "core/datacenter/instrument_id_parse.h"
#include "core/forecast/forecast_text.h"

namespace quarnel::ui {

using quarnel::ClientSettings;
using quarnel::DeviceRow;

namespace {

// The enumerators are the catalogue indices, one for one with the entries of DeviceListColumns in
// the same order.
enum Catalogue {
  kTankNo,
  kCompany,
  kSite,
  kState,
  kRemaining,
  kMortarType,
  kPhone,
  kDescription,
  kOnline,
  kInstrumentId,
  kAddress,
  kAlarmWeight,
  kLocation,
  kDailyUse,
  kRunOut,
  kLastChange,
};

// The std::string is read as UTF-8.
QString Text(const std::string& utf8) { return QString::fromStdString(utf8); }

// The eight bytes of the ID as one unsigned number, written with all twenty
// decimal digits: in numeric and in plain text order alike it sorts as the
// bytes do (the hex text would not: numeric order puts "5B" before "10").
QString InstrumentIdSortText(const std::string& idText) {
  uint64_t value = 0;
  // Each parsed byte is shifted in from the right, so the first byte ends up most significant:
  // bytes 01 02 give 0x0102 = 258.
  for (uint8_t byte : quarnel::ParseInstrumentId(idText)) value = (value << 8) | byte;
  // Padding to 20 digits, the length of the largest 64-bit value, makes text comparison agree with
  // numeric comparison: 258 becomes "00000000000000000258".
  return QStringLiteral("%1").arg(value, 20, 10, QLatin1Char('0'));
}

}  // namespace

QString RunningNumberHeader() { return QStringLiteral("序号"); }

const std::array<DeviceListColumn, kDeviceListColumnCount>& DeviceListColumns() {
  // Built on the first call; an entry's index in this array is the column number the other
  // functions take.
  static const std::array<DeviceListColumn, kDeviceListColumnCount> columns = {{
      {QStringLiteral("罐号"), 80, &ClientSettings::serialColumn},
      {QStringLiteral("公司名称"), 100, &ClientSettings::companyColumn},
      {QStringLiteral("工地名称"), 100, &ClientSettings::workSiteColumn},
      {QStringLiteral("当前状态"), 80, &ClientSettings::stateColumn},
      {QStringLiteral("当前余量"), 90, &ClientSettings::currentVolumeColumn},
      {QStringLiteral("砂浆类型"), 80, &ClientSettings::mortarTypeColumn},
      {QStringLiteral("联系电话"), 100, &ClientSettings::contactPhoneColumn},
      {QStringLiteral("描述"), 100, &ClientSettings::detailColumn},
      {QStringLiteral("是否在线"), 100, &ClientSettings::onlineColumn},
      {QStringLiteral("仪表SN号"), 155, &ClientSettings::instrumentNumberColumn},
      {QStringLiteral("地址"), 120, &ClientSettings::addressColumn},
      {QStringLiteral("报警重量"), 90, &ClientSettings::alarmWeightColumn},
      {QStringLiteral("定位坐标"), 120, &ClientSettings::locationColumn},
      {QStringLiteral("日均用量"), 80, &ClientSettings::dailyUseColumn},
      {QStringLiteral("预计用完"), 110, &ClientSettings::runOutColumn},
      {QStringLiteral("最近变化"), 210, &ClientSettings::lastChangeColumn},
  }};
  return columns;
}

std::vector<int> VisibleDeviceColumns(const ClientSettings& settings) {
  std::vector<int> list;  // the data columns; the running number stands before them at index 0
  // Positions are scanned from 1 upward, and each matching column is inserted at index p-1, or at
  // the end if the list is shorter. Example: 罐号=1, 描述=2, 地址=3 gives [罐号], then [罐号,描述], then
  // [罐号,描述,地址]. With positions 1 and 5 only, the second column is simply appended. Two columns on
  // the same position put the later catalogue entry in front. Positions of -1, 0 or above 19 are
  // never shown.
  for (int p = 1; p <= kLastColumnPosition; ++p) {
    for (int c = 0; c < kDeviceListColumnCount; ++c) {
      if (settings.*DeviceListColumns()[c].position != p) continue;
      const size_t at = std::min<size_t>(static_cast<size_t>(p - 1), list.size());
      list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), c);
    }
  }
  return list;
}

std::vector<int> HiddenDeviceColumns(const ClientSettings& settings) {
  // The visible list is recomputed, so a column is hidden exactly when VisibleDeviceColumns leaves
  // it out; the result is in catalogue order.
  const std::vector<int> visible = VisibleDeviceColumns(settings);
  std::vector<int> hidden;
  for (int c = 0; c < kDeviceListColumnCount; ++c)
    if (std::find(visible.begin(), visible.end(), c) == visible.end()) hidden.push_back(c);
  return hidden;
}

QStringList HeadersOf(const std::vector<int>& columns) {
  QStringList headers;
  for (int c : columns) headers << DeviceListColumns()[c].header;
  return headers;
}

void SetDeviceColumnOrder(ClientSettings& settings, const QStringList& visibleHeaders) {
  // Resetting every position first hides any column that is not named. A header matching no
  // catalogue entry is ignored, and a header named twice keeps its later position.
  for (const DeviceListColumn& column : DeviceListColumns()) settings.*column.position = -1;
  for (int i = 0; i < visibleHeaders.size(); ++i)
    for (const DeviceListColumn& column : DeviceListColumns())
      if (column.header == visibleHeaders[i]) settings.*column.position = i + 1;
}

int DeviceColumnOf(const QString& header) {
  // Linear search; the first catalogue entry with an equal header wins.
  for (int c = 0; c < kDeviceListColumnCount; ++c)
    if (DeviceListColumns()[static_cast<size_t>(c)].header == header) return c;
  return -1;
}

QString DeviceCellText(int column, const DeviceRow& d) {
  switch (column) {
    case kTankNo: return Text(d.tankNo);
    case kCompany: return Text(d.companyName);
    case kSite: return Text(d.siteName);
    case kState: return QString::fromUtf8(quarnel::StateTextOf(d));
    // A negative remaining amount shows as an empty cell.
    case kRemaining: return d.remaining < 0 ? QString() : QString::number(d.remaining);
    case kMortarType: return Text(d.mortarType);
    case kPhone: return Text(d.contactPhone);
    case kDescription: return Text(d.description);
    case kOnline: return d.online ? QStringLiteral("在线") : QStringLiteral("离线");
    case kInstrumentId: return Text(d.instrumentId);
    case kAddress: return Text(d.address);
    case kAlarmWeight: return QString::number(d.alarmWeight);
    // Y is written before X, each with four decimals and joined by a hyphen; a negative value adds
    // its own minus sign, giving a double hyphen.
    case kLocation: return QString::asprintf("%.4f-%.4f", d.coordY, d.coordX);
    case kDailyUse: return Text(quarnel::forecast::DailyUseText(d.forecast));
    // This text reads the clock, so it can change while the row stays the same;
    // DeviceCellMayDiffer compares only the row's fields.
    case kRunOut: return Text(quarnel::forecast::EmptyCellText(d.forecast, QDateTime::currentSecsSinceEpoch()));
    case kLastChange: return LastChangeText(d, QDateTime::currentSecsSinceEpoch());
  }
  return {};
}

QVariant DeviceRowColour(const quarnel::LinkState& link, const DeviceRow& d) {
  // A stale link wins over a stuck reading; an empty QVariant leaves the view's default colour.
  if (link.Stale()) return QColor(150, 150, 150);
  if (d.readingStuck) return QColor(170, 80, 0);
  return {};
}

QString LastChangeText(const DeviceRow& d, qint64 now) {
  // A zero timestamp means the change time is unknown, so the cell is empty.
  if (d.weightChangedAt == 0) return {};
  // A time in the future counts as 0 hours. Example: 30 hours ago gives "30小时", 50 hours gives
  // 50/24 = 2, so "2天", and under 3600 seconds gives "不到1小时".
  const qint64 hours = std::max<qint64>(now - d.weightChangedAt, 0) / 3600;
  const QString age = hours < 1    ? QStringLiteral("不到1小时")
                      : hours < 48 ? QStringLiteral("%1小时").arg(hours)
                                   : QStringLiteral("%1天").arg(hours / 24);
  QString text = QDateTime::fromSecsSinceEpoch(d.weightChangedAt).toString(QStringLiteral("MM-dd HH:mm")) +
                 QStringLiteral("（%1）").arg(age);
  if (d.readingStuck) text += QStringLiteral("  ") + QString::fromUtf8(quarnel::kReadingStuckText);
  return text;
}

bool DeviceCellMayDiffer(int column, const DeviceRow& a, const DeviceRow& b) {
  switch (column) {
    case kTankNo: return a.tankNo != b.tankNo;
    case kCompany: return a.companyName != b.companyName;
    case kSite: return a.siteName != b.siteName;
    // The state is compared only through Low(), the same value it sorts on.
    case kState: return a.Low() != b.Low();
    case kRemaining: return a.remaining != b.remaining;
    case kMortarType: return a.mortarType != b.mortarType;
    case kPhone: return a.contactPhone != b.contactPhone;
    case kDescription: return a.description != b.description;
    case kOnline: return a.online != b.online;
    case kInstrumentId: return a.instrumentId != b.instrumentId;
    case kAddress: return a.address != b.address;
    case kAlarmWeight: return a.alarmWeight != b.alarmWeight;
    case kLocation: return a.coordX != b.coordX || a.coordY != b.coordY;
    case kDailyUse:
    // Both forecast columns are compared by the whole forecast value; the clock's part in the
    // run-out text is not covered.
    case kRunOut: return a.forecast != b.forecast;
    // The stuck flag appears in the last-change text, so it counts here too.
    case kLastChange: return a.weightChangedAt != b.weightChangedAt || a.readingStuck != b.readingStuck;
  }
  return false;
}

QVariant DeviceSortValue(int column, const DeviceRow& d) {
  switch (column) {
    // The state sorts on the Low() flag, not on its text.
    case kState: return d.Low();
    case kRemaining: return d.remaining;
    case kAlarmWeight: return d.alarmWeight;
    case kOnline: return d.online;
    case kInstrumentId: return InstrumentIdSortText(d.instrumentId);
    // Without a forecast: no sort value, so last.
    case kDailyUse: return d.forecast.available ? QVariant(d.forecast.dailyUseKg) : QVariant();
    case kRunOut:
      if (!d.forecast.available) return {};
      // A forecast without a likely empty time gets the largest int64, so it compares greater than
      // any dated one.
      return qlonglong{d.forecast.empty.likely.value_or(std::numeric_limits<int64_t>::max())};
    case kLastChange: return static_cast<qlonglong>(d.weightChangedAt);
  }
  // Columns without a case above sort on their display text.
  return DeviceCellText(column, d);
}

}  // namespace quarnel::ui
