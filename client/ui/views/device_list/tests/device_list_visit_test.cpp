// The demo tour's visit of the device view: it waits for the rows, prints
// its line and saves the two pictures.
#include <QDialog>
#include <QLineEdit>
#include <QtTest>

#include "ui/tour/device_list_visit.h"
#include "ui/views/device_list/device_list_columns.h"
#include "ui/views/device_list/device_list_view.h"
#include "ui/views/tests/fake_core.h"
#include "ui/widgets/report_table.h"

using namespace quarnel::ui;

using namespace views_testing;

namespace {

class RecordingGuide : public TourGuide {
 public:
  QStringList lines;
  QStringList pictures;  // name and window title
  void Report(const QString& line) override { lines << line; }
  void Save(QWidget& widget, const QString& name) override {
    pictures << name + " " + widget.windowTitle() + (widget.isVisible() ? "" : " (hidden)");
  }
  QString WorkingFolder() const override { return {}; }
  void Fail(int, const QString& why) override { lines << "failed: " + why; }
};

}  // namespace

class DeviceListVisitTest : public QObject {
  Q_OBJECT
 private slots:
  void waitsForTheRowsThenReportsAndSavesBothDialogs() {
    FakeCore fake({{"T1", "c", "s", 100, 1000, 50, true}, {"T2", "c", "s", 100, 1000, 50, true}});
    DeviceListView view(*fake);
    RecordingGuide guide;
    bool done = false;
    VisitDeviceList(view, guide, [&] { done = true; });
    QVERIFY(!done);  // no rows yet
    QVERIFY(fake.Refresh());
    QTRY_VERIFY_WITH_TIMEOUT(done, 5000);
    QCOMPARE(guide.lines, (QStringList{QStringLiteral("view 设备管理: 2 rows"),
                                       QStringLiteral("view 设备管理: 查找 \"T\" keeps 2 rows")}));
    QCOMPARE(guide.pictures,
             (QStringList{QStringLiteral("设备管理-字段选择 字段选择"), QStringLiteral("设备管理-新增修改 新增/修改"),
                          QStringLiteral("设备管理-查找  (hidden)")}));
    QVERIFY(view.FilterEdit()->text().isEmpty());  // whole again for the view's own picture
    QCOMPARE(view.RowCount(), 2);
  }
};

QTEST_MAIN(DeviceListVisitTest)
#include "device_list_visit_test.moc"
