#pragma once
// The message after a confirmed password change, "密码设置成功！\r\n请退出软件重新
// 登录！". The core asks for it on its worker thread; the prompt hands
// it to the user-interface thread with a queued call and returns at once,
// so the worker never waits for the user-interface thread, which may be
// inside Shutdown joining it.
#include <QString>
#include <functional>

class QObject;
namespace quarnel {
class ClientCore;
}

namespace quarnel::ui {

using PasswordChangedShow = std::function<void(const QString& text)>;

// The message box of the program.
void ShowPasswordChangedBox(const QString& text);

// uiContext lives on the user-interface thread for as long as the core can
// run its worker (the application object in the program).
void RegisterPasswordChangedPrompt(quarnel::ClientCore& core, QObject* uiContext,
                                   PasswordChangedShow show = ShowPasswordChangedBox);

}  // namespace quarnel::ui
