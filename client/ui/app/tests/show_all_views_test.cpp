// The "ShowAllViews" setting of the frame: off (the default) the strip keeps
// its two view buttons hidden; on, they join the row and open their views.
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include "core/api/client_core.h"
#include "core/datacenter/tests/fake_link.h"
#include "ui/app/core_jobs.h"
#include "ui/app/main_window.h"
#include "ui/frame/main_splitter.h"
#include "ui/frame/view_strip.h"
#include "ui/model/core.h"
#include "ui/views/view_names.h"
#include "ui/widgets/image_button.h"

using namespace quarnel::ui;

namespace {

class NoDeviceTable : public quarnel::IDeviceTable {
 public:
  void UpdateLiveValues(const std::vector<quarnel::GprsBaseInfo>&) override {}
  void UpdateInfoValues(const uint8_t*, int) override {}
};

struct Window {
  QTemporaryDir dir;
  QSettings frameSettings{dir.filePath(QStringLiteral("look.ini")), QSettings::IniFormat};
  std::unique_ptr<quarnel::ClientCore> client;
  std::unique_ptr<Core> core;
  std::unique_ptr<CoreJobs> jobs;
  MainWindow window;

  explicit Window(const QVariant& showAll) {
    quarnel::testing::ResetFake();
    if (showAll.isValid()) frameSettings.setValue(QStringLiteral("ShowAllViews"), showAll);
    quarnel::ClientCoreOptions options;
    options.functions = quarnel::testing::FakeFunctions();
    options.deviceTable = std::make_shared<NoDeviceTable>();
    options.settingsLocation.iniPath = dir.filePath(QStringLiteral("config.ini")).toStdString();
    options.settingsLocation.keyPath = dir.filePath(QStringLiteral("key")).toStdString();
    client = std::make_unique<quarnel::ClientCore>(options);
    client->SetLoggedIn(true);
    core = std::make_unique<Core>(*client);
    jobs = std::make_unique<CoreJobs>(*client);
    window = BuildMainWindow(*core, *jobs, frameSettings);
  }
  ~Window() { window.frame.reset(); }
};

}  // namespace

class ShowAllViewsTest : public QObject {
  Q_OBJECT
 private slots:
  void settingDecidesWhetherTheHiddenButtonsShow_data() {
    QTest::addColumn<QVariant>("setting");
    QTest::addColumn<bool>("shown");
    QTest::newRow("not set") << QVariant() << false;
    QTest::newRow("false") << QVariant(QStringLiteral("false")) << false;
    QTest::newRow("true") << QVariant(QStringLiteral("true")) << true;
  }
  void settingDecidesWhetherTheHiddenButtonsShow() {
    QFETCH(QVariant, setting);
    QFETCH(bool, shown);
    Window w(setting);
    w.window.frame->show();
    QCoreApplication::processEvents();
    ViewStrip& strip = *w.window.strip;
    for (int id : {view_ids::kRemainingLevel, view_ids::kRealTimeStatistics})
      QCOMPARE(!strip.ViewButton(id)->isHidden(), shown);

    // Whatever is shown stands side by side, nothing over anything else.
    QList<QWidget*> visible;
    for (QWidget* child : strip.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
      if (!child->isHidden()) visible << child;
    for (int a = 0; a < visible.size(); ++a)
      for (int b = a + 1; b < visible.size(); ++b)
        QVERIFY2(!visible[a]->geometry().intersects(visible[b]->geometry()),
                 qPrintable(visible[a]->objectName() + QStringLiteral(" over ") + visible[b]->objectName()));
  }

  void shownButtonsOpenTheirViews_data() {
    QTest::addColumn<int>("button");
    QTest::addColumn<QString>("view");
    QTest::newRow("余量信息") << view_ids::kRemainingLevel << QStringLiteral("remainingLevelView");
    QTest::newRow("实时统计") << view_ids::kRealTimeStatistics << QStringLiteral("realtimeStatisticsView");
  }
  void shownButtonsOpenTheirViews() {
    QFETCH(int, button);
    QFETCH(QString, view);
    Window w(QVariant(true));
    w.window.strip->ViewButton(button)->click();
    QCOMPARE(w.window.frame->Splitter()->MiddleView()->objectName(), view);
  }
};

QTEST_MAIN(ShowAllViewsTest)
#include "show_all_views_test.moc"

