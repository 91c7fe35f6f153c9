#pragma once
// A middle-pane view that reacts to the data center's notifications. The
// frame hands each notification, on the user-interface thread, to whatever
// view is in the middle pane when it is delivered; views that do not
// implement this interface ignore them all.
class OperatorView {
 public:
  virtual ~OperatorView() = default;
  virtual void OnNotification(int message) = 0;
};
