#pragma once
// The alarm list "报警列表": every kept alarm, newest first, filtered by
// kind and by "只显示未确认"; the selected alarms are acknowledged with
// "确认报警" (or Ctrl+Return), and the rows shown are exported to a CSV file
// with "报表导出" as the dispensing table is: a save dialog asking before it
// overwrites, GBK text, CR LF records.
//
// The dialog is not modal, so alarms keep arriving while it is open; its
// owner calls Reload when the kept alarms change. The owner keeps it for the
// run (its filters stay as the operator left them); while closed it holds no
// window of the display's, whose drawing memory is megabytes.
#include <QDialog>
#include <functional>

#include "ui/alarms/alarm_list_model.h"

class QCheckBox;
class QComboBox;
class QPushButton;
class QTableView;

namespace quarnel::ui {

class AlarmListSource;

class AlarmListDialog : public QDialog {
  Q_OBJECT
 public:
  // The path to export to, empty when the operator cancels.
  using FileChooser = std::function<QString(QWidget* parent)>;
  // Shows a message to the operator.
  using Messenger = std::function<void(QWidget* parent, const QString& text)>;

  static constexpr const char* kNoAlarmsText = "没有报警信息";

  explicit AlarmListDialog(AlarmListSource& source, QWidget* parent = nullptr, FileChooser chooseFile = {},
                           Messenger tell = {});

  // Takes the alarms again from the source; the selected alarms stay selected.
  void Reload();
  // The alarms of the rows shown, in their order, to path; the writer's
  // reason on failure, empty on success.
  QString ExportTo(const QString& path) const;

  AlarmListModel* Model() const { return model_; }
  QTableView* Table() const { return table_; }
  QComboBox* KindFilter() const { return kindFilter_; }
  QCheckBox* UnacknowledgedOnly() const { return unacknowledgedOnly_; }
  QPushButton* AcknowledgeButton() const { return acknowledgeButton_; }
  QPushButton* ExportButton() const { return exportButton_; }

 protected:
  void hideEvent(QHideEvent* event) override;

 private:
  void ApplyFilter();
  void AcknowledgeSelected();
  void Export();
  QList<qint64> SelectedIds() const;
  void Select(const QList<qint64>& ids);

  AlarmListSource& source_;
  FileChooser chooseFile_;
  Messenger tell_;
  AlarmListModel* model_;
  QComboBox* kindFilter_;
  QCheckBox* unacknowledgedOnly_;
  QPushButton* acknowledgeButton_;
  QPushButton* exportButton_;
  QTableView* table_;
};

}  // namespace quarnel::ui
