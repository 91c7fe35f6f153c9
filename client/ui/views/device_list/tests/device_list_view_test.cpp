// The device view over the client core and the in-process link: rows from
// the snapshots, sorting, the column chooser and the device editor.
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSettings>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

#include "core/datacenter/command_codes.h"
#include "core/datacenter/device_settings_request.h"
#include "ui/views/device_list/column_chooser_dialog.h"
#include "ui/views/device_list/device_column_widths.h"
#include "ui/views/device_list/device_edit_dialog.h"
#include "ui/views/device_list/device_list_columns.h"
#include "ui/views/device_list/device_list_model.h"
#include "ui/views/device_list/device_list_proxy.h"
#include "ui/views/device_list/device_list_view.h"
#include "ui/views/tests/fake_core.h"
#include "ui/widgets/report_table.h"
#include "ui/widgets/transfer_lists.h"

using namespace quarnel::ui;

using namespace views_testing;

namespace {

// Upper bound in milliseconds for each poll with QTest::qWaitFor; the link answers asynchronously,
// so the tests wait for a state to appear instead of sleeping for a fixed time.
constexpr int kWaitMs = 5000;

// Column positions 1, 2, 3 ... in catalogue order: every column shown.
FakeCoreOptions AllColumns() {
  FakeCoreOptions options;
  // Each catalogue entry holds a pointer to the member of the settings that stores its position,
  // so `.*` writes that column's field; positions start at 1, and the other tests use -1 to hide a
  // column.
  for (int c = 0; c < kDeviceListColumnCount; ++c) options.settings.*DeviceListColumns()[c].position = c + 1;
  return options;
}

// Tank numbers are T100 plus (i*7)%count: for 6 devices this is just i, so T100..T105 come in
// order; for 8 it gives 0,7,6,5,4,3,2,1, so T100, T107, T106 … T101. Companies run from 公司count
// down to 公司1, so company order is the reverse of serving order. The numeric field after the site
// rises by one per device.
std::vector<TestDevice> Tanks(int count) {
  std::vector<TestDevice> devices;
  for (int i = 0; i < count; ++i)
    devices.push_back({"T" + std::to_string(100 + (i * 7) % count), "公司" + std::to_string(count - i), "工地",
                       1000 + i, 10000, 500, true});
  return devices;
}

QStringList Headers(const QAbstractItemModel& model) {
  QStringList headers;
  // Sections are read by logical index, so moving a section in the header does not change this
  // list; it reflects the model's column order, not what the header shows.
  for (int c = 0; c < model.columnCount(); ++c) headers << model.headerData(c, Qt::Horizontal).toString();
  return headers;
}

// The cell as the list shows it.
QString Cell(const DeviceListView& view, int row, const QString& header) {
  // The column is looked up by its header label, so the tests do not depend on a fixed column
  // index; the row is a proxy row, meaning the row as sorted and filtered on screen.
  const int column = Headers(*view.Proxy()).indexOf(header);
  return view.Proxy()->index(row, column).data().toString();
}

QStringList ColumnShown(const DeviceListView& view, const QString& header) {
  QStringList cells;
  // Rows are read from 0 to RowCount()-1 in display order, so a comparison with this list checks
  // the sort and the filter together.
  for (int r = 0; r < view.RowCount(); ++r) cells << Cell(view, r, header);
  return cells;
}

void Select(QTableView& list, int row) {
  // ClearAndSelect with Rows replaces any earlier selection with the whole row, which
  // selectedRows() then reports as one entry.
  list.selectionModel()->select(list.model()->index(row, 0),
                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  // The current index is set separately with NoUpdate so the selection just made stays as it is.
  // The tests check both the selection and the current row, and Enter acts on the current row.
  list.selectionModel()->setCurrentIndex(list.model()->index(row, 0), QItemSelectionModel::NoUpdate);
}

// Waits until the view shows the core's latest snapshot.
bool Shows(const DeviceListView& view, FakeCore& fake) {
  // Polls the event loop until the model holds the core's latest snapshot; qWaitFor returns false
  // after kWaitMs, so callers can wrap the call in QVERIFY.
  return QTest::qWaitFor([&] { return view.Model()->Snapshot() == fake->Devices(); }, kWaitMs);
}

// A device refresh that serves these devices, and the view showing it.
bool Serve(const DeviceListView& view, FakeCore& fake, const std::vector<TestDevice>& devices) {
  // The devices are queued before the refresh so the refresh answers with them.
  ServeDevices(devices);
  // The && stops at a failed refresh, so the test does not wait for a snapshot that will not come.
  return fake.Refresh() && Shows(view, fake);
}

std::vector<quarnel::testing::PlacedCommand> PlacedWith(int code) {
  std::vector<quarnel::testing::PlacedCommand> found;
  // Keeps the recorded commands with the given code in the order they were placed.
  for (const auto& c : quarnel::testing::Placed())
    if (c.code == code) found.push_back(c);
  return found;
}

std::vector<uint8_t> Bytes(const quarnel::DeviceSettingsDraft& draft) {
  // The expected payload is built with the same request type the core uses, so tests compare bytes
  // without spelling out the wire layout.
  const auto request = quarnel::DeviceSettingsRequest(draft);
  return {request.begin(), request.end()};
}

}  // namespace

// Each private slot is one QtTest case, and the slot with the `_data` suffix supplies rows for the
// case of the same name. Every case builds its own FakeCore and view.
class DeviceListViewTest : public QObject {
  Q_OBJECT
 private slots:
  // With Tanks(6), 公司1 belongs to the last device served, so seeing it in row 0 shows the default
  // company sort. 序号 counts display rows from 1.
  void showsTheDevicesSortedByCompany() {
    FakeCore fake(Tanks(6), AllColumns());
    DeviceListView view(*fake);
    QVERIFY(fake.Refresh());
    QVERIFY(Shows(view, fake));
    QCOMPARE(view.RowCount(), 6);
    QCOMPARE(view.SortSelector()->currentText(), QStringLiteral("公司名称"));
    // The proxy has one column more than the catalogue, the running number 序号.
    QCOMPARE(Headers(*view.Proxy()).size(), kDeviceListColumnCount + 1);
    QCOMPARE(Cell(view, 0, "公司名称"), QStringLiteral("公司1"));
    QCOMPARE(Cell(view, 0, "序号"), QStringLiteral("1"));
    QCOMPARE(Cell(view, 5, "序号"), QStringLiteral("6"));
    // Widths from the list's font: the instrument ID shows whole.
    const QFontMetrics metrics(view.List()->font());
    QCOMPARE(view.List()->horizontalHeader()->sectionSize(0), RunningNumberColumnWidth(metrics));
    // Under the catalogue order that AllColumns sets, section 10 is 仪表SN号, sized from its header
    // text and the list's font metrics.
    QCOMPARE(view.List()->horizontalHeader()->sectionSize(10), DeviceColumnWidth(QStringLiteral("仪表SN号"), metrics));
    // The instrument ID text plus the cell padding must fit in the section, so the ID is never cut
    // off.
    QVERIFY(metrics.horizontalAdvance(Cell(view, 0, "仪表SN号")) + DeviceCellPadding(metrics) <=
            view.List()->horizontalHeader()->sectionSize(10));
    // The list's font is the view's enlarged by 1.1.
    QCOMPARE(QFontInfo(view.List()->font()).pixelSize(), int(QFontInfo(view.font()).pixelSize() * 1.1));
  }

