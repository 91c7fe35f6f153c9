#pragma once
// window.external of a HtmlControl's page.
#include <QObject>
#include <functional>

namespace quarnel::ui {

class HtmlExternal : public QObject {
  Q_OBJECT
 public:
  explicit HtmlExternal(std::function<void(const QString&)> showMessage, QObject* parent = nullptr);

  // Shows "我来自HtmlCtrl类，HTML中JavaScript调用了我:a,b" and answers true.
  Q_INVOKABLE bool JS_Func(int a, int b);

 private:
  std::function<void(const QString&)> showMessage_;
};

}  // namespace quarnel::ui
