// Where the history curve puts its points, lines and labels, and what a
// paint of them leaves on an image.
#include "ui/views/history_curve/curve_geometry.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include "ui/views/history_curve/curve_painter.h"
#include "ui/views/history_curve/tests/curve_points.h"

using namespace quarnel::ui;

using namespace history_curve;
using curve_testing::Points;
using curve_testing::Steady;

namespace {

QList<int> DotIndices(const CurveLayout& layout) {
  QList<int> indices;
  for (const CurveDot& dot : layout.dots) indices << dot.index;
  return indices;
}

QList<QRect> DotBoxes(const CurveLayout& layout) {
  QList<QRect> boxes;
  for (const CurveDot& dot : layout.dots) boxes << dot.box;
  return boxes;
}

QStringList Texts(const std::vector<CurveText>& labels) {
  QStringList texts;
  for (const CurveText& label : labels) texts << label.text;
  return texts;
}

QImage Painted(const CurveLayout& layout) {
  QImage image(CurveExtent(), QImage::Format_RGB32);
  image.fill(Qt::lightGray);
  QPainter painter(&image);
  PaintCurve(painter, layout, Qt::black);
  return image;
}

int CountColour(const QImage& image, const QRect& area, QColor colour) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (image.pixelColor(x, y) == colour) ++count;
  return count;
}

int CountDark(const QImage& image, const QRect& area) {
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (image.pixelColor(x, y).lightness() < 100) ++count;
  return count;
}

}  // namespace

class CurveGeometryTest : public QObject {
  Q_OBJECT
 private slots:
  void pointsAboveTheMaximumLeaveGaps_data() {
    QTest::addColumn<std::vector<uint32_t>>("weights");
    QTest::addColumn<int>("yMax");
    QTest::addColumn<QList<int>>("drawn");
    QTest::addColumn<QList<QRect>>("boxes");
    QTest::addColumn<QList<QLine>>("joins");
    QTest::newRow("two gaps") << std::vector<uint32_t>{100, 600, 200, 300, 700, 400} << 500 << QList<int>{0, 2, 3, 5}
                              << QList<QRect>{{65, 373, 10, 10},
                                              {113, 291, 10, 10},
                                              {137, 209, 10, 10},
                                              {185, 127, 10, 10}}
                              << QList<QLine>{{94, 378, 118, 296}, {118, 296, 142, 214}, {166, 214, 190, 132}};
    QTest::newRow("first point above") << std::vector<uint32_t>{600, 100, 200} << 500 << QList<int>{1, 2}
                                       << QList<QRect>{{89, 373, 10, 10}, {113, 291, 10, 10}}
                                       << QList<QLine>{{94, 378, 118, 296}};
    QTest::newRow("at the maximum and at zero")
        << std::vector<uint32_t>{500, 0} << 500 << QList<int>{0, 1} << QList<QRect>{{65, 45, 10, 10}, {89, 455, 10, 10}}
        << QList<QLine>{{70, 50, 94, 460}};
    QTest::newRow("all above") << std::vector<uint32_t>{9, 9} << 8 << QList<int>{} << QList<QRect>{} << QList<QLine>{};
    QTest::newRow("maximum 0") << std::vector<uint32_t>{0, 5} << 0 << QList<int>{} << QList<QRect>{} << QList<QLine>{};
    QTest::newRow("negative maximum") << std::vector<uint32_t>{0, 5} << -8 << QList<int>{} << QList<QRect>{}
                                      << QList<QLine>{};
  }
  void pointsAboveTheMaximumLeaveGaps() {
    QFETCH(std::vector<uint32_t>, weights);
    QFETCH(int, yMax);
    QFETCH(QList<int>, drawn);
    QFETCH(QList<QRect>, boxes);
    QFETCH(QList<QLine>, joins);
    const CurveLayout layout = LayOutCurve(Points(weights), yMax);
    QCOMPARE(DotIndices(layout), drawn);
    QCOMPARE(DotBoxes(layout), boxes);
    QCOMPARE(QList<QLine>(layout.joins.begin(), layout.joins.end()), joins);
  }

  void sixtySamplesGiveFiftyPoints() {
    const CurveLayout layout = LayOutCurve(Steady(60, 100), 200);
    QCOMPARE(layout.dots.size(), size_t(50));
    QCOMPARE(layout.dots.back().box, QRect(65 + 24 * 49, 250, 10, 10));
    QCOMPARE(layout.joins.size(), size_t(49));
    QVERIFY(QRect(QPoint(0, 0), CurveExtent()).contains(layout.dots.back().box));
  }

  void timeLabelsShowThePointsAtTheirTicks_data() {
    QTest::addColumn<int>("samples");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<QPoint>>("places");
    QTest::newRow("none") << 0 << QStringList{} << QList<QPoint>{};
    QTest::newRow("one") << 1 << QStringList{"03.01-08:00"} << QList<QPoint>{{26, 475}};
    QTest::newRow("five: points 0, 2, 4")
        << 5 << QStringList{"03.01-08:00", "08:20", "08:40"} << QList<QPoint>{{26, 475}, {114, 475}, {162, 475}};
    QTest::newRow("six: point 5 has no tick")
        << 6 << QStringList{"03.01-08:00", "08:20", "08:40"} << QList<QPoint>{{26, 475}, {114, 475}, {162, 475}};
  }
  void timeLabelsShowThePointsAtTheirTicks() {
    QFETCH(int, samples);
    QFETCH(QStringList, texts);
    QFETCH(QList<QPoint>, places);
    const CurveLayout layout = LayOutCurve(Steady(samples, 1), 10);
    QCOMPARE(Texts(layout.timeLabels), texts);
    QList<QPoint> at;
    for (const CurveText& label : layout.timeLabels) at << label.topLeft;
    QCOMPARE(at, places);
  }

