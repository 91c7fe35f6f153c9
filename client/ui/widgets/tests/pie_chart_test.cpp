// The pie chart's arithmetic and what it paints: the picture is grabbed and
// sampled at points well inside the parts, away from anti-aliased edges.
#include <QMouseEvent>
#include <QtTest>
#include <cmath>

#include "ui/widgets/pie_chart.h"
#include "ui/widgets/pie_chart_geometry.h"

using namespace quarnel::ui;

using namespace pie_chart;

namespace {

// The grey the tests expect on any part of the disk that no slice covers.
const QColor kGrey(168, 168, 168);
const QColor kSlice(20, 90, 200);
const QColor kOther(30, 160, 60);
// Used only for percentage text, so counting this colour finds the labels and nothing else.
const QColor kText(255, 255, 0);

// A point of the pie at an angle (clockwise from 12 o'clock) and a fraction
// of the radius.
QPoint Inside(const QRect& pie, double degrees, double fraction) {
  // The radius is taken from the height because the pie is a square. sin gives x and minus cos
  // gives y, so 0 degrees is 12 o'clock and angles increase clockwise in screen coordinates, where
  // y grows downward.
  const double r = pie.height() * 0.5 * fraction;
  const double t = degrees * M_PI / 180;
  // int() truncates toward zero, as PointAt is expected to.
  return QPoint(int(pie.x() + pie.width() * 0.5 + r * std::sin(t)),
                int(pie.y() + pie.height() * 0.5 - r * std::cos(t)));
}

bool Near(const QColor& a, const QColor& b) {
  // A summed channel difference under 12 tolerates small shifts from blending and rendering.
  return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) < 12;
}

// How many pixels of that colour lie in the rectangle.
int CountColour(const QImage& image, const QRect& area, const QColor& colour) {
  int count = 0;
  // Clipping to the image lets callers pass rectangles that reach past the edges.
  const QRect r = area.intersected(image.rect());
  for (int y = r.top(); y <= r.bottom(); ++y)
    for (int x = r.left(); x <= r.right(); ++x)
      if (Near(image.pixelColor(x, y), colour)) ++count;
  return count;
}

// The move carries LeftButton in its buttons state; a move with no button held must not turn the
// pie.
void Drag(PieChart& chart, QPoint from, QPoint to) {
  const QPointF global = chart.mapToGlobal(QPointF(from));
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(from), global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&chart, &press);
  QMouseEvent move(QEvent::MouseMove, QPointF(to), chart.mapToGlobal(QPointF(to)), Qt::NoButton, Qt::LeftButton,
                   Qt::NoModifier);
  QApplication::sendEvent(&chart, &move);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(to), chart.mapToGlobal(QPointF(to)), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(&chart, &release);
}

}  // namespace

class PieChartTest : public QObject {
  Q_OBJECT
 private slots:
  void anglesAreBroughtIntoOneTurn_data() {
    QTest::addColumn<int>("angle");
    QTest::addColumn<int>("normal");
    // -30 + 360 = 330. -390 needs two turns and also gives 330. Exact multiples of 360 give 0, and
    // 730 − 720 = 10.
    QTest::newRow("-30") << -30 << 330;
    QTest::newRow("-390") << -390 << 330;
    QTest::newRow("-360") << -360 << 0;
    QTest::newRow("359") << 359 << 359;
    QTest::newRow("360") << 360 << 0;
    QTest::newRow("730") << 730 << 10;
  }
  void anglesAreBroughtIntoOneTurn() {
    QFETCH(int, angle);
    QFETCH(int, normal);
    QCOMPARE(NormalizeAngle(angle), normal);
  }

