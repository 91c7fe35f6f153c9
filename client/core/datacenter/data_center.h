#pragma once
// DataCenter: the program's one in-memory model. It owns the binding to the
// server-link library, the settings, the lists copied from the library's
// tables, the tables the application commands fill, the notification queue
// and the two threads of its own: the answer worker and the notifier.
//
// Locks: the model lock guards ModelState and the settings; it is never held
// while a command is placed, a notification is delivered or the local device
// table is written. The notification queue and the pane registry have their
// own locks, held only for one operation.
#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/datacenter/alarm_journal.h"
#include "core/datacenter/answer_worker.h"
#include "core/datacenter/device_table.h"
#include "core/datacenter/pelmark_binding.h"
#include "core/datacenter/model_state.h"
#include "core/datacenter/notification_queue.h"
#include "core/datacenter/notifier_thread.h"
#include "core/datacenter/pane_registry.h"
#include "core/store/alarm_store.h"
#include "core/store/device_store.h"
#include "core/settings/settings_file.h"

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
  // How SendCommand waits between its attempts.
  std::function<void(std::chrono::milliseconds)> pause;
  // Seconds since 1970 UTC for the alarms' times.
  std::function<int64_t()> clock;
};

class DataCenter {
 public:
  static constexpr size_t kAnswerBufferSize = 4u << 20;
  static constexpr int kSendAttempts = 5;
  static constexpr std::chrono::milliseconds kSendRetryPause{10};

  // The program's one model, created by the first call with default options.
  static DataCenter& GetInstance();
  // Creates the one model with these options (before any GetInstance) and
  // returns it; later calls return the model made first.
  static DataCenter& CreateInstance(DataCenterOptions options);
  // Shuts the one model down, destroys it and clears the global reference.
  static void DestroyInstance();

  // Loads the library, reads config.ini (which rewrites it), opens the local
  // database and empties its device table, and parses the server address.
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
  // the settings; true when the session was started.
  bool StartSession(const std::string& userName, const std::string& password);
  // The library reports a completed login.
  bool LinkLoggedIn() const;
  void SetLoggedIn(bool loggedIn) { loggedIn_.store(loggedIn ? 1 : 0); }
  bool LoggedIn() const { return loggedIn_.load() == 1; }
  ClientSettings Settings() const;
  void SetSettings(const ClientSettings& settings);
  // Changes some settings in place under the model lock (the column chooser's
  // positions, say), leaving the others as they are.
  void UpdateSettings(const std::function<void(ClientSettings&)>& change);
  // The local device table, or none when the database could not be opened.
  std::shared_ptr<IDeviceTable> DeviceTable() const { return deviceTable_; }
  // The local database for the views' sorted reads; none when it could not
  // be opened or a device table was injected.
  std::shared_ptr<DeviceStore> Store() const { return store_; }

  // --- model ----------------------------------------------------------------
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

  // --- protocol and threads ---------------------------------------------
  // Places one command, up to five attempts 10 ms apart; after the fifth
  // failure posts "通讯异常！命令传送不成功！". Nothing at all while not logged in.
  void SendCommand(int32_t code, const uint8_t* data, int length);
  // One pass: the eight codes in fixed order, each answer decoded in place.
  void PollAnswers();
  void PostNotification(int32_t message);
  void PostStatus(std::string text, int32_t kind);

  // --- alarms -------------------------------------------------------------
  // The alarm scan of the periodic job (see AlarmBook): clears the alarms
  // whose cause is gone and raises at most one new alarm, as a status line
  // of kind 1. Posts NOTIFY_ALARMS when anything changed. True when an
  // alarm was raised.
  bool CheckLowMaterial();
  // The kept alarms, oldest first: those of earlier runs and this one.
  std::vector<AlarmRecord> Alarms() const;
  int UnacknowledgedAlarms() const;
  // Acknowledges the alarms now, by the user of the session; posts
  // NOTIFY_ALARMS when any was not yet acknowledged. Returns how many.
  int AcknowledgeAlarms(const std::vector<int64_t>& ids);
  // Whether alarms are kept in the local database (false when it could not
  // be opened: they then last for the run only).
  bool KeepsAlarms() const { return alarmStore_ != nullptr; }
  // Writes the alarm changes that wait for the alarm table. The worker does
  // it after each pass; Shutdown writes what is left.
  void WritePendingAlarms();

  // The entries not yet delivered, taken off the queue in posting order: for
  // a caller that delivers without the notifier thread.
  std::vector<Notification> TakePendingNotifications() { return queue_.TakeAll(); }

  PaneRegistry& Panes() { return panes_; }
  // Runs on the worker thread after a confirmed password change, before
  // 0x2408 is posted (the program shows its modal message there).
  void SetPasswordChangedPrompt(std::function<void(const std::string&)> prompt);

  // Starts the notifier and the answer worker (after a successful login).
  void StartThreads();
  // Stops and joins the worker, writes config.ini, stops and joins the
  // notifier. Called once from the user-interface thread at close; never
  // from a receiver or the password prompt.
  void Shutdown();

 private:
  void StopThreads();
  void PostStatusLine(std::string text, int32_t kind, int64_t alarmId);
  // Start-up: the alarm table beside the device table, pruned, and the
  // alarms it keeps taken into the book.
  void OpenAlarmStore();
  int LoadDeviceSlotLocked(int slot);
  int LoadUserSlotLocked(int slot);
  void SendDeviceBatch(const std::vector<GprsBaseInfo>& batch);
  void Decode(int32_t code, int fetched);
  void DecodeDeviceInfo(const struct AnswerView& answer);
  void DecodeUserInfo(const struct AnswerView& answer);
  void DecodeDeleteUser(const struct AnswerView& answer);
  void DecodeSetUserInfo(const struct AnswerView& answer);
  void DecodeSetPassword(const struct AnswerView& answer);
  void DecodeSetDeviceInfo(const struct AnswerView& answer);
  void DecodeDispensing(const struct AnswerView& answer);
  void DecodeWeightHistory(const struct AnswerView& answer);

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
  std::function<void(const std::string&)> passwordPrompt_;
  std::string sessionUser_;  // who acknowledges alarms

  // Written only by the worker thread (or by PollAnswers' caller in tests).
  std::unique_ptr<uint8_t[]> answerBuffer_;

  NotificationQueue queue_;
  PaneRegistry panes_;
  NotifierThread notifier_;
  AnswerWorker worker_;
  std::once_flag shutdownOnce_;
};

}  // namespace quarnel
