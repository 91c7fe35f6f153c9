#include "core/datacenter/text_requests.h"

#include "protocol/gbk_text.h"

namespace quarnel {

namespace {

std::array<uint8_t, 16> TextRequest(std::string_view text) {
  std::array<uint8_t, 16> data{};
  pelmark::WriteGbkFieldLossy(data.data(), data.size(), text);
  return data;
}

}  // namespace

std::array<uint8_t, 16> DeleteUserRequest(std::string_view userName) { return TextRequest(userName); }

std::array<uint8_t, 16> SetPasswordRequest(std::string_view newPassword) {
  return TextRequest(newPassword);
}

}  // namespace quarnel
