#pragma once
// The panes that receive notifications: the status pane and the current
// middle pane, each known by its window id, and the receiver registered for
// each id. Registration and the two ids may change while the notifier runs;
// the ids are read at delivery time, so an entry reaches whatever view is in
// the middle pane when it is delivered.
#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>

#include "core/datacenter/notification.h"

namespace quarnel {

class PaneRegistry {
 public:
  // Pane ids of the main window's splitter: first pane 0xE900, 16 per row.
  static constexpr int32_t kFirstPaneId = 0xE900;
  static constexpr int32_t PaneIdOfRow(int row) { return kFirstPaneId + 16 * row; }

  void SetStatusPaneId(int32_t id) { statusPaneId_.store(id); }
  void SetCurrentPaneId(int32_t id) { currentPaneId_.store(id); }
  int32_t StatusPaneId() const { return statusPaneId_.load(); }
  int32_t CurrentPaneId() const { return currentPaneId_.load(); }

  // The receiver is shared: a delivery already under way when it is
  // unregistered finishes into a receiver that is still alive.
  void Register(int32_t paneId, std::shared_ptr<INotificationReceiver> receiver);
  void Unregister(int32_t paneId);
  void UnregisterAll();
  // Tells every registered receiver to abandon a delivery it waits in.
  void CancelDeliveries();

  // Receiver of that pane id, or none.
  std::shared_ptr<INotificationReceiver> Find(int32_t paneId) const;

 private:
  std::atomic<int32_t> statusPaneId_{PaneIdOfRow(2)};
  std::atomic<int32_t> currentPaneId_{PaneIdOfRow(1)};
  mutable std::mutex lock_;
  std::map<int32_t, std::shared_ptr<INotificationReceiver>> receivers_;
};

}  // namespace quarnel
