#include "ui/widgets/app_command_url.h"

namespace quarnel::ui {

// Strips a case-insensitive "app:" prefix: "APP:refresh" gives "refresh", and "app:" alone gives
// an empty command rather than nothing.
std::optional<QString> AppCommandOf(const QString& url) {
  static const QString kPrefix = QStringLiteral("app:");
  if (!url.startsWith(kPrefix, Qt::CaseInsensitive)) return std::nullopt;
  return url.mid(kPrefix.size());
}

}  // namespace quarnel::ui
