// The bytes of the dispensing export and the file it writes.
#include "ui/views/dispensing/dispensing_export.h"

#include <unistd.h>

#include <QTemporaryDir>
#include <QtTest>

#include "core/report/csv_file.h"

using namespace quarnel::ui;

using dispensing::DispensingCopy;

namespace {

// "序号,罐号" in GBK.
const QByteArray kHeadGbk = QByteArray::fromHex("d0f2bac52cb9debac5");

// Row count follows the names, and the totals are flat: all days of the first tank, then all days
// of the next.
DispensingCopy Copy(std::vector<QString> names, int days, std::vector<int32_t> totals) {
  DispensingCopy copy;
  copy.rows = static_cast<int>(names.size());
  copy.days = days;
  copy.tankNames = std::move(names);
  copy.totals = std::move(totals);
  return copy;
}

QByteArray FileBytes(const DispensingCopy& copy, QDate start) {
  // Builds the bytes from the export rows alone, so the rows and their encoding are checked
  // without touching the file system.
  return QByteArray::fromStdString(quarnel::CsvBytes(dispensing::ExportRows(copy, start)));
}

QByteArray ReadAll(const QString& path) {
  QFile file(path);
  // A missing file reads as a fixed marker text, which never equals any expected content, so the
  // comparison fails visibly.
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

}  // namespace

// Needed so that QTest::addColumn and QFETCH can carry the copy as test data.
Q_DECLARE_METATYPE(DispensingCopy)

class DispensingExportTest : public QObject {
  Q_OBJECT
 private slots:
  void fileBytes_data() {
    QTest::addColumn<DispensingCopy>("copy");
    QTest::addColumn<QDate>("start");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("two days from 1 March")
        << Copy({"A01"}, 2, {120, 0}) << QDate(2025, 3, 1) << kHeadGbk + ",03.01,03.02\r\n1,A01,120,0\r\n";
    // Totals pass through as written, negative and 32-bit maximum values included, and the labels
    // cross from 31 March into April.
    QTest::newRow("across the month end") << Copy({"A01", "B02"}, 2, {5, -3, 0, 2147483647}) << QDate(2025, 3, 31)
                                          << kHeadGbk + ",03.31,04.01\r\n1,A01,5,-3\r\n2,B02,0,2147483647\r\n";
    // A comma in a name puts the whole field in double quotes.
    QTest::newRow("a name with a comma") << Copy({"A,1"}, 1, {7}) << QDate(2025, 3, 1)
                                         << kHeadGbk + ",03.01\r\n1,\"A,1\",7\r\n";
    // A double quote in a name is doubled, and the field is quoted.
    QTest::newRow("a name with a quote") << Copy({"A\"1"}, 1, {7}) << QDate(2025, 3, 1)
                                         << kHeadGbk + ",03.01\r\n1,\"A\"\"1\",7\r\n";
    QTest::newRow("a Chinese name with both") << Copy({QStringLiteral("甲,乙\"丙")}, 1, {1}) << QDate(2025, 3, 1)
                                              << kHeadGbk + ",03.01\r\n1,\"" + QByteArray::fromHex("bcd72cd2d222") +
                                                     "\"" + QByteArray::fromHex("b1fb") + "\",1\r\n";
    // With no rows the header line is still written.
    QTest::newRow("no rows") << Copy({}, 2, {}) << QDate(2025, 3, 1) << kHeadGbk + ",03.01,03.02\r\n";
  }
  void fileBytes() {
    QFETCH(DispensingCopy, copy);
    QFETCH(QDate, start);
    QFETCH(QByteArray, bytes);
    QCOMPARE(FileBytes(copy, start), bytes);
  }

  void exportReplacesTheFileWhole() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("打料历史.csv"));
    QCOMPARE(dispensing::ExportTo(path, Copy({"A01"}, 2, {120, 0}), QDate(2025, 3, 1)), QString());
    QCOMPARE(ReadAll(path), kHeadGbk + ",03.01,03.02\r\n1,A01,120,0\r\n");
    // The second, shorter export must not leave the tail of the first behind.
    QCOMPARE(dispensing::ExportTo(path, Copy({"B02"}, 1, {9}), QDate(2025, 4, 1)), QString());
    QCOMPARE(ReadAll(path), kHeadGbk + ",04.01\r\n1,B02,9\r\n");
    // Only the target file is left in the folder: nothing else written beside it survives the
    // export.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("打料历史.csv")});
  }

  void failedExportGivesTheReasonAndKeepsTheEarlierFile() {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("report.csv"));
    QVERIFY(dispensing::ExportTo(path, Copy({"A01"}, 1, {1}), QDate(2025, 3, 1)).isEmpty());
    const QByteArray before = ReadAll(path);
    // Removing the write permission of the folder makes replacing the file fail.
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::ExeOwner);
    const QString reason = dispensing::ExportTo(path, Copy({"B02"}, 1, {2}), QDate(2025, 3, 1));
    QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Permissions are restored before any skip, so the temporary folder can still be removed. A
    // superuser ignores the read-only folder, so the failure cannot be checked then.
    if (::geteuid() == 0) QSKIP("the superuser writes into a read-only folder");
    QVERIFY(!reason.isEmpty());
    QCOMPARE(ReadAll(path), before);
  }

  void exportIntoAMissingFolderFails() {
    QTemporaryDir dir;
    const QString reason =
        dispensing::ExportTo(dir.filePath(QStringLiteral("gone/report.csv")), Copy({"A01"}, 1, {1}), QDate(2025, 3, 1));
    QVERIFY(!reason.isEmpty());
  }
};

// No QApplication is needed for pure data and file checks.
QTEST_APPLESS_MAIN(DispensingExportTest)
#include "dispensing_export_test.moc"

