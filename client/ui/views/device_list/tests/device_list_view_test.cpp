// The device view over the in-process link and a real local table: rows,
// refreshes, the column chooser and the device editor.
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QtTest>

#include "protocol/app_command_codes.h"
#include "protocol/gbk_text.h"
#include "ui/views/device_list/device_list_columns.h"
#include "ui/views/device_list/device_list_model.h"
#include "ui/views/device_list/column_chooser_dialog.h"
#include "ui/views/device_list/device_list_view.h"
#include "ui/views/device_list/device_edit_dialog.h"
#include "ui/views/device_list/tests/store_data_center.h"
#include "ui/widgets/report_table.h"
#include "ui/widgets/transfer_lists.h"

using namespace quarnel::ui;

using namespace views_testing;

namespace {

std::vector<TestDevice> Tanks(int count) {
  std::vector<TestDevice> devices;
  for (int i = 0; i < count; ++i)
    devices.push_back({"T" + std::to_string(100 + (i * 7) % count), "公司" + std::to_string(count - i), "工地",
                       1000 + i, 10000, 500, true});
  return devices;
}

QStringList Headers(const QAbstractItemModel& model) {
  QStringList headers;
  for (int c = 0; c < model.columnCount(); ++c) headers << model.headerData(c, Qt::Horizontal).toString();
  return headers;
}

QString Cell(const DeviceListView& view, int row, const QString& header) {
  const int column = Headers(*view.Model()).indexOf(header);
  return view.Model()->index(row, column).data().toString();
}

void Select(QTableView& list, int row) {
  list.selectionModel()->select(list.model()->index(row, 0),
                                QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  list.selectionModel()->setCurrentIndex(list.model()->index(row, 0), QItemSelectionModel::NoUpdate);
}

std::vector<quarnel::testing::PlacedCommand> PlacedWith(int code) {
  std::vector<quarnel::testing::PlacedCommand> found;
  for (const auto& c : quarnel::testing::Placed())
    if (c.code == code) found.push_back(c);
  return found;
}

}  // namespace

class DeviceListViewTest : public QObject {
  Q_OBJECT
 private slots:
  void showsTheLocalTableSortedByCompany() {
    StoreDataCenter dc(Tanks(6));
    DeviceListView view(*dc);
    QCOMPARE(view.RowCount(), 6);
    QCOMPARE(view.SortSelector()->currentText(), QStringLiteral("公司名称"));
    QCOMPARE(Headers(*view.Model()).size(), 14);
    QCOMPARE(Cell(view, 0, "公司名称"), QStringLiteral("公司1"));
    QCOMPARE(Cell(view, 0, "序号"), QStringLiteral("1"));
    QCOMPARE(Cell(view, 5, "序号"), QStringLiteral("6"));
    QCOMPARE(view.List()->horizontalHeader()->sectionSize(0), 45);
    QCOMPARE(view.List()->horizontalHeader()->sectionSize(10), 155);  // 仪表SN号
    QCOMPARE(view.RefreshTimer().interval(), 2000);
    QVERIFY(view.RefreshTimer().isActive());
    // The list's font is the view's enlarged by 1.1.
    QCOMPARE(QFontInfo(view.List()->font()).pixelSize(), int(QFontInfo(view.font()).pixelSize() * 1.1));
  }

  void allColumnsHiddenLeavesTheRunningNumber() {
    quarnel::ClientSettings none;
    for (const DeviceListColumn& c : DeviceListColumns()) none.*c.position = -1;
    StoreDataCenter dc(Tanks(3), none);
    DeviceListView view(*dc);
    QCOMPARE(Headers(*view.Model()), QStringList{"序号"});
    QCOMPARE(view.RowCount(), 3);
  }

  void sortChangeReadsByTankAtOnce() {
    StoreDataCenter dc(Tanks(6));
    DeviceListView view(*dc);
    view.SortSelector()->setCurrentText(QStringLiteral("罐号"));
    QStringList tanks;
    for (int r = 0; r < view.RowCount(); ++r) tanks << Cell(view, r, "罐号");
    QCOMPARE(tanks, (QStringList{"T100", "T101", "T102", "T103", "T104", "T105"}));
  }

  void refreshKeepsTheSelectedRowIndex() {
    StoreDataCenter dc(Tanks(8));
    DeviceListView view(*dc);
    Select(*view.List(), 5);
    view.SortSelector()->setCurrentText(QStringLiteral("罐号"));  // the rows move
    QCOMPARE(view.List()->selectionModel()->selectedRows().size(), 1);
    QCOMPARE(view.List()->selectionModel()->selectedRows()[0].row(), 5);
    view.List()->clearSelection();
    dc->RefreshDevices(0);
    view.OnNotification(0x2403);
    QVERIFY(view.List()->selectionModel()->selectedRows().isEmpty());
  }

