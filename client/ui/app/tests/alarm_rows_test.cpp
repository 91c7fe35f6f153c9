// The periodic job of the main frame, the core's low-material scan and the
// status list, wired as the program wires them, over an in-process link that
// serves a fixed device table. The core runs without its threads: the test
// runs its worker's pass and delivers its notifications itself.
#include <QAction>
#include <QDir>
#include <QPushButton>
#include <QTableView>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>
#include <array>
#include <cstring>
#include <vector>

#include "ui/widgets/row_colour_table.h"
#include "core/api/client_core.h"
#include "ui/alarms/alarm_list_dialog.h"
#include "ui/app/alarm_presenter.h"
#include "ui/app/core_jobs.h"
#include "ui/app/desktop_notice.h"
#include "ui/app/main_window.h"
#include "ui/model/core.h"
#include "ui/frame/view_strip.h"
#include "ui/frame/status_list_model.h"
#include "ui/frame/status_list.h"
#include "ui/widgets/popup_announcing_combo_box.h"

using namespace quarnel::ui;

namespace {

using Record = std::array<unsigned char, 208>;

// The device table the in-process link serves; set before the data center exists.
std::vector<Record> g_devices;

Record Device(unsigned char idBase, const char* tankNo, int32_t remaining, int32_t alarmWeight) {
  Record r{};
  for (int i = 0; i < 8; ++i) r[i] = static_cast<unsigned char>(idBase + i);
  std::memcpy(r.data() + 56, &remaining, 4);
  std::memcpy(r.data() + 68, tankNo, std::strlen(tankNo));
  std::memcpy(r.data() + 188, &alarmWeight, 4);
  r[40] = 1;  // online
  return r;
}

int Yes() { return 1; }
int No() { return 0; }
void Nothing() {}
int Pair(int32_t*) { return 0; }
int StartLink(const char*, const char*, const char*, const unsigned char*, int) { return 1; }
int ServerIp(const char*, uint32_t*) { return 0; }
int DeviceCount() { return static_cast<int>(g_devices.size()); }
int DeviceBySlot(int slot, unsigned char* out) {
  if (slot < 1 || slot > DeviceCount()) return 0;
  std::memcpy(out, g_devices[slot - 1].data(), 208);
  return 1;
}
int ById(const unsigned char*, unsigned char*) { return 0; }
int UserBySlot(int, unsigned char*) { return 0; }
int ByName(const char*, unsigned char*) { return 0; }
int PlaceCommand(int, const unsigned char*, int) { return 1; }
int FetchAnswer(int, unsigned char*) { return 0; }

quarnel::PelmarkFunctions InProcessLink() {
  quarnel::PelmarkFunctions f;
  f.Start = StartLink;
  f.Terminate = Nothing;
  f.IsLogin = Yes;
  f.LoginResult = No;
  f.IsBigUser = No;
  f.GprsBaseInfoOk = Yes;
  f.UserBaseInfoOk = Yes;
  f.Logout = Yes;
  f.GetLoginedUserLimit = Pair;
  f.GetLastLoginTime = Pair;
  f.GetServerIp = ServerIp;
  f.GprsBaseInfoNum = DeviceCount;
  f.GprsBaseInfoByIndex = DeviceBySlot;
  f.GprsBaseInfoByGprs = ById;
  f.UserBaseInfoNum = No;
  f.UserBaseInfoByIndex = UserBySlot;
  f.UserBaseInfoByName = ByName;
  f.SetChanelCmd = PlaceCommand;
  f.GetChanelCmd = FetchAnswer;
  return f;
}

class NoDeviceTable : public quarnel::IDeviceTable {
 public:
  void UpdateLiveValues(const std::vector<quarnel::GprsBaseInfo>&) override {}
  void UpdateInfoValues(const uint8_t*, int) override {}
};

// What reached the desktop.
struct NoticeLog {
  bool canShow = true;
  QStringList messages;
  int beeps = 0;
};

class FakeNotice : public DesktopNotice {
 public:
  explicit FakeNotice(NoticeLog& log) : log_(log) {}
  bool CanShowMessages() override { return log_.canShow; }
  void ShowMessage(const QString& title, const QString& text) override { log_.messages << title + "|" + text; }
  void Beep() override { ++log_.beeps; }