  void allColumnsHiddenLeavesTheRunningNumber() {
    FakeCoreOptions none;
    // Every position is -1, so no catalogue column is shown.
    for (const DeviceListColumn& c : DeviceListColumns()) none.settings.*c.position = -1;
    FakeCore fake(Tanks(3), none);
    DeviceListView view(*fake);
    QVERIFY(fake.Refresh());
    QVERIFY(Shows(view, fake));
    // Only 序号 is left, and the rows still count.
    QCOMPARE(Headers(*view.Proxy()), QStringList{"序号"});
    QCOMPARE(view.RowCount(), 3);
  }

  void sortChangeOrdersByTankAtOnce() {
    FakeCore fake(Tanks(6), AllColumns());
    DeviceListView view(*fake);
    QVERIFY(fake.Refresh());
    QVERIFY(Shows(view, fake));
    // Changing the selector reorders the rows at once, with no new refresh.
    view.SortSelector()->setCurrentText(QStringLiteral("罐号"));
    QCOMPARE(ColumnShown(view, "罐号"), (QStringList{"T100", "T101", "T102", "T103", "T104", "T105"}));
    // 序号 follows display position, not the device, so it stays 1..6 after the resort.
    QCOMPARE(ColumnShown(view, "序号"), (QStringList{"1", "2", "3", "4", "5", "6"}));
  }

