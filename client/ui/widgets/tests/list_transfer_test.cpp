// The two-list operations and the enlarged list fonts.
#include <QtTest>

#include "ui/widgets/enlarged_font.h"
#include "ui/widgets/list_transfer.h"

using namespace quarnel::ui;

class ListTransferTest : public QObject {
  Q_OBJECT
 private slots:
  void movesWithinTheList_data() {
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("rowAfter");
    QTest::newRow("up") << true << 2 << QStringList{"a", "c", "b"} << 1;
    QTest::newRow("first stays") << true << 0 << QStringList{"a", "b", "c"} << 0;
    QTest::newRow("down") << false << 0 << QStringList{"b", "a", "c"} << 1;
    QTest::newRow("last stays") << false << 2 << QStringList{"a", "b", "c"} << 2;
    QTest::newRow("nothing selected") << true << -1 << QStringList{"a", "b", "c"} << -1;
    QTest::newRow("past the end") << false << 3 << QStringList{"a", "b", "c"} << 3;
  }
  void movesWithinTheList() {
    QFETCH(bool, up);
    QFETCH(int, row);
    QFETCH(QStringList, after);
    QFETCH(int, rowAfter);
    QStringList entries{"a", "b", "c"};
    QCOMPARE(up ? list_transfer::MoveUp(entries, row) : list_transfer::MoveDown(entries, row), rowAfter);
    QCOMPARE(entries, after);
  }

  void movesAcrossToTheEnd() {
    QStringList from{"a", "b", "c"};
    QStringList to{"x"};
    QVERIFY(list_transfer::MoveAcross(from, 1, to));
    QCOMPARE(from, (QStringList{"a", "c"}));
    QCOMPARE(to, (QStringList{"x", "b"}));
    QVERIFY(!list_transfer::MoveAcross(from, -1, to));
    QVERIFY(!list_transfer::MoveAcross(from, 2, to));
    QCOMPARE(to.size(), 2);
  }

  void enlargedFontsTruncateTowardZero() {
    QCOMPARE(EnlargedPixelHeight(12, 1.1), 13);
    QCOMPARE(EnlargedPixelHeight(9, 1.1), 9);
    QCOMPARE(EnlargedPixelHeight(16, 1.2), 19);
    QFont font;
    font.setPixelSize(20);
    QCOMPARE(EnlargedFont(font, 1.1).pixelSize(), 22);
    QCOMPARE(EnlargedFont(font, 1.2).pixelSize(), 24);
  }
};

QTEST_MAIN(ListTransferTest)
#include "list_transfer_test.moc"

