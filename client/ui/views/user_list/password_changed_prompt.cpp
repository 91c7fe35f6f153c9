/*
 * Connects the core's password-changed callback to the user-interface thread. The callback
 * converts the text and queues show on uiContext's thread, then returns without waiting for it.
 */
#include "ui/views/user_list/password_changed_prompt.h"

#include <QMessageBox>
#include <QObject>

#include "core/api/client_core.h"

namespace quarnel::ui {

void ShowPasswordChangedBox(const QString& text) {
  QMessageBox::information(nullptr, QStringLiteral("Sandrel客户端"), text, QMessageBox::Ok);
}

void RegisterPasswordChangedPrompt(quarnel::ClientCore& core, QObject* uiContext, PasswordChangedShow show) {
  core.SetPasswordChangedPrompt([uiContext, show](const std::string& text) {
    const QString message = QString::fromStdString(text);
    QMetaObject::invokeMethod(uiContext, [show, message] { show(message); }, Qt::QueuedConnection);
  });
}

}  // namespace quarnel::ui
