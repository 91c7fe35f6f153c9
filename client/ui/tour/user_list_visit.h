#pragma once
// The demo tour's visit of UserListView (to be written with the view).
#include <functional>

#include "ui/tour/tour_guide.h"

namespace quarnel::ui {

class UserListView;

void VisitUserList(UserListView& view, TourGuide& guide, std::function<void()> done);

}  // namespace quarnel::ui
