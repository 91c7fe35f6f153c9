/*
 * Turns a LoginFailure into two texts: the Chinese reason the login dialog shows and the English
 * line for standard error. Both functions switch on the kind and fill in the failure's detail,
 * server endpoint or code, with the code of kRefused passed through Hex. The log line names the
 * server for every refusal, while the dialog's reason names it only for kNoAnswer.
 */
#include "ui/app/login_failure.h"

namespace quarnel::ui {

namespace {

// As the server's result-code table writes them: 0x81.
QString Hex(int code) {
  // Upper-case hex padded to two digits: 5 gives 0x05 and 129 gives 0x81, while 419 gives 0x1A3
  // because padding never cuts the text.
  return QStringLiteral("0x") + QString::number(code, 16).toUpper().rightJustified(2, QLatin1Char('0'));
}

}  // namespace

QString LoginFailureReason(const LoginFailure& failure) {
  switch (failure.kind) {
    case LoginFailure::Kind::kLibraryMissing:
      return QStringLiteral("无法加载通信库：%1").arg(failure.detail);
    case LoginFailure::Kind::kNoServer:
      return QStringLiteral("没有设置服务器地址：请在 %1 中填写 ip 和 port").arg(failure.detail);
    case LoginFailure::Kind::kStartRefused:
      return QStringLiteral("用户名和密码须为4到15个字符");
    case LoginFailure::Kind::kNoAnswer:
      return QStringLiteral("服务器 %1 在3秒内没有应答").arg(failure.server);
    case LoginFailure::Kind::kCredentialsRefused:
      return QStringLiteral("服务器拒绝了用户名或密码");
    case LoginFailure::Kind::kRefused:
      return QStringLiteral("服务器拒绝登录（代码 %1）").arg(Hex(failure.code));
  }
  // Reached only when kind holds a value outside the listed enumerators.
  return {};
}

QString LoginFailureLogLine(const LoginFailure& failure) {
  switch (failure.kind) {
    case LoginFailure::Kind::kLibraryMissing:
      return QStringLiteral("the link library could not be loaded: %1").arg(failure.detail);
    case LoginFailure::Kind::kNoServer:
      return QStringLiteral("no data server configured: set the keys ip and port in %1").arg(failure.detail);
    case LoginFailure::Kind::kStartRefused:
      return QStringLiteral("the link did not start: user name and password need 4 to 15 characters");
    case LoginFailure::Kind::kNoAnswer:
      return QStringLiteral("the server at %1 did not answer within 3 s").arg(failure.server);
    case LoginFailure::Kind::kCredentialsRefused:
      return QStringLiteral("the server at %1 refused the user name or password").arg(failure.server);
    case LoginFailure::Kind::kRefused:
      return QStringLiteral("the server at %1 refused the login with code %2").arg(failure.server, Hex(failure.code));
  }
  return {};
}

}  // namespace quarnel::ui
