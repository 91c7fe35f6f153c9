#pragma once
// The checks of the password dialog and of the user editor. Each gives the
// message to show, or an empty text when the input may go out.
#include <QString>

// A password travels in a 16-byte field that the link always ends with a
// zero byte: at most 15 bytes of GBK.

namespace quarnel::ui {

inline constexpr int kMaxPasswordBytes = 15;

QString PasswordTooLongText();
bool PasswordFits(const QString& password);

// "确定" of PasswordDialog.
QString PasswordChangeRefusal(const QString& oldPassword, const QString& loggedInPassword,
                              const QString& newPassword, const QString& newPasswordAgain);
// "确定" of UserEditDialog.
QString UserPasswordRefusal(const QString& password, const QString& passwordAgain);

}  // namespace quarnel::ui
