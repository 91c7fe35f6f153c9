// The demo tour's wait inside a view: it asks until the view's data is there
// or the time is up, tells which, and stops with the view.
#include <QtTest>

#include <memory>

#include "ui/tour/tour_wait.h"

using namespace quarnel::ui;

class TourWaitTest : public QObject {
  Q_OBJECT
 private slots:
  void goesOnOnceTheDataIsThere() {
    QObject view;
    int asked = 0;
    QList<bool> outcomes;
    TourWaitUntil(
        &view, 10000, [&] { return ++asked == 3; }, [&](bool ready) { outcomes << ready; });
    QTRY_COMPARE(outcomes, QList<bool>{true});
    QCOMPARE(asked, 3);
    QTest::qWait(3 * kTourPollMs);
    QCOMPARE(asked, 3);  // nothing asked after the data came
    QCOMPARE(outcomes.size(), 1);
  }

  void dataAlreadyThereGoesOnAtOnce() {
    QObject view;
    bool ready = false;
    TourWaitUntil(&view, 10000, [] { return true; }, [&](bool r) { ready = r; });
    QVERIFY(ready);  // no event loop needed
  }

  void givesUpWhenTheTimeIsUp() {
    QObject view;
    int asked = 0;
    QList<bool> outcomes;
    TourWaitUntil(
        &view, 2 * kTourPollMs, [&] { return ++asked < 0; }, [&](bool ready) { outcomes << ready; });
    QTRY_COMPARE(outcomes, QList<bool>{false});
    QCOMPARE(asked, 3);  // at 0, 200 and 400 ms
  }

  void stopsWithItsView() {
    auto view = std::make_unique<QObject>();
    int asked = 0;
    bool called = false;
    TourWaitUntil(
        view.get(), 10000, [&] { return ++asked < 0; }, [&](bool) { called = true; });
    QCOMPARE(asked, 1);
    view.reset();
    QTest::qWait(3 * kTourPollMs);
    QCOMPARE(asked, 1);
    QVERIFY(!called);
  }
};

QTEST_GUILESS_MAIN(TourWaitTest)
#include "tour_wait_test.moc"

