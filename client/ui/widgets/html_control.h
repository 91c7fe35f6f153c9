#pragma once
// HtmlControl: a web page as a child control. The host calls the page's script
// functions by name; the page reaches the host through window.external,
// whose one method JS_Func(a, b) shows a message with both numbers, and
// through whatever further objects the host registers on the page's web
// channel. Navigations to "app:" URLs are cancelled: they carry a command for
// the host, and no host here takes one. The page's alert() messages are shown
// like the host's own.
#include <QJsonArray>
#include <QVariant>
#include <QWebEngineView>
#include <functional>

class QWebChannel;

namespace quarnel::ui {

class HtmlControl : public QWebEngineView {
  Q_OBJECT
 public:
  // Shows a message with an OK button; the default is a message box.
  using MessageShower = std::function<void(QWidget* parent, const QString& text)>;
  // The name window.external has on the page's web channel.
  static constexpr char kExternalObjectName[] = "external";

  explicit HtmlControl(QWidget* parent = nullptr, MessageShower showMessage = {});

  // Calls the page's function with the arguments (integers, numbers, texts
  // as JSON values). A function the page lacks (also before the page has
  // loaded) is skipped. The result, when asked for, arrives later on this
  // thread (null when the function was missing).
  void CallJsFunction(const QString& name, const QJsonArray& arguments = {},
                      std::function<void(const QVariant&)> result = {});
  // The same with the arguments written as a JSON array text that is a safe
  // script literal (ScriptCallSourceOfJson); no result.
  void CallJsFunctionWithJson(const QString& name, const QString& argumentsJsonArray);
  // Offers an object to the page's scripts under the name (qwebchannel.js).
  void RegisterObject(const QString& name, QObject* object);

  void ShowMessage(const QString& text);

 private:
  MessageShower showMessage_;
  QWebChannel* channel_;
};

}  // namespace quarnel::ui
