#pragma once
// The views of the middle pane, made by their dialog ids.
#include "ui/views/view_names.h"

class QWidget;

namespace quarnel::ui {

class Core;

// A new view for the middle pane over the core, or nullptr for an unknown id.
QWidget* CreateOperatorView(int dialogId, QWidget* parent, Core& core);

}  // namespace quarnel::ui
