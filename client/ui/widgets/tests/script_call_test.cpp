// The plain parts of HtmlControl: script calls carry their texts as JSON, and
// "app:" URLs in any letter case are commands.
#include <QtTest>

#include "ui/widgets/app_command_url.h"
#include "ui/widgets/script_call.h"

using namespace quarnel::ui;

class ScriptCallTest : public QObject {
  Q_OBJECT
 private slots:
  void namesAndArgumentsAreJsonLiterals() {
    const QString source =
        ScriptCallSource(QStringLiteral("addWPoint"), {QStringLiteral("罐号：Q\"1\\2'"), 116.5, 39.25, 1, 1});
    QVERIFY(source.endsWith(QStringLiteral("})([\"addWPoint\",[\"罐号：Q\\\"1\\\\2'\",116.5,39.25,1,1]])")));
    // A name is data too: it cannot end the literal and run code of its own.
    const QString hostile = ScriptCallSource(QStringLiteral("x\"]);alert(1);//"), {});
    QVERIFY(hostile.endsWith(QStringLiteral("})([\"x\\\"]);alert(1);//\",[]])")));
  }

  void lineSeparatorsAreEscaped() {
    const QString literal = JsonScriptLiteral({QStringLiteral("a") + QChar(0x2028) + QChar(0x2029) + "\n"});
    QCOMPARE(literal, QStringLiteral("[\"a\\u2028\\u2029\\n\"]"));
  }

  void appUrlsAreCommands_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<bool>("isCommand");
    QTest::addColumn<QString>("command");
    QTest::newRow("lower") << "app:refresh" << true << "refresh";
    QTest::newRow("capitals") << "APP:Locate?tank=BJ-01" << true << "Locate?tank=BJ-01";
    QTest::newRow("mixed") << "aPp:" << true << "";
    QTest::newRow("web") << "https://example.org/app:x" << false << "";
    QTest::newRow("apple") << "apple:x" << false << "";
    QTest::newRow("page") << "qrc:/map/map.html" << false << "";
  }
  void appUrlsAreCommands() {
    QFETCH(QString, url);
    QFETCH(bool, isCommand);
    QFETCH(QString, command);
    const std::optional<QString> found = AppCommandOf(url);
    QCOMPARE(found.has_value(), isCommand);
    if (found) QCOMPARE(*found, command);
  }
};

QTEST_GUILESS_MAIN(ScriptCallTest)
#include "script_call_test.moc"

