#pragma once
// Why a login attempt failed: the second line of the failure message under
// "登录失败！请再次确认IP地址、用户名、密码", and the line for standard error.
#include <QString>

namespace quarnel::ui {

struct LoginFailure {
  enum class Kind {
    kLibraryMissing,      // the link library could not be loaded or bound
    kNoServer,            // config.ini names no usable server address and port
    kStartRefused,        // the library did not start the session (texts of bad length)
    kNoAnswer,            // no login within the 3 s
    kCredentialsRefused,  // LoginResult 3
    kRefused,             // LoginResult with another code
  };
  Kind kind = Kind::kNoAnswer;
  QString server;    // "IP:port" of the configured server
  int code = 0;      // the server's code of kRefused
  QString detail;    // the loader's reason, or the settings file of kNoServer
};

// The reason as the dialog shows it.
QString LoginFailureReason(const LoginFailure& failure);
// The reason for standard error.
QString LoginFailureLogLine(const LoginFailure& failure);

}  // namespace quarnel::ui
