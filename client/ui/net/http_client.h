#pragma once
// HttpClient: HTTP GET of a URL with the system's proxy settings, answered
// later on the calling thread, never blocking it. An answer is the reply's
// body (at most kMaxBodyBytes) on success; nothing on any failure: no
// network, an HTTP error status, a body that is too large, a timeout, or the
// client going away first (then the callback is not called at all).
#include <QByteArray>
#include <QObject>
#include <QUrl>
#include <functional>
#include <optional>

class QNetworkAccessManager;

namespace quarnel::ui {

class HttpClient : public QObject {
  Q_OBJECT
 public:
  static constexpr qint64 kMaxBodyBytes = 1 << 20;
  static constexpr int kDefaultTimeoutMs = 10000;

  using Answer = std::function<void(const std::optional<QByteArray>& body)>;

  explicit HttpClient(QObject* parent = nullptr, int timeoutMs = kDefaultTimeoutMs);

  void Get(const QUrl& url, Answer answer);
  // Requests that have not been answered yet.
  int PendingCount() const { return pending_; }

 private:
  QNetworkAccessManager* network_;
  int timeoutMs_;
  int pending_ = 0;
};

}  // namespace quarnel::ui
