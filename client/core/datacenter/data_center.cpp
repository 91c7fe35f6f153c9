/*
 * Binds the link library, mirrors its device and user slots into a model guarded by modelLock_,
 * and publishes immutable snapshots under publishLock_ for the views. RefreshDevices and
 * RefreshUsers copy the slots, update the local table and start the batched information queries;
 * the batches and the operator's requests pass through Queue into the command queue that the
 * worker pumps. Each method here releases modelLock_ before it takes publishLock_, and before it
 * queues anything, because the queueing helpers take modelLock_ themselves. Any request dropped
 * because the session is not logged in still gets a kNotSent end when it has an id.
 */
#include "core/datacenter/data_center.h"

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <utility>

#include "core/datacenter/command_codes.h"
#include "core/datacenter/device_settings_request.h"
#include "core/datacenter/dispensing_gather.h"
#include "core/datacenter/query_requests.h"
#include "core/datacenter/server_address.h"
#include "core/datacenter/status_texts.h"
#include "core/datacenter/store_device_table.h"
#include "core/datacenter/text_requests.h"
#include "core/datacenter/weight_history.h"
#include "core/settings/leading_integer.h"
#include "core/store/device_store_recovery.h"
#include "protocol/gbk_text.h"

namespace quarnel {

namespace {

// Readings above this are not weights; the model holds them as -1.
constexpr int32_t kMaxPlausibleRemaining = 10'000'000;

// Functions given in the options take precedence over loading the library named there.
std::unique_ptr<PelmarkBinding> MakeBinding(const DataCenterOptions& options) {
  if (options.functions) return std::make_unique<PelmarkBinding>(*options.functions);
  return std::make_unique<PelmarkBinding>(options.libraryName);
}

// Copies any byte container, such as a fixed-size request array, into the vector that Queue takes.
template <typename T>
std::vector<uint8_t> Bytes(const T& array) {
  return std::vector<uint8_t>(array.begin(), array.end());
}

}  // namespace

DataCenter::DataCenter(DataCenterOptions options)
    : options_(std::move(options)),
      devices_(std::make_shared<const quarnel::DeviceSnapshot>()),
      users_(std::make_shared<const UserList>()),
      // Not cleared: its pages become resident only as far as answers fill it.
      answerBuffer_(std::make_unique_for_overwrite<uint8_t[]>(kAnswerBufferSize)),
      statusLog_(options_.statusLogFolder,
                 [this] { return SystemLocalTime(static_cast<uint32_t>(options_.clock())); }),
      notifier_(queue_, sink_, &statusLog_),
      worker_([this] { RunPass(); }) {
  // Missing clocks default to wall-clock seconds and the queue's steady clock. The status log's
  // time lambda reads options_.clock only when it is called, so it uses this default too.
  if (!options_.clock) options_.clock = [] { return static_cast<int64_t>(std::time(nullptr)); };
  if (!options_.steadyClock) options_.steadyClock = [] { return CommandQueue::Clock::now(); };
  deviceQuery_.batchSize = userQuery_.batchSize = kQueryBatch;
  statusLog_.Prune();
  binding_ = MakeBinding(options_);
  std::vector<LockedSetting> locked;
  // Settings are read before the database is opened, because the database password and whether
  // that setting was locked come from them.
  ReadSettings(settings_, options_.settingsLocation, &locked);
  ReportLockedSettings(locked);
  // A device table given in the options replaces the local database: then no store, alarm store,
  // weight store or reading store is opened.
  if (options_.deviceTable) {
    deviceTable_ = options_.deviceTable;
  } else {
    const bool passwordLocked = std::any_of(locked.begin(), locked.end(),
                                            [](const LockedSetting& setting) { return setting.key == "dbpassword"; });
    OpenLocalDatabase(passwordLocked);
  }
  // Parsed once here; SetSettings and UpdateSettings do not parse it again.
  serverAddress_ = ParseServerAddress(settings_.ip);
}

// Writes every locked key with its reason to stderr and posts one failure status naming only the
// keys. Example: keys a and b give "a、b" in the status and "a: r1; b: r2" on stderr.
void DataCenter::ReportLockedSettings(const std::vector<LockedSetting>& locked) {
  if (locked.empty()) return;
  std::string keys;
  std::string reasons;
  for (const LockedSetting& setting : locked) {
    keys += (keys.empty() ? "" : "、") + setting.key;
    reasons += (reasons.empty() ? "" : "; ") + setting.key + ": " + setting.reason;
  }
  std::fprintf(stderr, "Quarnel: %s: protected settings that cannot be unlocked, kept as stored (%s)\n",
               options_.settingsLocation.iniPath.c_str(), reasons.c_str());
  PostStatus("config.ini中受保护的设置无法解密：" + keys, STATUS_FAILURE);
}

void DataCenter::OpenLocalDatabase(bool passwordLocked) {
  auto store = std::make_shared<DeviceStore>();
  const auto path = std::filesystem::path(options_.databaseFolder) / "Database.db";
  DeviceStoreOpening opening;
  if (passwordLocked) {
    // Not the file's fault: it is never set aside for a password that did
    // not unlock.
    opening = OpenDeviceStoreWithoutItsPassword(*store, path, kDefaultDatabasePassword);
    // Only a file on disk is recorded as using the default password; an in-memory fallback leaves
    // the setting as it was.
    if (opening.opened && !opening.inMemory) settings_.databasePassword = std::string(kDefaultDatabasePassword);
  } else {
    // The local table is rebuilt from the server in every run: an unreadable
    // file is kept aside and replaced, and the operator is told.
    opening = OpenDeviceStoreOrSetAside(*store, path, settings_.databasePassword, UnreadableFileStamp());
  }
  if (opening.opened) {
    // Rows left from an earlier run are dropped at once; the first RefreshDevices fills the table
    // again.
    store->ClearDevices();
    store_ = store;
    deviceTable_ = std::make_shared<StoreDeviceTable>(store);
    if (!opening.inMemory) OpenAlarmStore();  // alarms kept in memory are not kept
    if (!opening.inMemory) OpenWeightStore();
    if (!opening.inMemory) readingStore_ = ReadingChangeStore::Open(store_);
  }
  // The status text is posted even when the open failed. store_ and deviceTable_ then stay empty,
  // and RefreshDevices skips the table.
  if (!opening.statusText.empty()) PostStatus(opening.statusText, STATUS_FAILURE);
}

DataCenter::~DataCenter() {
  // The threads stop first, so that no pass runs while the pending alarms are written and the
  // library is terminated.
  StopThreads();
  WritePendingAlarms();
  if (binding_->Available()) binding_->Functions().Terminate();
  binding_.reset();  // unloads the library
}

// Name and password go to the library converted to GBK, while sessionUser_ keeps the UTF-8 name.
// The alarm and link sessions begin before Start, with the same server text, and the result is
// true only when Start returns 1.
bool DataCenter::StartSession(const std::string& userName, const std::string& password) {
  if (!binding_->Available()) return false;
  const std::string user = pelmark::Utf8ToGbkLossy(userName);
  const std::string pass = pelmark::Utf8ToGbkLossy(password);
  int port = 0;
  {
    std::lock_guard<std::mutex> hold(modelLock_);
    // Read under the model lock because settings_ can be replaced from another thread through
    // SetSettings.
    port = ParseLeadingInteger(settings_.port);
    sessionUser_ = userName;
  }
  BeginAlarmSession(userName, ServerText(serverAddress_, port));
  BeginLinkSession(ServerText(serverAddress_, port));
  return binding_->Functions().Start(user.c_str(), pass.c_str(), options_.clientId.c_str(),
                                     serverAddress_.data(), port) == 1;
}

// Asks the library itself, and is false whenever the library is not loaded.
bool DataCenter::LinkLoggedIn() const { return binding_->Available() && binding_->Functions().IsLogin() == 1; }

ClientSettings DataCenter::Settings() const {
  std::lock_guard<std::mutex> hold(modelLock_);
  return settings_;
}

void DataCenter::SetSettings(const ClientSettings& settings) {
  std::lock_guard<std::mutex> hold(modelLock_);
  settings_ = settings;
}

void DataCenter::UpdateSettings(const std::function<void(ClientSettings&)>& change) {
  std::lock_guard<std::mutex> hold(modelLock_);
  change(settings_);
}

std::vector<GprsBaseInfo> DataCenter::Devices() const {
  std::lock_guard<std::mutex> hold(modelLock_);
  // A copy of the raw device list. DeviceSnapshot, unlike this, shares the published rows without
  // copying them.
  return model_.devices;
}

DeviceSnapshotPtr DataCenter::DeviceSnapshot() const {
  std::lock_guard<std::mutex> hold(publishLock_);
  return devices_;
}

UserListPtr DataCenter::UserAccounts() const {
  std::lock_guard<std::mutex> hold(publishLock_);
  return users_;
}

int DataCenter::LoadDeviceSlot(int slot) {
  std::lock_guard<std::mutex> hold(modelLock_);
  return LoadDeviceSlotLocked(slot);
}

int DataCenter::LoadUserSlot(int slot) {
  std::lock_guard<std::mutex> hold(modelLock_);
  return LoadUserSlotLocked(slot);
}

// The caller holds modelLock_, and the slot lands in model_.currentDevice for the caller to copy.
// The result is 0 when the library, its device list or the session is missing, or when the slot
// read fails.
int DataCenter::LoadDeviceSlotLocked(int slot) {
  const PelmarkFunctions& fn = binding_->Functions();
  if (!binding_->Available() || !fn.GprsBaseInfoOk() || !LoggedIn()) return 0;
  GprsBaseInfo received;
  if (fn.GprsBaseInfoByIndex(slot, received.bytes.data()) <= 0) return 0;
  // Bytes 45-53 and 200-207 belong to the library and are not copied.
  GprsBaseInfo& copy = model_.currentDevice;
  // Reset first, so the uncopied bytes are zero and never left over from the previous slot.
  copy = GprsBaseInfo{};
  std::copy(received.bytes.begin(), received.bytes.begin() + 45, copy.bytes.begin());
  std::copy(received.bytes.begin() + 54, received.bytes.begin() + 200, copy.bytes.begin() + 54);
  // Example: a reading of 10,000,001 becomes -1, while exactly 10,000,000 is kept.
  if (copy.Remaining() > kMaxPlausibleRemaining) copy.SetRemaining(-1);
  return 1;
}

int DataCenter::LoadUserSlotLocked(int slot) {
  const PelmarkFunctions& fn = binding_->Functions();
  if (!binding_->Available() || !fn.UserBaseInfoOk() || !LoggedIn()) return 0;
  UserBaseInfo received;
  if (fn.UserBaseInfoByIndex(slot, received.bytes.data()) <= 0) return 0;
  model_.currentUser = UserBaseInfo{};
  // Only the first 68 bytes are copied; the rest of currentUser stays zero from the reset above.
  std::copy(received.bytes.begin(), received.bytes.begin() + 68, model_.currentUser.bytes.begin());
  return 1;
}

// With reset 1 the call forgets that a device answer arrived, so it starts a new information query
// unless a first batch is still outstanding. It returns 0 without touching the model when the
// library or its device list is missing.
int DataCenter::RefreshDevices(int reset) {
  std::vector<GprsBaseInfo> devices;
  std::vector<GprsBaseInfo> firstBatch;
  bool sendFirstBatch = false;
  {
    std::lock_guard<std::mutex> hold(modelLock_);
    if (reset == 1) model_.deviceAnswerReceived = false;
    const PelmarkFunctions& fn = binding_->Functions();
    if (!binding_->Available() || !fn.GprsBaseInfoOk()) return 0;
    // The list is rebuilt from slot 1 on every call, and slots that fail to load are skipped.
    // Example: a count of 5 with slot 3 failing gives 4 devices and deviceListComplete false; a
    // negative count gives an empty, complete list.
    model_.devices.clear();
    const int count = fn.GprsBaseInfoNum();
    for (int slot = 1; slot <= count; ++slot)
      if (LoadDeviceSlotLocked(slot)) model_.devices.push_back(model_.currentDevice);
    model_.deviceListComplete = model_.devices.size() == static_cast<size_t>(std::max(count, 0));
    devices = model_.devices;
    // firstBatchOutstanding keeps a refresh from restarting the query while its first batch is
    // still unanswered. Example: with 629 devices, 32 go out now and 597 wait in pendingDevices.
    if (!model_.deviceAnswerReceived && !deviceQuery_.firstBatchOutstanding) {
      // First batch of a device information query: 32 IDs now, the rest later.
      model_.pendingDevices.clear();
      // Replacing deviceQuery_ also clears any stall and retry count left by the previous query.
      deviceQuery_ = InfoQuery{};
      deviceQuery_.batchSize = kQueryBatch;
      deviceQuery_.firstBatchOutstanding = true;
      for (const auto& device : model_.devices) {
        if (firstBatch.size() < static_cast<size_t>(kQueryBatch))
          firstBatch.push_back(device);
        else
          model_.pendingDevices.push_back(device);
      }
      sendFirstBatch = true;
    }
  }
  // The table and the snapshot are updated outside the model lock, from the copy taken under it.
  if (deviceTable_) deviceTable_->UpdateLiveValues(devices);
  PublishDevices(NOTIFY_DEVICES);
  // A call either sends a new query's first batch or resumes a stalled query, never both.
  if (sendFirstBatch) {
    CommandContext context;
    context.firstBatch = true;
    context.devices = firstBatch;
    Queue(pelmark::CMD_DEVICE_INFO, DeviceInfoRequest(firstBatch), std::move(context), false);
  } else {
    ResumeStalledQueries();
  }
  QueueForecastSummary();
  return 1;
}

int DataCenter::RefreshUsers() {
  bool reportNoUsers = false;
  {
    std::lock_guard<std::mutex> hold(modelLock_);
    model_.userAnswerReceived = false;
    const PelmarkFunctions& fn = binding_->Functions();
    // A query asked for before the user table arrived starts with a later
    // periodic refresh, once the table is there.
    userQuery_.startWanted = !binding_->Available() || !fn.UserBaseInfoOk();
    // Without the library's user list the start is marked as wanted, and ResumeStalledQueries
    // calls this again on a later device refresh.
    if (userQuery_.startWanted) return 0;
    model_.userBases.clear();
    const int count = fn.UserBaseInfoNum();
    for (int slot = 1; slot <= count; ++slot)
      if (LoadUserSlotLocked(slot)) model_.userBases.push_back(model_.currentUser);
    if (model_.userAnswerReceived) return 1;
    model_.userInfos.clear();
    // Every loaded user becomes pending, and QueueNextUserBatch sends the first batch; it sends
    // nothing when the list is empty.
    model_.pendingUsers.assign(model_.userBases.begin(), model_.userBases.end());
    userQuery_ = InfoQuery{};
    userQuery_.batchSize = kQueryBatch;
    userQuery_.startWanted = false;
    // An empty user list is reported as a success only once, as long as userSuccessReported stays
    // set; the status is posted after the lock is released.
    if (model_.userBases.empty() && !model_.userSuccessReported) {
      model_.userSuccessReported = true;
      reportNoUsers = true;
    }
  }
  QueueNextUserBatch();
  if (reportNoUsers) PostStatus(kNoUserInfoText, STATUS_SUCCESS);
  return 1;
}

// Takes the next batch of the device query off its queue and sends it.
void DataCenter::QueueNextDeviceBatch() {
  CommandContext context;
  {
    std::lock_guard<std::mutex> hold(modelLock_);
    auto& pending = model_.pendingDevices;
    // Takes up to batchSize entries from the front. Example: 597 pending at batch size 32 sends 32
    // and leaves 565.
    const size_t take = std::min<size_t>(pending.size(), static_cast<size_t>(deviceQuery_.batchSize));
    context.devices.assign(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(take));
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(take));
  }
  if (context.devices.empty()) return;
  std::vector<uint8_t> data = DeviceInfoRequest(context.devices);
  Queue(pelmark::CMD_DEVICE_INFO, std::move(data), std::move(context), false);
}

