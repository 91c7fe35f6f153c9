#pragma once
// window.external of a CHtmlCtrl's page.
#include <QObject>
#include <functional>

class CHtmlExternal : public QObject {
  Q_OBJECT
 public:
  explicit CHtmlExternal(std::function<void(const QString&)> showMessage, QObject* parent = nullptr);

  // Shows "我来自HtmlCtrl类，HTML中JavaScript调用了我:a,b" and answers true.
  Q_INVOKABLE bool JS_Func(int a, int b);

 private:
  std::function<void(const QString&)> showMessage_;
};