 private:
  NoticeLog& log_;
};

// The core over the in-process link, and the main window wired to it. With
// a folder the core keeps its database (and so its alarms) there; without
// one it has no database.
struct AlarmFixture {
  QTemporaryDir dir;
  QSettings frameSettings{dir.filePath(QStringLiteral("look.ini")), QSettings::IniFormat};
  std::unique_ptr<quarnel::ClientCore> client;
  std::unique_ptr<Core> core;
  std::unique_ptr<CoreJobs> jobs;
  NoticeLog notices;
  MainWindow window;

  explicit AlarmFixture(std::vector<Record> devices, const QString& folder = {},
                        quarnel::AlarmSettings alarmSettings = {}) {
    g_devices = std::move(devices);
    const QDir files(folder.isEmpty() ? dir.path() : folder);
    quarnel::ClientCoreOptions options;
    options.functions = InProcessLink();
    if (folder.isEmpty()) options.deviceTable = std::make_shared<NoDeviceTable>();
    options.databaseFolder = files.filePath(QStringLiteral("DataBase")).toStdString();
    options.settingsLocation.iniPath = files.filePath(QStringLiteral("config.ini")).toStdString();
    options.settingsLocation.keyPath = files.filePath(QStringLiteral("key")).toStdString();
    quarnel::ClientSettings settings;
    settings.alarm = alarmSettings;
    quarnel::WriteSettings(settings, options.settingsLocation);
    client = std::make_unique<quarnel::ClientCore>(options);
    client->StartSession("op", "op123456");  // the kept alarms are the account's
    client->SetLoggedIn(true);
    core = std::make_unique<Core>(*client);
    jobs = std::make_unique<CoreJobs>(*client);
    window = BuildMainWindow(*core, *jobs, frameSettings, std::make_unique<FakeNotice>(notices));
  }
  ~AlarmFixture() {
    window.frame.reset();
    client->Shutdown();
  }

  // Selects these alarm rows (counted among the alarm rows of the status
  // list) and acknowledges them with Ctrl+Return.
  void AcknowledgeRows(const QList<int>& alarms) {
    RowColourTable* list = window.statusList->List();
    list->clearSelection();
    const QList<int> rows = AlarmRowNumbers();
    for (int alarm : alarms)
      list->selectionModel()->select(list->model()->index(rows.value(alarm, -1), 0),
                                     QItemSelectionModel::Select | QItemSelectionModel::Rows);
    window.statusList->AcknowledgeAction()->trigger();
    Deliver();
  }

  QString Caption() const { return window.frame->windowTitle(); }

  // Whether the status row of the i-th alarm row is bold (unacknowledged).
  bool RowBold(int alarm) const {
    return window.statusList->Model()->index(AlarmRowNumbers().value(alarm, -1), 1).data(Qt::FontRole).value<QFont>().bold();
  }

  // One tick of the periodic job, the worker's pass, then delivery of what
  // it posted the way the notifier does it.
  void Tick() {
    window.frame->OnPeriodicRefresh();
    client->RunPendingWork();
    Deliver();
  }
  void Deliver() {
    client->DeliverPendingNotifications();
    QCoreApplication::sendPostedEvents();
  }

