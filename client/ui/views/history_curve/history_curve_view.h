#pragma once
// HistoryCurveView, the view "历史曲线": the weight history of one tank over a
// time range, every sample of the answer in gold on a black plot area with a
// dotted grid, over a time axis that spans the requested range and zooms by
// the wheel and by a dragged span (a double click shows the range again).
// The Y axis reaches to the view's Y maximum, kept in the settings
// (Gpaph_Y_Max): chosen from each answer's weights or typed by the operator.
// The curve shows the answer to this view's own last query.
#include <QDateTime>
#include <QScrollArea>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/datacenter/weight_history_query.h"
#include "ui/views/history_curve/curve_page.h"
#include "ui/views/history_curve/curve_time_axis.h"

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
  // What a paint draws now: the last answer over the shown span.
  CurveFrame CurrentCurve() const;
  // The samples of the last answer, every one.
  int SampleCount() const { return static_cast<int>(points_.size()); }
  // The span of the last answer before any zoom, and the one shown now.
  history_curve::TimeSpan FullSpan() const { return full_; }
  history_curve::TimeSpan ShownSpan() const { return shown_; }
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
  // Takes the points of an answer to this view's query for that range and
  // draws them; without a range (or an end before the start) the axis spans
  // the samples. An empty answer clears the plot and says so.
  void ShowAnswer(const std::vector<quarnel::WeightPoint>& points, const quarnel::CalendarTime& from = {},
                  const quarnel::CalendarTime& to = {});
  // Chooses the tank and asks for the 24 hours before now.
  void QueryLastDay(const QString& tankNo, const QDateTime& now);

  // Zoom as the page asks: wheel notches at an x, a dragged span, back to
  // the full span.
  void ZoomByWheel(double x, int notches);
  void ZoomToDrag(int x0, int x1);
  void ResetZoom();

 private:
  void QueryEnded(const quarnel::RequestEnd& end, const quarnel::WeightHistoryQuery& query);
  CurveFrame CurveFor(const QRect& plot, int labelSpacing) const;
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
  history_curve::TimeSpan full_;
  history_curve::TimeSpan shown_;
  bool answeredEmpty_ = false;
  int32_t yMax_ = 0;
  int answers_ = 0;
  int pendingQueries_ = 0;
};

}  // namespace quarnel::ui
