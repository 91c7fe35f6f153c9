#pragma once
// DataCenter: the program's one in-memory model. It owns the binding to the
// server-link library, the settings, the lists copied from the library's
// tables, the command queue in front of the library's one-slot mailbox, the
// tables the application commands fill, the published device snapshot and
// user list, the notification queue and its two threads: the worker and the
// notifier. The user interface reaches it only through ClientCore.
//
// Locks: the model lock guards ModelState and the settings; it is never held
// while a command is placed, a notification is delivered or the local device
// table is written. The command queue, the job list, the published values
// and the notification queue have their own locks, held for one operation.
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/datacenter/alarm_journal.h"
#include "core/datacenter/answer_worker.h"
#include "core/datacenter/calendar_time.h"
#include "core/datacenter/command_queue.h"
#include "core/datacenter/device_settings_draft.h"
#include "core/datacenter/device_snapshot.h"
#include "core/datacenter/device_snapshot_builder.h"
#include "core/datacenter/device_table.h"
#include "core/datacenter/dispensing_summary.h"
#include "core/datacenter/link_tracker.h"
#include "core/datacenter/model_state.h"
#include "core/datacenter/notification_queue.h"
#include "core/datacenter/notification_sink.h"
#include "core/datacenter/notifier_thread.h"
#include "core/datacenter/pelmark_binding.h"
#include "core/datacenter/reading_change_book.h"
#include "core/datacenter/request_end.h"
#include "core/datacenter/status_log.h"
#include "core/datacenter/tank_forecast_book.h"
#include "core/datacenter/user_account.h"
#include "core/datacenter/user_info_draft.h"
#include "core/datacenter/weight_history_query.h"
#include "core/settings/settings_file.h"
#include "core/store/alarm_store.h"
#include "core/store/device_store.h"
#include "core/store/weight_sample_store.h"
#include "core/store/reading_change_store.h"

namespace quarnel {

struct DataCenterOptions {
  // Library file name, found by the dynamic loader's normal search.
  std::string libraryName = PELMARK_LIBRARY_NAME;
  // An in-process link used instead of loading the library.
  std::optional<PelmarkFunctions> functions;
  // config.ini and the key of its stored passwords.
  SettingsLocation settingsLocation;
  // Folder of the local database; the file inside is the store's choice.
  std::string databaseFolder = "DataBase";
  // A device table used instead of opening the local database.
  std::shared_ptr<IDeviceTable> deviceTable;
  // Agreed with the data server: 1 to 15 characters.
  std::string clientId = "QuarnelClient";
  // Folder of the status log (StatusLog); empty: no log.
  std::string statusLogFolder;
  // Seconds since 1970 UTC for the alarms' times and, in local time, the
  // status log's.
  std::function<int64_t()> clock;
  // The command queue's clock (placing and answer limits).
  std::function<CommandQueue::Clock::time_point()> steadyClock;
};

class DataCenter {
 public:
  static constexpr size_t kAnswerBufferSize = 4u << 20;

  // Loads the library, reads config.ini (which rewrites it), opens the local
  // database and empties its device table, and parses the server address.
  // Protected settings that cannot be unlocked are reported in one status
  // line and on standard error; when the database password is one of them,
  // the database file is never set aside for it.
  explicit DataCenter(DataCenterOptions options = {});
  // Joins both threads, then calls Terminate and unloads the library.
  ~DataCenter();

  DataCenter(const DataCenter&) = delete;
  DataCenter& operator=(const DataCenter&) = delete;

  // --- binding, login and settings -------------------------------------
  const PelmarkBinding& Binding() const { return *binding_; }
  const std::array<uint8_t, 4>& ServerAddress() const { return serverAddress_; }
  const std::string& ClientId() const { return options_.clientId; }
  // Calls the library's Start with the given credentials and the server of
  // the settings; true when the session was started. The alarms are from
  // now on those of this account on this server.
  bool StartSession(const std::string& userName, const std::string& password);
  // The library reports a completed login.
  bool LinkLoggedIn() const;
  void SetLoggedIn(bool loggedIn) { loggedIn_.store(loggedIn ? 1 : 0); }
  bool LoggedIn() const { return loggedIn_.load() == 1; }
  ClientSettings Settings() const;
  void SetSettings(const ClientSettings& settings);
  // Changes some settings in place under the model lock, leaving the others
  // as they are: never a copy written back over a change made meanwhile.
  void UpdateSettings(const std::function<void(ClientSettings&)>& change);
  // The local device table, or none when the database could not be opened.
  std::shared_ptr<IDeviceTable> DeviceTable() const { return deviceTable_; }
  std::shared_ptr<DeviceStore> Store() const { return store_; }

  // --- model ----------------------------------------------------------------
  // Rebuild the device or user list from the library's table and, as the
  // query rules say, queue the first batch of an information query. 1 when
  // the list was rebuilt, 0 when the table is not ready.
  int RefreshDevices(int reset);
  int RefreshUsers();
  int LoadDeviceSlot(int slot);
  int LoadUserSlot(int slot);

