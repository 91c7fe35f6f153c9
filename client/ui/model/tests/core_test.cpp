// The core as the user interface sees it: what it reports arrives as typed
// signals on the user-interface thread, in order, and every request ends
// exactly once.
#include <QSignalSpy>
#include <QtTest>

#include "core/datacenter/command_codes.h"
#include "ui/views/tests/fake_core.h"

using namespace quarnel::ui;
using views_testing::FakeCore;

class CoreTest : public QObject {
  Q_OBJECT
 private slots:
  void onlyStatusLinesReachTheStatusSignal() {
    FakeCore f({});
    QSignalSpy lines(f.core.get(), &Core::statusLine);
    f->ReportStatus(QStringLiteral("第一行"), quarnel::STATUS_SUCCESS);
    f->ReportStatus(QStringLiteral("第二行"), quarnel::STATUS_FAILURE);
    QVERIFY(lines.wait(5000) || lines.count() > 0);
    QTRY_COMPARE(lines.count(), 2);
    QCOMPARE(lines.at(0).at(0).value<StatusLine>().text, QStringLiteral("第一行"));
    QCOMPARE(lines.at(1).at(0).value<StatusLine>().kind, int(quarnel::STATUS_FAILURE));
  }

  void aSnapshotArrivesWhenTheDevicesChange() {
    FakeCore f({{"A1", "公司", "工地", 5000, 30000, 1000}});
    QSignalSpy snapshots(f.core.get(), &Core::devicesChanged);
    QVERIFY(f.Refresh());
    QTRY_COMPARE(snapshots.count(), 1);
    const auto snapshot = snapshots.at(0).at(0).value<quarnel::DeviceSnapshotPtr>();
    QCOMPARE(snapshot->rows.size(), size_t(1));
    QCOMPARE(snapshot->rows[0].tankNo, std::string("A1"));
    QCOMPARE(snapshot->rows[0].capacity, 30000u);
    QCOMPARE(f->Devices(), snapshot);
  }

  void aRequestEndsOnceAndGoesAway() {
    FakeCore f({});
    Request* request = f->DeleteUser(QStringLiteral("sub1"));
    QPointer<Request> alive(request);
    QSignalSpy ended(request, &Request::ended);
    quarnel::testing::QueueAnswer(pelmark::CMD_DELETE_USER, 3);
    QTRY_COMPARE(ended.count(), 1);
    const auto end = ended.at(0).at(0).value<quarnel::RequestEnd>();
    QCOMPARE(end.id, request->Id());
    QCOMPARE(int(end.outcome), int(quarnel::RequestOutcome::kRefused));
    QCOMPARE(end.resultCode, 3);
    QTRY_VERIFY(alive.isNull());
  }

  void aRequestWhileNotLoggedInEndsAsNotSent() {
    FakeCore f({});
    f.client->SetLoggedIn(false);
    Request* request = f->ChangePassword(QStringLiteral("newpass9"));
    QSignalSpy ended(request, &Request::ended);
    QTRY_COMPARE(ended.count(), 1);
    QCOMPARE(int(ended.at(0).at(0).value<quarnel::RequestEnd>().outcome), int(quarnel::RequestOutcome::kNotSent));
  }
};

QTEST_MAIN(CoreTest)
#include "core_test.moc"
