// The command line: --help and --version, Qt's own options passed through,
// anything else refused with exit code 2. The program itself is run too:
// without a display, and with a bad argument in a folder that stays empty.
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "ui/app/command_line.h"

using namespace quarnel::ui;

class CommandLineTest : public QObject {
  Q_OBJECT
 private slots:
  void arguments_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("action");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("textHolds");
    using Action = CommandLineRequest::Action;
    QTest::newRow("none") << QStringList{} << int(Action::kRun) << 0 << QString();
    QTest::newRow("help") << QStringList{"--help"} << int(Action::kShowHelp) << 0 << QStringLiteral("--version");
    QTest::newRow("short help") << QStringList{"-h"} << int(Action::kShowHelp) << 0 << QStringLiteral("XDG_CONFIG_HOME");
    QTest::newRow("version") << QStringList{"--version"} << int(Action::kShowVersion) << 0
                             << QStringLiteral("Quarnel " QUARNEL_VERSION "\n");
    QTest::newRow("qt platform") << QStringList{"-platform", "offscreen"} << int(Action::kRun) << 0 << QString();
    QTest::newRow("qt style") << QStringList{"-style=fusion", "-reverse"} << int(Action::kRun) << 0 << QString();
    QTest::newRow("unknown option") << QStringList{"--bogus"} << int(Action::kRefuse) << 2
                                    << QStringLiteral("Quarnel: Unknown option 'bogus'.");
    QTest::newRow("stray argument") << QStringList{"config.ini"} << int(Action::kRefuse) << 2
                                    << QStringLiteral("Quarnel: unexpected argument 'config.ini'");
    QTest::newRow("option without its value") << QStringList{"-platform"} << int(Action::kRefuse) << 2
                                              << QStringLiteral("Quarnel: Missing value after '-platform'.");
  }
  void arguments() {
    QFETCH(QStringList, arguments);
    QFETCH(int, action);
    QFETCH(int, exitCode);
    QFETCH(QString, textHolds);
    const CommandLineRequest request = ParseCommandLine(QStringList{QStringLiteral("Quarnel")} + arguments);
    QCOMPARE(int(request.action), action);
    QCOMPARE(request.exitCode, exitCode);
    QVERIFY2(request.text.contains(textHolds), qPrintable(request.text));
  }

  void helpWorksWithoutADisplay() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) environment.remove(QString::fromLatin1(name));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(QUARNEL_BINARY), {QStringLiteral("--help")});
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitCode(), 0);
    QVERIFY(program.readAllStandardOutput().contains("Usage:"));
  }

  void badArgumentEndsTheProgramBeforeAnyFileIsWritten() {
    QTemporaryDir dir;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("HOME"), dir.path());
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_STATE_HOME"}) environment.remove(QString::fromLatin1(name));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setWorkingDirectory(dir.path());
    program.start(QStringLiteral(QUARNEL_BINARY), {QStringLiteral("--bogus")});
    QVERIFY(program.waitForFinished(20000));
    QCOMPARE(program.exitCode(), 2);
    QVERIFY(program.readAllStandardError().startsWith("Quarnel: Unknown option 'bogus'."));
    QVERIFY(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty());
  }
};

QTEST_GUILESS_MAIN(CommandLineTest)
#include "command_line_test.moc"

