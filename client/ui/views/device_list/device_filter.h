#pragma once
// "查找" of the device list: the rows whose tank number, site, company or
// phone holds the typed text, ignoring case and the spaces around it.
#include <QString>

#include "core/datacenter/device_snapshot.h"

namespace quarnel::ui {

// True for every device when the text is empty or only spaces.
bool DeviceMatchesFilter(const quarnel::DeviceRow& device, const QString& text);

}  // namespace quarnel::ui
