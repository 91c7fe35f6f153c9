/*
 * Matches a device by a case-insensitive substring test over four of its text fields; trimmed
 * empty text matches every row.
 */
#include "ui/views/device_list/device_filter.h"

namespace quarnel::ui {

bool DeviceMatchesFilter(const quarnel::DeviceRow& device, const QString& text) {
  const QString wanted = text.trimmed();
  if (wanted.isEmpty()) return true;
  for (const std::string* field : {&device.tankNo, &device.siteName, &device.companyName, &device.contactPhone})
    if (QString::fromStdString(*field).contains(wanted, Qt::CaseInsensitive)) return true;
  return false;
}

}  // namespace quarnel::ui