  void pointsRunClockwiseFromTwelve_data() {
    QTest::addColumn<int>("angle");
    QTest::addColumn<bool>("label");
    QTest::addColumn<QPoint>("point");
    // Square (30, 0) to (130, 100): centre (80, 50), radius 50.
    QTest::newRow("0 at the top") << 0 << false << QPoint(80, 0);
    // 80 + 50·sin 20° = 97.1 gives 97, and 50 − 50·cos 20° = 3.02 gives 3.
    QTest::newRow("20 right of the top") << 20 << false << QPoint(97, 3);
    // 80 + 50·sin 100° = 129.2 gives 129, and 50 − 50·cos 100° = 58.7 gives 58, so both are
    // truncated.
    QTest::newRow("100 below 3 o'clock") << 100 << false << QPoint(129, 58);
    // 80 − 17.1 = 62.9 gives 62, and 50 + 46.98 = 96.98 gives 96.
    QTest::newRow("200 left of the bottom") << 200 << false << QPoint(62, 96);
    // -50 is first turned into 310: 80 − 38.3 = 41.7 gives 41, and 50 − 32.1 = 17.9 gives 17.
    QTest::newRow("-50 as 310") << -50 << false << QPoint(41, 17);
    QTest::newRow("310") << 310 << false << QPoint(41, 17);
    // The label radius is 3/5 of 50, which is 30. At 45° that gives 80 + 21.2 = 101.2, or 101, and
    // 50 − 21.2 = 28.8, or 28.
    QTest::newRow("label of a 90-degree wedge, 3/5 out") << 45 << true << QPoint(101, 28);
  }
  void pointsRunClockwiseFromTwelve() {
    QFETCH(int, angle);
    QFETCH(bool, label);
    QFETCH(QPoint, point);
    QCOMPARE(PointAt(QRect(30, 0, 100, 100), angle, label), point);
  }

  void percentLabelsOnlyOnWedgesOverTwentyFiveDegrees_data() {
    QTest::addColumn<int>("sweep");
    QTest::addColumn<QString>("text");
    QTest::newRow("25: none") << 25 << QString();
    // 26 / 360 = 7.2%, shown as 7%.
    QTest::newRow("26: 7%") << 26 << QStringLiteral("7%");
    QTest::newRow("90: 25%") << 90 << QStringLiteral("25%");
    QTest::newRow("180: 50%") << 180 << QStringLiteral("50%");
    QTest::newRow("360: 100%") << 360 << QStringLiteral("100%");
  }
  void percentLabelsOnlyOnWedgesOverTwentyFiveDegrees() {
    QFETCH(int, sweep);
    QFETCH(QString, text);
    QCOMPARE(PercentText(sweep), text);
  }

  void labelSitsInTheMiddleOfItsWedgeAtThreeFifths() {
    const QRect pie(30, 0, 200, 200);
    // A 90-degree wedge from 0 to 90: the label point is at 45 degrees.
    const QPoint c = PercentCentre(pie, 90, 90);
    QCOMPARE(c, PointAt(pie, 45, true));
    // The pie's centre is (130, 100) and its radius 100, so 3/5 out is 60. dx is measured
    // rightward and dy upward; at 45° the two are equal within rounding.
    const double dx = c.x() - 130.0, dy = 100.0 - c.y();
    QVERIFY(std::abs(std::hypot(dx, dy) - 60.0) < 1.5);
    QVERIFY(std::abs(dx - dy) <= 1);
    // With integer halves, 100 − 25/2 = 88 and 40 − 15/2 = 33.
    QCOMPARE(CentredTopLeft(QPoint(100, 40), QSize(25, 15)), QPoint(88, 33));
  }

  void pieSquareFollowsTheClientAndTitle_data() {
    QTest::addColumn<QRect>("client");
    QTest::addColumn<int>("titleHeight");
    QTest::addColumn<QRect>("pie");
    // The pie always starts at x 30, with the top at twice the title height. The side is the
    // smaller of the width and the height left below that top, and never less than 0.
    QTest::newRow("wide: height decides") << QRect(0, 0, 400, 120) << 0 << QRect(30, 0, 120, 120);
    // The top is 2 × 18 = 36 and the side is 120 − 36 = 84.
    QTest::newRow("wide with a title") << QRect(0, 0, 400, 120) << 18 << QRect(30, 36, 84, 84);
    QTest::newRow("tall: width decides") << QRect(0, 0, 100, 300) << 0 << QRect(30, 0, 100, 100);
    // The top is 40 and 30 − 40 is below zero, so the pie collapses to size 0.
    QTest::newRow("title taller than room") << QRect(0, 0, 300, 30) << 20 << QRect(30, 40, 0, 0);
  }
  void pieSquareFollowsTheClientAndTitle() {
    QFETCH(QRect, client);
    QFETCH(int, titleHeight);
    QFETCH(QRect, pie);
    QCOMPARE(PieSquare(client, titleHeight), pie);
  }

