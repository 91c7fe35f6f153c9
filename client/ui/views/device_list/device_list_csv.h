#pragma once
// "导出列表" of the device list: the rows and columns as the list shows them
// (visible columns in their shown order, rows as sorted and filtered, the
// texts as shown), written with the dispensing export's rules: GBK, CR LF,
// quotes only where a field needs them, the file whole or not at all.
#include <QString>
#include <vector>

#include "core/report/csv_file.h"

class QTableView;

namespace quarnel::ui {

inline const QString kDeviceListExportName = QStringLiteral("设备列表.csv");

std::vector<quarnel::CsvRow> ShownTableRows(const QTableView& table);

// An empty text on success, otherwise the reason.
QString ExportShownTable(const QString& path, const QTableView& table);

}  // namespace quarnel::ui
