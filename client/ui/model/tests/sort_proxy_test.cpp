// The typed sort order of the operator's lists.
#include <QStandardItemModel>
#include <QtTest>

#include "ui/model/sort_proxy.h"

using namespace quarnel::ui;

class SortProxyTest : public QObject {
  Q_OBJECT
 private slots:
  void order_data() {
    QTest::addColumn<QVariantList>("values");
    QTest::addColumn<QVariantList>("sorted");
    QTest::newRow("tank numbers in natural order")
        << QVariantList{"A10", "A2", "B1", "a3", "A1"} << QVariantList{"A1", "A2", "a3", "A10", "B1"};
    QTest::newRow("Chinese in pinyin order")
        << QVariantList{"张家口", "北京", "阿城", "成都"} << QVariantList{"阿城", "北京", "成都", "张家口"};
    QTest::newRow("numbers as numbers") << QVariantList{100, 9, -1, 25} << QVariantList{-1, 9, 25, 100};
    QTest::newRow("no value goes last") << QVariantList{QVariant(), 3, 1} << QVariantList{1, 3, QVariant()};
    QTest::newRow("times in time order")
        << QVariantList{QDateTime(QDate(2026, 12, 2), QTime(8, 0)), QDateTime(QDate(2026, 1, 30), QTime(23, 0))}
        << QVariantList{QDateTime(QDate(2026, 1, 30), QTime(23, 0)), QDateTime(QDate(2026, 12, 2), QTime(8, 0))};
  }
  void order() {
    QFETCH(QVariantList, values);
    QFETCH(QVariantList, sorted);
    QStandardItemModel source;
    for (const QVariant& value : values) {
      auto* item = new QStandardItem;
      item->setData(value, kSortRole);
      source.appendRow(item);
    }
    SortProxy proxy;
    proxy.setSourceModel(&source);
    proxy.sort(0);
    QVariantList seen;
    for (int row = 0; row < proxy.rowCount(); ++row) seen << proxy.index(row, 0).data(kSortRole);
    QCOMPARE(seen, sorted);
  }

  void equalKeysKeepTheSourceOrder() {
    QStandardItemModel source;
    for (const char* name : {"first", "second", "third"}) {
      auto* item = new QStandardItem(QString::fromLatin1(name));
      item->setData(7, kSortRole);
      source.appendRow(item);
    }
    SortProxy proxy;
    proxy.setSourceModel(&source);
    proxy.sort(0, Qt::AscendingOrder);
    QCOMPARE(proxy.index(0, 0).data().toString(), QStringLiteral("first"));
    QCOMPARE(proxy.index(2, 0).data().toString(), QStringLiteral("third"));
  }
};

QTEST_MAIN(SortProxyTest)
#include "sort_proxy_test.moc"
