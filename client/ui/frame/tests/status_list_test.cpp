#include <QAction>
#include <QSignalSpy>
#include <QtTest>

#include "ui/widgets/row_colour_table.h"
#include "ui/frame/status_kind.h"
#include "ui/frame/status_list_model.h"
#include "ui/frame/status_list.h"
#include "ui/views/tank_action.h"

using namespace quarnel::ui;

namespace {

const QDateTime kNow(QDate(2026, 3, 7), QTime(9, 5, 2));

QDateTime FixedClock() { return kNow; }

bool RowVisible(const RowColourTable& list, int row) {
  const QRect cell = list.visualRect(list.model()->index(row, 0));
  return cell.isValid() && list.viewport()->rect().intersects(cell);
}

}  // namespace

class StatusListTest : public QObject {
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
    StatusList view(nullptr, &FixedClock);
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
    StatusList view(nullptr, &FixedClock);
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
    StatusList view(nullptr, &FixedClock);
    view.resize(950, 285);
    view.show();
    for (int i = 0; i < 40; ++i) view.AddStatusLine(QStringLiteral("line %1").arg(i), 2);
    QVERIFY(!RowVisible(*view.List(), 0));
    view.AddStatusLine(QStringLiteral("ignored"), kind);
    QCOMPARE(view.Model()->rowCount(), 40);
    QVERIFY(RowVisible(*view.List(), 0));
  }

  void scrollsToTheNewestRowWithoutSelecting() {
    StatusList view(nullptr, &FixedClock);
    view.resize(950, 285);
    view.show();
    for (int i = 0; i < 40; ++i) {
      view.AddStatusLine(QStringLiteral("line %1").arg(i), i % 3);
      QVERIFY(RowVisible(*view.List(), i));
    }
    QVERIFY(!RowVisible(*view.List(), 0));
    QVERIFY(!view.List()->selectionModel()->hasSelection());
  }

  void alarmRowsAreBoldUntilAcknowledged() {
    StatusList view(nullptr, &FixedClock);
    view.AddStatusLine(QStringLiteral("缺料报警    罐号:A1"), 1, 7);
    view.AddStatusLine(QStringLiteral("通讯异常！命令传送不成功！"), 1);
    view.AddAlarmLine(QDateTime(QDate(2026, 3, 6), QTime(23, 59, 1)), QStringLiteral("离线报警    罐号:B2"), 3);
    const StatusListModel& model = *view.Model();
    const auto bold = [&](int row, int column) { return model.index(row, column).data(Qt::FontRole).value<QFont>().bold(); };
    QVERIFY(bold(0, 0) && bold(0, 1));
    QVERIFY(!bold(1, 1));
    QVERIFY(bold(2, 1));
    QCOMPARE(model.index(2, 0).data().toString(), QStringLiteral("  2026-03-06  23:59:01"));
    QCOMPARE(view.List()->TextColourOf(model.index(2, 1)), QColor(190, 10, 10));
    QCOMPARE(model.UnacknowledgedAlarmIds(), (QList<qint64>{7, 3}));

    view.MarkAcknowledged({3, 99});
    QVERIFY(bold(0, 1));
    QVERIFY(!bold(2, 1));
    QCOMPARE(view.List()->TextColourOf(model.index(2, 1)), QColor(190, 10, 10));  // the row keeps its colour
    QCOMPARE(model.UnacknowledgedAlarmIds(), QList<qint64>{7});
  }

  void menuAndCtrlReturnAskToAcknowledgeTheSelectedAlarms() {
    StatusList view(nullptr, &FixedClock);
    view.AddStatusLine(QStringLiteral("alarm 4"), 1, 4);
    view.AddStatusLine(QStringLiteral("成功获取设备信息！"), 2);
    view.AddStatusLine(QStringLiteral("alarm 5, acknowledged"), 1, 5);
    view.AddStatusLine(QStringLiteral("alarm 6"), 1, 6);
    view.MarkAcknowledged({5});
    QSignalSpy asked(&view, &StatusList::AcknowledgeRequested);

    view.AcknowledgeAction()->trigger();
    QCOMPARE(asked.count(), 0);  // nothing selected, nothing asked

    auto* selection = view.List()->selectionModel();
    for (int row : {0, 1, 2, 3})
      selection->select(view.Model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    QCOMPARE(view.SelectedUnacknowledgedAlarms(), (QList<qint64>{4, 6}));
    view.AcknowledgeAction()->trigger();
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.takeFirst().at(0).value<QList<qint64>>(), (QList<qint64>{4, 6}));

    view.resize(950, 285);
    view.show();
    view.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&view));
    view.List()->setFocus();
    QTest::keyClick(view.List(), Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(asked.count(), 1);
    QCOMPARE(asked.takeFirst().at(0).value<QList<qint64>>(), (QList<qint64>{4, 6}));
    QVERIFY(view.AcknowledgeAction()->shortcuts().contains(QKeySequence(Qt::CTRL | Qt::Key_Return)));
  }

  // Alarm rows name their alarm for the tank actions; other rows nothing.
  void alarmRowsAskForTankActions() {
    StatusList view(nullptr, &FixedClock);
    view.AddStatusLine(QStringLiteral("缺料报警    罐号:A1"), 1, 7);
    view.AddStatusLine(QStringLiteral("通讯异常！命令传送不成功！"), 1);
    QSignalSpy asked(&view, &StatusList::tankActionRequested);
    view.RequestTankAction(0, int(TankAction::History24h));
    view.RequestTankAction(1, int(TankAction::History24h));
    view.RequestTankAction(5, int(TankAction::History24h));
    emit view.List()->doubleClicked(view.Model()->index(0, 1));
    emit view.List()->doubleClicked(view.Model()->index(1, 1));
    QCOMPARE(asked.count(), 2);
    QCOMPARE(asked[0], (QVariantList{qint64(7), int(TankAction::History24h)}));
    QCOMPARE(asked[1], (QVariantList{qint64(7), int(TankAction::Locate)}));
  }

  void menuOpensTheAlarmList() {
    StatusList view(nullptr, &FixedClock);
    QSignalSpy opened(&view, &StatusList::AlarmListRequested);
    view.AlarmListAction()->trigger();
    QCOMPARE(opened.count(), 1);
  }

  void listFillsItsPaneAndShowsTheNewestRowWhole_data() {
    QTest::addColumn<QSize>("pane");
    QTest::newRow("the program's first size") << QSize(1300, 285);
    QTest::newRow("a small screen") << QSize(1000, 180);
    QTest::newRow("a large window") << QSize(1900, 600);
  }
  void listFillsItsPaneAndShowsTheNewestRowWhole() {
    QFETCH(QSize, pane);
    StatusList view(nullptr, &FixedClock);
    view.resize(pane);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    for (int i = 0; i < 40; ++i) view.AddStatusLine(QStringLiteral("line %1").arg(i), 2);
    QCoreApplication::processEvents();
    QCOMPARE(view.List()->geometry(), QRect(QPoint(0, 0), pane));
    const QRect newest = view.List()->visualRect(view.Model()->index(39, 1));
    QVERIFY2(view.List()->viewport()->rect().contains(newest),
             qPrintable(QStringLiteral("row %1,%2 %3x%4 in viewport %5x%6")
                            .arg(newest.x()).arg(newest.y()).arg(newest.width()).arg(newest.height())
                            .arg(view.List()->viewport()->width()).arg(view.List()->viewport()->height())));
    // The text column takes what the time column leaves.
    const int columns = view.List()->columnWidth(0) + view.List()->columnWidth(1);
    QCOMPARE(columns, view.List()->viewport()->width());
    // The time shows whole in its column, also in the bold of an
    // unacknowledged alarm.
    const QString time = view.Model()->index(39, 0).data().toString();
    QFont bold = view.List()->font();
    bold.setBold(true);
    QVERIFY(QFontMetrics(bold).horizontalAdvance(time) + 16 < view.List()->columnWidth(0));
  }
};

QTEST_MAIN(StatusListTest)
#include "status_list_test.moc"

