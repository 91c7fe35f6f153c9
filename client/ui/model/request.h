#pragma once
// One request of the operator as the user interface follows it: the core
// reports its end exactly once, then the request deletes itself. A view
// that is gone by then simply misses the signal.
#include <QMetaType>
#include <QObject>

#include "core/datacenter/request_end.h"

Q_DECLARE_METATYPE(quarnel::RequestEnd)

namespace quarnel::ui {

class Request : public QObject {
  Q_OBJECT
 public:
  Request(quarnel::RequestId id, QObject* parent) : QObject(parent), id_(id) {}
  quarnel::RequestId Id() const { return id_; }

 signals:
  void ended(const quarnel::RequestEnd& end);

 private:
  quarnel::RequestId id_;
};

}  // namespace quarnel::ui