void DataCenter::QueueNextUserBatch() {
  CommandContext context;
  {
    std::lock_guard<std::mutex> hold(modelLock_);
    auto& pending = model_.pendingUsers;
    // Example: 40 pending users at batch size 32 send 32 now and leave 8 for the next batch.
    const size_t take = std::min<size_t>(pending.size(), static_cast<size_t>(userQuery_.batchSize));
    context.users.assign(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(take));
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(take));
  }
  if (context.users.empty()) return;
  std::vector<uint8_t> data = UserInfoRequest(context.users);
  Queue(pelmark::CMD_USER_INFO, std::move(data), std::move(context), false);
}

// A query that gave up on a lost batch goes on at the next periodic refresh,
// and a user query asked for too early starts.
void DataCenter::ResumeStalledQueries() {
  bool devices = false;
  bool users = false;
  bool startUsers = false;
  {
    std::lock_guard<std::mutex> hold(modelLock_);
    startUsers = userQuery_.startWanted;
    // The flags are read and cleared under the lock, but the batches are queued after it is
    // released, because the queueing functions take modelLock_ themselves.
    if (deviceQuery_.stalled) {
      deviceQuery_.stalled = false;
      deviceQuery_.retries = 0;
      devices = true;
    }
    if (userQuery_.stalled) {
      userQuery_.stalled = false;
      userQuery_.retries = 0;
      users = true;
    }
  }
  if (devices) QueueNextDeviceBatch();
  if (users) QueueNextUserBatch();
  // RefreshUsers clears startWanted when it starts the query, or sets it again when the user list
  // is still missing.
  if (startUsers) RefreshUsers();
}

