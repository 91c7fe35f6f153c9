#include <QtTest>

#include "ui/widgets/row_colour_table.h"
#include "ui/frame/status_kind.h"
#include "ui/frame/status_list_model.h"
#include "ui/frame/status_view.h"

namespace {

const QDateTime kNow(QDate(2026, 3, 7), QTime(9, 5, 2));

QDateTime FixedClock() { return kNow; }

bool RowVisible(const RowColourTable& list, int row) {
  const QRect cell = list.visualRect(list.model()->index(row, 0));
  return cell.isValid() && list.viewport()->rect().intersects(cell);
}

}  // namespace

class StatusViewTest : public QObject {
  Q_OBJECT
 private slots:
  void rowShowsTimeIconTextAndColour_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QColor>("colour");
    QTest::newRow("note") << 0 << QColor(55, 170, 55);
    QTest::newRow("failure or alarm") << 1 << QColor(190, 10, 10);
    QTest::newRow("success") << 2 << QColor(200, 140, 30);
  }
  void rowShowsTimeIconTextAndColour() {
    QFETCH(int, kind);
    QFETCH(QColor, colour);
    CStatusView view(950, nullptr, &FixedClock);
    view.AddStatusLine(QStringLiteral("earlier"), 2);
    view.AddStatusLine(QStringLiteral("成功获取设备信息！"), kind);

    const StatusListModel& model = *view.Model();
    QCOMPARE(model.rowCount(), 2);
    QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("  2026-03-07  09:05:02"));
    QCOMPARE(model.index(1, 1).data().toString(), QStringLiteral("成功获取设备信息！"));
    QVERIFY(model.index(1, 0).data(Qt::DecorationRole).value<QPixmap>().size() == QSize(16, 16));
    QCOMPARE(static_cast<int>(model.KindOf(1)), kind);
    QCOMPARE(view.List()->TextColourOf(model.index(1, 1)), colour);
  }

  void kindIconsDiffer() {
    CStatusView view(950, nullptr, &FixedClock);
    for (int kind = 0; kind < 3; ++kind) view.AddStatusLine(QStringLiteral("x"), kind);
    const auto icon = [&](int row) {
      return view.Model()->index(row, 0).data(Qt::DecorationRole).value<QPixmap>().toImage();
    };
    QVERIFY(icon(0) != icon(1));
    QVERIFY(icon(1) != icon(2));
  }

  void unknownKindAddsNothingAndShowsTheTop_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("3") << 3;
    QTest::newRow("negative") << -1;
  }
  void unknownKindAddsNothingAndShowsTheTop() {
    QFETCH(int, kind);
    CStatusView view(950, nullptr, &FixedClock);
    view.resize(950, 285);
    view.show();
    for (int i = 0; i < 40; ++i) view.AddStatusLine(QStringLiteral("line %1").arg(i), 2);
    QVERIFY(!RowVisible(*view.List(), 0));
    view.AddStatusLine(QStringLiteral("ignored"), kind);
    QCOMPARE(view.Model()->rowCount(), 40);
    QVERIFY(RowVisible(*view.List(), 0));
  }

  void scrollsToTheNewestRowWithoutSelecting() {
    CStatusView view(950, nullptr, &FixedClock);
    view.resize(950, 285);
    view.show();
    for (int i = 0; i < 40; ++i) {
      view.AddStatusLine(QStringLiteral("line %1").arg(i), i % 3);
      QVERIFY(RowVisible(*view.List(), i));
    }
    QVERIFY(!RowVisible(*view.List(), 0));
    QVERIFY(!view.List()->selectionModel()->hasSelection());
  }

  void onlyStatusNotificationsAddRows_data() {
    QTest::addColumn<int>("message");
    QTest::addColumn<int>("rows");
    QTest::newRow("status line") << 0x1426 << 1;
    QTest::newRow("map search") << 0x1423 << 0;
    QTest::newRow("locate") << 0x1425 << 0;
    QTest::newRow("device information") << 0x2403 << 0;
  }
  void onlyStatusNotificationsAddRows() {
    QFETCH(int, message);
    QFETCH(int, rows);
    CStatusView view(950, nullptr, &FixedClock);
    view.OnNotification(message, QStringLiteral("text"), 1);
    QCOMPARE(view.Model()->rowCount(), rows);
  }

  void listKeepsItsFirstSize() {
    CStatusView view(900, nullptr, &FixedClock);
    view.resize(900, 285);
    view.show();
    view.resize(1600, 600);
    QCOMPARE(view.List()->geometry(), QRect(0, 0, 900, CStatusView::kListHeight));
  }
};

QTEST_MAIN(StatusViewTest)
#include "status_view_test.moc"
