#pragma once
// Navigations to "app:" URLs carry commands of a page to its host instead of
// going anywhere.
#include <QString>
#include <optional>

// The command of a URL that begins with "app:" in any letter case (the text
// behind the colon), or nothing for any other URL.

namespace quarnel::ui {

std::optional<QString> AppCommandOf(const QString& url);

}  // namespace quarnel::ui
