#pragma once
// The kinds of status rows and how each is shown.
#include <QColor>
#include <optional>

namespace quarnel::ui {

enum class StatusKind { Note = 0, Failure = 1, Success = 2 };

// The kind of a raw status kind number, or none for a number that adds no row.
std::optional<StatusKind> StatusKindOf(int kind);
QColor TextColourOf(StatusKind kind);

}  // namespace quarnel::ui
