#pragma once
// Widths of the device list's columns from the list's font: each column is
// as wide as its header or the widest text it typically holds (an
// instrument ID, coordinates, a mobile or landline number, a company name of
// twelve characters), so they show whole at any font size.
#include <QFontMetrics>
#include <QString>

namespace quarnel::ui {

// Room around a cell's text: the view's margins and a little air.
int DeviceCellPadding(const QFontMetrics& metrics);
// The width of the column with this header (any header: a column without a
// typical text is as wide as its header).
int DeviceColumnWidth(const QString& header, const QFontMetrics& metrics);
// The running number "序号" up to five digits.
int RunningNumberColumnWidth(const QFontMetrics& metrics);

}  // namespace quarnel::ui
