// The user views' parts without a window: the cells of the user list, the
// two device lists of the editor, the 832-byte request and the password
// rules.
#include <QtTest>
#include <map>

#include "protocol/byte_order.h"
#include "protocol/gbk_text.h"
#include "ui/views/user_list/password_rules.h"
#include "ui/views/user_list/user_devices.h"
#include "ui/views/user_list/user_list_model.h"

using namespace quarnel::ui;

using quarnel::DeviceRecord;
using quarnel::InstrumentId;
using quarnel::UserInfoRecord;

namespace {

InstrumentId Id(int n) { return {0x86, 0x10, 0, 0, 0, 0, uint8_t(n >> 8), uint8_t(n)}; }
QString IdText(int n) { return QString::asprintf("86 10 00 00 00 00 %02X %02X", (n >> 8) & 0xFF, n & 0xFF); }

UserInfoRecord User(const std::string& name, const std::vector<InstrumentId>& devices, uint8_t online = 1) {
  quarnel::UserInfoDraft d;
  d.userName = name;
  d.devices = devices;
  UserInfoRecord r = UserInfoRecord::Compose(d);
  r.bytes[188] = online;
  return r;
}

DeviceRecord Local(int n, const std::string& tank) {
  DeviceRecord d;
  d.instrumentId = IdText(n).toStdString();
  d.tankNo = tank;
  return d;
}

QByteArray Field(const UserInfoRecord& r, int at, int width) {
  return QByteArray(reinterpret_cast<const char*>(r.bytes.data()) + at, width);
}

QByteArray Gbk(const QString& text, int width) {
  QByteArray bytes = QByteArray::fromStdString(pelmark::Utf8ToGbkLossy(text.toStdString()));
  bytes.resize(width, '\0');
  return bytes;
}

}  // namespace

class UserListPartsTest : public QObject {
  Q_OBJECT
 private slots:
  void cellsShowTheUser() {
    UserInfoRecord r = User("sub1", {Id(1)}, 2);
    pelmark::PutU16(r.bytes.data() + 190, 300);
    QCOMPARE(UserListModel::CellText(0, 4, r), QStringLiteral("5"));
    QCOMPARE(UserListModel::CellText(1, 4, r), QStringLiteral("sub1"));
    QCOMPARE(UserListModel::CellText(5, 4, r), QStringLiteral("300"));
    QCOMPARE(UserListModel::CellText(6, 4, r), QStringLiteral("离线"));
    QCOMPARE(UserListModel::CellText(6, 4, User("a", {}, 1)), QStringLiteral("在线"));
  }

  void ticksAreCollectedInRowOrder() {
    UserListModel model;
    model.SetColumnsShown(true);
    model.SetUsers({User("a", {}), User("b", {}), User("c", {})});
    model.setData(model.index(2, 0), Qt::Checked, Qt::CheckStateRole);
    model.setData(model.index(0, 0), Qt::Checked, Qt::CheckStateRole);
    QCOMPARE(model.TickedNames(), (QStringList{"a", "c"}));
    model.SetUsers({User("a", {})});  // a refill clears the ticks
    QVERIFY(model.TickedNames().isEmpty());
    model.SetColumnsShown(false);
    QCOMPARE(model.columnCount(), 0);
    QCOMPARE(model.NameAt(0), QString());
  }

  void devicesSplitIntoAssignedAndAvailable() {
    const std::vector<DeviceRecord> local = {Local(1, "A1"), Local(2, "A2"), Local(3, "A3")};
    // Device 9 is not in the local table; device 2 is named twice.
    const UserDeviceLists lists = SplitUserDevices({User("s", {Id(2), Id(9)}), User("s", {Id(2)})}, local);
    QCOMPARE(lists.assigned, (QStringList{IdText(2) + "     A2", IdText(9) + "     "}));
    QCOMPARE(lists.available, (QStringList{IdText(1) + "     A1", IdText(3) + "     A3"}));
  }

