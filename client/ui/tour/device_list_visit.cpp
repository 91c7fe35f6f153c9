#include "ui/tour/device_list_visit.h"

#include "ui/views/device_list/device_list_view.h"

namespace quarnel::ui {

// TODO(view migration): the visit moves here from the view.
void VisitDeviceList(DeviceListView&, TourGuide&, std::function<void()> done) { done(); }

}  // namespace quarnel::ui