  // Runs f with the model under the model lock.
  template <typename F>
  auto Read(F&& f) const {
    std::lock_guard<std::mutex> hold(modelLock_);
    return f(static_cast<const ModelState&>(model_));
  }
  template <typename F>
  auto Update(F&& f) {
    std::lock_guard<std::mutex> hold(modelLock_);
    return f(model_);
  }
  std::vector<GprsBaseInfo> Devices() const;

  // The published device snapshot and user list (never null).
  DeviceSnapshotPtr DeviceSnapshot() const;
  UserListPtr UserAccounts() const;

  // --- the operator's requests ----------------------------------------------
  // Each queues one command and returns its id; its end is posted as
  // NOTIFY_REQUEST_END. While not logged in nothing is sent or shown, and
  // the request ends at once as not sent.
  RequestId SaveDevice(const DeviceSettingsDraft& draft);
  // previousName: the name of the user edited, empty for a new user.
  RequestId SaveUser(const UserInfoDraft& draft, const std::string& previousName);
  RequestId DeleteUser(const std::string& userName);
  RequestId ChangePassword(const std::string& newPassword);
  // The tank numbers of the device list go with the range.
  RequestId QueryDispensing(const DispensingRequestRange& range);
  RequestId QueryWeightHistory(const WeightHistoryQuery& query);

  // --- protocol and threads ---------------------------------------------
  // Runs job on the worker thread before its next pass (or in the next
  // RunPass of a caller that drives the model without threads).
  void Post(std::function<void()> job);
  // One pass of the link: places the next waiting command when the mailbox
  // is free, fetches the answers of the eight codes in fixed order and
  // decodes each, and ends a placed command that the link has dropped.
  void PollAnswers();
  // Some command waits to be placed or for its answer.
  bool CommandsWaiting() const { return !commands_.Empty(); }
  // One pass of the worker: the posted jobs, PollAnswers, the alarm writes.
  void RunPass();
  void PostNotification(int32_t message);
  // A status line: shown by the user interface and written to the status log.
  void PostStatus(std::string text, int32_t kind);
  // A line for the status log only, in order with the status lines.
  void PostLogLine(std::string text);

  // --- alarms -------------------------------------------------------------
  // The alarm scan of the periodic job (see AlarmBook): ends the alarms
  // whose cause is gone and raises at most one new alarm of each kind, each
  // as a status line of kind 1. Posts NOTIFY_ALARMS when anything changed.
  // At the first device list of the session it posts "登录时离线设备：N台"
  // (kind 1, or 2 for none). True when an alarm was raised.
  bool CheckLowMaterial();
  // The kept alarms of the session's account and server, oldest first:
  // those of earlier runs and this one. None before StartSession.
  std::vector<AlarmRecord> Alarms() const;
  int UnacknowledgedAlarms() const;
  // Of these alarm ids, those acknowledged by now.
  std::vector<int64_t> AcknowledgedAmong(const std::vector<int64_t>& ids) const;
  // Acknowledges the alarms now, by the user of the session; posts
  // NOTIFY_ALARMS when any was not yet acknowledged. Returns how many.
  int AcknowledgeAlarms(const std::vector<int64_t>& ids);
  // Whether alarms are kept in the local database (false when it could not
  // be opened: they then last for the run only).
  bool KeepsAlarms() const { return alarmStore_ != nullptr; }
  // Writes the alarm changes that wait for the alarm table. The worker does
  // it after each pass; Shutdown writes what is left.
  void WritePendingAlarms();

  // --- the link ----------------------------------------------------------------
  // One check of the link at the periodic job, before the device refresh:
  // derives the link state from the library's login and device-table flags,
  // says each transition once as a status line, posts NOTIFY_LINK when the
  // state changed and republishes the snapshot with it. True when the device
  // table is current (the alarm scan may act on it).
  bool CheckLink();
  // The alarm scan of this tick was skipped because the table is not
  // current: says so once per outage.
  void SkipAlarmScan();
  LinkState Link() const;

  // The entries not yet delivered, taken off the queue in posting order: for
  // a caller that delivers without the notifier thread.
  std::vector<Notification> TakePendingNotifications() { return queue_.TakeAll(); }

  // Hands one entry to the receiver, as the notifier does.
  void Deliver(const Notification& entry) const {
    if (auto receiver = sink_.Get()) receiver->OnNotification(entry);
  }
  // Where the notifier delivers every entry (the user interface's relay).
  void SetNotificationReceiver(std::shared_ptr<INotificationReceiver> receiver) { sink_.Set(std::move(receiver)); }
  // Runs on the worker thread after a confirmed password change, before
  // 0x2408 is posted (the program shows its modal message there).
  void SetPasswordChangedPrompt(std::function<void(const std::string&)> prompt);

