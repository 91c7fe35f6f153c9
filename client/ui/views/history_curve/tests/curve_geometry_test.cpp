// Where the history curve puts its samples, lines, ticks and labels, how it
// reduces more samples than pixels, how it zooms, and what a paint of it
// leaves on an image.
#include "ui/views/history_curve/curve_geometry.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

#include "ui/views/history_curve/curve_painter.h"
#include "ui/views/history_curve/curve_reduction.h"
#include "ui/views/history_curve/curve_zoom.h"
#include "ui/views/history_curve/tests/curve_points.h"

using namespace quarnel::ui;

using namespace history_curve;
using curve_testing::Points;

namespace {

constexpr int64_t kMinute = 60;
constexpr int64_t kHour = 3600;
constexpr int64_t kDay = 86400;
// The plot of a page 1242 pixels wide: 1152 pixels, 8 for every 10 minutes
// of a day.
const QRect kPlot(70, 50, 1152, 410);
// 1152 / 100 leaves room for 11 labels, which decides the tick step in the tests below.
constexpr int kLabelSpacing = 100;

// 1 March 2025, 08:00:00.
int64_t Start() { return *SecondsOf(curve_testing::Point(0).time) - 30; }

// Goes through CalendarTimeOfSeconds, so SecondsOf on the point gives these seconds back.
quarnel::WeightPoint At(int64_t seconds, uint32_t weightKg) {
  return quarnel::WeightPoint{weightKg, CalendarTimeOfSeconds(seconds)};
}

// count samples every step seconds from start + offset.
std::vector<quarnel::WeightPoint> Every(int64_t step, int count, int64_t offset = 0, uint32_t weightKg = 100) {
  std::vector<quarnel::WeightPoint> points;
  // Every sample gets the same weight, so the curve is a flat line unless a test changes one.
  for (int i = 0; i < count; ++i) points.push_back(At(Start() + offset + step * i, weightKg));
  return points;
}

// 24 hours from Start. On kPlot that is 86400 / 1152 = 75 s per pixel, so 10 minutes are 8 pixels.
TimeSpan Day() { return TimeSpan{Start(), Start() + kDay}; }

QImage Painted(const CurveLayout& layout) {
  // The image has the size of the page, so kPlot sits where the view places it. Light grey marks
  // any pixel the painter leaves alone, apart from the black plot and the white grid.
  QImage image(QSize(1242, 500), QImage::Format_RGB32);
  image.fill(Qt::lightGray);
  QPainter painter(&image);
  PaintCurve(painter, layout, Qt::black);
  return image;
}

int CountColour(const QImage& image, const QRect& area, QColor colour) {
  // top..bottom and left..right are inclusive in QRect, so each pixel of the area is checked once.
  int count = 0;
  for (int y = area.top(); y <= area.bottom(); ++y)
    for (int x = area.left(); x <= area.right(); ++x)
      if (image.pixelColor(x, y) == colour) ++count;
  return count;
}

QStringList Texts(const std::vector<CurveText>& labels) {
  QStringList texts;
  for (const CurveText& label : labels) texts << label.text;
  return texts;
}

}  // namespace

