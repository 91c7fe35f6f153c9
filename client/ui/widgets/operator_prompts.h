#pragma once
// How dialogs tell the operator something and ask for a confirmation. The
// program shows message boxes; tests answer in their place.
#include <QString>

class QWidget;

namespace quarnel::ui {

class OperatorPrompts {
 public:
  virtual ~OperatorPrompts() = default;
  // An OK box.
  virtual void Tell(QWidget* parent, const QString& text) = 0;
  // An OK/Cancel box; true for OK.
  virtual bool Confirm(QWidget* parent, const QString& question) = 0;
};

// The program's message boxes, titled as the program.
OperatorPrompts& MessageBoxPrompts();

}  // namespace quarnel::ui
