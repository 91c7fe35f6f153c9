#include "core/datacenter/query_requests.h"

#include "protocol/gbk_text.h"

namespace quarnel {

std::vector<uint8_t> DeviceInfoRequest(const std::vector<GprsBaseInfo>& devices) {
  std::vector<uint8_t> data;
  data.reserve(devices.size() * 8);
  for (const auto& device : devices)
    data.insert(data.end(), device.bytes.begin(), device.bytes.begin() + 8);
  return data;
}

std::vector<uint8_t> UserInfoRequest(const std::vector<UserBaseInfo>& users) {
  std::vector<uint8_t> data;
  data.reserve(users.size() * UserBaseInfo::kNameWidth);
  for (const auto& user : users)
    data.insert(data.end(), user.bytes.begin(), user.bytes.begin() + UserBaseInfo::kNameWidth);
  return data;
}

UserBaseInfo UserBaseInfoFor(std::string_view userName) {
  UserBaseInfo user;
  pelmark::WriteGbkFieldLossy(user.bytes.data(), UserBaseInfo::kNameWidth, userName);
  return user;
}

}  // namespace quarnel
