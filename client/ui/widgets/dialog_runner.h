#pragma once
// How a view runs its modal dialogs: exec() in the program; tests fill in
// the dialog and press its buttons instead.
#include <QDialog>
#include <functional>

namespace quarnel::ui {

using DialogRunner = std::function<int(QDialog&)>;

inline DialogRunner ExecDialog() {
  return [](QDialog& dialog) { return dialog.exec(); };
}

}  // namespace quarnel::ui