  void sortsInNaturalAndPinyinOrder_data() {
    QTest::addColumn<QString>("sortBy");
    QTest::addColumn<QStringList>("tanks");      // as served
    QTest::addColumn<QStringList>("names");      // company and site, as served
    QTest::addColumn<QStringList>("tanksShown");
    // Natural order compares the digits as numbers, so A2 comes before A10, and it ignores case,
    // so a3 falls between A2 and A10.
    QTest::newRow("tank numbers") << "罐号" << QStringList{"A10", "A2", "B1", "a3", "A1"}
                                  << QStringList{"甲", "乙", "丙", "丁", "戊"}
                                  << QStringList{"A1", "A2", "a3", "A10", "B1"};
    // In pinyin order 阿城 comes first, then 北京, 成都 and 张家口, which gives the served tanks T3, T2,
    // T4, T1.
    QTest::newRow("companies") << "公司名称" << QStringList{"T1", "T2", "T3", "T4"}
                               << QStringList{"张家口", "北京", "阿城", "成都"}
                               << QStringList{"T3", "T2", "T4", "T1"};
    QTest::newRow("sites") << "工地名称" << QStringList{"T1", "T2", "T3", "T4"}
                           << QStringList{"张家口", "北京", "阿城", "成都"}
                           << QStringList{"T3", "T2", "T4", "T1"};
  }
  void sortsInNaturalAndPinyinOrder() {
    QFETCH(QString, sortBy);
    QFETCH(QStringList, tanks);
    QFETCH(QStringList, names);
    QFETCH(QStringList, tanksShown);
    std::vector<TestDevice> devices;
    for (int i = 0; i < tanks.size(); ++i)
      devices.push_back({tanks[i].toStdString(), names[i].toStdString(), names[i].toStdString(), 100, 1000, 50, true});
    FakeCore fake(devices, AllColumns());
    DeviceListView view(*fake);
    QVERIFY(fake.Refresh());
    QVERIFY(Shows(view, fake));
    view.SortSelector()->setCurrentText(sortBy);
    QCOMPARE(ColumnShown(view, "罐号"), tanksShown);
  }

  void stateSortsByTheStateNow() {
    // 正常 before 缺料; equal states keep the link's order.
    std::vector<TestDevice> tanks = {{"A", "c", "s", 1000, 5000, 500, true},
                                     {"B", "c", "s", 100, 5000, 500, true},
                                     {"C", "c", "s", 600, 5000, 500, true}};
    FakeCore fake(tanks, AllColumns());
    DeviceListView view(*fake);
    QVERIFY(fake.Refresh());
    QVERIFY(Shows(view, fake));
    view.SortSelector()->setCurrentText(QStringLiteral("当前状态"));
    QCOMPARE(ColumnShown(view, "罐号"), (QStringList{"A", "C", "B"}));
    QCOMPARE(ColumnShown(view, "当前状态"), (QStringList{"正常", "正常", "缺料"}));
    // A runs low and B is refilled: the order follows at once.
    tanks[0].remaining = 10;
    tanks[1].remaining = 3000;
    QVERIFY(Serve(view, fake, tanks));
    QCOMPARE(ColumnShown(view, "罐号"), (QStringList{"B", "C", "A"}));
    QCOMPARE(ColumnShown(view, "当前状态"), (QStringList{"正常", "正常", "缺料"}));
  }

  void aNewSnapshotKeepsTheSelectedDevice() {
    FakeCore fake(Tanks(8), AllColumns());
    DeviceListView view(*fake);
    QVERIFY(fake.Refresh());
    QVERIFY(Shows(view, fake));
    // Row 5 is a display row. Its instrument ID is read before the resort so it can be found again
    // afterwards.
    Select(*view.List(), 5);
    const QString selectedId = Cell(view, 5, "仪表SN号");
    // Resorting by tank moves the rows. The selection must follow the device, not stay on row 5.
    view.SortSelector()->setCurrentText(QStringLiteral("罐号"));  // the rows move
    const QModelIndexList selected = view.List()->selectionModel()->selectedRows();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(Cell(view, selected[0].row(), "仪表SN号"), selectedId);
    // The current index moves with the selection, so Enter still acts on the same device.
    QCOMPARE(view.List()->currentIndex().row(), selected[0].row());
    // A new snapshot selects nothing by itself.
    view.List()->clearSelection();
    std::vector<TestDevice> tanks = Tanks(8);
    tanks[3].remaining = 5;
    QVERIFY(Serve(view, fake, tanks));
    // After the selection is cleared, a new snapshot does not bring it back.
    QVERIFY(view.List()->selectionModel()->selectedRows().isEmpty());
  }

