#pragma once
// The demo tour's visit of DeviceListView (to be written with the view).
#include <functional>

#include "ui/tour/tour_guide.h"

namespace quarnel::ui {

class DeviceListView;

void VisitDeviceList(DeviceListView& view, TourGuide& guide, std::function<void()> done);

}  // namespace quarnel::ui
