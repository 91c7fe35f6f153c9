#include <QStandardItemModel>
#include <QtTest>

#include "ui/widgets/row_colour_table.h"

using namespace quarnel::ui;

namespace {

void AppendRows(QStandardItemModel& model, int count) {
  for (int i = 0; i < count; ++i)
    model.appendRow(new QStandardItem(QStringLiteral("row %1").arg(model.rowCount())));
}

}  // namespace

class ClrListCtrlTest : public QObject {
  Q_OBJECT
 private slots:
  void colourBelongsToTheRowIndex() {
    QStandardItemModel model;
    RowColourTable list;
    list.setModel(&model);
    AppendRows(model, 5);
    list.SetRowColour(3, Qt::red);
    AppendRows(model, 3);
    QCOMPARE(list.TextColourOf(model.index(3, 0)), QColor(Qt::red));

    model.insertRow(0, new QStandardItem(QStringLiteral("new first")));
    QCOMPARE(model.index(3, 0).data().toString(), QStringLiteral("row 2"));
    QCOMPARE(list.TextColourOf(model.index(3, 0)), QColor(Qt::red));
    QVERIFY(list.TextColourOf(model.index(4, 0)) != QColor(Qt::red));
  }

  void colourSetBeforeTheRowExistsAppliesLater() {
    QStandardItemModel model;
    RowColourTable list;
    list.setModel(&model);
    list.SetRowColour(2, Qt::blue);
    AppendRows(model, 4);
    QCOMPARE(list.TextColourOf(model.index(2, 0)), QColor(Qt::blue));
  }

  void secondColourWins() {
    QStandardItemModel model;
    RowColourTable list;
    list.setModel(&model);
    AppendRows(model, 2);
    list.SetRowColour(1, Qt::red);
    list.SetRowColour(1, Qt::green);
    QCOMPARE(list.TextColourOf(model.index(1, 0)), QColor(Qt::green));
  }

  void rowWithoutColourKeepsTheDefault() {
    QStandardItemModel model;
    RowColourTable list;
    list.setModel(&model);
    AppendRows(model, 2);
    list.SetRowColour(0, Qt::red);
    QCOMPARE(list.TextColourOf(model.index(1, 0)), list.palette().color(QPalette::Text));
  }

  void drawnTextUsesTheRowColour() {
    QStandardItemModel model;
    model.appendRow(new QStandardItem(QStringLiteral("████████")));
    RowColourTable list;
    list.setModel(&model);
    list.SetRowColour(0, QColor(190, 10, 10));
    list.resize(300, 100);
    list.setShowGrid(false);
    const QImage image = list.viewport()->grab().toImage();
    const QRect cell = list.visualRect(model.index(0, 0));
    int reddish = 0;
    for (int x = cell.left(); x <= cell.right(); ++x)
      for (int y = cell.top(); y <= cell.bottom(); ++y) {
        const QColor c = image.pixelColor(x, y);
        if (c.red() > 120 && c.green() < 80 && c.blue() < 80) ++reddish;
      }
    QVERIFY(reddish > 10);
  }
};

QTEST_MAIN(ClrListCtrlTest)
#include "row_colour_table_test.moc"