  void requestCarriesTheDialogFields_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    const QString sixteenChinese(16, QChar(0x4E2D));  // 32 bytes
    QTest::newRow("name fits") << "name" << "sub1" << Gbk("sub1", 16);
    QTest::newRow("name odd cut") << "name" << "A" + QString(8, QChar(0x4E2D)) << Gbk("A" + QString(7, QChar(0x4E2D)), 16);
    QTest::newRow("company whole field") << "company" << sixteenChinese << Gbk(sixteenChinese, 32);
    QTest::newRow("company longer") << "company" << "0123456789abcdef0123456789abcdefXYZ"
                                    << Gbk("0123456789abcdef0123456789abcdef", 32);
    QTest::newRow("company odd cut") << "company" << "X" + sixteenChinese << Gbk("X" + QString(15, QChar(0x4E2D)), 32);
    QTest::newRow("contact cut") << "contact" << QString(9, QChar(0x5F20)) << Gbk(QString(8, QChar(0x5F20)), 16);
    QTest::newRow("phone") << "phone" << "010-88886666" << Gbk("010-88886666", 16);
    QTest::newRow("empty password") << "password" << "" << QByteArray(16, '\0');
  }
  void requestCarriesTheDialogFields() {
    QFETCH(QString, field);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    UserEditTexts t;
    const std::map<QString, std::pair<QString*, std::pair<int, int>>> fields = {
        {"name", {&t.userName, {0, 16}}},         {"password", {&t.password, {16, 16}}},
        {"company", {&t.companyName, {32, 32}}},  {"contact", {&t.contactPerson, {64, 16}}},
        {"phone", {&t.contactPhone, {80, 16}}}};
    const auto& [target, place] = fields.at(field);
    *target = text;
    const UserInfoRecord r = UserInfoRequestOf(t, {}, QDate(2026, 3, 9));
    QCOMPARE(Field(r, place.first, place.second), bytes);
  }

  void requestCarriesTheDevicesAndTheDate_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<int>("count");
    QTest::newRow("known and unknown") << QStringList{IdText(2) + "     A2", IdText(9) + "     "} << 2;
    QStringList many;
    for (int i = 0; i < 85; ++i) many << IdText(i) + "     T";
    QTest::newRow("never more than eighty") << many << 80;
    QTest::newRow("none") << QStringList{} << 0;
  }
  void requestCarriesTheDevicesAndTheDate() {
    QFETCH(QStringList, entries);
    QFETCH(int, count);
    const UserInfoRecord r = UserInfoRequestOf({}, entries, QDate(2026, 3, 9));
    QCOMPARE(r.bytes.size(), size_t(832));
    QCOMPARE(r.DeviceCount(), count);
    const std::vector<InstrumentId> ids = r.Devices();
    for (int i = 0; i < count; ++i) QCOMPARE(ids[size_t(i)], quarnel::ParseInstrumentId(entries[i].toStdString()));
    // The DOS date agreed with the data server.
    QCOMPARE(pelmark::GetU16(r.bytes.data() + 180), uint16_t(((2026 - 1980) << 9) | (3 << 5) | 9));
  }

  void passwordRules_data() {
    QTest::addColumn<QString>("old");
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("second");
    QTest::addColumn<QString>("refusal");
    QTest::newRow("accepted") << "demo1234" << "new-pass" << "new-pass" << "";
    QTest::newRow("wrong old") << "demo" << "new-pass" << "new-pass" << "原始密码输入不正确！";
    QTest::newRow("mismatch") << "demo1234" << "new-pass" << "new-pas" << "两次输入的密码不一致！";
    QTest::newRow("fifteen bytes") << "demo1234" << "123456789012345" << "123456789012345" << "";
    QTest::newRow("sixteen bytes") << "demo1234" << "1234567890123456" << "1234567890123456"
                                   << "新密码不能超过15个字节！";
    QTest::newRow("eight chinese") << "demo1234" << QString(8, QChar(0x5BC6)) << QString(8, QChar(0x5BC6))
                                   << "新密码不能超过15个字节！";
  }
  void passwordRules() {
    QFETCH(QString, old);
    QFETCH(QString, first);
    QFETCH(QString, second);
    QFETCH(QString, refusal);
    QCOMPARE(PasswordChangeRefusal(old, "demo1234", first, second), refusal);
    if (refusal != QStringLiteral("原始密码输入不正确！")) QCOMPARE(UserPasswordRefusal(first, second), refusal);
  }
};

QTEST_MAIN(UserListPartsTest)
#include "user_list_parts_test.moc"

