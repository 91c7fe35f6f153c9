#include <QHeaderView>
#include <QStandardItemModel>
#include <QtTest>

#include "ui/widgets/report_table.h"

using namespace quarnel::ui;

class SortListCtrlTest : public QObject {
  Q_OBJECT
 private slots:
  void headerClickChangesNothing() {
    QStandardItemModel model;
    for (const char* text : {"b", "c", "a"}) model.appendRow(new QStandardItem(QString::fromLatin1(text)));
    ReportTable list;
    list.setModel(&model);
    list.resize(300, 200);
    list.show();
    QHeaderView* header = list.horizontalHeader();
    const QPoint onSection(header->sectionViewportPosition(0) + 5, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, onSection);

    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("b"));
    QCOMPARE(model.index(2, 0).data().toString(), QStringLiteral("a"));
    QVERIFY(!list.selectionModel()->hasSelection());
  }
};

QTEST_MAIN(SortListCtrlTest)
#include "report_table_test.moc"

