#pragma once
// The plain report list of the device list and the dispensing table: its
// rows come ordered from their source, so it sorts nothing and a click on a
// column header changes nothing.
#include <QTableView>

namespace quarnel::ui {

class ReportTable : public QTableView {
  Q_OBJECT
 public:
  explicit ReportTable(QWidget* parent = nullptr);
};

}  // namespace quarnel::ui
