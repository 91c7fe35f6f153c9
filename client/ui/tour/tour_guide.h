#pragma once
// What the demo tour lends the visit of a view.
#include <QString>

class QWidget;

namespace quarnel::ui {

class TourGuide {
 public:
  virtual ~TourGuide() = default;
  // Prints "tour: " and the line on standard error (and the status log).
  virtual void Report(const QString& line) = 0;
  // Saves a picture of the widget (a dialog, say) under that name.
  virtual void Save(QWidget& widget, const QString& name) = 0;
  // The folder the tour works in (exports go here).
  virtual QString WorkingFolder() const = 0;
  // Marks the tour as failed with that exit code; the tour goes on.
  virtual void Fail(int exitCode, const QString& why) = 0;
};

}  // namespace quarnel::ui
