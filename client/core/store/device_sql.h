#pragma once
// The statement texts of the device table. They are made only from the
// fixed table and column names; every value is a ?N parameter.
#include <string>

namespace quarnel {

std::string CreateDeviceTableSql();
std::string CreateDeviceIndexSql();
std::string DeleteAllDevicesSql();
std::string FindDeviceByTankSql();              // ?1 tank number
std::string LoadDevicesSql(int orderPosition);  // no parameters
std::string DeviceExistsSql();                  // ?1 instrument ID text
std::string InsertDeviceSql();                  // ?1..?19 in column order
std::string UpdateLiveValuesSql();              // ?1 X, ?2 Y, ?3 remaining, ?4 online, ?5 ID
std::string UpdateInfoValuesSql();              // ?1..?10 as listed there, ?11 ID

}  // namespace quarnel
