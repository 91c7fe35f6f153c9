#include "ui/tour/user_list_visit.h"

#include "ui/views/user_list/user_list_view.h"

namespace quarnel::ui {

// TODO(view migration): the visit moves here from the view.
void VisitUserList(UserListView&, TourGuide&, std::function<void()> done) { done(); }

}  // namespace quarnel::ui
