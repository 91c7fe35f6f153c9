/*
 * Checks password input in a fixed order and returns the message of the first check that fails, or
 * an empty string when every check passes.
 */
#include "ui/views/user_list/password_rules.h"

#include "core/datacenter/link_text_bytes.h"

namespace quarnel::ui {

QString PasswordTooLongText() { return QStringLiteral("新密码不能超过15个字节！"); }

bool PasswordFits(const QString& password) {
  // Bytes are counted as the link encodes the text, at two per Chinese character. Seven characters
  // plus one digit make 15 bytes and fit, while eight characters make 16 and are refused.
  return quarnel::LinkTextBytes(password.toStdString()) <= static_cast<size_t>(kMaxPasswordBytes);
}

QString PasswordChangeRefusal(const QString& oldPassword, const QString& loggedInPassword,
                              const QString& newPassword, const QString& newPasswordAgain) {
  if (oldPassword != loggedInPassword) return QStringLiteral("原始密码输入不正确！");
  if (newPassword != newPasswordAgain) return QStringLiteral("两次输入的密码不一致！");
  if (!PasswordFits(newPassword)) return PasswordTooLongText();
  return {};
}

QString UserPasswordRefusal(const QString& password, const QString& passwordAgain) {
  if (password != passwordAgain) return QStringLiteral("两次输入的密码不一致！");
  if (!PasswordFits(password)) return PasswordTooLongText();
  return {};
}

}  // namespace quarnel::ui
