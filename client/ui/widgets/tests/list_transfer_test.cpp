// The two-list operations, the two-list panel's marks after a move and the
// enlarged list fonts.
#include <QPushButton>
#include <QTableView>
#include <QtTest>

#include "ui/widgets/enlarged_font.h"
#include "ui/widgets/list_transfer.h"
#include "ui/widgets/transfer_lists.h"

namespace {

using quarnel::ui::TransferLists;

// The display text of the current index, whether or not that row is selected.
QString Current(const QTableView& list) { return list.currentIndex().data().toString(); }
QStringList Selected(const QTableView& list) {
  QStringList texts;
  for (const QModelIndex& index : list.selectionModel()->selectedRows()) texts << index.data().toString();
  return texts;
}

// Makes the row current and the only one selected, as a click would.
void MarkRow(QTableView& list, int row) {
  list.selectionModel()->setCurrentIndex(list.model()->index(row, 0),
                                         QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

}  // namespace

using namespace quarnel::ui;

class ListTransferTest : public QObject {
  Q_OBJECT
 private slots:
  void movesWithinTheList_data() {
    QTest::addColumn<bool>("up");
    QTest::addColumn<int>("row");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("rowAfter");
    // Moving row 2 up swaps b and c, and the returned row follows the entry to 1.
    QTest::newRow("up") << true << 2 << QStringList{"a", "c", "b"} << 1;
    QTest::newRow("first stays") << true << 0 << QStringList{"a", "b", "c"} << 0;
    QTest::newRow("down") << false << 0 << QStringList{"b", "a", "c"} << 1;
    QTest::newRow("last stays") << false << 2 << QStringList{"a", "b", "c"} << 2;
    // -1 and 3 are outside the list: nothing moves and the row comes back as it was passed.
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
    // Entry 1 goes to the end of the target list. Indices outside the source give false and leave
    // the target untouched, as the size check below confirms.
    QVERIFY(list_transfer::MoveAcross(from, 1, to));
    QCOMPARE(from, (QStringList{"a", "c"}));
    QCOMPARE(to, (QStringList{"x", "b"}));
    QVERIFY(!list_transfer::MoveAcross(from, -1, to));
    QVERIFY(!list_transfer::MoveAcross(from, 2, to));
    QCOMPARE(to.size(), 2);
  }

  void markAfterRemoval_data() {
    QTest::addColumn<int>("mark");
    QTest::addColumn<int>("left");
    QTest::addColumn<int>("after");
    // With mark 1 and 3 entries left, the entry that followed slides into row 1, which keeps the
    // mark.
    QTest::newRow("the next takes the row") << 1 << 3 << 1;
    // Row 3 was the last of four; with 3 left the new last row is 2.
    QTest::newRow("the last: the new last") << 3 << 3 << 2;
    // Nothing is left, so there is no mark at all.
    QTest::newRow("the only one: none") << 0 << 0 << -1;
  }
  void markAfterRemoval() {
    QFETCH(int, mark);
    QFETCH(int, left);
    QFETCH(int, after);
    QCOMPARE(list_transfer::MarkAfterRemoval(mark, left), after);
  }

  // A second press of the same button moves the next entry; the other
  // button brings the moved entry back.
  void theMovedEntryStaysCurrentOnItsNewSide() {
    TransferLists lists({QStringLiteral("已选"), QStringLiteral("可选"), 80, 100, "=>", "<=", true});
    lists.SetEntries({"a", "b", "c"}, {"x"});
    MarkRow(*lists.Left(), 1);
    lists.ToRightButton()->click();
    QCOMPARE(lists.RightEntries(), (QStringList{"x", "b"}));
    QCOMPARE(Current(*lists.Right()), QStringLiteral("b"));
    QCOMPARE(Selected(*lists.Right()), QStringList{"b"});
    // b has left row 1 of the left list, so c, which now sits in row 1, becomes current.
    QCOMPARE(Current(*lists.Left()), QStringLiteral("c"));
    lists.ToRightButton()->click();
    QCOMPARE(lists.RightEntries(), (QStringList{"x", "b", "c"}));
    QCOMPARE(Current(*lists.Right()), QStringLiteral("c"));
    // c was the last entry on the left, so the mark goes to the new last entry, a.
    QCOMPARE(Current(*lists.Left()), QStringLiteral("a"));
    lists.ToLeftButton()->click();
    QCOMPARE(lists.LeftEntries(), (QStringList{"a", "c"}));
    // c returns to the end of the left list and is current there. On the right, c was last, so the
    // mark falls back to b.
    QCOMPARE(Current(*lists.Left()), QStringLiteral("c"));
    QCOMPARE(Current(*lists.Right()), QStringLiteral("b"));
    // The order buttons act on the moved entry at once.
    lists.UpButton()->click();
    // Up moves c above a without a new click in the list, because c is already current.
    QCOMPARE(lists.LeftEntries(), (QStringList{"c", "a"}));
    QCOMPARE(Current(*lists.Left()), QStringLiteral("c"));
  }

  void aRefusedMoveKeepsTheMarks() {
    TransferLists lists({QStringLiteral("已选"), QStringLiteral("可选"), 80, 100, "=>", "<=", false});
    int refusals = 0;
    // The left list is given one entry just below, so with a limit of 1 every move into it is
    // refused and counted.
    lists.LimitLeft(1, [&] { ++refusals; });
    lists.SetEntries({"a"}, {"x", "y"});
    MarkRow(*lists.Right(), 1);
    lists.ToLeftButton()->click();
    QCOMPARE(refusals, 1);
    // The refused move leaves the right list's current row on y.
    QCOMPARE(Current(*lists.Right()), QStringLiteral("y"));
    // Emitting doubleClicked by hand is the second way to ask for a move, and it is refused in the
    // same way.
    lists.Right()->doubleClicked(lists.Right()->currentIndex());
    QCOMPARE(refusals, 2);
    QCOMPARE(lists.LeftEntries(), QStringList{"a"});
  }

  void enlargedFontsTruncateTowardZero() {
    // 12 × 1.1 = 13.2 gives 13, and 9 × 1.1 = 9.9 gives 9, so the result is truncated, not
    // rounded. 16 × 1.2 = 19.2 gives 19.
    QCOMPARE(EnlargedPixelHeight(12, 1.1), 13);
    QCOMPARE(EnlargedPixelHeight(9, 1.1), 9);
    QCOMPARE(EnlargedPixelHeight(16, 1.2), 19);
    QFont font;
    font.setPixelSize(20);
    // 20 × 1.1 and 20 × 1.2 give 22 and 24: the font keeps its pixel sizing, scaled by the factor.
    QCOMPARE(EnlargedFont(font, 1.1).pixelSize(), 22);
    QCOMPARE(EnlargedFont(font, 1.2).pixelSize(), 24);
  }
};

QTEST_MAIN(ListTransferTest)
#include "list_transfer_test.moc"

