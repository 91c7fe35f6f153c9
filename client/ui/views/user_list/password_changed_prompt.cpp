#include "ui/views/user_list/password_changed_prompt.h"

#include <QMessageBox>
#include <QObject>

#include "core/datacenter/data_center.h"

namespace quarnel::ui {

void ShowPasswordChangedBox(const QString& text) {
  QMessageBox::information(nullptr, QStringLiteral("Sandrel客户端"), text, QMessageBox::Ok);
}

void RegisterPasswordChangedPrompt(quarnel::DataCenter& dataCenter, QObject* uiContext, PasswordChangedShow show) {
  dataCenter.SetPasswordChangedPrompt([uiContext, show](const std::string& text) {
    const QString message = QString::fromStdString(text);
    QMetaObject::invokeMethod(uiContext, [show, message] { show(message); }, Qt::QueuedConnection);
  });
}

}  // namespace quarnel::ui