  void sixtySamplesLabelEveryTick() {
    const CurveLayout layout = LayOutCurve(Steady(60, 1), 10);
    QCOMPARE(layout.timeLabels.size(), size_t(25));
    // Tick 24 at x 1222 stands under point 48, 8 hours after the first.
    QCOMPARE(layout.timeLabels.back().topLeft, QPoint(66 + 48 * 24, 475));
    QCOMPARE(layout.timeLabels.back().text, QStringLiteral("16:00"));
    // Point 2i is centred on tick i.
    QCOMPARE(layout.dots[48].box.center().x() + 1, 70 + 48 * 24);
  }

  void valueLabels_data() {
    QTest::addColumn<int>("yMax");
    QTest::addColumn<QStringList>("texts");
    QTest::newRow("3,000") << 3000 << QStringList{"0", "375", "750", "1125", "1500", "1875", "2250", "2625", "3000"};
    QTest::newRow("10 truncates") << 10 << QStringList{"0", "1", "2", "3", "4", "5", "6", "7", "8"};
    QTest::newRow("0") << 0 << QStringList(9, "0");
    QTest::newRow("largest") << 2147483647
                             << QStringList{"0",          "268435455",  "536870910",  "805306365", "1073741820",
                                            "1342177275", "1610612730", "1879048185", "2147483640"};
  }
  void valueLabels() {
    QFETCH(int, yMax);
    QFETCH(QStringList, texts);
    const CurveLayout layout = LayOutCurve({}, yMax);
    QCOMPARE(Texts(layout.valueLabels), texts);
    QCOMPARE(layout.valueLabels[0].topLeft, QPoint(25, 450));
    QCOMPARE(layout.valueLabels[8].topLeft, QPoint(25, 42));
  }

  void frameAndGridStandWithoutPoints() {
    const CurveLayout layout = LayOutCurve(Steady(3, 5), 0);
    QCOMPARE(layout.plotArea, QRect(70, 50, 1152, 410));
    QCOMPARE(layout.axes.size(), size_t(2 + 25 + 9));
    QCOMPARE(layout.axes[0], QLine(70, 463, 1222, 463));
    QCOMPARE(layout.axes[25], QLine(70 + 48 * 24, 463, 70 + 48 * 24, 472));
    QCOMPARE(layout.axes[26], QLine(67, 50, 67, 460));
    QCOMPARE(layout.axes.back(), QLine(67, 458, 58, 458));
    QCOMPARE(layout.grid.size(), size_t(8 + 24));
    QCOMPARE(layout.grid[7], QLine(70, 407, 1222, 407));
    QCOMPARE(layout.grid.back(), QLine(1174, 50, 1174, 460));
    QVERIFY(layout.dots.empty());
    QCOMPARE(layout.timeLabels.size(), size_t(2));
  }

  void paintedImageShowsPointsGapsAndGrid() {
    const CurveLayout layout = LayOutCurve(Points({100, 600, 200}), 500);
    const QImage image = Painted(layout);
    const QColor gold = kCurveGold;
    // Point 0 and point 2 in gold, nothing gold where point 1 would stand.
    QCOMPARE(image.pixelColor(70, 378), gold);
    QCOMPARE(image.pixelColor(116, 296), gold);  // x 118 carries a grid line
    QCOMPARE(CountColour(image, QRect(77, 50, 16, 410), gold), 0);
    // The plot area is black, the dotted grid white over it.
    QCOMPARE(image.pixelColor(600, 300), QColor(Qt::black));
    const int white = CountColour(image, QRect(70, 101, 1152, 1), Qt::white);
    QVERIFY2(white > 300 && white < 1000, qPrintable(QString::number(white)));
    // Axes in black outside the plot area, labels beneath it.
    QCOMPARE(image.pixelColor(67, 300), QColor(Qt::black));
    QVERIFY(CountDark(image, QRect(26, 475, 80, 20)) > 20);
  }

  void nothingGoldWithoutAMaximum() {
    const QImage image = Painted(LayOutCurve(Steady(50, 100), 0));
    QCOMPARE(CountColour(image, image.rect(), kCurveGold), 0);
    QVERIFY(CountColour(image, QRect(70, 50, 1152, 410), Qt::white) > 1000);
  }

  void pointUnderThePointerAndItsDescription() {
    const std::vector<quarnel::WeightPoint> points = Points({100, 600, 200});
    const CurveLayout layout = LayOutCurve(points, 500);
    QCOMPARE(DotAt(layout, QPoint(70, 378)), 0);
    QCOMPARE(DotAt(layout, QPoint(124, 300)), 2);
    QCOMPARE(DotAt(layout, QPoint(94, 300)), -1);
    QCOMPARE(PointDescription(points[2]), QStringLiteral("2025-03-01 08:20:30\n200 kg"));
  }
};

QTEST_MAIN(CurveGeometryTest)
#include "curve_geometry_test.moc"

