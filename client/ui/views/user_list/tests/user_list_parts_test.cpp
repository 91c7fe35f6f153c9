// The user views' parts without a window: the cells of the user list, the
// two device lists of the editor, the user record the editor's draft
// becomes and the password rules.
#include <QtTest>
#include <map>

#include "core/datacenter/user_info_record.h"
#include "ui/views/user_list/password_rules.h"
#include "ui/views/user_list/user_devices.h"
#include "ui/views/user_list/user_list_model.h"

using namespace quarnel::ui;

using quarnel::DeviceRow;
using quarnel::DeviceSnapshot;
using quarnel::InstrumentId;
using quarnel::UserAccount;
using quarnel::UserInfoRecord;

namespace {

// Gives an instrument ID with n in its last two bytes, high byte first; Id(300) ends 0x01 0x2C.
InstrumentId Id(int n) { return {0x86, 0x10, 0, 0, 0, 0, uint8_t(n >> 8), uint8_t(n)}; }
// Gives the text of Id(n) as the snapshot rows hold it, two hex digits per byte separated by
// spaces; IdText(300) ends "01 2C".
QString IdText(int n) { return QString::asprintf("86 10 00 00 00 00 %02X %02X", (n >> 8) & 0xFF, n & 0xFF); }

// deviceCount starts as the size of the device list, and a test may set it to something else
// afterwards.
UserAccount User(const std::string& name, const std::vector<InstrumentId>& devices = {}, bool online = true) {
  UserAccount u;
  u.name = name;
  u.devices = devices;
  u.deviceCount = static_cast<int>(devices.size());
  u.online = online;
  return u;
}

quarnel::UserListPtr Users(std::vector<UserAccount> users) {
  auto list = std::make_shared<quarnel::UserList>();
  list->users = std::move(users);
  return list;
}

// A row carries only the ID text and the tank number, which is all the device split reads.
DeviceRow Row(int n, const std::string& tank) {
  DeviceRow d;
  d.instrumentId = IdText(n).toStdString();
  d.tankNo = tank;
  return d;
}

DeviceSnapshot Snapshot(std::vector<DeviceRow> rows) {
  DeviceSnapshot s;
  s.revision = 1;
  s.rows = std::move(rows);
  return s;
}

// The date is fixed so the packed-date check can compare exact numbers.
UserInfoRecord RecordOf(const UserEditTexts& texts, const QStringList& entries = {}) {
  return UserInfoRecord::Compose(UserInfoDraftOf(texts, entries, QDate(2026, 3, 9)));
}

}  // namespace

class UserListPartsTest : public QObject {
  Q_OBJECT
 private slots:
  void cellsShowTheUser() {
    UserAccount u = User("sub1", {Id(1)}, false);
    u.deviceCount = 300;  // as the server announces it
    // The arguments are column, row, user. Column 0 shows the row plus one, so row 4 gives "5".
    QCOMPARE(UserListModel::CellText(0, 4, u), QStringLiteral("5"));
    QCOMPARE(UserListModel::CellText(1, 4, u), QStringLiteral("sub1"));
    // Column 5 shows deviceCount, not the length of the device list, so 300 appears although only
    // one ID is held.
    QCOMPARE(UserListModel::CellText(5, 4, u), QStringLiteral("300"));
    QCOMPARE(UserListModel::CellText(6, 4, u), QStringLiteral("离线"));
    QCOMPARE(UserListModel::CellText(6, 4, User("a")), QStringLiteral("在线"));
  }

