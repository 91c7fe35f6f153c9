#pragma once
// RefillPlanView, the view "补料计划": every tank sorted by the time it
// reaches its alarm weight, with its remaining weight, daily use, forecast
// and refill amount; rows due within 24 h in red, within 48 h in orange;
// filters by company and site; "导出" writes the rows as shown to a CSV file.
// The rows follow the device snapshot, whose rows carry the core's forecast.
#include <QWidget>
#include <functional>

#include "core/datacenter/device_snapshot.h"

class QComboBox;
class QPushButton;
class QTableView;

namespace quarnel::ui {

class Core;
class RefillPlanModel;
class SortProxy;

class RefillPlanView : public QWidget {
  Q_OBJECT
 public:
  using MessageShower = std::function<void(QWidget* parent, const QString& text)>;
  using SavePathAsker = std::function<QString(QWidget* owner)>;
  using Clock = std::function<int64_t()>;  // Unix seconds

  explicit RefillPlanView(Core& core, QWidget* parent = nullptr, MessageShower showMessage = {},
                          SavePathAsker askSavePath = {}, Clock clock = {});

  QTableView* Table() const { return table_; }
  QComboBox* CompanyFilter() const { return company_; }
  QComboBox* SiteFilter() const { return site_; }
  QPushButton* ExportButton() const { return exportButton_; }
  int TankCount() const;
  int DueWithin24Hours() const;
  // How many rows have a forecast.
  int Forecasts() const;
  // Writes the rows in the order shown; an empty text on success, else the reason.
  QString ExportPlan(const QString& path) const;

 private:
  void ShowDevices(quarnel::DeviceSnapshotPtr snapshot);
  void FillFilters();
  void Redraw();
  void Export();

  MessageShower showMessage_;
  SavePathAsker askSavePath_;
  Clock clock_;
  quarnel::DeviceSnapshotPtr snapshot_;
  QComboBox* company_;
  QComboBox* site_;
  QPushButton* exportButton_;
  QTableView* table_;
  RefillPlanModel* model_;
  SortProxy* proxy_;
};

}  // namespace quarnel::ui