class CurveGeometryTest : public QObject {
  Q_OBJECT
 private slots:
  // Which samples are placed where: x proportional to time over the span.
  void samplesStandAtTheirTime_data() {
    QTest::addColumn<std::vector<quarnel::WeightPoint>>("points");
    QTest::addColumn<TimeSpan>("span");
    QTest::addColumn<QList<int>>("indices");
    QTest::addColumn<QList<bool>>("inSpan");
    QTest::addColumn<QList<double>>("xs");
    // 145 samples every 10 minutes over the day: every one placed, 8 px apart.
    QList<int> all;
    QList<bool> allIn;
    QList<double> allX;
    // The comma operator appends to all three lists for each i: sample i is 600 s, that is 8
    // pixels, after the start.
    for (int i = 0; i < 145; ++i) all << i, allIn << true, allX << 70 + 8.0 * i;
    QTest::newRow("145 over a day") << Every(10 * kMinute, 145) << Day() << all << allIn << allX;
    // 4 h after the start is 14400 / 75 = 192 pixels in.
    QTest::newRow("one sample at noon") << std::vector{At(Start() + 4 * kHour, 5)} << Day() << QList<int>{0}
                                        << QList<bool>{true} << QList<double>{70 + 192};
    // Five samples from 07:50 to 08:30 over 08:00 to 08:20: the first and the
    // last lie outside, kept only for the line to run to the edge.
    QTest::newRow("samples outside the range")
        << Every(10 * kMinute, 5, -10 * kMinute) << TimeSpan{Start(), Start() + 20 * kMinute} << QList<int>{0, 1, 2, 3, 4}
        << QList<bool>{false, true, true, true, false} << QList<double>{70 - 576, 70, 70 + 576, 1222, 1222 + 576};
    // Hourly samples start 3 h before a one-hour span. Those at -3 h and -2 h are dropped. Those
    // at -1 h and +2 h are kept as the nearest outside, 1152 pixels per hour beyond the edges.
    QTest::newRow("far outside: only the nearest")
        << Every(kHour, 6, -3 * kHour) << TimeSpan{Start(), Start() + kHour} << QList<int>{2, 3, 4, 5}
        << QList<bool>{false, true, true, false} << QList<double>{70 - 1152, 70, 1222, 1222 + 1152};
    // The answer's order does not matter, an unknown time is left out.
    std::vector<quarnel::WeightPoint> shuffled = Every(6 * kHour, 3);
    std::swap(shuffled[0], shuffled[2]);
    shuffled.push_back(quarnel::WeightPoint{7, quarnel::CalendarTime{}});
    // Samples at 0, 6 and 12 h, swapped to 12, 6, 0, come back ordered by time as indices 2, 1, 0,
    // at 70, 70 + 288 and 70 + 576. The one with a default CalendarTime is not placed.
    QTest::newRow("out of order, one without time") << shuffled << Day() << QList<int>{2, 1, 0}
                                                    << QList<bool>{true, true, true} << QList<double>{70, 358, 646};
    QTest::newRow("no span") << Every(kMinute, 3) << TimeSpan{} << QList<int>{} << QList<bool>{} << QList<double>{};
  }
  void samplesStandAtTheirTime() {
    QFETCH(std::vector<quarnel::WeightPoint>, points);
    QFETCH(TimeSpan, span);
    QFETCH(QList<int>, indices);
    QFETCH(QList<bool>, inSpan);
    QFETCH(QList<double>, xs);
    QList<int> placedIndices;
    QList<bool> placedInSpan;
    QList<double> placedXs;
    for (const PlacedSample& s : PlaceSamples(points, span, kPlot))
      placedIndices << s.index, placedInSpan << s.inSpan, placedXs << s.x;
    QCOMPARE(placedIndices, indices);
    QCOMPARE(placedInSpan, inSpan);
    QCOMPARE(placedXs, xs);
  }

  void aDayOfSamplesIsDrawnWhole() {
    // A weight of 1000 against a maximum of 2000 stands halfway: y = 460 - 1000 / 2000 * 410 =
    // 255.
    const CurveLayout layout = LayOutCurve(Every(10 * kMinute, 145, 0, 1000), 2000, Day(), kPlot, kLabelSpacing);
    QCOMPARE(layout.samplesInSpan, 145);
    QVERIFY(!layout.reduced);
    QCOMPARE(layout.lines.size(), size_t(1));
    QCOMPARE(layout.lines[0].size(), 145);
    QCOMPARE(layout.lines[0].front(), QPointF(70, 255));
    QCOMPARE(layout.lines[0].back(), QPointF(1222, 255));
    // 8 pixels apart: circles of 6.
    QCOMPARE(layout.dots.size(), size_t(145));
    // Sample 72 is 12 h in, at x 646, with a 6-pixel box centred on it.
    QCOMPARE(layout.dots[72].box, QRect(70 + 576 - 3, 255 - 3, 6, 6));
  }