// Builds the rows and the link state under the model lock, feeds the forecast and the reading
// store outside it, then publishes a new snapshot only when something the views show has changed.
void DataCenter::PublishDevices(int32_t message) {
  std::vector<DeviceRow> rows;
  std::vector<ReadingChange> changedReadings;
  LinkState link;
  std::string server;
  {
    std::lock_guard<std::mutex> hold(modelLock_);
    rows = snapshotBuilder_.Rows(model_.devices);
    link = linkTracker_.State();
    server = sessionServer_;
    const int64_t now = options_.clock();
    // Only a current table tells whether a weight has moved.
    if (link.connected) changedReadings = readings_.See(rows, now);
    // Mark runs on every pass, connected or not, with the configured stuckHours.
    readings_.Mark(rows, now, settings_.display.stuckHours);
  }
  // The forecast learns only from a current table's weights.
  ForecastRows(rows, link.connected);
  if (readingStore_ && !changedReadings.empty()) readingStore_->Save(server, changedReadings);
  DeviceSnapshotPtr published;
  {
    std::lock_guard<std::mutex> hold(publishLock_);
    // Revision 0 means nothing has been published yet, so the first call always publishes.
    // Example: unchanged rows and link post nothing for NOTIFY_DEVICES, while NOTIFY_DEVICE_INFO
    // posts the current snapshot again.
    if (devices_->revision == 0 || devices_->rows != rows || !SameForViews(devices_->link, link)) {
      // A new snapshot object replaces the old one instead of changing it, because readers keep
      // the old one through their shared pointers.
      auto next = std::make_shared<quarnel::DeviceSnapshot>();
      next->revision = devices_->revision + 1;
      next->rows = std::move(rows);
      next->link = std::move(link);
      devices_ = next;
    } else if (message != NOTIFY_DEVICE_INFO) {
      return;
    }
    published = devices_;
  }
  Notification entry;
  entry.message = message;
  entry.devices = std::move(published);
  queue_.Post(std::move(entry));
}

