#pragma once
// HistoryCurveView, the view "历史曲线": the weight history of one tank over a time
// range, painted as up to 50 gold points on a black plot area with a dotted
// grid. The Y axis reaches to the view's Y maximum, kept in the settings
// (Gpaph_Y_Max): chosen from each answer's weights or typed by the operator.
// The curve always shows the samples the data center holds, so a new view
// shows the last answer at once.
#include <QScrollArea>
#include <cstdint>
#include <functional>

#include "ui/views/history_curve/curve_page.h"
#include "ui/views/operator_view.h"

class QDateEdit;
class QLineEdit;
class QPushButton;
class QTimeEdit;
namespace quarnel {
class DataCenter;
}

namespace quarnel::ui {

class PopupAnnouncingComboBox;

class HistoryCurveView : public QScrollArea, public OperatorView {
  Q_OBJECT
 public:
  // Control ids of dialog 312.
  enum Control {
    kTankList = 1077,
    kStartDate = 1038,
    kStartTime = 1039,
    kEndDate = 1040,
    kEndTime = 1041,
    kQueryButton = 1011,
    kYMaxEdit = 1078,
    kRefreshButton = 1012,
  };

  explicit HistoryCurveView(quarnel::DataCenter& dataCenter, QWidget* parent = nullptr);

  PopupAnnouncingComboBox* TankList() const { return tankList_; }
  QDateEdit* StartDate() const { return startDate_; }
  QTimeEdit* StartTime() const { return startTime_; }
  QDateEdit* EndDate() const { return endDate_; }
  QTimeEdit* EndTime() const { return endTime_; }
  QLineEdit* YMaxEdit() const { return yMaxEdit_; }
  QPushButton* Button(int id) const;
  // The page the curve is painted on.
  CurvePage* Page() const { return page_; }

  int32_t YMaximum() const { return yMax_; }
  // What a paint draws now: the first 50 samples of the data center.
  CurveFrame CurrentCurve() const;

  // Refills the tank list from a fresh device list; keeps it when the
  // link's device table is not ready.
  void RefillTanks();
  // "确定": sends the query as the pickers and the tank list stand.
  void Query();
  // "刷新": takes the typed Y maximum.
  void ApplyTypedYMaximum();

  void OnNotification(int message) override;
  void Tour(TourGuide& guide, std::function<void()> done) override;

 private:
  void StoreYMaximum(int32_t yMax);
  void TourQuery(TourGuide& guide, std::function<void()> done);

  quarnel::DataCenter& dataCenter_;
  CurvePage* page_;
  PopupAnnouncingComboBox* tankList_;
  QDateEdit* startDate_;
  QTimeEdit* startTime_;
  QDateEdit* endDate_;
  QTimeEdit* endTime_;
  QLineEdit* yMaxEdit_;
  int32_t yMax_ = 0;
  // Answers received while the view exists.
  int answers_ = 0;
};

}  // namespace quarnel::ui
