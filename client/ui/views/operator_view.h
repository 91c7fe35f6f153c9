#pragma once
// A middle-pane view that reacts to the data center's notifications. The
// frame hands each notification, on the user-interface thread, to whatever
// view is in the middle pane when it is delivered; views that do not
// implement this interface ignore them all.
#include <QString>
#include <functional>


// What the demo tour lends a view while it visits it.

class QWidget;

namespace quarnel::ui {

class TourGuide {
 public:
  virtual ~TourGuide() = default;
  // Prints "tour: " and the line on standard error.
  virtual void Report(const QString& line) = 0;
  // Saves a picture of the widget (a dialog, say) under that name.
  virtual void Save(QWidget& widget, const QString& name) = 0;
  // The folder the tour works in (exports go here).
  virtual QString WorkingFolder() const = 0;
  // Marks the tour as failed with that exit code; the tour goes on.
  virtual void Fail(int exitCode, const QString& why) = 0;
};

class OperatorView {
 public:
  virtual ~OperatorView() = default;
  virtual void OnNotification(int message) = 0;

  // The demo tour's visit once the view is shown: exercise what an operator
  // would, report the view's "view NAME: ..." line through the guide, then
  // call done (exactly once, later or at once) on the user-interface thread.
  // The tour saves a picture of the main window after done.
  virtual void Tour(TourGuide& guide, std::function<void()> done) {
    (void)guide;
    done();
  }
};

}  // namespace quarnel::ui
