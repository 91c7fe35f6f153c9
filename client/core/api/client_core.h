#pragma once
// ClientCore: the core as the user interface uses it. Every view reads the
// published device snapshot and user list and asks for what it wants through
// the typed operations below; none of them sees request bytes, the model's
// state or the data center behind this class. Results arrive as
// notifications, in order, on the notifier thread: the receiver given to
// SetNotificationReceiver hands them to the user-interface thread.
//
// Texts are UTF-8.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/datacenter/data_center.h"

namespace quarnel {

using ClientCoreOptions = DataCenterOptions;

class ClientCore {
 public:
  // Loads the library, reads config.ini, opens the local database.
  explicit ClientCore(ClientCoreOptions options = {});
  ~ClientCore();

  ClientCore(const ClientCore&) = delete;
  ClientCore& operator=(const ClientCore&) = delete;

  // --- the link and the login ------------------------------------------------
  bool LinkAvailable() const;
  // Why the link library could not be used; empty when it can.
  std::string LinkLoadError() const;
  // From here on the kept alarms are this account's on the server of the
  // settings (loaded now; another account's are neither shown nor acknowledged).
  bool StartSession(const std::string& userName, const std::string& password);
  bool SessionLoggedIn() const;
  // The link's login result: 0 accepted or pending, else the refusal code.
  int LoginRefusal() const;
  // Ends the link's session (a failed login).
  void EndSession();
  void SetLoggedIn(bool loggedIn);
  // The login succeeded in this run (SetLoggedIn(true)).
  bool LoggedIn() const;
  bool IsBigUser() const;
  const std::array<uint8_t, 4>& ServerAddress() const;

  // --- settings -----------------------------------------------------------------
  ClientSettings Settings() const;
  // Changes settings in place, under the lock, without a copy written back.
  void UpdateSettings(const std::function<void(ClientSettings&)>& change);

  // --- what the views read -----------------------------------------------------
  DeviceSnapshotPtr Devices() const;
  UserListPtr Users() const;
  // The link as the last periodic job saw it (NOTIFY_LINK when it changes).
  LinkState Link() const;

  // --- the clocked jobs of the main window (run on the core's worker) --------
  // The device list again, with a new device information query.
  void StartDeviceQuery();
  // The user lists again, with a new user information query.
  void StartUserQuery();
  // The periodic job: the link check, the device list again and, when the
  // list is current, the alarm scan (paused while it is not).
  void PeriodicRefresh();

  // --- the operator's requests: each ends in one NOTIFY_REQUEST_END ------------
  RequestId SaveDevice(const DeviceSettingsDraft& draft);
  RequestId SaveUser(const UserInfoDraft& draft, const std::string& previousName);
  RequestId DeleteUser(const std::string& userName);
  RequestId ChangePassword(const std::string& newPassword);
  RequestId QueryDispensing(const DispensingRequestRange& range);
  RequestId QueryWeightHistory(const WeightHistoryQuery& query);

  // A status line of the user interface's own (kind: StatusKind); it is
  // also written to the status log.
  void ReportStatus(const std::string& text, int32_t kind);
  // A line for the status log that is not shown (the demo tour's "tour: ..."
  // lines), in order with the status lines.
  void LogLine(const std::string& text);

  // --- alarms -------------------------------------------------------------------
  // The kept alarms of the session's account and server, oldest first.
  std::vector<AlarmRecord> Alarms() const;
  int UnacknowledgedAlarms() const;
  // Of these alarm ids, those acknowledged by now.
  std::vector<int64_t> AcknowledgedAmong(const std::vector<int64_t>& ids) const;
  int AcknowledgeAlarms(const std::vector<int64_t>& ids);
  bool KeepsAlarms() const;

  // --- threads ------------------------------------------------------------------
  void SetNotificationReceiver(std::shared_ptr<INotificationReceiver> receiver);
  // Runs on the worker after a confirmed password change.
  void SetPasswordChangedPrompt(std::function<void(const std::string&)> prompt);
  void StartThreads();
  // Stops and joins the threads and writes config.ini; once, at close.
  void Shutdown();

  // --- without the threads (tests, a host that drives the core itself) --------
  // One pass of the worker on the calling thread: the posted jobs, the
  // command link, the alarm writes.
  void RunPendingWork();
  // Hands the waiting notifications to the receiver on the calling thread.
  void DeliverPendingNotifications();

 private:
  std::unique_ptr<DataCenter> dataCenter_;
};

}  // namespace quarnel
