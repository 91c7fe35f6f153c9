#pragma once
// Status lines of the application commands.
#include <cstdint>
#include <string>

namespace quarnel {

struct CommandStatusTexts {
  const char* success;
  const char* failurePrefix;
};

// Texts of a command code; empty texts for a code that is not one of ours.
CommandStatusTexts StatusTextsOf(int32_t code);

// The failure prefix followed by the result code formatted with "%d!".
std::string FailureText(int32_t code, int32_t result);

// "<the command's action>失败：服务器无应答": the command was placed but no
// answer came before the link dropped it.
std::string NoAnswerText(int32_t code);

// "历史重量信息获取成功，共%d条数据信息！" filled with the sample count.
std::string WeightHistorySuccessText(int samples);

inline constexpr const char* kNoUserInfoText = "成功获取用户信息(无信息)！";
inline constexpr const char* kSendFailedText = "通讯异常！命令传送不成功！";
inline constexpr const char* kPasswordChangedPrompt = "密码设置成功！\r\n请退出软件重新登录！";

}  // namespace quarnel