// Unlike PublishDevices, this always raises the revision and posts, even when the list has not
// changed.
void DataCenter::PublishUsers() {
  auto next = std::make_shared<UserList>();
  {
    std::lock_guard<std::mutex> hold(modelLock_);
    for (const UserInfoRecord& record : model_.userInfos) {
      UserAccount user;
      user.name = record.UserName();
      user.password = record.Password();
      user.companyName = record.CompanyName();
      user.contactPerson = record.ContactPerson();
      user.contactPhone = record.ContactPhone();
      user.online = record.Online();
      user.deviceCount = record.DeviceCount();
      user.devices = record.Devices();
      user.changed = record.Changed();
      next->users.push_back(std::move(user));
    }
  }
  {
    std::lock_guard<std::mutex> hold(publishLock_);
    next->revision = users_->revision + 1;
    users_ = next;
  }
  Notification entry;
  entry.message = NOTIFY_USER_INFO;
  entry.users = std::move(next);
  queue_.Post(std::move(entry));
}

// --- the operator's requests ----------------------------------------------------

RequestId DataCenter::Queue(int32_t code, std::vector<uint8_t> data, CommandContext context, bool operatorRequest) {
  // Only operator requests take a fresh id from nextRequest_; the core's own batches use 0, and
  // QueueAs never posts an end for 0.
  const RequestId id = operatorRequest ? nextRequest_.fetch_add(1) : 0;
  QueueAs(id, code, std::move(data), std::move(context));
  return id;
}