  void legendBoxesStackAlongTheRightEdge() {
    const QRect client(0, 0, 300, 150);
    // The boxes are h-pixel squares at the right edge, one per entry, stacked downward: entry 2's
    // top is 2 × 16 = 32.
    QCOMPARE(LegendBox(client, 0, 16), QRect(284, 0, 16, 16));
    QCOMPARE(LegendBox(client, 2, 16), QRect(284, 32, 16, 16));
    const QRect text = LegendTextRect(client, LegendBox(client, 1, 16));
    QCOMPARE(text.left(), 0);
    // The text runs from x 0 to 3 pixels before the box. QRect's right() is left + width − 1,
    // hence the extra − 1.
    QCOMPARE(text.right(), 284 - 3 - 1);
    QCOMPARE(text.top(), 16);
    QCOMPARE(text.height(), 16);
  }

  void emptyChartIsAGreyDiskWithAnOutline() {
    PieChart chart;
    chart.resize(300, 150);
    const QImage image = chart.grab().toImage();
    const QRect pie = chart.PieRect();
    // At 300 × 150 the height decides the side, 150.
    QCOMPARE(pie, QRect(30, 0, 150, 150));
    for (double angle : {0.0, 100.0, 200.0, 300.0}) QVERIFY(Near(image.pixelColor(Inside(pie, angle, 0.5)), kGrey));
    QVERIFY(Near(image.pixelColor(pie.center()), kGrey));
    // The outline: the top and left of the circle are dark.
    QVERIFY(image.pixelColor(105, 0).lightness() < 60);
    QVERIFY(image.pixelColor(30, 75).lightness() < 60);
    // Outside the disk: the button face.
    QCOMPARE(image.pixelColor(2, 140), chart.palette().color(QPalette::Button));
    QCOMPARE(image.pixelColor(260, 140), chart.palette().color(QPalette::Button));
  }

  void wedgesFillClockwiseAndLeaveTheRestGrey_data() {
    QTest::addColumn<int>("sweep");
    QTest::addColumn<bool>("percentShown");
    QTest::newRow("25 degrees, no percentage") << 25 << false;
    QTest::newRow("26 degrees, 7%") << 26 << true;
    QTest::newRow("90 degrees, 25%") << 90 << true;
  }
  void wedgesFillClockwiseAndLeaveTheRestGrey() {
    QFETCH(int, sweep);
    QFETCH(bool, percentShown);
    PieChart chart;
    chart.resize(400, 200);
    chart.AddPiece(sweep, kSlice, kText, QString());
    const QImage image = chart.grab().toImage();
    const QRect pie = chart.PieRect();
    // The fill is sampled at 0.9 of the radius, in the middle of the wedge, away from the label at
    // 3/5.
    QVERIFY(Near(image.pixelColor(Inside(pie, sweep / 2.0, 0.9)), kSlice));
    // Ten degrees past the wedge's end, the disk is still grey.
    QVERIFY(Near(image.pixelColor(Inside(pie, sweep + 10, 0.6)), kGrey));
    QVERIFY(Near(image.pixelColor(Inside(pie, 350, 0.6)), kGrey));
    // The percentage, in the text colour, around its label point.
    const QPoint at = PercentCentre(pie, sweep, sweep);
    const int textPixels = CountColour(image, QRect(at - QPoint(20, 12), QSize(40, 24)), kText);
    // More than five text pixels count as a shown label; fewer allows for stray matches.
    QCOMPARE(textPixels > 5, percentShown);
    // No pixel of the text colour lies outside the label area, so a 25-degree wedge draws no text
    // anywhere.
    QCOMPARE(CountColour(image, image.rect(), kText), textPixels);
  }

