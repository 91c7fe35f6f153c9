#pragma once
// HistoryCurveView, the view "历史曲线": the weight history of one tank over a
// time range, painted as up to 50 gold points on a black plot area with a
// dotted grid. The Y axis reaches to the view's Y maximum, kept in the
// settings (Gpaph_Y_Max): chosen from each answer's weights or typed by the
// operator. The curve shows the answer to this view's own last query.
#include <QScrollArea>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/datacenter/weight_history_query.h"
#include "ui/views/history_curve/curve_page.h"

class QDateEdit;
class QLineEdit;
class QPushButton;
class QTimeEdit;
namespace quarnel {
struct RequestEnd;
}

namespace quarnel::ui {

class Core;
class PopupAnnouncingComboBox;

class HistoryCurveView : public QScrollArea {
  Q_OBJECT
 public:
  explicit HistoryCurveView(Core& core, QWidget* parent = nullptr);

  PopupAnnouncingComboBox* TankList() const { return tankList_; }
  QDateEdit* StartDate() const { return startDate_; }
  QTimeEdit* StartTime() const { return startTime_; }
  QDateEdit* EndDate() const { return endDate_; }
  QTimeEdit* EndTime() const { return endTime_; }
  QPushButton* QueryButton() const { return queryButton_; }
  QLineEdit* YMaxEdit() const { return yMaxEdit_; }
  QPushButton* RefreshButton() const { return refreshButton_; }
  // The page the curve is painted on.
  CurvePage* Page() const { return page_; }

  int32_t YMaximum() const { return yMax_; }
  // What a paint draws now: the first 50 points of the last answer.
  CurveFrame CurrentCurve() const;
  // Answers to this view's queries received while it exists.
  int Answers() const { return answers_; }
  // A query of this view has not ended yet.
  bool QueryPending() const { return pendingQueries_ > 0; }
  // The core's device list holds tanks.
  bool HasTanks() const;

  // Refills the tank list from the core's device list; keeps it while the
  // core has no device list yet.
  void RefillTanks();
  // "确定": asks for the history as the pickers and the tank list stand.
  void Query();
  // "刷新": takes the typed Y maximum.
  void ApplyTypedYMaximum();
  // Takes the points of an answer to this view's query and draws them.
  void ShowAnswer(const std::vector<quarnel::WeightPoint>& points);

 private:
  void QueryEnded(const quarnel::RequestEnd& end);
  void StoreYMaximum(int32_t yMax);

  Core& core_;
  CurvePage* page_;
  PopupAnnouncingComboBox* tankList_;
  QDateEdit* startDate_;
  QTimeEdit* startTime_;
  QDateEdit* endDate_;
  QTimeEdit* endTime_;
  QPushButton* queryButton_;
  QLineEdit* yMaxEdit_;
  QPushButton* refreshButton_;
  std::vector<quarnel::WeightPoint> points_;
  int32_t yMax_ = 0;
  int answers_ = 0;
  int pendingQueries_ = 0;
};

}  // namespace quarnel::ui
