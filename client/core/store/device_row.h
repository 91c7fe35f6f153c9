#pragma once
// A device table row and its DeviceRecord, both ways.
#include <vector>

#include "core/store/db_value.h"
#include "core/store/device_record.h"

namespace quarnel {

class QueryCursor;

// The 19 values of the insert, in column order.
std::vector<DbValue> DeviceRowValues(const DeviceRecord& record);
// The current row of a set that selected the 19 columns in order.
DeviceRecord ReadDeviceRow(QueryCursor& set);

}  // namespace quarnel
