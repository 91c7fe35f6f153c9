#pragma once
// DispensingView, the view "打料统计": the daily dispensing totals of all the
// account's tanks over a range of up to 45 days, one row per tank and one
// column per day, exported as CSV on request. The table shows the answers to
// this view's own queries only: the view keeps a copy of the last one, and a
// new view starts empty. Beside the answer the table shows each tank's and
// each day's "合计"; the export holds the answer only.
#include <QDate>
#include <QWidget>
#include <functional>

#include "ui/views/dispensing/dispensing_copy.h"

class QDateEdit;
class QPushButton;
namespace quarnel {
struct DispensingTable;
struct RequestEnd;
}  // namespace quarnel

namespace quarnel::ui {

class Core;
class DispensingTableModel;
class FrozenColumnsTable;

class DispensingView : public QWidget {
  Q_OBJECT
 public:
  // Column widths of the report list, in pixels.
  static constexpr int kNumberWidth = 45;
  static constexpr int kTankWidth = 60;
  static constexpr int kDayWidth = 50;

  // Shows a message with an OK button; the default is a message box.
  using MessageShower = std::function<void(QWidget* parent, const QString& text)>;
  // Asks where to save the export; an empty text when cancelled. The default
  // is a save dialog owned by the main window that asks before overwriting.
  using SavePathAsker = std::function<QString(QWidget* owner)>;

  explicit DispensingView(Core& core, QWidget* parent = nullptr, MessageShower showMessage = {},
                          SavePathAsker askSavePath = {});

  QDateEdit* FirstDayPicker() const { return firstDay_; }
  QDateEdit* LastDayPicker() const { return lastDay_; }
  QPushButton* QueryButton() const { return queryButton_; }
  QPushButton* RefreshButton() const { return refreshButton_; }
  QPushButton* ExportButton() const { return exportButton_; }
  // "序号" and "罐号" stay in view while the days scroll.
  FrozenColumnsTable* Table() const { return table_; }
  const DispensingTableModel& Model() const { return *model_; }
  const dispensing::DispensingCopy& Copy() const { return copy_; }
  // The first day of the last "查询"; it labels the day columns.
  QDate StartDay() const { return startDay_; }
  // Answers to this view's queries received while it exists.
  int Answers() const { return answers_; }
  // A query of this view has not ended yet.
  bool QueryPending() const { return pendingQueries_ > 0; }
  // The core's device list holds tanks (a query asks for each of them).
  bool HasTanks() const;

  // "查询": checks the range and asks the core.
  void Query();
  // Draws the table from the view's copy.
  void Redraw();
  // Takes an answer of this view's query as its copy and draws it.
  void ShowAnswer(const quarnel::DispensingTable& table);
  // "报表导出": asks for a file and writes the copy into it.
  void Export();
  // Writes the copy to path; an empty text on success, otherwise the reason.
  QString ExportTable(const QString& path) const;

 private:
  void QueryEnded(const quarnel::RequestEnd& end);

  Core& core_;
  MessageShower showMessage_;
  SavePathAsker askSavePath_;
  QDateEdit* firstDay_;
  QDateEdit* lastDay_;
  QPushButton* queryButton_;
  QPushButton* refreshButton_;
  QPushButton* exportButton_;
  FrozenColumnsTable* table_;
  DispensingTableModel* model_;
  QDate startDay_;
  dispensing::DispensingCopy copy_;
  int answers_ = 0;
  int pendingQueries_ = 0;
};

}  // namespace quarnel::ui
