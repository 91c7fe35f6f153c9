/*
 * Turns an application command code into the status lines shown for its outcome. These are a fixed
 * success line, a failure prefix that FailureText completes with the result code, a no-answer
 * line, and the weight-history success line filled with its sample count. Each lookup is a switch
 * on the code, and a code outside it yields empty texts rather than null pointers.
 */
#include "core/datacenter/status_texts.h"

#include <cstdio>

#include "core/datacenter/command_codes.h"

namespace quarnel {

CommandStatusTexts StatusTextsOf(int32_t code) {
  switch (code) {
    case pelmark::CMD_DEVICE_INFO: return {"成功获取设备信息！", "获取设备信息失败:错误码"};
    case pelmark::CMD_USER_INFO: return {"成功获取用户信息！", "获取用户信息失败:错误码"};
    case pelmark::CMD_DELETE_USER: return {"成功删除子用户！", "删除子用户失败:错误码"};
    case pelmark::CMD_SET_USER_INFO: return {"用户信息设置成功！", "用户信息设置失败:错误码"};
    case pelmark::CMD_SET_PASSWORD: return {"密码设置成功！", "密码设置失败:错误码"};
    case pelmark::CMD_SET_DEVICE_INFO: return {"设备信息设置成功！", "设备信息设置失败:错误码"};
    case pelmark::CMD_DISPENSING_SUMMARY: return {"打料汇总信息获取成功！", "打料汇总信息获取失败:错误码"};
    case pelmark::CMD_WEIGHT_HISTORY:
      return {"历史重量信息获取成功，共%d条数据信息！", "历史重量信息获取失败:错误码"};
  }
  // Empty strings, not null pointers: FailureText builds a std::string from the prefix without a
  // check, so an unknown code gives just the number, e.g. "-3!".
  return {"", ""};
}

std::string FailureText(int32_t code, int32_t result) {
  char number[16];
  // Sixteen bytes hold the longest int32 text, "-2147483648!", with its terminator.
  std::snprintf(number, sizeof number, "%d!", result);
  return std::string(StatusTextsOf(code).failurePrefix) + number;
}

std::string NoAnswerText(int32_t code) {
  const char* action = "";
  switch (code) {
    case pelmark::CMD_DEVICE_INFO: action = "获取设备信息"; break;
    case pelmark::CMD_USER_INFO: action = "获取用户信息"; break;
    case pelmark::CMD_DELETE_USER: action = "删除子用户"; break;
    case pelmark::CMD_SET_USER_INFO: action = "设置用户信息"; break;
    case pelmark::CMD_SET_PASSWORD: action = "设置密码"; break;
    case pelmark::CMD_SET_DEVICE_INFO: action = "设置设备信息"; break;
    case pelmark::CMD_DISPENSING_SUMMARY: action = "获取打料汇总信息"; break;
    case pelmark::CMD_WEIGHT_HISTORY: action = "获取历史重量信息"; break;
  }
  return std::string(action) + "失败：服务器无应答";
}

std::string WeightHistorySuccessText(int samples) {
  char text[96];
  std::snprintf(text, sizeof text, "历史重量信息获取成功，共%d条数据信息！", samples);
  return text;
}

}  // namespace quarnel
