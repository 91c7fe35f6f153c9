// Which Chromium flags make the program draw without OpenGL, and the flags
// the program adds to the operator's.
#include <QtTest>

#include "ui/widgets/web_engine_setup.h"

using namespace quarnel::ui;

class WebEngineSetupTest : public QObject {
  Q_OBJECT
 private slots:
  void softwareDrawingFollowsTheDisableGpuFlag_data() {
    QTest::addColumn<QByteArray>("flags");
    QTest::addColumn<bool>("software");
    QTest::newRow("none") << QByteArray() << false;
    QTest::newRow("alone") << QByteArray("--disable-gpu") << true;
    QTest::newRow("among others") << QByteArray("--no-sandbox  --disable-gpu\t--foo") << true;
    QTest::newRow("another gpu flag") << QByteArray("--disable-gpu-compositing") << false;
    QTest::newRow("only in a value") << QByteArray("--js-flags=--disable-gpu-x") << false;
  }
  void softwareDrawingFollowsTheDisableGpuFlag() {
    QFETCH(QByteArray, flags);
    QFETCH(bool, software);
    QCOMPARE(DrawsInSoftware(flags), software);
  }

  void programFlagsJoinTheOperators_data() {
    QTest::addColumn<QByteArray>("flags");
    QTest::addColumn<QByteArray>("result");
    const QByteArray own("--enable-low-end-device-mode --no-unsandboxed-zygote");
    QTest::newRow("none") << QByteArray() << own;
    QTest::newRow("blank") << QByteArray("  ") << own;
    QTest::newRow("others kept") << QByteArray("--no-sandbox --disable-gpu") << "--no-sandbox --disable-gpu " + own;
    QTest::newRow("one already there") << QByteArray("--enable-low-end-device-mode --disable-gpu")
                                       << QByteArray("--enable-low-end-device-mode --disable-gpu --no-unsandboxed-zygote");
    QTest::newRow("both already there") << own << own;
  }
  void programFlagsJoinTheOperators() {
    QFETCH(QByteArray, flags);
    QFETCH(QByteArray, result);
    QCOMPARE(WithProgramFlags(flags), result);
  }
};

QTEST_GUILESS_MAIN(WebEngineSetupTest)
#include "web_engine_setup_test.moc"
