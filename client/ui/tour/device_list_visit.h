#pragma once
// The demo tour's visit of DeviceListView: waits for the device rows, reports
// them and saves pictures of the column chooser and of the device editor.
#include <functional>

#include "ui/tour/tour_guide.h"

namespace quarnel::ui {

class DeviceListView;

void VisitDeviceList(DeviceListView& view, TourGuide& guide, std::function<void()> done);

}  // namespace quarnel::ui
