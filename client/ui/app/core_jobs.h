#pragma once
// The main window's clock and close, over the client core.
#include "ui/frame/frame_jobs.h"

namespace quarnel {
class ClientCore;
}

namespace quarnel::ui {

class CoreJobs final : public FrameJobs {
 public:
  explicit CoreJobs(quarnel::ClientCore& core) : core_(core) {}
  void StartDeviceQuery() override;
  void StartUserQuery() override;
  void PeriodicRefresh() override;
  void Shutdown() override;

 private:
  quarnel::ClientCore& core_;
};

}  // namespace quarnel::ui
