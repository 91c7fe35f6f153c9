// HtmlControl on a real page: calls by name (a missing function does nothing),
// texts that arrive unchanged, window.external's JS_Func, the page's alerts,
// "app:" navigations cancelled, others proceeding.
#include <QApplication>
#include <QtTest>

#include "ui/widgets/html_control.h"
#include "ui/widgets/web_engine_setup.h"

using namespace quarnel::ui;

namespace {

// echo records its arguments and also returns them. callHost opens the web channel, stores
// channel.objects.external as window.external and calls its JS_Func. go navigates the page to a
// URL.
const char kPage[] =
    "<!DOCTYPE html><html><head><meta charset=\"utf-8\">\n"
    "<script src=\"qrc:///qtwebchannel/qwebchannel.js\"></script>\n"
    "<script>\n"
    "var calls = [];\n"
    "function echo() { calls.push(Array.prototype.slice.call(arguments)); return Array.prototype.slice.call(arguments); }\n"
    "function callHost(a, b) {\n"
    "  new QWebChannel(qt.webChannelTransport, function (channel) {\n"
    "    window.external = channel.objects.external;\n"
    "    window.external.JS_Func(a, b);\n"
    "  });\n"
    "}\n"
    "function go(url) { location.href = url; }\n"
    "</script></head><body>page one</body></html>\n";

// Waits up to 10 s for the callback. A call that never answers gives the text "<no answer>", which
// fails any comparison instead of passing as an empty QVariant would.
QVariant Result(HtmlControl& control, const QString& name, const QJsonArray& arguments) {
  QVariant result;
  bool answered = false;
  control.CallJsFunction(name, arguments, [&](const QVariant& value) {
    result = value;
    answered = true;
  });
  (void)QTest::qWaitFor([&] { return answered; }, 10000);
  // The wait's own result is ignored; answered alone decides what is returned.
  return answered ? result : QVariant(QStringLiteral("<no answer>"));
}

}  // namespace

class HtmlControlTest : public QObject {
  Q_OBJECT
 private:
  QStringList messages_;
  HtmlControl* control_ = nullptr;

  void LoadPage() {
    QSignalSpy loaded(control_, &HtmlControl::loadFinished);
    control_->setHtml(QString::fromUtf8(kPage), QUrl(QStringLiteral("qrc:/test/")));
    QVERIFY(loaded.wait(30000));
    QCOMPARE(loaded.first().first().toBool(), true);
  }

 private slots:
  void init() {
    messages_.clear();
    // The callback collects the texts the host would show, so the tests read alerts and JS_Func
    // messages from messages_ and no dialog is opened.
    control_ = new HtmlControl(nullptr, [this](QWidget*, const QString& text) { messages_ << text; });
    control_->resize(400, 300);
    control_->show();
    LoadPage();
  }
  // init builds a new control and page for every test, so messages and page state never carry over
  // between tests.
  void cleanup() { delete control_; }

  void callsByNameWithTextsUnchanged() {
    // The text holds quotes, a backslash, a closing script tag, U+2028 and a newline. Each of
    // these would break the call if it were pasted into the script as source.
    const QString tricky = QStringLiteral("罐号：Q\"1\\2'</script>") + QChar(0x2028) + "\n";
    const QVariant echoed = Result(*control_, QStringLiteral("echo"), {tricky, 7, 116.5});
    QCOMPARE(echoed.toList(), (QVariantList{tricky, 7, 116.5}));
  }

  void missingFunctionDoesNothing() {
    QCOMPARE(Result(*control_, QStringLiteral("noSuchFunction"), {1, 2}), QVariant());
    // calls exists but is an array, so it also gives null. An echo with no arguments returns an
    // empty array, which arrives as an empty list, not null.
    QCOMPARE(Result(*control_, QStringLiteral("calls"), {}), QVariant());  // not a function
    QCOMPARE(Result(*control_, QStringLiteral("echo"), {}).toList(), QVariantList{});
  }

  void javaScriptCallsTheHost() {
    control_->CallJsFunction(QStringLiteral("callHost"), {3, -4});
    // The host builds this message from the two arguments that callHost passed on to JS_Func.
    QTRY_COMPARE_WITH_TIMEOUT(messages_, QStringList{QStringLiteral("我来自HtmlCtrl类，HTML中JavaScript调用了我:3,-4")},
                              10000);
  }

  void alertsAreShownByTheHost() {
    control_->page()->runJavaScript(QStringLiteral("alert('您选择地址没有解析到结果!')"));
    QTRY_COMPARE_WITH_TIMEOUT(messages_, QStringList{QStringLiteral("您选择地址没有解析到结果!")}, 10000);
  }

  void appNavigationIsCancelled() {
    const QUrl before = control_->url();
    QSignalSpy finished(control_, &HtmlControl::loadFinished);
    control_->CallJsFunction(QStringLiteral("go"), {QStringLiteral("APP:Locate?tank=BJ-01")});
    // The refused navigation ends without a page of its own.
    QVERIFY(finished.wait(10000));
    // A refused navigation still emits loadFinished, but with false, and the URL stays on the test
    // page.
    QCOMPARE(finished.first().first().toBool(), false);
    QCOMPARE(control_->url(), before);
    // The page is still there.
    QCOMPARE(Result(*control_, QStringLiteral("echo"), {1}).toList(), QVariantList{1});
  }

  void ordinaryNavigationProceeds() {
    const QUrl next(QStringLiteral("qrc:///qtwebchannel/qwebchannel.js"));
    control_->CallJsFunction(QStringLiteral("go"), {next.toString()});
    // qwebchannel.js is a resource that exists, so arriving at its URL shows that the navigation
    // went through.
    QTRY_COMPARE_WITH_TIMEOUT(control_->url(), next, 10000);
  }
};

int main(int argc, char** argv) {
  PrepareWebEngine();
  QApplication application(argc, argv);
  HtmlControlTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "html_control_test.moc"

