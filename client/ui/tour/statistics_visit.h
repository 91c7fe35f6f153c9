#pragma once
// The demo tour's visit of StatisticsView: waits for the device list, then
// reports how many tanks the charts count.
#include <functional>

#include "ui/tour/tour_guide.h"

namespace quarnel::ui {

class StatisticsView;

void VisitStatistics(StatisticsView& view, TourGuide& guide, std::function<void()> done);

}  // namespace quarnel::ui
