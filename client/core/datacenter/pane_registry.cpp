#include "core/datacenter/pane_registry.h"

#include <utility>

namespace quarnel {

void PaneRegistry::Register(int32_t paneId, std::shared_ptr<INotificationReceiver> receiver) {
  std::lock_guard<std::mutex> hold(lock_);
  receivers_[paneId] = std::move(receiver);
}

void PaneRegistry::Unregister(int32_t paneId) {
  std::shared_ptr<INotificationReceiver> released;
  {
    std::lock_guard<std::mutex> hold(lock_);
    auto it = receivers_.find(paneId);
    if (it == receivers_.end()) return;
    released = std::move(it->second);
    receivers_.erase(it);
  }
  // released dies here, outside the lock, in case its destructor is heavy.
}

void PaneRegistry::UnregisterAll() {
  std::map<int32_t, std::shared_ptr<INotificationReceiver>> released;
  std::lock_guard<std::mutex> hold(lock_);
  released.swap(receivers_);
}

void PaneRegistry::CancelDeliveries() {
  std::map<int32_t, std::shared_ptr<INotificationReceiver>> receivers;
  {
    std::lock_guard<std::mutex> hold(lock_);
    receivers = receivers_;
  }
  for (auto& [id, receiver] : receivers) receiver->CancelDelivery();
}

std::shared_ptr<INotificationReceiver> PaneRegistry::Find(int32_t paneId) const {
  std::lock_guard<std::mutex> hold(lock_);
  auto it = receivers_.find(paneId);
  return it == receivers_.end() ? nullptr : it->second;
}

}  // namespace quarnel
