// HttpClient against a server on loopback: the body on success, nothing on
// an error status, an oversized body or a refused connection; answers never
// come after the client is gone.
#include <QtTest>
#include <memory>

#include "ui/net/http_client.h"
#include "ui/net/tests/loopback_http_server.h"

using namespace quarnel::ui;

using net_testing::CannedAnswer;
using net_testing::LoopbackHttpServer;

namespace {

struct Outcome {
  bool answered = false;
  std::optional<QByteArray> body;
};

Outcome Fetch(HttpClient& client, const QString& url) {
  auto outcome = std::make_shared<Outcome>();
  client.Get(QUrl(url), [outcome](const std::optional<QByteArray>& body) {
    outcome->answered = true;
    outcome->body = body;
  });
  (void)QTest::qWaitFor([&] { return outcome->answered; }, 15000);
  return *outcome;
}

}  // namespace

class HttpClientTest : public QObject {
  Q_OBJECT
 private slots:
  void answersWithTheBodyOrNothing() {
    LoopbackHttpServer server([](const QString& path) {
      if (path.startsWith(QStringLiteral("/ok"))) return CannedAnswer{200, "{\"status\":0}\nsecond line"};
      if (path == QStringLiteral("/big")) return CannedAnswer{200, QByteArray(HttpClient::kMaxBodyBytes + 10, 'x')};
      return CannedAnswer{404, "not here"};
    });
    HttpClient client;
    Outcome ok = Fetch(client, server.Url(QStringLiteral("/ok?coords=1,2")));
    QVERIFY(ok.answered);
    QCOMPARE(ok.body, std::optional<QByteArray>("{\"status\":0}\nsecond line"));
    QCOMPARE(server.requests.last(), QStringLiteral("/ok?coords=1,2"));

    const Outcome missing = Fetch(client, server.Url(QStringLiteral("/missing")));
    QVERIFY(missing.answered);
    QVERIFY(!missing.body);
    const Outcome big = Fetch(client, server.Url(QStringLiteral("/big")));
    QVERIFY(big.answered);
    QVERIFY(!big.body);
    QCOMPARE(client.PendingCount(), 0);
  }

  void refusedConnectionGivesNothing() {
    quint16 closedPort = 0;
    {
      QTcpServer probe;
      probe.listen(QHostAddress::LocalHost, 0);
      closedPort = probe.serverPort();
    }
    HttpClient client;
    const Outcome refused = Fetch(client, QStringLiteral("http://127.0.0.1:%1/").arg(closedPort));
    QVERIFY(refused.answered);
    QVERIFY(!refused.body);
  }

  void noAnswerAfterTheClientIsGone() {
    LoopbackHttpServer server([](const QString&) { return CannedAnswer{200, "late"}; });
    bool answered = false;
    {
      HttpClient client;
      client.Get(QUrl(server.Url(QStringLiteral("/"))), [&answered](const std::optional<QByteArray>&) { answered = true; });
    }
    QTest::qWait(300);
    QVERIFY(!answered);
  }
};

QTEST_GUILESS_MAIN(HttpClientTest)
#include "http_client_test.moc"

