#include "ui/net/http_client.h"

#include <QNetworkAccessManager>
#include <QNetworkProxyFactory>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace quarnel::ui {

HttpClient::HttpClient(QObject* parent, int timeoutMs)
    : QObject(parent), network_(new QNetworkAccessManager(this)), timeoutMs_(timeoutMs) {
  QNetworkProxyFactory::setUseSystemConfiguration(true);
}

void HttpClient::Get(const QUrl& url, Answer answer) {
  QNetworkRequest request(url);
  request.setTransferTimeout(timeoutMs_);
  request.setHeader(QNetworkRequest::UserAgentHeader, QStringLiteral("Quarnel"));
  QNetworkReply* reply = network_->get(request);
  ++pending_;
  connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64) {
    if (received > kMaxBodyBytes) reply->abort();
  });
  connect(reply, &QNetworkReply::finished, this, [this, reply, answer = std::move(answer)] {
    --pending_;
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
      answer(std::nullopt);
      return;
    }
    const QByteArray body = reply->read(kMaxBodyBytes + 1);
    if (body.size() > kMaxBodyBytes) {
      answer(std::nullopt);
      return;
    }
    answer(body);
  });
}

}  // namespace quarnel::ui
