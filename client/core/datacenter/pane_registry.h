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
  static constexpr int32_t kPaneIdsPerRow = 16;
  static constexpr int32_t PaneIdOfRow(int row) { return kFirstPaneId + kPaneIdsPerRow * row; }
  // The middle row (1) holds the current operator view, the bottom row (2)
  // the status list.
  static constexpr int32_t kMiddlePaneId = kFirstPaneId + kPaneIdsPerRow * 1;
  static constexpr int32_t kStatusPaneId = kFirstPaneId + kPaneIdsPerRow * 2;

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
  std::atomic<int32_t> statusPaneId_{kStatusPaneId};
  std::atomic<int32_t> currentPaneId_{kMiddlePaneId};
  mutable std::mutex lock_;
  std::map<int32_t, std::shared_ptr<INotificationReceiver>> receivers_;
};

}  // namespace quarnel
