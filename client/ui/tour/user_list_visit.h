#pragma once
// The demo tour's visit of UserListView: waits for the user list, reports
// its rows and saves a picture of the editor of the first user.
#include <functional>

#include "ui/tour/tour_guide.h"

namespace quarnel::ui {

class UserListView;

void VisitUserList(UserListView& view, TourGuide& guide, std::function<void()> done);

}  // namespace quarnel::ui