  void ticksAreCollectedInRowOrder() {
    UserListModel model;
    model.SetColumnsShown(true);
    model.SetUsers(Users({User("a"), User("b"), User("c")}));
    // The ticks are set on row 2 first and then row 0, yet TickedNames lists them in row order.
    model.setData(model.index(2, 0), Qt::Checked, Qt::CheckStateRole);
    model.setData(model.index(0, 0), Qt::Checked, Qt::CheckStateRole);
    QCOMPARE(model.TickedNames(), (QStringList{"a", "c"}));
    model.SetUsers(Users({User("a")}));  // a refill clears the ticks
    QVERIFY(model.TickedNames().isEmpty());
    // With the columns hidden the model has no columns and NameAt gives an empty string. A null
    // user list gives no rows.
    model.SetColumnsShown(false);
    QCOMPARE(model.columnCount(), 0);
    QCOMPARE(model.NameAt(0), QString());
    model.SetUsers(nullptr);
    QCOMPARE(model.rowCount(), 0);
  }

  void devicesSplitIntoAssignedAndAvailable() {
    const DeviceSnapshot devices = Snapshot({Row(1, "A1"), Row(2, "A2"), Row(3, "A3")});
    // Device 9 is not in the snapshot; device 2 is named twice.
    const UserDeviceLists lists = SplitUserDevices({User("s", {Id(2), Id(9)}), User("s", {Id(2)})}, devices);
    // Device 2 appears once in assigned although two accounts list it. Device 9, missing from the
    // snapshot, keeps an empty tank after the five spaces. Available holds only devices that no
    // account names.
    QCOMPARE(lists.assigned, (QStringList{IdText(2) + "     A2", IdText(9) + "     "}));
    QCOMPARE(lists.available, (QStringList{IdText(1) + "     A1", IdText(3) + "     A3"}));
  }

  void availableDevicesAreInTankNumberOrder() {
    // Digits in tank numbers are compared as numbers, giving A2, A9, A10, B1; plain text order
    // would put A10 before A2.
    const DeviceSnapshot devices = Snapshot({Row(1, "A10"), Row(2, "B1"), Row(3, "A2"), Row(4, "A9")});
    const UserDeviceLists lists = SplitUserDevices({}, devices);
    QCOMPARE(lists.available, (QStringList{IdText(3) + "     A2", IdText(4) + "     A9", IdText(1) + "     A10",
                                           IdText(2) + "     B1"}));
    QVERIFY(lists.assigned.isEmpty());
  }