  // Starts the notifier and the worker (after a successful login).
  void StartThreads();
  // Stops and joins the worker, writes config.ini, stops and joins the
  // notifier. Called once from the user-interface thread at close; never
  // from a receiver or the password prompt.
  void Shutdown();

 private:
  // Where a query of device or user information stands.
  struct InfoQuery {
    int batchSize = 0;
    int answeredInARow = 0;
    int retries = 0;         // of the batch that was lost last
    bool stalled = false;    // resumes at the next periodic refresh
    bool lossReported = false;
    bool firstBatchOutstanding = false;  // the refresh's first batch is queued or in flight
    bool startWanted = false;  // asked for before the link's table was ready
  };

  void ReportLockedSettings(const std::vector<LockedSetting>& locked);
  void OpenLocalDatabase(bool passwordLocked);
  void StopThreads();
  void PostStatusLine(std::string text, int32_t kind, int64_t alarmId);
  void PostEnd(RequestEnd end);
  void OpenAlarmStore();
  void BeginAlarmSession(const std::string& account, const std::string& server);
  // The link's server and the readings' last changes kept for it.
  void BeginLinkSession(const std::string& server);
  int LoadDeviceSlotLocked(int slot);
  int LoadUserSlotLocked(int slot);
  RequestId Queue(int32_t code, std::vector<uint8_t> data, CommandContext context, bool operatorRequest);
  // Queues a command of the request id (0: the core's own).
  void QueueAs(RequestId id, int32_t code, std::vector<uint8_t> data, CommandContext context);
  // Publishes the rows of the device list as a new snapshot when they
  // changed; a device information answer is posted even when they did not.
  void PublishDevices(int32_t message);
  void PublishUsers();
  void QueueNextDeviceBatch();
  void QueueNextUserBatch();
  void ResumeStalledQueries();
  void Decode(int32_t code, int fetched);
  void Lost(QueuedCommand command);
  void GaveUp(QueuedCommand command);
  void DecodeDeviceInfo(const struct AnswerView& answer, const QueuedCommand* command);
  void DecodeUserInfo(const struct AnswerView& answer, const QueuedCommand* command);
  void DecodeDeleteUser(const struct AnswerView& answer, const QueuedCommand* command);
  void DecodeSetUserInfo(const struct AnswerView& answer, const QueuedCommand* command);
  void DecodeSetPassword(const struct AnswerView& answer, const QueuedCommand* command);
  void DecodeSetDeviceInfo(const struct AnswerView& answer, const QueuedCommand* command);
  void DecodeDispensing(const struct AnswerView& answer, const QueuedCommand* command);
  void DecodeWeightHistory(const struct AnswerView& answer, const QueuedCommand* command);
  // The end of the request an answer belongs to; nothing for the core's own.
  void EndWith(const QueuedCommand* command, const struct AnswerView& answer, RequestEnd end = {});
  std::optional<int32_t> MailboxCode() const;
  // The forecast (data_center_forecast.cpp).
  void OpenWeightStore();
  void ForecastRows(std::vector<DeviceRow>& rows, bool current);
  void QueueForecastSummary();
  bool TakeForecastSummary(const struct AnswerView& answer, const QueuedCommand* command);

  DataCenterOptions options_;
  std::unique_ptr<PelmarkBinding> binding_;
  std::array<uint8_t, 4> serverAddress_{};
  std::atomic<int32_t> loggedIn_{0};
  std::shared_ptr<DeviceStore> store_;
  std::shared_ptr<IDeviceTable> deviceTable_;
  std::unique_ptr<AlarmStore> alarmStore_;  // written only through alarmJournal_
  AlarmJournal alarmJournal_;

  mutable std::mutex modelLock_;
  ModelState model_;
  ClientSettings settings_;
  DeviceSnapshotBuilder snapshotBuilder_;
  InfoQuery deviceQuery_;
  InfoQuery userQuery_;
  std::function<void(const std::string&)> passwordPrompt_;
  std::string sessionUser_;  // who acknowledges alarms

  mutable std::mutex publishLock_;
  DeviceSnapshotPtr devices_;
  UserListPtr users_;

  std::atomic<RequestId> nextRequest_{1};
  CommandQueue commands_;
  std::mutex jobsLock_;
  std::deque<std::function<void()>> jobs_;

  // Written only by the worker thread (or by PollAnswers' caller in tests).
  std::unique_ptr<uint8_t[]> answerBuffer_;

  NotificationQueue queue_;
  NotificationSink sink_;
  StatusLog statusLog_;  // written by the notifier only
  NotifierThread notifier_;
  AnswerWorker worker_;
  std::once_flag shutdownOnce_;

  TankForecastBook forecasts_;
  std::unique_ptr<WeightSampleStore> weightStore_;  // written by the worker
  // The link and the readings' last changes, under the model lock. The
  // store is written by the worker only.
  LinkTracker linkTracker_;
  ReadingChangeBook readings_;
  std::unique_ptr<ReadingChangeStore> readingStore_;
  std::string sessionServer_;
};

}  // namespace quarnel
