#pragma once
// Requests that carry one 16-byte text: 0x2006 (the sub-user to delete) and
// 0x2008 (the new password of the logged-in user).
#include <array>
#include <cstdint>
#include <string_view>

namespace quarnel {

std::array<uint8_t, 16> DeleteUserRequest(std::string_view userName);
std::array<uint8_t, 16> SetPasswordRequest(std::string_view newPassword);

}  // namespace quarnel