  void recordCarriesTheDialogFields_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("sent");
    // Each of these characters takes two bytes in the link's text, so sixteen of them fill a
    // 32-byte field exactly.
    const QString sixteenChinese(16, QChar(0x4E2D));  // 32 bytes
    QTest::newRow("name fits") << "name" << "sub1" << "sub1";
    // The cut never splits a character. One byte plus eight two-byte characters is 17 bytes, and
    // the record keeps A and seven characters, 15 bytes, rather than half of the eighth.
    QTest::newRow("name odd cut") << "name" << "A" + QString(8, QChar(0x4E2D)) << "A" + QString(7, QChar(0x4E2D));
    QTest::newRow("company whole field") << "company" << sixteenChinese << sixteenChinese;
    // ASCII text is cut after 32 bytes, the length of the company field.
    QTest::newRow("company longer") << "company" << "0123456789abcdef0123456789abcdefXYZ"
                                    << "0123456789abcdef0123456789abcdef";
    // X plus sixteen characters is 33 bytes. Cutting at 32 would split the last character, so that
    // character is dropped and 31 bytes remain.
    QTest::newRow("company odd cut") << "company" << "X" + sixteenChinese << "X" + QString(15, QChar(0x4E2D));
    // Nine two-byte characters are 18 bytes; the record keeps eight of them, 16 bytes.
    QTest::newRow("contact cut") << "contact" << QString(9, QChar(0x5F20)) << QString(8, QChar(0x5F20));
    QTest::newRow("phone") << "phone" << "010-88886666" << "010-88886666";
    QTest::newRow("empty password") << "password" << "" << "";
  }
  void recordCarriesTheDialogFields() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QString, sent);
    UserEditTexts t;
    using Read = std::string (UserInfoRecord::*)() const;
    // Each field name maps to the draft text it sets and the record reader that returns it, so one
    // data row tests one field.
    const std::map<QString, std::pair<QString*, Read>> fields = {
        {"name", {&t.userName, &UserInfoRecord::UserName}},
        {"password", {&t.password, &UserInfoRecord::Password}},
        {"company", {&t.companyName, &UserInfoRecord::CompanyName}},
        {"contact", {&t.contactPerson, &UserInfoRecord::ContactPerson}},
        {"phone", {&t.contactPhone, &UserInfoRecord::ContactPhone}}};
    const auto& [target, read] = fields.at(field);
    *target = text;
    const UserInfoRecord r = RecordOf(t);
    QCOMPARE(QString::fromStdString((r.*read)()), sent);
    // The other fields stay empty.
    const std::string all = r.UserName() + r.Password() + r.CompanyName() + r.ContactPerson() + r.ContactPhone();
    // Joining all five fields equals the sent text only when every other field is empty.
    QCOMPARE(QString::fromStdString(all), sent);
  }

  void recordCarriesTheDevicesAndTheDate_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("count");
    QTest::newRow("known and unknown") << QStringList{IdText(2) + "     A2", IdText(9) + "     "} << 2;
    QStringList many;
    for (int i = 0; i < 85; ++i) many << IdText(i) + "     T";
    // 85 entries go in and the record holds only 80.
    QTest::newRow("never more than eighty") << many << 80;
    QTest::newRow("none") << QStringList{} << 0;
  }
  void recordCarriesTheDevicesAndTheDate() {
    QFETCH(QStringList, entries);
    QFETCH(int, count);
    const UserInfoRecord r = RecordOf({}, entries);
    // The record is 832 bytes whatever the number of devices.
    QCOMPARE(r.bytes.size(), size_t(832));
    QCOMPARE(r.DeviceCount(), count);
    const std::vector<InstrumentId> ids = r.Devices();
    for (int i = 0; i < count; ++i) QCOMPARE(ids[size_t(i)], quarnel::ParseInstrumentId(entries[i].toStdString()));
    // The DOS date agreed with the data server.
    QCOMPARE(r.Changed(), (quarnel::DosDate{2026, 3, 9}));
    // DOS date packing puts the years since 1980 in the top seven bits, the month in the next four
    // and the day in the low five. (46 << 9) | (3 << 5) | 9 = 23552 + 96 + 9 = 23657.
    QCOMPARE(r.Changed().Pack(), uint16_t(((2026 - 1980) << 9) | (3 << 5) | 9));
  }

  void passwordRules_data() {
    QTest::addColumn<QString>("old");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("accepted") << "demo1234" << "new-pass" << "new-pass" << "";
    QTest::newRow("wrong old") << "demo" << "new-pass" << "new-pass" << "原始密码输入不正确！";
    QTest::newRow("mismatch") << "demo1234" << "new-pass" << "new-pas" << "两次输入的密码不一致！";
    // Fifteen ASCII bytes is the limit and passes; sixteen is refused.
    QTest::newRow("fifteen bytes") << "demo1234" << "123456789012345" << "123456789012345" << "";
    QTest::newRow("sixteen bytes") << "demo1234" << "1234567890123456" << "1234567890123456"
                                   << "新密码不能超过15个字节！";
    QTest::newRow("seven chinese and one") << "demo1234" << QString(7, QChar(0x5BC6)) + "1"
                                           << QString(7, QChar(0x5BC6)) + "1" << "";
    QTest::newRow("eight chinese") << "demo1234" << QString(8, QChar(0x5BC6)) << QString(8, QChar(0x5BC6))
                                   << "新密码不能超过15个字节！";
  }
  void passwordRules() {
    QFETCH(QString, old);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, refusal);
    QCOMPARE(PasswordChangeRefusal(old, "demo1234", first, second), refusal);
    // UserPasswordRefusal has no old-password check, so the wrong-old row is skipped. For every
    // other row both functions must give the same message.
    if (refusal != QStringLiteral("原始密码输入不正确！")) QCOMPARE(UserPasswordRefusal(first, second), refusal);
  }
};

QTEST_MAIN(UserListPartsTest)
#include "user_list_parts_test.moc"