  void anUnchangedSnapshotSignalsNothingAndAChangedCellIsSignalled() {
    std::vector<TestDevice> tanks = Tanks(4);
    FakeCore fake(tanks, AllColumns());
    DeviceListView view(*fake);
    QVERIFY(fake.Refresh());
    QVERIFY(Shows(view, fake));
    QSignalSpy changed(view.Model(), &QAbstractItemModel::dataChanged);
    QSignalSpy reset(view.Model(), &QAbstractItemModel::modelReset);
    QSignalSpy layout(view.Proxy(), &QAbstractItemModel::layoutChanged);
    // The same rows again, as a device information answer publishes them.
    auto same = std::make_shared<quarnel::DeviceSnapshot>(*fake->Devices());
    ++same->revision;
    // The core's signal is emitted directly, so the view receives this snapshot without a trip
    // through the link.
    emit fake->devicesChanged(same);
    QCOMPARE(view.Model()->Snapshot(), quarnel::DeviceSnapshotPtr(same));
    // The model takes the new snapshot, yet no row data changed, so none of the three signals may
    // fire.
    QCOMPARE(changed.count() + reset.count() + layout.count(), 0);
    // Only this device's remaining weight changes; with an alarm weight of 500 its state becomes
    // 缺料 as well.
    tanks[2].remaining = 77;  // now below its alarm weight
    QVERIFY(Serve(view, fake, tanks));
    QCOMPARE(reset.count(), 0);
    // 当前状态 and 当前余量 stand side by side: one signal for both cells.
    QCOMPARE(changed.count(), 1);
    // Argument 0 of dataChanged is the top-left index and argument 1 is the bottom-right, so one
    // signal covers the two adjacent cells.
    const QModelIndex first = changed[0][0].toModelIndex();
    QCOMPARE(view.Model()->index(first.row(), Headers(*view.Model()).indexOf("当前余量")).data().toString(),
             QStringLiteral("77"));
    QCOMPARE(first.column(), Headers(*view.Model()).indexOf("当前状态"));
    QCOMPARE(changed[0][1].toModelIndex().column(), Headers(*view.Model()).indexOf("当前余量"));
  }

  void chooserMovesAndWritesPositions() {
    FakeCore fake(Tanks(2), AllColumns());
    DeviceListView view(*fake);
    ColumnChooserDialog chooser(*fake);
    TransferLists& lists = chooser.Lists();
    // The left list holds the shown columns in order and the right list the hidden ones. With
    // AllColumns every column starts on the left.
    QCOMPARE(lists.LeftEntries().size(), kDeviceListColumnCount);
    QVERIFY(lists.RightEntries().isEmpty());
    // "=>" on 公司名称, a double click on 罐号, then 是否在线 up twice.
    lists.Left()->setCurrentIndex(lists.Left()->model()->index(1, 0));
    chooser.HideButton()->click();
    lists.Left()->setCurrentIndex(lists.Left()->model()->index(0, 0));
    emit lists.Left()->doubleClicked(lists.Left()->model()->index(0, 0));
    // The right list keeps the order in which columns were hidden.
    QCOMPARE(lists.RightEntries(), (QStringList{"公司名称", "罐号"}));
    const int online = lists.LeftEntries().indexOf("是否在线");
    lists.Left()->setCurrentIndex(lists.Left()->model()->index(online, 0));
    chooser.UpButton()->click();
    chooser.UpButton()->click();
    QCOMPARE(lists.LeftEntries().indexOf("是否在线"), online - 2);
    // The current row moves with the entry, so repeated Up clicks keep moving the same column.
    QCOMPARE(lists.Left()->currentIndex().row(), online - 2);
    // The first entry does not move up, the last does not move down.
    lists.Left()->setCurrentIndex(lists.Left()->model()->index(0, 0));
    chooser.UpButton()->click();
    // After two columns are hidden, row 10 is the last entry on the left, so Down must leave it
    // where it is.
    lists.Left()->setCurrentIndex(lists.Left()->model()->index(10, 0));
    chooser.DownButton()->click();
    // "<=" brings 罐号 back at the end.
    lists.Right()->setCurrentIndex(lists.Right()->model()->index(1, 0));
    chooser.ShowButton()->click();
    const QStringList chosen = lists.LeftEntries();
    // A column brought back from the right is added at the end of the shown list.
    QCOMPARE(chosen.last(), QStringLiteral("罐号"));
    chooser.OkButton()->click();
    QCOMPARE(chooser.result(), int(QDialog::Accepted));
    const quarnel::ClientSettings s = fake->Settings();
    // 罐号 is last of the shown entries, and serialColumn receives that position. The hidden 公司名称
    // gets -1.
    QCOMPARE(s.serialColumn, kDeviceListColumnCount - 1);  // last of the shown, one hidden
    QCOMPARE(s.companyColumn, -1);
    // Positions are 1-based, so an entry at list index n is stored as n+1.
    QCOMPARE(s.onlineColumn, chosen.indexOf("是否在线") + 1);
  }

