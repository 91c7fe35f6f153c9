/*
 * Factory functions for the common controls. Each creates its widget under the given parent,
 * applies an object name only when one is given, sets its one fixed behaviour and returns the new
 * control.
 */
#include "ui/widgets/simple_controls.h"

#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>

namespace quarnel::ui {

namespace {

template <class Control>
Control* Named(Control* control, const QString& objectName) {
  // An empty name leaves the object name unset, so callers can pass the default {} without
  // clearing anything.
  if (!objectName.isEmpty()) control->setObjectName(objectName);
  return control;
}

}  // namespace

QPushButton* MakeButton(const QString& text, QWidget* parent, const QString& objectName) {
  auto* button = Named(new QPushButton(text, parent), objectName);
  button->setAutoDefault(false);
  return button;
}

QLineEdit* MakeEdit(const QString& text, QWidget* parent, const QString& objectName) {
  return Named(new QLineEdit(text, parent), objectName);
}

QLineEdit* MakePasswordEdit(QWidget* parent, const QString& objectName) {
  // Goes through MakeEdit so the naming rule is the same, and starts with empty text.
  QLineEdit* edit = MakeEdit({}, parent, objectName);
  edit->setEchoMode(QLineEdit::Password);
  return edit;
}

QDateEdit* MakeDatePicker(int minimumWidth, QWidget* parent, const QString& objectName) {
  // The date is read once, when the picker is built; it does not move on by itself after midnight.
  auto* picker = Named(new QDateEdit(QDate::currentDate(), parent), objectName);
  picker->setCalendarPopup(true);
  picker->setDisplayFormat(QStringLiteral("yyyy/MM/dd"));
  picker->setMinimumWidth(minimumWidth);
  return picker;
}

}  // namespace quarnel::ui