  static bool IsAlarmText(const QString& text) {
    return text.startsWith(QStringLiteral("缺料报警")) || text.startsWith(QStringLiteral("读数异常")) ||
           text.startsWith(QStringLiteral("离线报警"));
  }
  // The status list's row numbers of its alarm rows (other lines, such as
  // the count of tanks offline at login, sit between them).
  QList<int> AlarmRowNumbers() const {
    QList<int> rows;
    const StatusListModel& model = *window.statusList->Model();
    for (int row = 0; row < model.rowCount(); ++row)
      if (IsAlarmText(model.index(row, 1).data().toString())) rows << row;
    return rows;
  }
  QStringList AlarmRows() const {
    QStringList rows;
    for (int row : AlarmRowNumbers()) rows << window.statusList->Model()->index(row, 1).data().toString();
    return rows;
  }
};

QString AlarmText(const char* tankNo, const char* id, const char* kind = "缺料报警") {
  return QStringLiteral("%1    罐号:%2     仪表ID：%3")
      .arg(QString::fromUtf8(kind), QString::fromUtf8(tankNo), QString::fromLatin1(id));
}

}  // namespace

class AlarmRowsTest : public QObject {
  Q_OBJECT
 private slots:
  void lowDevicesRaiseOneRedRowPerTickInListOrder() {
    AlarmFixture f({Device(0x01, "A1", 500, 500), Device(0x11, "B2", 501, 500), Device(0x21, "C3", 10000001, 0),
                    Device(0x31, "D4", 0, 0)});
    // Each kind raises its first due tank per tick: the bad reading of C3
    // does not hold back the low D4, which follows A1 at the next tick.
    f.Tick();
    QCOMPARE(f.AlarmRows(), (QStringList{AlarmText("A1", "01 02 03 04 05 06 07 08"),
                                         AlarmText("C3", "21 22 23 24 25 26 27 28", "读数异常")}));
    f.Tick();
    f.Tick();
    QCOMPARE(f.AlarmRows().size(), 3);
    QCOMPARE(f.AlarmRows().last(), AlarmText("D4", "31 32 33 34 35 36 37 38"));

    const StatusListModel& model = *f.window.statusList->Model();
    for (int row = 0; row < model.rowCount(); ++row)
      if (f.AlarmRows().contains(model.index(row, 1).data().toString()))
        QCOMPARE(f.window.statusList->List()->TextColourOf(model.index(row, 1)), QColor(190, 10, 10));
  }

  void deviceThatRanLowAgainAfterARefillRaisesASecondAlarm() {
    AlarmFixture f({Device(0x01, "A1", 100, 500)});
    f.Tick();
    f.Tick();
    QCOMPARE(f.AlarmRows().size(), 1);
    std::memcpy(g_devices[0].data() + 56, "\x10\x27\x00\x00", 4);  // refilled: 10,000 kg
    f.Tick();
    const int32_t low = 50;
    std::memcpy(g_devices[0].data() + 56, &low, 4);
    f.Tick();
    QCOMPARE(f.AlarmRows(), QStringList(2, AlarmText("A1", "01 02 03 04 05 06 07 08")));
  }

  void acknowledgingUpdatesTheCaptionTheRowsAndTheList() {
    AlarmFixture f({Device(0x01, "A1", 100, 500), Device(0x11, "B2", 100, 500), Device(0x21, "C3", 100, 500)});
    QCOMPARE(f.Caption(), QStringLiteral("Sandrel客户端"));
    f.Tick();
    f.Tick();
    f.Tick();
    QCOMPARE(f.Caption(), QStringLiteral("Sandrel客户端 — 3 条未确认报警"));
    QVERIFY(f.RowBold(0) && f.RowBold(1) && f.RowBold(2));

    f.AcknowledgeRows({1});
    QCOMPARE(f.Caption(), QStringLiteral("Sandrel客户端 — 2 条未确认报警"));
    QVERIFY(f.RowBold(0) && !f.RowBold(1) && f.RowBold(2));

    f.window.statusList->AlarmListAction()->trigger();
    AlarmListDialog* list = f.window.alarms->AlarmList();
    QVERIFY(list && list->isVisible());
    QCOMPARE(list->Model()->rowCount(), 3);
    QCOMPARE(list->Model()->UnacknowledgedCount(), 2);
    list->Table()->selectAll();
    list->AcknowledgeButton()->click();
    f.Deliver();
    QCOMPARE(f.Caption(), QStringLiteral("Sandrel客户端"));
    QVERIFY(!f.RowBold(0) && !f.RowBold(2));
    QCOMPARE(list->Model()->UnacknowledgedCount(), 0);

    // A new alarm while the list is open shows there at once.
    std::memcpy(g_devices[0].data() + 56, "\x10\x27\x00\x00", 4);  // refilled: 10,000 kg
    f.Tick();
    const int32_t low = 50;
    std::memcpy(g_devices[0].data() + 56, &low, 4);
    f.Tick();
    QCOMPARE(list->Model()->rowCount(), 4);
    QCOMPARE(list->Model()->AlarmAt(3).Cleared(), true);
    QCOMPARE(f.Caption(), QStringLiteral("Sandrel客户端 — 1 条未确认报警"));
  }