  void chooserOkRebuildsTheListAndCancelChangesNothing() {
    FakeCore fake(Tanks(3), AllColumns());
    const quarnel::ClientSettings before = fake->Settings();
    // The view passes each dialog it opens to this callable and uses the int returned as the
    // dialog's result, so the test drives the dialog without a modal loop.
    DeviceListView cancelled(*fake, nullptr, [](QDialog& d) {
      auto& chooser = static_cast<ColumnChooserDialog&>(d);
      chooser.Lists().Left()->setCurrentIndex(chooser.Lists().Left()->model()->index(0, 0));
      chooser.HideButton()->click();
      chooser.CancelButton()->click();
      return chooser.result();
    });
    cancelled.ChooserButton()->click();
    // Cancel must leave every setting as it was and keep all columns.
    QVERIFY(fake->Settings() == before);
    QCOMPARE(Headers(*cancelled.Proxy()).size(), kDeviceListColumnCount + 1);

    DeviceListView view(*fake, nullptr, [](QDialog& d) {
      auto& chooser = static_cast<ColumnChooserDialog&>(d);
      TransferLists& lists = chooser.Lists();
      // Hides from the top until three columns remain.
      while (lists.LeftEntries().size() > 3) {
        lists.Left()->setCurrentIndex(lists.Left()->model()->index(0, 0));
        chooser.HideButton()->click();
      }
      // The last column, 最近变化, goes too.
      lists.Left()->setCurrentIndex(lists.Left()->model()->index(2, 0));
      chooser.HideButton()->click();
      lists.Left()->setCurrentIndex(lists.Left()->model()->index(1, 0));
      // After 最近变化 goes, Up on row 1 swaps the two that remain, which gives the header order
      // checked below.
      chooser.UpButton()->click();
      chooser.OkButton()->click();
      return chooser.result();
    });
    QVERIFY(fake.Refresh());
    QVERIFY(Shows(view, fake));
    view.ChooserButton()->click();
    // The last two of the catalogue are the forecast's; without days of use it has none.
    QCOMPARE(Headers(*view.Proxy()), (QStringList{"序号", "预计用完", "日均用量"}));
    // Without days of use, the forecast cell shows a dash instead of a number.
    QCOMPARE(Cell(view, 0, "日均用量"), QStringLiteral("—"));
    QCOMPARE(view.RowCount(), 3);
  }

  void doubleClickEditsTheClickedDeviceAndSaveSendsIt() {
    FakeCore fake(Tanks(4), AllColumns());
    bool listUpdatedMeanwhile = false;
    QString title, tankShown, tankAfterUpdate, alarmTyped;
    bool instrumentReadOnly = false;
    // The lambda is built before `view` exists, so it reaches the view through this pointer. The
    // pointer is set before any dialog can open.
    DeviceListView* viewPointer = nullptr;
    DeviceListView view(*fake, nullptr, [&](QDialog& d) {
      auto& editor = static_cast<DeviceEditDialog&>(d);
      title = d.windowTitle();
      instrumentReadOnly = editor.InstrumentIdEdit()->isReadOnly();
      tankShown = editor.TankNoEdit()->text();
      // The list goes on updating while the editor is open; the editor
      // keeps what it opened with.
      std::vector<TestDevice> renamed = Tanks(4);
      for (TestDevice& t : renamed) {
        t.remaining = 1;
        t.tankNo += "X";
      }
      // The editor stays open while a refresh with renamed tanks and remaining weight 1 goes
      // through. Seeing 1 in the list proves the update happened during the edit.
      listUpdatedMeanwhile = Serve(*viewPointer, fake, renamed) && Cell(*viewPointer, 0, "当前余量") == "1";
      tankAfterUpdate = editor.TankNoEdit()->text();
      // Digits only in the alarm weight.
      editor.AlarmWeightEdit()->clear();
      // Typed keys go through the field's input check, so the letter is dropped and only 35
      // remains.
      QTest::keyClicks(editor.AlarmWeightEdit(), "3x5");
      alarmTyped = editor.AlarmWeightEdit()->text();
      editor.CompanyNameEdit()->setText(QStringLiteral("新公司"));
      editor.SaveButton()->click();
      return d.result();
    });
    viewPointer = &view;
    QVERIFY(fake.Refresh());
    QVERIFY(Shows(view, fake));
    const QString markedTank = Cell(view, 2, "罐号");
    const QString markedId = Cell(view, 2, "仪表SN号");
    // The double click lands on the marked row 2, so the editor shows the same tank and ID read
    // before.
    view.List()->setCurrentIndex(view.Proxy()->index(2, 1));
    emit view.List()->doubleClicked(view.Proxy()->index(2, 1));
    QCOMPARE(title, QStringLiteral("新增/修改"));
    QVERIFY(instrumentReadOnly);
    QCOMPARE(tankShown, markedTank);
    QVERIFY(listUpdatedMeanwhile);
    QCOMPARE(tankAfterUpdate, markedTank);
    QCOMPARE(alarmTyped, QStringLiteral("35"));
    // The request as the core composes it from the editor's texts.
    quarnel::DeviceSettingsDraft expected;
    expected.instrumentIdText = markedId.toStdString();
    expected.tankNo = markedTank.toStdString();
    expected.companyName = "新公司";
    // The site was never edited, so the draft carries the served value 工地. The tank is the one the
    // editor opened with, not the renamed one.
    expected.siteName = "工地";
    expected.alarmWeightKg = 35;
    // The save is sent asynchronously, so the test waits for it before counting. Exactly one
    // request must be placed.
    QVERIFY(QTest::qWaitFor([] { return !PlacedWith(pelmark::CMD_SET_DEVICE_INFO).empty(); }, kWaitMs));
    const auto sent = PlacedWith(pelmark::CMD_SET_DEVICE_INFO);
    QCOMPARE(sent.size(), size_t(1));
    QCOMPARE(sent[0].data, Bytes(expected));
  }

