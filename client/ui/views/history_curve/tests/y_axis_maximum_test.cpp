// The history curve's Y maximum: chosen from the weights, or typed.
#include "ui/views/history_curve/y_axis_maximum.h"

#include <QtTest>
#include <limits>

#include "ui/views/history_curve/tests/curve_points.h"

using namespace quarnel::ui;

using curve_testing::Points;

class YAxisMaximumTest : public QObject {
  Q_OBJECT
 private slots:
  void automatic_data() {
    QTest::addColumn<std::vector<uint32_t>>("weights");
    QTest::addColumn<int>("yMax");
    QTest::newRow("7") << std::vector<uint32_t>{7} << 10;
    QTest::newRow("10") << std::vector<uint32_t>{10} << 20;
    QTest::newRow("95") << std::vector<uint32_t>{95} << 100;
    QTest::newRow("100") << std::vector<uint32_t>{100} << 200;
    QTest::newRow("2,345 among others") << std::vector<uint32_t>{800, 2345, 12} << 3000;
    QTest::newRow("1,234,567") << std::vector<uint32_t>{1234567} << 2000000;
    QTest::newRow("15,000,000") << std::vector<uint32_t>{15000000} << 16000000;
    QTest::newRow("only zeros") << std::vector<uint32_t>{0, 0} << 10;
    QTest::newRow("empty list") << std::vector<uint32_t>{} << 1;
    QTest::newRow("2^31 kg") << std::vector<uint32_t>{100, 2147483648u} << 0;
    QTest::newRow("largest weight") << std::vector<uint32_t>{4294967295u} << 0;
    QTest::newRow("just below 2^31 stays an int32")
        << std::vector<uint32_t>{2147483647u} << std::numeric_limits<int32_t>::max();
    QTest::newRow("1,999,999,999") << std::vector<uint32_t>{1999999999u} << 2000000000;
  }
  void automatic() {
    QFETCH(std::vector<uint32_t>, weights);
    QFETCH(int, yMax);
    QCOMPARE(history_curve::AutomaticYMaximum(Points(weights)), yMax);
  }

  // Every sample is drawn, so every sample counts, the last as the first.
  void everySampleCounts() {
    std::vector<uint32_t> weights(145, 500);
    QCOMPARE(history_curve::AutomaticYMaximum(Points(weights)), 600);
    weights[144] = 90000;
    QCOMPARE(history_curve::AutomaticYMaximum(Points(weights)), 100000);
  }

  void typed_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("yMax");
    QTest::newRow("1000") << "1000" << 1000;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("leading digits") << "250kg" << 250;
    QTest::newRow("no digits") << "kg" << 0;
    QTest::newRow("leading zeros") << "007" << 7;
    QTest::newRow("too large") << "99999999999" << std::numeric_limits<int32_t>::max();
  }
  void typed() {
    QFETCH(QString, text);
    QFETCH(int, yMax);
    QCOMPARE(history_curve::YMaximumFromText(text), yMax);
  }
};

QTEST_APPLESS_MAIN(YAxisMaximumTest)
#include "y_axis_maximum_test.moc"

