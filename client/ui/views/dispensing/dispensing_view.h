#pragma once
// DispensingView, the view "打料统计": the daily dispensing totals of all the
// account's tanks over a range of up to 45 days, one row per tank and one
// column per day, exported as CSV on request. The view keeps its own copy of
// the last answer; a new view starts empty.
#include <QDate>
#include <QWidget>
#include <functional>

#include "ui/views/dispensing/dispensing_copy.h"
#include "ui/views/operator_view.h"

class QDateEdit;
class QPushButton;
namespace quarnel {
class DataCenter;
}

namespace quarnel::ui {

class DispensingTableModel;
class ReportTable;

class DispensingView : public QWidget, public OperatorView {
  Q_OBJECT
 public:
  // Control ids of dialog 365.
  enum Control {
    kFirstDay = 1038,
    kLastDay = 1039,
    kQueryButton = 1011,
    kRefreshButton = 1016,
    kExportButton = 1017,
    kReportList = 1008,
  };
  // Column widths of the report list, in pixels.
  static constexpr int kNumberWidth = 45;
  static constexpr int kTankWidth = 60;
  static constexpr int kDayWidth = 50;

  // Shows a message with an OK button; the default is a message box.
  using MessageShower = std::function<void(QWidget* parent, const QString& text)>;
  // Asks where to save the export; an empty text when cancelled. The default
  // is a save dialog owned by the main window that asks before overwriting.
  using SavePathAsker = std::function<QString(QWidget* owner)>;

  explicit DispensingView(quarnel::DataCenter& dataCenter, QWidget* parent = nullptr, MessageShower showMessage = {},
                    SavePathAsker askSavePath = {});

  QDateEdit* FirstDayPicker() const { return firstDay_; }
  QDateEdit* LastDayPicker() const { return lastDay_; }
  QPushButton* Button(int id) const;
  ReportTable* Table() const { return table_; }
  const DispensingTableModel& Model() const { return *model_; }
  const dispensing::DispensingCopy& Copy() const { return copy_; }
  // The first day of the last "查询"; it labels the day columns.
  QDate StartDay() const { return startDay_; }

  // "查询": checks the range and sends the query.
  void Query();
  // Draws the table from the view's copy.
  void Redraw();
  // "报表导出": asks for a file and writes the copy into it.
  void Export();
  // Writes the copy to path; an empty text on success, otherwise the reason.
  QString ExportTable(const QString& path) const;

  void OnNotification(int message) override;
  void Tour(TourGuide& guide, std::function<void()> done) override;

 private:
  void TourExport(TourGuide& guide, std::function<void()> done, bool answered);

  quarnel::DataCenter& dataCenter_;
  MessageShower showMessage_;
  SavePathAsker askSavePath_;
  QDateEdit* firstDay_;
  QDateEdit* lastDay_;
  ReportTable* table_;
  DispensingTableModel* model_;
  QDate startDay_;
  dispensing::DispensingCopy copy_;
  // Answers received while the view exists.
  int answers_ = 0;
};

}  // namespace quarnel::ui