  // More samples than pixels: one first/lowest/highest/last per column.
  void samplesBeyondThePixelsAreReducedPerColumn_data() {
    QTest::addColumn<std::vector<uint32_t>>("weights");
    QTest::addColumn<QList<ColumnSamples>>("columns");
    // 12 samples a second over a 4-pixel plot of 12 s: 3 samples a column.
    QTest::newRow("rising") << std::vector<uint32_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12}
                            << QList<ColumnSamples>{{0, 0, 2, 0, 2}, {1, 3, 5, 3, 5}, {2, 6, 8, 6, 8}, {3, 9, 11, 9, 11}};
    // The 90 at index 1 stays as column 0's highest and the 1 at index 7 as column 2's lowest, so
    // a one-sample spike survives the reduction. Among equal weights the earliest index is kept.
    QTest::newRow("a one-sample peak and dip")
        << std::vector<uint32_t>{5, 90, 5, 5, 5, 5, 5, 1, 5, 5, 5, 5}
        << QList<ColumnSamples>{{0, 0, 2, 0, 1}, {1, 3, 5, 3, 3}, {2, 6, 8, 7, 6}, {3, 9, 11, 9, 9}};
  }
  void samplesBeyondThePixelsAreReducedPerColumn() {
    QFETCH(std::vector<uint32_t>, weights);
    QFETCH(QList<ColumnSamples>, columns);
    std::vector<quarnel::WeightPoint> points;
    // One sample a second; 12 s over 4 pixels puts 3 samples in each column.
    for (size_t i = 0; i < weights.size(); ++i) points.push_back(At(Start() + static_cast<int64_t>(i), weights[i]));
    const QRect plot(0, 0, 4, 10);
    const std::vector<ColumnSamples> reduced =
        ReduceToColumns(PlaceSamples(points, TimeSpan{Start(), Start() + 12}, plot), points, plot);
    QCOMPARE(QList<ColumnSamples>(reduced.begin(), reduced.end()), columns);
  }

  void aYearOfSamplesKeepsOnePairPerColumn() {
    // Ten-minute samples for a year, one of them a peak.
    std::vector<quarnel::WeightPoint> points = Every(10 * kMinute, 52560, 0, 1000);
    // 52560 = 365 * 144 ten-minute samples. Only this one reaches 1900, so the top of the line
    // must be at its y.
    points[30000].weightKg = 1900;
    const TimeSpan year{Start(), Start() + 365 * kDay};
    const CurveLayout layout = LayOutCurve(points, 2000, year, kPlot, kLabelSpacing);
    QVERIFY(layout.reduced);
    QVERIFY(layout.dots.empty());
    QCOMPARE(layout.lines.size(), size_t(1));
    // At most four points per column (first, lowest, highest, last) and two pointer targets per
    // column.
    QVERIFY(layout.lines[0].size() <= 4 * kPlot.width());
    QVERIFY(layout.targets.size() <= size_t(2 * kPlot.width()));
    double top = 1e9;
    for (const QPointF& p : layout.lines[0]) {
      QVERIFY(p.x() >= kPlot.left() && p.x() <= kPlot.left() + kPlot.width());
      top = std::min(top, p.y());
    }
    // 460 - 0.95 * 410 = 70.5.
    QCOMPARE(top, 50 + 410 - 1900.0 / 2000 * 410);  // the peak shows
  }

  void samplesAboveTheMaximumBreakTheLine() {
    const CurveLayout layout =
        LayOutCurve(Points({100, 600, 200, 300, 700, 400}), 500, TimeSpan{Start(), Start() + kHour}, kPlot, 100);
    QCOMPARE(layout.samplesInSpan, 6);
    // 600 and 700 lie above the maximum of 500 and split the line into [100], [200, 300] and
    // [400]. Only the four samples within the maximum get dots.
    QCOMPARE(layout.lines.size(), size_t(3));
    QCOMPARE(layout.lines[0].size(), 1);
    QCOMPARE(layout.lines[1].size(), 2);
    QCOMPARE(layout.lines[2].size(), 1);
    QCOMPARE(layout.dots.size(), size_t(4));
  }

  void nothingWithoutAMaximumOrASpan_data() {
    QTest::addColumn<int>("yMax");
    QTest::addColumn<TimeSpan>("span");
    QTest::newRow("maximum 0") << 0 << Day();
    QTest::newRow("negative maximum") << -8 << Day();
    QTest::newRow("no span") << 500 << TimeSpan{};
  }
  void nothingWithoutAMaximumOrASpan() {
    QFETCH(int, yMax);
    QFETCH(TimeSpan, span);
    const CurveLayout layout = LayOutCurve(Every(kMinute, 10), yMax, span, kPlot, kLabelSpacing);
    QVERIFY(layout.lines.empty());
    QVERIFY(layout.dots.empty());
    QVERIFY(layout.targets.empty());
    // The grid holds 8 lines without a span and 8 more once the span is valid, even when no curve
    // is drawn.
    QCOMPARE(layout.grid.size(), span.IsValid() ? size_t(8 + 8) : size_t(8));
  }

  void ticksAtRoundTimes_data() {
    QTest::addColumn<TimeSpan>("span");
    QTest::addColumn<int>("width");
    QTest::addColumn<QStringList>("labels");
    // Room 11 gives a 3 h step with 8 ticks. Steps align to multiples counted from the epoch, so
    // the first tick after 08:00 is 09:00 and the last is 06:00. Only the first tick and the
    // midnight tick carry the date.
    QTest::newRow("a day on 1152: every 3 h")
        << Day() << 1152
        << QStringList{"03.01-09:00", "12:00", "15:00", "18:00", "21:00", "03.02-00:00", "03:00", "06:00"};
    // On 600 pixels the room is 6: 3 h would give 8 ticks, so the step is 6 h, starting at 12:00.
    QTest::newRow("a day on 600: every 6 h")
        << Day() << 600 << QStringList{"03.01-12:00", "18:00", "03.02-00:00", "06:00"};
    // 13 minutes with room 4: 1 min gives 13 ticks, 2 min gives 6, 5 min gives 2. 08:05 and 08:10
    // fall inside; 08:15 is past the 08:14:30 end.
    QTest::newRow("13 minutes from 08:01:30")
        << TimeSpan{Start() + 90, Start() + 90 + 13 * kMinute} << 400 << QStringList{"03.01-08:05", "08:10"};
    // A week with room 11: 12 h gives 14 ticks, a day gives 7. Every tick starts a new day, so
    // each one carries the date.
    QTest::newRow("a week: days") << TimeSpan{Start(), Start() + 7 * kDay} << 1152
                                  << QStringList{"03.02-00:00", "03.03-00:00", "03.04-00:00", "03.05-00:00",
                                                 "03.06-00:00", "03.07-00:00", "03.08-00:00"};
    QTest::newRow("no span") << TimeSpan{} << 1152 << QStringList{};
  }
  void ticksAtRoundTimes() {
    QFETCH(TimeSpan, span);
    QFETCH(int, width);
    QFETCH(QStringList, labels);
    QStringList texts;
    for (const TimeTick& tick : TimeTicks(span, width, kLabelSpacing)) texts << tick.label;
    QCOMPARE(texts, labels);
  }

  void ticksAndLabelsStandUnderTheirTime() {
    const CurveLayout layout = LayOutCurve({}, 3000, Day(), kPlot, kLabelSpacing);
    QCOMPARE(layout.timeLabels.size(), size_t(8));
    // 09:00 is an hour after the start: 3600 / 75 = 48 pixels.
    QCOMPARE(layout.timeLabels[0].anchor.x(), 70 + 48);  // 09:00
    QCOMPARE(layout.axes[0], QLine(70, 463, 1222, 463));
    QCOMPARE(layout.axes[1], QLine(67, 50, 67, 460));
    QCOMPARE(layout.axes[2], QLine(118, 463, 118, 472));
    // Nine value labels, 3000 / 8 = 375 apart.
    QCOMPARE(Texts(layout.valueLabels),
             (QStringList{"0", "375", "750", "1125", "1500", "1875", "2250", "2625", "3000"}));
    QCOMPARE(layout.valueLabels[0].anchor, QPoint(58, 460));
    QCOMPARE(layout.valueLabels[8].anchor, QPoint(58, 50));
  }

  void fullSpanIsTheRequestedRange_data() {
    QTest::addColumn<int64_t>("from");
    QTest::addColumn<int64_t>("to");
    QTest::addColumn<std::vector<quarnel::WeightPoint>>("points");
    QTest::addColumn<TimeSpan>("span");
    const int64_t s = Start();
    QTest::newRow("requested") << s << s + kDay << Every(kMinute, 3, kHour) << TimeSpan{s, s + kDay};
    // The reversed range is dropped; the three samples at +1 h, +1 h 1 min and +1 h 2 min span two
    // minutes.
    QTest::newRow("end before start: the samples'")
        << s + kDay << s << Every(kMinute, 3, kHour) << TimeSpan{s + kHour, s + kHour + 2 * kMinute};
    QTest::newRow("one sample, no range: a minute around it")
        << int64_t(0) << int64_t(0) << Every(kMinute, 1) << TimeSpan{s - 30, s + 30};
    QTest::newRow("nothing") << int64_t(0) << int64_t(0) << std::vector<quarnel::WeightPoint>{} << TimeSpan{};
  }
  void fullSpanIsTheRequestedRange() {
    QFETCH(int64_t, from);
    QFETCH(int64_t, to);
    QFETCH(std::vector<quarnel::WeightPoint>, points);
    QFETCH(TimeSpan, span);
    // 0 stands for no range: the default CalendarTime, which SecondsOf turns away.
    const quarnel::CalendarTime start = from ? CalendarTimeOfSeconds(from) : quarnel::CalendarTime{};
    const quarnel::CalendarTime end = to ? CalendarTimeOfSeconds(to) : quarnel::CalendarTime{};
    QCOMPARE(FullSpan(start, end, points), span);
  }

  void zoomArithmetic_data() {
    QTest::addColumn<TimeSpan>("shown");
    QTest::addColumn<int64_t>("anchor");
    QTest::addColumn<double>("factor");
    QTest::addColumn<TimeSpan>("zoomed");
    const int64_t s = Start();
    // Half of a day around its centre: length 12 h, share 0.5, from 12 h - 6 h = 6 h.
    QTest::newRow("half at the centre") << Day() << s + 12 * kHour << 0.5 << TimeSpan{s + 6 * kHour, s + 18 * kHour};
    QTest::newRow("half at the left edge") << Day() << s << 0.5 << TimeSpan{s, s + 12 * kHour};
    QTest::newRow("anchor keeps its share")
        << Day() << s + 6 * kHour << 0.5 << TimeSpan{s + 3 * kHour, s + 15 * kHour};
    // Factor 100 asks for 100 h, which is clamped to the full day.
    QTest::newRow("out beyond the range: the range") << TimeSpan{s + kHour, s + 2 * kHour} << s << 100.0 << Day();
    // 2 h doubled is 4 h. The anchor at the end keeps share 1, so the span runs from 20 h to 24 h.
    QTest::newRow("out near the end stays inside")
        << TimeSpan{s + 22 * kHour, s + 24 * kHour} << s + 24 * kHour << 2.0 << TimeSpan{s + 20 * kHour, s + kDay};
    // 120 s * 0.1 = 12 s is clamped up to 60 s; the anchor at the start keeps share 0.
    QTest::newRow("never under a minute") << TimeSpan{s, s + 2 * kMinute} << s << 0.1 << TimeSpan{s, s + kMinute};
  }
  void zoomArithmetic() {
    QFETCH(TimeSpan, shown);
    QFETCH(int64_t, anchor);
    QFETCH(double, factor);
    QFETCH(TimeSpan, zoomed);
    QCOMPARE(ZoomedAround(shown, anchor, factor, Day()), zoomed);
  }

  void wheelAndDragZoom() {
    // One notch at the centre gives 86400 * 0.8 = 69120 s, 34560 on each side; zero notches change
    // nothing.
    const int64_t s = Start();
    // One notch in at the centre keeps 80 %.
    QCOMPARE(ZoomedByWheel(Day(), kPlot, 70 + 576, 1, Day()),
             (TimeSpan{s + 12 * kHour - 34560, s + 12 * kHour + 34560}));
    QCOMPARE(ZoomedByWheel(Day(), kPlot, 70 + 576, 0, Day()), Day());
    // 288 to 576 pixels into a day: 06:00 to 12:00 after the start, either way.
    const TimeSpan dragged{s + 6 * kHour, s + 12 * kHour};
    // 288 pixels at 75 s each is 21600 s, or 6 h; either drag direction gives the same span.
    QCOMPARE(DraggedSpan(Day(), kPlot, 70 + 288, 70 + 576, Day()), dragged);
    QCOMPARE(DraggedSpan(Day(), kPlot, 70 + 576, 70 + 288, Day()), dragged);
    // Beyond the plot it stops at the edge; a narrow drag is a click.
    QCOMPARE(DraggedSpan(Day(), kPlot, 70 + 576, 5000, Day()), (TimeSpan{s + 12 * kHour, s + kDay}));
    // 300 to 303 is 3 pixels, under the 5 a drag needs.
    QCOMPARE(DraggedSpan(dragged, kPlot, 300, 303, Day()), dragged);
  }

  void paintedImageShowsTheCurveAndGrid() {
    const CurveLayout layout = LayOutCurve(Every(10 * kMinute, 145, 0, 1000), 2000, Day(), kPlot, kLabelSpacing);
    const QImage image = Painted(layout);
    const QColor gold = kCurveGold;
    // Gold at both ends of the day, the plot black, the dotted grid white.
    QVERIFY(CountColour(image, QRect(70, 250, 6, 10), gold) > 5);
    QVERIFY(CountColour(image, QRect(1212, 250, 10, 10), gold) > 5);
    // Rows 50 to 199 lie above the line, so there is no gold there.
    QCOMPARE(CountColour(image, QRect(70, 50, 1152, 150), gold), 0);
    QCOMPARE(image.pixelColor(600, 400), QColor(Qt::black));
    // Row 101 is about 410 / 8 = 51 rows below the plot top, in line with the first of the eight
    // value steps. A dotted line there leaves only part of its 1152 pixels white.
    const int white = CountColour(image, QRect(70, 101, 1152, 1), Qt::white);
    QVERIFY2(white > 300 && white < 1000, qPrintable(QString::number(white)));
    // Nothing of the curve outside the plot area.
    QCOMPARE(CountColour(image, QRect(0, 0, 70, 500), gold), 0);
  }

  void emptyAnswerPaintsItsMessageOnly() {
    // A maximum of 1 and no points, as an empty answer leaves the view.
    CurveLayout layout = LayOutCurve({}, 1, Day(), kPlot, kLabelSpacing);
    // Centred on the plot: x 546 + 100 = 646 and y 230 + 25 = 255.
    const QRect middle(546, 230, 200, 50);
    const int gridOnly = CountColour(Painted(layout), middle, Qt::white);
    layout.message = kNoHistoryText;
    const QImage image = Painted(layout);
    QCOMPARE(CountColour(image, image.rect(), kCurveGold), 0);
    // The message in white in the middle of the plot, over the dotted grid.
    QVERIFY(CountColour(image, middle, Qt::white) > gridOnly + 40);
  }

  void sampleUnderThePointerAndItsDescription() {
    const std::vector<quarnel::WeightPoint> points = Every(10 * kMinute, 145, 0, 1000);
    const CurveLayout layout = LayOutCurve(points, 2000, Day(), kPlot, kLabelSpacing);
    // Dot 10 sits at x 150 with a box from 147 to 152. 153 is outside it, and 155 already lies in
    // dot 11's box.
    QCOMPARE(DotAt(layout, QPoint(70 + 8 * 10, 255)), 10);
    QCOMPARE(DotAt(layout, QPoint(70 + 8 * 10 + 3, 256)), 10);
    QCOMPARE(DotAt(layout, QPoint(70 + 8 * 10 + 5, 256)), 11);
    QCOMPARE(DotAt(layout, QPoint(600, 100)), -1);
    // The description puts the time on the first line and the weight in kg on the second.
    QCOMPARE(PointDescription(curve_testing::Point(200, 2)), QStringLiteral("2025-03-01 08:20:30\n200 kg"));
  }
};

// Builds a main that runs each private slot of CurveGeometryTest, with every _data slot feeding
// the rows of its test.
QTEST_MAIN(CurveGeometryTest)
#include "curve_geometry_test.moc"