void DataCenter::QueueAs(RequestId id, int32_t code, std::vector<uint8_t> data, CommandContext context) {
  // When not logged in, the command is dropped before it reaches the queue.
  if (!LoggedIn()) {
    // Silent: nothing sent, nothing reported but the request's own end.
    if (id != 0) PostEnd(RequestEnd{id, RequestOutcome::kNotSent, 0, nullptr, nullptr});
    return;
  }
  QueuedCommand command;
  command.id = id;
  command.code = code;
  command.data = std::move(data);
  command.context = std::move(context);
  commands_.Push(std::move(command));
  // ExpectAnswer switches the worker to the busy poll rate, so the pushed command is pumped within
  // about a millisecond.
  worker_.ExpectAnswer();
}

RequestId DataCenter::SaveDevice(const DeviceSettingsDraft& draft) {
  return Queue(pelmark::CMD_SET_DEVICE_INFO, Bytes(DeviceSettingsRequest(draft)), {}, true);
}

RequestId DataCenter::SaveUser(const UserInfoDraft& draft, const std::string& previousName) {
  CommandContext context;
  context.userName = draft.userName;
  context.previousUserName = previousName;
  return Queue(pelmark::CMD_SET_USER_INFO, Bytes(UserInfoRecord::Compose(draft).bytes), std::move(context), true);
}