  void eachNewAlarmReachesTheDesktopAsTheSettingsSay() {
    struct Case {
      quarnel::AlarmSettings settings;
      bool canShow;
      int messages;
      int beeps;
    };
    const Case cases[] = {
        {{}, true, 2, 0},
        {{5, 100, true, true}, true, 2, 2},
        {{5, 100, true, true}, false, 0, 2},
        {{5, 100, false, false}, true, 0, 0},
    };
    for (const Case& c : cases) {
      QTemporaryDir folder;
      AlarmFixture f({Device(0x01, "A1", 100, 500), Device(0x11, "B2", -1, 500)}, folder.path(), c.settings);
      f.notices.canShow = c.canShow;
      f.Tick();
      f.Tick();
      f.Tick();
      QCOMPARE(f.notices.messages.size(), c.messages);
      QCOMPARE(f.notices.beeps, c.beeps);
      if (c.messages > 0)
        QCOMPARE(f.notices.messages.first(),
                 QStringLiteral("Sandrel客户端|") + AlarmText("A1", "01 02 03 04 05 06 07 08"));
    }
  }

  void alarmsOfTheLastRunAreShownAgainAfterARestart() {
    QTemporaryDir folder;
    {
      AlarmFixture first({Device(0x01, "A1", 100, 500), Device(0x11, "B2", 100, 500)}, folder.path());
      first.Tick();
      first.Tick();
      first.AcknowledgeRows({0});
    }
    AlarmFixture second({Device(0x01, "A1", 100, 500), Device(0x11, "B2", 100, 500)}, folder.path());
    QCOMPARE(second.AlarmRows(), QStringList{AlarmText("B2", "11 12 13 14 15 16 17 18")});
    QVERIFY(second.RowBold(0));
    QCOMPARE(second.Caption(), QStringLiteral("Sandrel客户端 — 1 条未确认报警"));
    second.Tick();
    QCOMPARE(second.AlarmRows().size(), 1);  // both tanks are still low: their kept alarms stay the open ones
    second.AcknowledgeRows({0});
    QCOMPARE(second.Caption(), QStringLiteral("Sandrel客户端"));
  }

  void openingTheLocateBoxListsTheTankNumbersSorted() {
    AlarmFixture f({Device(0x01, "B2", 9000, 500), Device(0x11, "", 9000, 500), Device(0x21, "A1", 9000, 500)});
    f.Tick();  // the device list the box is filled from
    PopupAnnouncingComboBox* tanks = f.window.strip->TankList();
    tanks->showPopup();
    tanks->hidePopup();
    QCOMPARE(tanks->count(), 2);
    QCOMPARE(tanks->itemText(0), QStringLiteral("A1"));
    QCOMPARE(tanks->itemText(1), QStringLiteral("B2"));
  }
};

QTEST_MAIN(AlarmRowsTest)
#include "alarm_rows_test.moc"

