#include "ui/tour/user_list_visit.h"

#include "ui/tour/tour_wait.h"
#include "ui/views/user_list/user_edit_dialog.h"
#include "ui/views/user_list/user_list_view.h"

namespace quarnel::ui {

namespace {

constexpr int kUserListWaitMs = 15000;

// Reports the rows and saves a picture of the editor of the first user.
void ShowUserList(UserListView& view, TourGuide& guide) {
  guide.Report(QStringLiteral("view 用户管理: %1 rows").arg(view.RowCount()));
  const quarnel::UserListPtr users = view.Users();
  if (users->users.empty()) return;
  const std::unique_ptr<UserEditDialog> editor = view.EditorOf(users->users.front());
  editor->show();
  guide.Save(*editor, QStringLiteral("用户管理-用户编辑"));
  editor->reject();
}

}  // namespace

// Waits for the user list (or until the wait is over; an account that may
// not manage users has none to wait for).
void VisitUserList(UserListView& view, TourGuide& guide, std::function<void()> done) {
  TourWaitUntil(
      &view, kUserListWaitMs, [&view] { return !view.MayManageUsers() || view.RowCount() > 0; },
      [&view, &guide, done](bool) {
        ShowUserList(view, guide);
        done();
      });
}

}  // namespace quarnel::ui