  void slicesFollowEachOtherAndLabelsMakeALegend() {
    PieChart chart;
    chart.resize(400, 200);
    // The slices follow each other from 0: 0–90, 90–270 and 270–315, leaving 315–360 grey.
    chart.AddPiece(90, kSlice, Qt::white, QStringLiteral("在线"));
    chart.AddPiece(180, kOther, Qt::white, QString());
    chart.AddPiece(45, kSlice, Qt::white, QStringLiteral("离线"));
    const QImage image = chart.grab().toImage();
    const QRect pie = chart.PieRect();
    QVERIFY(Near(image.pixelColor(Inside(pie, 45, 0.8)), kSlice));
    QVERIFY(Near(image.pixelColor(Inside(pie, 180, 0.8)), kOther));
    QVERIFY(Near(image.pixelColor(Inside(pie, 290, 0.8)), kSlice));
    QVERIFY(Near(image.pixelColor(Inside(pie, 330, 0.8)), kGrey));
    // Two legend entries (the unlabelled slice has none), boxes filled in the
    // slice colour inside a sunken edge, names to their left.
    const int h = QFontMetrics(chart.LegendFont()).height();
    for (int entry : {0, 1}) {
      const QRect box = LegendBox(chart.rect(), entry, h);
      QVERIFY(Near(image.pixelColor(box.center()), kSlice));
      // A sunken edge makes the box's top-left corner darker than its bottom-right.
      QVERIFY(image.pixelColor(box.topLeft()).lightness() < image.pixelColor(box.bottomRight()).lightness());
      const QRect name = LegendTextRect(chart.rect(), box);
      // Black ink in the last 40 pixels of the text area shows that each name ends next to its
      // box.
      QVERIFY(CountColour(image, QRect(name.right() - 40, name.top(), 40, name.height()), Qt::black) > 5);
    }
    // A third slot would belong to a third labelled slice; there is none, so no box is filled
    // there.
    QVERIFY(!Near(image.pixelColor(LegendBox(chart.rect(), 2, h).center()), kSlice));
  }

  void titleMovesThePieDownByTwiceItsHeight() {
    PieChart chart;
    chart.resize(400, 200);
    chart.SetTitle(QStringLiteral("在线状态"));
    chart.RecalcLayout();
    const int h = chart.TitleHeight();
    QVERIFY(h >= 12 && h <= 30);
    // The pie's top sits at 2h and its side is 200 − 2h, matching PieSquare for this size.
    QCOMPARE(chart.PieRect(), QRect(30, 2 * h, 200 - 2 * h, 200 - 2 * h));
    const QImage image = chart.grab().toImage();
    // The title is drawn in black in the strip across the top-left.
    QVERIFY(CountColour(image, QRect(1, 1, 80, h), Qt::black) > 10);
  }

  void draggingTurnsThePie_data() {
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("startAngle");
    QTest::addColumn<int>("insideAngle");
    QTest::addColumn<int>("outsideAngle");
    // One 60-degree slice, turned with the start angle.
    QTest::newRow("40 right: 40 clockwise") << 40 << 40 << 70 << 20;
    // The start angle is kept as -30, not normalized. The slice spans 330 to 30, so 345 is inside
    // and 45 is outside.
    QTest::newRow("30 left: -30 drawn as 330") << -30 << -30 << 345 << 45;
  }
  void draggingTurnsThePie() {
    QFETCH(int, dx);
    QFETCH(int, startAngle);
    QFETCH(int, insideAngle);
    QFETCH(int, outsideAngle);
    PieChart chart;
    chart.resize(400, 200);
    chart.AddPiece(60, kSlice, kText, QString());
    Drag(chart, QPoint(100, 100), QPoint(100 + dx, 103));
    QCOMPARE(chart.StartAngle(), startAngle);
    const QImage image = chart.grab().toImage();
    QVERIFY(Near(image.pixelColor(Inside(chart.PieRect(), insideAngle, 0.8)), kSlice));
    QVERIFY(Near(image.pixelColor(Inside(chart.PieRect(), outsideAngle, 0.8)), kGrey));

    // Dragging back turns it back; moving without the button turns nothing.
    Drag(chart, QPoint(200, 100), QPoint(200 - dx, 100));
    QCOMPARE(chart.StartAngle(), 0);
    QMouseEvent hover(QEvent::MouseMove, QPointF(10, 10), chart.mapToGlobal(QPointF(10, 10)), Qt::NoButton,
                      Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(&chart, &hover);
    QCOMPARE(chart.StartAngle(), 0);
    // The chart keeps a cross cursor, shown here after a move with no button held.
    QCOMPARE(chart.cursor().shape(), Qt::CrossCursor);
  }
};

QTEST_MAIN(PieChartTest)
#include "pie_chart_test.moc"

