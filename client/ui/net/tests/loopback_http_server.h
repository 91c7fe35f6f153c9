#pragma once
// A small HTTP server on loopback for tests: answers every GET with what the
// test's function gives for the request's path and query, and records the
// requests. One request per connection.
#include <QByteArray>
#include <QStringList>
#include <QTcpServer>
#include <QTcpSocket>
#include <functional>

namespace net_testing {

struct CannedAnswer {
  int status = 200;
  QByteArray body;
};

class LoopbackHttpServer : public QTcpServer {
 public:
  using Responder = std::function<CannedAnswer(const QString& pathAndQuery)>;

  explicit LoopbackHttpServer(Responder responder) : responder_(std::move(responder)) {
    listen(QHostAddress::LocalHost, 0);
    connect(this, &QTcpServer::newConnection, this, [this] {
      while (QTcpSocket* socket = nextPendingConnection()) Serve(socket);
    });
  }

  QString Url(const QString& path) const {
    return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path);
  }
  // The path and query of every request so far.
  QStringList requests;

 private:
  void Serve(QTcpSocket* socket) {
    auto* received = new QByteArray;
    connect(socket, &QTcpSocket::disconnected, socket, [socket, received] {
      delete received;
      socket->deleteLater();
    });
    connect(socket, &QTcpSocket::readyRead, socket, [this, socket, received] {
      received->append(socket->readAll());
      if (!received->contains("\r\n\r\n")) return;
      const QList<QByteArray> requestLine = received->left(received->indexOf("\r\n")).split(' ');
      const QString target = requestLine.size() > 1 ? QString::fromLatin1(requestLine[1]) : QString();
      requests << target;
      const CannedAnswer answer = responder_(target);
      QByteArray reply = "HTTP/1.1 " + QByteArray::number(answer.status) + " X\r\nContent-Type: text/plain\r\n";
      reply += "Content-Length: " + QByteArray::number(answer.body.size()) + "\r\nConnection: close\r\n\r\n";
      socket->write(reply + answer.body);
      socket->disconnectFromHost();
    });
  }

  Responder responder_;
};

}  // namespace net_testing