RequestId DataCenter::DeleteUser(const std::string& userName) {
  CommandContext context;
  context.userName = userName;
  return Queue(pelmark::CMD_DELETE_USER, Bytes(DeleteUserRequest(userName)), std::move(context), true);
}

RequestId DataCenter::ChangePassword(const std::string& newPassword) {
  CommandContext context;
  context.password = newPassword;
  return Queue(pelmark::CMD_SET_PASSWORD, Bytes(SetPasswordRequest(newPassword)), std::move(context), true);
}

RequestId DataCenter::QueryDispensing(const DispensingRequestRange& range) {
  std::vector<std::string> tankNumbers;
  const PelmarkFunctions& fn = binding_->Functions();
  // This refusal takes an id of its own and posts its kNotSent end directly, because it comes
  // before Queue is ever called.
  if (!binding_->Available() || !fn.GprsBaseInfoOk()) {
    // Without the device list there are no tank numbers to ask for.
    const RequestId id = nextRequest_.fetch_add(1);
    PostEnd(RequestEnd{id, RequestOutcome::kNotSent, 0, nullptr, nullptr});
    return id;
  }
  {
    std::lock_guard<std::mutex> hold(modelLock_);
    tankNumbers.reserve(model_.devices.size());
    // Each tank number is read from the device's GBK field. The gather builds its own later
    // requests, and only the first one is queued here.
    for (const GprsBaseInfo& device : model_.devices)
      tankNumbers.push_back(pelmark::ReadGbkFieldLossy(device.TankNoField(), GprsBaseInfo::kTankNoWidth));
  }
  CommandContext context;
  context.dispensing = std::make_shared<DispensingGather>(range, std::move(tankNumbers));
  std::vector<uint8_t> request = context.dispensing->NextRequest();
  // Queue still ends the request with kNotSent when the session is not logged in.
  return Queue(pelmark::CMD_DISPENSING_SUMMARY, std::move(request), std::move(context), true);
}

RequestId DataCenter::QueryWeightHistory(const WeightHistoryQuery& query) {
  return Queue(pelmark::CMD_WEIGHT_HISTORY, Bytes(WeightHistoryRequest(query)), {}, true);
}

}  // namespace quarnel
