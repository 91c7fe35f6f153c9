#pragma once
// Request data of the two information queries: 0x2003 carries up to 32
// instrument IDs (8 bytes each), 0x2005 up to 32 user names (16 bytes each).
#include <cstdint>
#include <string_view>
#include <vector>

#include "core/datacenter/gprs_base_info.h"
#include "core/datacenter/user_base_info.h"

namespace quarnel {

std::vector<uint8_t> DeviceInfoRequest(const std::vector<GprsBaseInfo>& devices);
std::vector<uint8_t> UserInfoRequest(const std::vector<UserBaseInfo>& users);
// The user table's entry that names this user (the rest stays zero).
UserBaseInfo UserBaseInfoFor(std::string_view userName);

}  // namespace quarnel