  void anUnchangedTableIsNotReadAgainAndAChangedCellIsSignalled() {
    std::vector<TestDevice> tanks = Tanks(4);
    StoreDataCenter dc(tanks);
    DeviceListView view(*dc);
    QSignalSpy changed(view.Model(), &QAbstractItemModel::dataChanged);
    QSignalSpy reset(view.Model(), &QAbstractItemModel::modelReset);
    view.OnTimer();
    view.OnNotification(0x2403);
    QCOMPARE(changed.count() + reset.count(), 0);
    tanks[2].remaining = 77;  // now below its alarm weight
    ServeDevices(tanks);
    view.OnTimer();
    QCOMPARE(reset.count(), 0);
    // 当前状态 and 当前余量 stand side by side: one signal for both cells.
    QCOMPARE(changed.count(), 1);
    const int row = changed[0][0].toModelIndex().row();
    QCOMPARE(Cell(view, row, "当前余量"), QStringLiteral("77"));
    QCOMPARE(changed[0][0].toModelIndex().column(), Headers(*view.Model()).indexOf("当前状态"));
    QCOMPARE(changed[0][1].toModelIndex().column(), Headers(*view.Model()).indexOf("当前余量"));
  }

  void chooserMovesAndWritesPositions() {
    StoreDataCenter dc(Tanks(2));
    DeviceListView view(*dc);
    ColumnChooserDialog chooser(*dc);
    TransferLists& lists = chooser.Lists();
    QCOMPARE(lists.LeftEntries().size(), 13);
    QVERIFY(lists.RightEntries().isEmpty());
    // "=>" on 公司名称, a double click on 罐号, then 是否在线 up twice.
    lists.Left()->setCurrentIndex(lists.Left()->model()->index(1, 0));
    chooser.Button(ColumnChooserDialog::kHideButton)->click();
    lists.Left()->setCurrentIndex(lists.Left()->model()->index(0, 0));
    emit lists.Left()->doubleClicked(lists.Left()->model()->index(0, 0));
    QCOMPARE(lists.RightEntries(), (QStringList{"公司名称", "罐号"}));
    const int online = lists.LeftEntries().indexOf("是否在线");
    lists.Left()->setCurrentIndex(lists.Left()->model()->index(online, 0));
    chooser.Button(ColumnChooserDialog::kUpButton)->click();
    chooser.Button(ColumnChooserDialog::kUpButton)->click();
    QCOMPARE(lists.LeftEntries().indexOf("是否在线"), online - 2);
    QCOMPARE(lists.Left()->currentIndex().row(), online - 2);
    // The first entry does not move up, the last does not move down.
    lists.Left()->setCurrentIndex(lists.Left()->model()->index(0, 0));
    chooser.Button(ColumnChooserDialog::kUpButton)->click();
    lists.Left()->setCurrentIndex(lists.Left()->model()->index(10, 0));
    chooser.Button(ColumnChooserDialog::kDownButton)->click();
    // "<=" brings 罐号 back at the end.
    lists.Right()->setCurrentIndex(lists.Right()->model()->index(1, 0));
    chooser.Button(ColumnChooserDialog::kShowButton)->click();
    const QStringList chosen = lists.LeftEntries();
    QCOMPARE(chosen.last(), QStringLiteral("罐号"));
    chooser.OkButton()->click();
    QCOMPARE(chooser.result(), int(QDialog::Accepted));
    const quarnel::ClientSettings s = dc->Settings();
    QCOMPARE(s.serialColumn, 12);
    QCOMPARE(s.companyColumn, -1);
    QCOMPARE(s.onlineColumn, chosen.indexOf("是否在线") + 1);
  }

  void chooserOkRebuildsTheListAndCancelChangesNothing() {
    StoreDataCenter dc(Tanks(3));
    const quarnel::ClientSettings before = dc->Settings();
    DeviceListView cancelled(*dc, nullptr, [](QDialog& d) {
      auto& chooser = static_cast<ColumnChooserDialog&>(d);
      chooser.Lists().Left()->setCurrentIndex(chooser.Lists().Left()->model()->index(0, 0));
      chooser.Button(ColumnChooserDialog::kHideButton)->click();
      chooser.Button(ColumnChooserDialog::kCancelButton)->click();
      return chooser.result();
    });
    cancelled.ChooserButton()->click();
    QVERIFY(dc->Settings() == before);
    QCOMPARE(Headers(*cancelled.Model()).size(), 14);

    DeviceListView view(*dc, nullptr, [](QDialog& d) {
      auto& chooser = static_cast<ColumnChooserDialog&>(d);
      TransferLists& lists = chooser.Lists();
      while (lists.LeftEntries().size() > 2) {
        lists.Left()->setCurrentIndex(lists.Left()->model()->index(0, 0));
        chooser.Button(ColumnChooserDialog::kHideButton)->click();
      }
      lists.Left()->setCurrentIndex(lists.Left()->model()->index(1, 0));
      chooser.Button(ColumnChooserDialog::kUpButton)->click();
      chooser.OkButton()->click();
      return chooser.result();
    });
    view.ChooserButton()->click();
    QCOMPARE(Headers(*view.Model()), (QStringList{"序号", "定位坐标", "报警重量"}));
    QCOMPARE(Cell(view, 0, "报警重量"), QStringLiteral("500"));
    QCOMPARE(view.RowCount(), 3);
  }

