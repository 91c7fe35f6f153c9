#include "ui/widgets/html_external.h"

namespace quarnel::ui {

HtmlExternal::HtmlExternal(std::function<void(const QString&)> showMessage, QObject* parent)
    : QObject(parent), showMessage_(std::move(showMessage)) {}

bool HtmlExternal::JS_Func(int a, int b) {
  showMessage_(QString::asprintf("我来自HtmlCtrl类，HTML中JavaScript调用了我:%d,%d", a, b));
  return true;
}

}  // namespace quarnel::ui
