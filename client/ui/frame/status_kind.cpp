#include "ui/frame/status_kind.h"

namespace quarnel::ui {

std::optional<StatusKind> StatusKindOf(int kind) {
  if (kind < 0 || kind > 2) return std::nullopt;
  return static_cast<StatusKind>(kind);
}

QColor TextColourOf(StatusKind kind) {
  switch (kind) {
    case StatusKind::Note:
      return QColor(55, 170, 55);
    case StatusKind::Failure:
      return QColor(190, 10, 10);
    case StatusKind::Success:
      return QColor(200, 140, 30);
  }
  return {};
}

}  // namespace quarnel::ui
