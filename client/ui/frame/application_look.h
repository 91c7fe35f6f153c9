#pragma once
// The looks the frame offers, chosen by the value stored as "ApplicationLook":
// 210 the platform's style, 211 Windows classic, 212 Fusion with the
// platform's colours, 213 Fusion sand, 214 Fusion light (the default), 215
// Fusion blue, 216 Fusion dark, 217 Fusion silver, 218 Fusion aqua; any
// other value gets the blue look.
#include <QPalette>
#include <QString>

namespace quarnel::ui {

constexpr int kDefaultApplicationLook = 214;

struct ApplicationLookStyle {
  QString styleName;  // empty: the platform's own style
  QPalette palette;
};

ApplicationLookStyle LookStyleOf(int value);

// Switches the application's style and colours.
void ApplyApplicationLook(int value);

}  // namespace quarnel::ui
