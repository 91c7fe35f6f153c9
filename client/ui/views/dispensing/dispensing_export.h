#pragma once
// "报表导出" of the dispensing table: the header line, then one line per tank,
// as CSV in GBK with CR LF lines.
#include <QDate>
#include <QString>
#include <vector>

#include "core/report/csv_file.h"
#include "ui/views/dispensing/dispensing_copy.h"

namespace quarnel::ui {

namespace dispensing {

// The name the save dialog offers.
inline const QString kDefaultExportName = QStringLiteral("打料历史.csv");

// The lines of the file: "序号,罐号" and the day labels, then per tank its
// row number, name and totals.
std::vector<quarnel::CsvRow> ExportRows(const DispensingCopy& copy, QDate start);

// Writes the file whole or not at all; an empty text on success, otherwise
// the reason.
QString ExportTo(const QString& path, const DispensingCopy& copy, QDate start);

}  // namespace dispensing

}  // namespace quarnel::ui