  void theDoubleClickAfterAResortEditsTheClickedTank() {
    std::vector<TestDevice> tanks = {{"A", "c", "s", 100, 5000, 50, true},
                                     {"B", "c", "s", 200, 5000, 50, true},
                                     {"C", "c", "s", 300, 5000, 50, true}};
    FakeCore fake(tanks, AllColumns());
    QStringList edited;  // tank and instrument ID of each editor opened
    DeviceListView view(*fake, nullptr, [&](QDialog& d) {
      auto& editor = static_cast<DeviceEditDialog&>(d);
      edited << editor.TankNoEdit()->text() + " " + editor.InstrumentIdEdit()->text();
      // The first is saved; the core sends one save at a time.
      (edited.size() == 1 ? editor.SaveButton() : editor.CancelButton())->click();
      return d.result();
    });
    QVERIFY(fake.Refresh());
    QVERIFY(Shows(view, fake));
    // Ascending by remaining weight: A (100), B (200), C (300).
    view.SortSelector()->setCurrentText(QStringLiteral("当前余量"));
    QCOMPARE(ColumnShown(view, "罐号"), (QStringList{"A", "B", "C"}));
    const QString idOfA = Cell(view, 0, "仪表SN号");
    const QString idOfB = Cell(view, 1, "仪表SN号");
    // The mark sits on A. The refill below moves A to the end while the mark stays with it.
    view.List()->setCurrentIndex(view.Proxy()->index(0, 1));  // the mark on A
    // A is filled up and moves to the end.
    tanks[0].remaining = 400;
    QVERIFY(Serve(view, fake, tanks));
    QCOMPARE(ColumnShown(view, "罐号"), (QStringList{"B", "C", "A"}));
    // The operator now double-clicks the first row: B.
    emit view.List()->doubleClicked(view.Proxy()->index(0, 1));
    // Enter on the mark: still A.
    view.EditMarkedDevice();
    QCOMPARE(edited, (QStringList{"B " + idOfB, "A " + idOfA}));
    QVERIFY(QTest::qWaitFor([] { return !PlacedWith(pelmark::CMD_SET_DEVICE_INFO).empty(); }, kWaitMs));
    const auto sent = PlacedWith(pelmark::CMD_SET_DEVICE_INFO);
    QCOMPARE(sent.size(), size_t(1));
    // Only the first editor was saved, so the single request belongs to B. Its first eight bytes
    // are the instrument ID the list shows as hex; fromHex skips any non-hex characters in that
    // text.
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(sent[0].data.data()), 8),
             QByteArray::fromHex(idOfB.toLatin1()));
  }

  void cancelSendsNothingAndNoMarkEditsNothing() {
    FakeCore fake(Tanks(2), AllColumns());
    int opened = 0;
    DeviceListView view(*fake, nullptr, [&](QDialog& d) {
      ++opened;
      static_cast<DeviceEditDialog&>(d).CancelButton()->click();
      return d.result();
    });
    QVERIFY(fake.Refresh());
    QVERIFY(Shows(view, fake));
    // With no current index there is nothing to edit, so no editor opens.
    view.EditMarkedDevice();  // no mark yet
    QCOMPARE(opened, 0);
    view.List()->setCurrentIndex(view.Proxy()->index(1, 0));
    view.EditMarkedDevice();
    QCOMPARE(opened, 1);
    // Gives a send that was wrongly queued time to be recorded before the test checks that none
    // was placed.
    QTest::qWait(100);
    QVERIFY(PlacedWith(pelmark::CMD_SET_DEVICE_INFO).empty());
  }

  void refreshButtonAsksForTheDeviceInformationAgain() {
    FakeCore fake(Tanks(2), AllColumns());
    DeviceListView view(*fake);
    // Counts device information requests already placed, so the check looks for exactly one new
    // request.
    const size_t before = PlacedWith(pelmark::CMD_DEVICE_INFO).size();
    view.RefreshButton()->click();
    QVERIFY(QTest::qWaitFor([&] { return PlacedWith(pelmark::CMD_DEVICE_INFO).size() == before + 1; }, kWaitMs));
    // The query's device table arrives as a new snapshot.
    QVERIFY(Shows(view, fake));
    QTRY_COMPARE_WITH_TIMEOUT(view.RowCount(), 2, kWaitMs);
  }

  void typingInTheFilterKeepsTheMatchingRows() {
    // Devices given with only tank, company and site keep the default values for the other fields.
    FakeCore fake({{"A10", "北京建工", "望京"}, {"B7", "上海建工", "浦东"}, {"A2", "北京城建", "亦庄"},
                   {"C1", "天津建材", "A区"}},
                  AllColumns());
    DeviceListView view(*fake);
    // The sort is chosen before the first snapshot and still applies once rows arrive.
    view.SortSelector()->setCurrentText(QStringLiteral("罐号"));
    QVERIFY(fake.Refresh());
    QVERIFY(Shows(view, fake));
    view.FilterEdit()->setText(QStringLiteral("北京"));
    // 北京 matches 北京建工 and 北京城建; natural tank order puts A2 before A10, and 序号 renumbers the rows
    // that remain.
    QCOMPARE(ColumnShown(view, "罐号"), (QStringList{"A2", "A10"}));
    QCOMPARE(ColumnShown(view, "序号"), (QStringList{"1", "2"}));
    view.FilterEdit()->clear();
    QTest::keyClicks(view.FilterEdit(), "a");  // tank numbers A.., site A区
    // Matching ignores case and covers every shown column: A10 and A2 by tank, C1 by its site A区.
    // B7 matches nowhere.
    QCOMPARE(ColumnShown(view, "罐号"), (QStringList{"A2", "A10", "C1"}));
    view.FilterEdit()->clear();
    QCOMPARE(view.RowCount(), 4);
  }

  void enterEditsTheCurrentRow() {
    FakeCore fake(Tanks(3), AllColumns());
    QStringList edited;
    DeviceListView view(*fake, nullptr, [&](QDialog& d) {
      edited << static_cast<DeviceEditDialog&>(d).TankNoEdit()->text();
      // Returns Rejected without clicking anything, so no save can follow.
      return int(QDialog::Rejected);
    });
    QVERIFY(fake.Refresh());
    QVERIFY(Shows(view, fake));
    Select(*view.List(), 2);
    QTest::keyClick(view.List(), Qt::Key_Return);
    QTest::keyClick(view.List(), Qt::Key_Enter);
    // Return and Enter both open the editor on the current row, once each.
    QCOMPARE(edited, (QStringList{Cell(view, 2, "罐号"), Cell(view, 2, "罐号")}));
  }

  void editorOpensForAnInstrumentId() {
    FakeCore fake(Tanks(4), AllColumns());
    QStringList edited;
    DeviceListView view(*fake, nullptr, [&](QDialog& d) {
      edited << static_cast<DeviceEditDialog&>(d).InstrumentIdEdit()->text();
      return int(QDialog::Rejected);
    });
    QVERIFY(fake.Refresh());
    QVERIFY(Shows(view, fake));
    const QString id = Cell(view, 3, "仪表SN号");
    view.FilterEdit()->setText(QStringLiteral("nothing matches"));
    // The device is hidden by the filter. EditDeviceWithId clears the filter, makes the device's
    // row current and opens the editor.
    QVERIFY(view.EditDeviceWithId(id));
    QCOMPARE(edited, QStringList{id});
    QVERIFY(view.FilterEdit()->text().isEmpty());  // the filter hid it
    QCOMPARE(Cell(view, view.List()->currentIndex().row(), "仪表SN号"), id);
    // An ID the snapshot does not contain returns false and opens no editor.
    QVERIFY(!view.EditDeviceWithId(QStringLiteral("00 00 00 00 00 00 00 00")));
    QCOMPARE(edited.size(), 1);
  }

  // Widths and order the operator leaves survive "筛选" OK and a new view.
  void columnLayoutIsKept() {
    QTemporaryDir dir;
    // The layout is kept in an INI file in a temporary folder, so each run starts empty.
    QSettings settings(dir.filePath(QStringLiteral("frame.ini")), QSettings::IniFormat);
    FakeCore fake(Tanks(3), AllColumns());
    {
      DeviceListView view(*fake);
      view.KeepColumnLayoutIn(settings);
      QHeaderView* header = view.List()->horizontalHeader();
      // Logical sections with AllColumns: 0 is 序号, 1 罐号, 2 公司名称, 3 工地名称.
      header->resizeSection(2, 333);  // 公司名称
      header->moveSection(header->visualIndex(3), 1);  // 工地名称 first
    }
    DeviceListView again(*fake);
    again.KeepColumnLayoutIn(settings);
    QHeaderView* header = again.List()->horizontalHeader();
    QCOMPARE(header->sectionSize(2), 333);
    // The second view, reading the same settings, restores the width and the visual order left by
    // the first.
    QCOMPARE(header->visualIndex(3), 1);
    // The chooser drops a column: the others keep their widths.
    quarnel::ClientSettings changed = fake->Settings();
    changed.serialColumn = -1;
    // Positions are rewritten from the headers of the columns still visible, in their order,
    // before the settings are stored.
    SetDeviceColumnOrder(changed, HeadersOf(VisibleDeviceColumns(changed)));
    fake->UpdateSettings([&](quarnel::ClientSettings& s) { s = changed; });
    DeviceListView fewer(*fake);
    fewer.KeepColumnLayoutIn(settings);
    QCOMPARE(Headers(*fewer.Proxy()).mid(0, 3), (QStringList{"序号", "公司名称", "工地名称"}));
    // With 罐号 gone, 公司名称 moves to logical section 1 and keeps 333, so widths are matched by
    // header, not by section number.
    QCOMPARE(fewer.List()->horizontalHeader()->sectionSize(1), 333);
  }

  void exportWritesTheListAsShown() {
    QTemporaryDir dir;
    FakeCoreOptions three;
    for (const DeviceListColumn& c : DeviceListColumns()) three.settings.*c.position = -1;
    // Only these three columns are shown, in this order, after 序号.
    SetDeviceColumnOrder(three.settings, {"罐号", "公司名称", "当前余量"});
    FakeCore fake({{"A2", "北京,建工", "工地", 120}, {"A10", "上海", "工地", 5}, {"B1", "北京", "工地", 7}}, three);
    DeviceListView view(*fake);
    view.SortSelector()->setCurrentText(QStringLiteral("罐号"));
    QVERIFY(fake.Refresh());
    QVERIFY(Shows(view, fake));
    // The filter keeps A2 (北京,建工) and B1 (北京) and drops A10 (上海). The export must include only
    // these rows.
    view.FilterEdit()->setText(QStringLiteral("北京"));
    QHeaderView* header = view.List()->horizontalHeader();
    // Logical 3 is 当前余量, and the export follows the header's visual order, not the model's.
    header->moveSection(header->visualIndex(3), 1);  // 当前余量 second
    const QString path = dir.filePath(QStringLiteral("list.csv"));
    // The save path and any message come through injected callables, so no file dialog or message
    // box opens.
    view.SetSavePathAsker([&](QWidget*) { return path; });
    QStringList messages;
    view.SetMessageShower([&](QWidget*, const QString& text) { messages << text; });
    view.ExportButton()->click();
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // GBK, CR LF, quotes only around the field with a comma:
    // 序号,当前余量,罐号,公司名称 / 1,120,A2,"北京,建工" / 2,7,B1,北京
    const QByteArray expected = QByteArray::fromHex(
        "d0f2bac52cb5b1c7b0d3e0c1bf2cb9debac52cb9abcbbec3fbb3c60d0a"
        "312c3132302c41322c22b1b1bea92cbda8b9a4220d0a"
        "322c372c42312cb1b1bea90d0a");
    QCOMPARE(file.readAll(), expected);
    // A successful export shows no message.
    QVERIFY(messages.isEmpty());
    // A folder that is not there: the reason, no file.
    view.SetSavePathAsker([&](QWidget*) { return dir.filePath(QStringLiteral("gone/list.csv")); });
    view.ExportButton()->click();
    QCOMPARE(messages.size(), 1);
    // A failed save shows exactly one message, which begins with the fixed prefix and goes on to
    // give the reason.
    QVERIFY(messages[0].startsWith(QStringLiteral("导出列表失败：")));
  }
};

// QTEST_MAIN creates the application and runs every private slot. The moc include is needed
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(DeviceListViewTest)
#include "device_list_view_test.moc"
