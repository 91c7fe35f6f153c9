// The link to the data server as the operator sees it: its state, the status
// lines of its transitions, the pause of the alarm scan while the device
// table is not current, and the readings' last changes kept per server.
#include <utility>

#include "core/datacenter/command_codes.h"
#include "core/datacenter/data_center.h"

namespace quarnel {

void DataCenter::BeginLinkSession(const std::string& server) {
  std::vector<ReadingChange> kept;
  if (readingStore_ && !readingStore_->Load(server, kept)) kept.clear();
  std::lock_guard<std::mutex> hold(modelLock_);
  sessionServer_ = server;
  linkTracker_.SetServer(server);
  readings_.Begin(kept);
}

bool DataCenter::CheckLink() {
  const PelmarkFunctions& fn = binding_->Functions();
  const bool available = binding_->Available();
  const bool loggedIn = available && fn.IsLogin() == 1;
  const bool tableReady = available && fn.GprsBaseInfoOk() == 1;
  std::vector<LinkTracker::Line> lines;
  LinkState before;
  LinkState after;
  {
    std::lock_guard<std::mutex> hold(modelLock_);
    before = linkTracker_.State();
    lines = linkTracker_.Observe(loggedIn, tableReady, options_.clock());
    after = linkTracker_.State();
  }
  for (LinkTracker::Line& line : lines) PostStatus(std::move(line.text), line.kind);
  if (!(after == before)) {
    Notification entry;
    entry.message = NOTIFY_LINK;
    entry.link = after;
    queue_.Post(std::move(entry));
  }
  // The rows stay as they were; what changes is that they are no longer
  // current. (At the return the device refresh right after publishes.)
  if (!SameForViews(before, after) && after.Stale()) PublishDevices(NOTIFY_DEVICES);
  return after.connected;
}

void DataCenter::SkipAlarmScan() {
  std::vector<LinkTracker::Line> lines;
  {
    std::lock_guard<std::mutex> hold(modelLock_);
    lines = linkTracker_.ScanSkipped();
  }
  for (LinkTracker::Line& line : lines) PostStatus(std::move(line.text), line.kind);
}

LinkState DataCenter::Link() const {
  std::lock_guard<std::mutex> hold(modelLock_);
  return linkTracker_.State();
}

}  // namespace quarnel
