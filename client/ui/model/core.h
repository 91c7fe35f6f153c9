#pragma once
// Core: the client core as the user interface uses it, on the user-interface
// thread. Views read the published device snapshot and user list, call the
// typed operations, and receive everything the core reports as signals, in
// the order the core posted it: status lines, new snapshots, request ends.
// Nothing here exposes request bytes, the model's state or the data center.
#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "core/api/client_core.h"
#include "ui/model/request.h"
#include "ui/model/status_line.h"

Q_DECLARE_METATYPE(quarnel::DeviceSnapshotPtr)
Q_DECLARE_METATYPE(quarnel::UserListPtr)
Q_DECLARE_METATYPE(quarnel::LinkState)

namespace quarnel::ui {

class Core : public QObject {
  Q_OBJECT
 public:
  // Becomes the receiver of the core's notifications until destroyed.
  explicit Core(quarnel::ClientCore& core, QObject* parent = nullptr);
  ~Core() override;

  // --- what the views read ------------------------------------------------------
  quarnel::DeviceSnapshotPtr Devices() const { return core_.Devices(); }
  quarnel::UserListPtr Users() const { return core_.Users(); }
  // The link to the data server as the core last saw it.
  quarnel::LinkState Link() const { return core_.Link(); }
  quarnel::ClientSettings Settings() const { return core_.Settings(); }
  // Changes settings in place: never a copy written back.
  void UpdateSettings(const std::function<void(quarnel::ClientSettings&)>& change) { core_.UpdateSettings(change); }
  bool IsBigUser() const { return core_.IsBigUser(); }

  // --- the clocked jobs of the main window ------------------------------------
  void StartDeviceQuery() { core_.StartDeviceQuery(); }
  void StartUserQuery() { core_.StartUserQuery(); }
  void PeriodicRefresh() { core_.PeriodicRefresh(); }

  // --- the operator's requests: each ends once (Request::ended) ---------------
  Request* SaveDevice(const quarnel::DeviceSettingsDraft& draft);
  // previousName: the name of the user edited; empty for a new user.
  Request* SaveUser(const quarnel::UserInfoDraft& draft, const QString& previousName);
  Request* DeleteUser(const QString& userName);
  Request* ChangePassword(const QString& newPassword);
  Request* QueryDispensing(const quarnel::DispensingRequestRange& range);
  Request* QueryWeightHistory(const quarnel::WeightHistoryQuery& query);
  // The last answered weight history query with its samples, held for the
  // run as the core holds its samples, so a history view made again shows
  // the curve the operator asked for last. Empty query before any answer.
  struct HeldHistory {
    quarnel::WeightHistoryQuery query;
    std::vector<quarnel::WeightPoint> points;
    bool answered = false;
  };
  const HeldHistory& LastWeightHistory() const { return lastHistory_; }
  // A status line of the user interface's own.
  void ReportStatus(const QString& text, int kind);

  // --- alarms -------------------------------------------------------------------
  std::vector<quarnel::AlarmRecord> Alarms() const { return core_.Alarms(); }
  int UnacknowledgedAlarms() const { return core_.UnacknowledgedAlarms(); }
  int AcknowledgeAlarms(const std::vector<int64_t>& ids) { return core_.AcknowledgeAlarms(ids); }
  std::vector<int64_t> AcknowledgedAmong(const std::vector<int64_t>& ids) const { return core_.AcknowledgedAmong(ids); }
  bool KeepsAlarms() const { return core_.KeepsAlarms(); }

 signals:
  void statusLine(const quarnel::ui::StatusLine& line);
  // A new device snapshot: after a device refresh that changed it, and after
  // every device information answer.
  void devicesChanged(const quarnel::DeviceSnapshotPtr& snapshot);
  // The user list after a finished user query, a deletion or a save.
  void usersChanged(const quarnel::UserListPtr& users);
  // A deletion the server confirmed for a user that is not in the list.
  void deletedUserUnknown();
  void deviceSaved();
  void userSaved();
  void passwordChanged();
  // An alarm was raised, cleared or acknowledged.
  void alarmsChanged();
  // The link state changed (at most once per periodic job; while connected
  // the time of the device table moves with every job).
  void linkChanged(const quarnel::LinkState& link);

 private:
  class Receiver;
  Request* Follow(quarnel::RequestId id);
  void Deliver(const quarnel::Notification& notification);

  quarnel::ClientCore& core_;
  std::shared_ptr<Receiver> receiver_;
  std::unordered_map<quarnel::RequestId, Request*> requests_;
  std::unordered_map<quarnel::RequestId, quarnel::WeightHistoryQuery> historyQueries_;
  HeldHistory lastHistory_;
};

}  // namespace quarnel::ui