  void doubleClickEditsTheMarkedDeviceAndSaveSendsIt() {
    StoreDataCenter dc(Tanks(4));
    int changedMeanwhile = -1;
    QString title, tankShown, alarmTyped;
    bool instrumentReadOnly = false;
    DeviceListView* viewPointer = nullptr;
    DeviceListView view(*dc, nullptr, [&](QDialog& d) {
      auto& editor = static_cast<DeviceEditDialog&>(d);
      title = d.windowTitle();
      instrumentReadOnly = editor.Edit(DeviceEditDialog::kInstrumentId)->isReadOnly();
      tankShown = editor.Edit(DeviceEditDialog::kTankNo)->text();
      // A refresh while the editor is open leaves the list alone.
      QSignalSpy changed(viewPointer->Model(), &QAbstractItemModel::dataChanged);
      std::vector<TestDevice> emptier = Tanks(4);
      for (TestDevice& t : emptier) t.remaining = 1;
      ServeDevices(emptier);
      dc->RefreshDevices(0);
      viewPointer->OnNotification(0x2403);
      viewPointer->OnTimer();
      changedMeanwhile = static_cast<int>(changed.count());
      // Digits only in the alarm weight.
      editor.Edit(DeviceEditDialog::kAlarmWeight)->clear();
      QTest::keyClicks(editor.Edit(DeviceEditDialog::kAlarmWeight), "3x5");
      alarmTyped = editor.Edit(DeviceEditDialog::kAlarmWeight)->text();
      editor.Edit(DeviceEditDialog::kCompanyName)->setText(QStringLiteral("新公司"));
      editor.SaveButton()->click();
      return d.result();
    });
    viewPointer = &view;
    const QString markedTank = Cell(view, 2, "罐号");
    view.List()->setCurrentIndex(view.Model()->index(2, 1));
    emit view.List()->doubleClicked(view.Model()->index(2, 1));
    QCOMPARE(title, QStringLiteral("新增/修改"));
    QVERIFY(instrumentReadOnly);
    QCOMPARE(tankShown, markedTank);
    QCOMPARE(changedMeanwhile, 0);
    QCOMPARE(alarmTyped, QStringLiteral("35"));
    const auto sent = PlacedWith(pelmark::CMD_SET_DEVICE_INFO);
    QCOMPARE(sent.size(), size_t(1));
    QCOMPARE(sent[0].data.size(), size_t(172));
    QCOMPARE(QString::fromStdString(pelmark::ReadGbkFieldLossy(sent[0].data.data() + 40, 32)), QStringLiteral("新公司"));
    QCOMPARE(int(sent[0].data[168]), 35);
    // Once the editor has closed, the next refresh shows the new weights.
    view.OnTimer();
    QCOMPARE(Cell(view, 0, "当前余量"), QStringLiteral("1"));
  }

  void cancelSendsNothingAndNoMarkEditsNothing() {
    StoreDataCenter dc(Tanks(2));
    int opened = 0;
    DeviceListView view(*dc, nullptr, [&](QDialog& d) {
      ++opened;
      static_cast<DeviceEditDialog&>(d).CancelButton()->click();
      return d.result();
    });
    view.EditMarkedDevice();  // no mark yet
    QCOMPARE(opened, 0);
    view.List()->setCurrentIndex(view.Model()->index(1, 0));
    view.EditMarkedDevice();
    QCOMPARE(opened, 1);
    QVERIFY(PlacedWith(pelmark::CMD_SET_DEVICE_INFO).empty());
  }

  void refreshButtonAsksForTheDeviceInformationAgain() {
    StoreDataCenter dc(Tanks(2));
    DeviceListView view(*dc);
    const size_t before = PlacedWith(pelmark::CMD_DEVICE_INFO).size();
    view.RefreshButton()->click();
    QCOMPARE(PlacedWith(pelmark::CMD_DEVICE_INFO).size(), before + 1);
  }
};

QTEST_MAIN(DeviceListViewTest)
#include "device_list_view_test.moc"

