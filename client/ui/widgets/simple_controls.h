#pragma once
// The plain controls the views and dialogs build the same way. The object
// name is optional: only a control that is looked up by name needs one.
#include <QString>

class QDateEdit;
class QLineEdit;
class QPushButton;
class QWidget;

namespace quarnel::ui {

// A push button that never becomes a dialog's default by taking the focus:
// Enter stays with the dialog's own default button.
QPushButton* MakeButton(const QString& text, QWidget* parent = nullptr, const QString& objectName = {});

// A one-line edit holding text.
QLineEdit* MakeEdit(const QString& text = {}, QWidget* parent = nullptr, const QString& objectName = {});
// An empty one-line edit that hides what is typed.
QLineEdit* MakePasswordEdit(QWidget* parent = nullptr, const QString& objectName = {});

// A day picker "yyyy/MM/dd" with a calendar, on today, at least minimumWidth wide.
QDateEdit* MakeDatePicker(int minimumWidth, QWidget* parent = nullptr, const QString& objectName = {});

}  // namespace quarnel::ui
