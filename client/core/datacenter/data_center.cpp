#include "core/datacenter/data_center.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <thread>
#include <utility>

#include "protocol/gbk_text.h"
#include "core/datacenter/command_codes.h"
#include "core/settings/leading_integer.h"
#include "core/datacenter/query_requests.h"
#include "core/datacenter/server_address.h"
#include "core/datacenter/status_texts.h"
#include "core/datacenter/store_device_table.h"
#include "core/store/device_store_recovery.h"

namespace quarnel {

namespace {

// Readings above this are not weights; the model holds them as -1.
constexpr int32_t kMaxPlausibleRemaining = 10'000'000;

std::mutex g_instanceLock;
std::unique_ptr<DataCenter> g_instance;

std::unique_ptr<PelmarkBinding> MakeBinding(const DataCenterOptions& options) {
  if (options.functions) return std::make_unique<PelmarkBinding>(*options.functions);
  return std::make_unique<PelmarkBinding>(options.libraryName);
}

}  // namespace

DataCenter& DataCenter::GetInstance() {
  std::lock_guard<std::mutex> hold(g_instanceLock);
  if (!g_instance) g_instance = std::make_unique<DataCenter>();
  return *g_instance;
}

DataCenter& DataCenter::CreateInstance(DataCenterOptions options) {
  std::lock_guard<std::mutex> hold(g_instanceLock);
  if (!g_instance) g_instance = std::make_unique<DataCenter>(std::move(options));
  return *g_instance;
}

void DataCenter::DestroyInstance() {
  std::unique_ptr<DataCenter> gone;
  {
    std::lock_guard<std::mutex> hold(g_instanceLock);
    gone = std::move(g_instance);
  }
  if (gone) gone->Shutdown();
}

DataCenter::DataCenter(DataCenterOptions options)
    : options_(std::move(options)),
      answerBuffer_(new uint8_t[kAnswerBufferSize]()),
      notifier_(queue_, panes_),
      worker_([this] {
        PollAnswers();
        WritePendingAlarms();
      }) {
  if (!options_.pause) options_.pause = [](std::chrono::milliseconds ms) { std::this_thread::sleep_for(ms); };
  if (!options_.clock) options_.clock = [] { return static_cast<int64_t>(std::time(nullptr)); };
  binding_ = MakeBinding(options_);
  ReadSettings(settings_, options_.settingsLocation);
  if (options_.deviceTable) {
    deviceTable_ = options_.deviceTable;
  } else {
    auto store = std::make_shared<DeviceStore>();
    const auto path = std::filesystem::path(options_.databaseFolder) / "Database.db";
    // The local table is rebuilt from the server in every run: an unreadable
    // file is kept aside and replaced, and the operator is told.
    const DeviceStoreOpening opening =
        OpenDeviceStoreOrSetAside(*store, path, settings_.databasePassword, UnreadableFileStamp());
    if (opening.opened) {
      store->ClearDevices();
      store_ = store;
      deviceTable_ = std::make_shared<StoreDeviceTable>(store);
      OpenAlarmStore();
    }
    if (!opening.statusText.empty()) PostStatus(opening.statusText, STATUS_FAILURE);
  }
  serverAddress_ = ParseServerAddress(settings_.ip);
}

DataCenter::~DataCenter() {
  StopThreads();
  WritePendingAlarms();
  if (binding_->Available()) binding_->Functions().Terminate();
  binding_.reset();  // unloads the library
}

bool DataCenter::StartSession(const std::string& userName, const std::string& password) {
  if (!binding_->Available()) return false;
  const std::string user = pelmark::Utf8ToGbkLossy(userName);
  const std::string pass = pelmark::Utf8ToGbkLossy(password);
  int port = 0;
  {
    std::lock_guard<std::mutex> hold(modelLock_);
    port = ParseLeadingInteger(settings_.port);
    sessionUser_ = userName;
  }
  return binding_->Functions().Start(user.c_str(), pass.c_str(), options_.clientId.c_str(),
                                     serverAddress_.data(), port) == 1;
}

bool DataCenter::LinkLoggedIn() const {
  return binding_->Available() && binding_->Functions().IsLogin() == 1;
}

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
  return model_.devices;
}

int DataCenter::LoadDeviceSlot(int slot) {
  std::lock_guard<std::mutex> hold(modelLock_);
  return LoadDeviceSlotLocked(slot);
}

int DataCenter::LoadUserSlot(int slot) {
  std::lock_guard<std::mutex> hold(modelLock_);
  return LoadUserSlotLocked(slot);
}

int DataCenter::LoadDeviceSlotLocked(int slot) {
  const PelmarkFunctions& fn = binding_->Functions();
  if (!binding_->Available() || !fn.GprsBaseInfoOk() || !LoggedIn()) return 0;
  GprsBaseInfo received;
  if (fn.GprsBaseInfoByIndex(slot, received.bytes.data()) <= 0) return 0;
  // Bytes 45-53 and 200-207 belong to the library and are not copied.
  GprsBaseInfo& copy = model_.currentDevice;
  copy = GprsBaseInfo{};
  std::copy(received.bytes.begin(), received.bytes.begin() + 45, copy.bytes.begin());
  std::copy(received.bytes.begin() + 54, received.bytes.begin() + 200, copy.bytes.begin() + 54);
  if (copy.Remaining() > kMaxPlausibleRemaining) copy.SetRemaining(-1);
  return 1;
}

int DataCenter::LoadUserSlotLocked(int slot) {
  const PelmarkFunctions& fn = binding_->Functions();
  if (!binding_->Available() || !fn.UserBaseInfoOk() || !LoggedIn()) return 0;
  UserBaseInfo received;
  if (fn.UserBaseInfoByIndex(slot, received.bytes.data()) <= 0) return 0;
  model_.currentUser = UserBaseInfo{};
  std::copy(received.bytes.begin(), received.bytes.begin() + 68, model_.currentUser.bytes.begin());
  return 1;
}

int DataCenter::RefreshDevices(int reset) {
  std::vector<GprsBaseInfo> devices;
  std::vector<GprsBaseInfo> firstBatch;
  bool sendFirstBatch = false;
  {
    std::lock_guard<std::mutex> hold(modelLock_);
    if (reset == 1) model_.deviceAnswerReceived = false;
    const PelmarkFunctions& fn = binding_->Functions();
    if (!binding_->Available() || !fn.GprsBaseInfoOk()) return 0;
    model_.devices.clear();
    const int count = fn.GprsBaseInfoNum();
    for (int slot = 1; slot <= count; ++slot)
      if (LoadDeviceSlotLocked(slot)) model_.devices.push_back(model_.currentDevice);
    devices = model_.devices;
    if (!model_.deviceAnswerReceived) {
      // First batch of a device information query: 32 IDs now, the rest later.
      model_.pendingDevices.clear();
      for (const auto& device : model_.devices) {
        if (firstBatch.size() < static_cast<size_t>(kQueryBatch))
          firstBatch.push_back(device);
        else
          model_.pendingDevices.push_back(device);
      }
      sendFirstBatch = true;
    }
  }
  if (deviceTable_) deviceTable_->UpdateLiveValues(devices);
  if (sendFirstBatch) SendDeviceBatch(firstBatch);
  return 1;
}

void DataCenter::SendDeviceBatch(const std::vector<GprsBaseInfo>& batch) {
  const std::vector<uint8_t> data = DeviceInfoRequest(batch);
  SendCommand(pelmark::CMD_DEVICE_INFO, data.data(), static_cast<int>(data.size()));
}

int DataCenter::RefreshUsers() {
  std::vector<UserBaseInfo> firstBatch;
  bool reportNoUsers = false;
  {
    std::lock_guard<std::mutex> hold(modelLock_);
    model_.userAnswerReceived = false;
    const PelmarkFunctions& fn = binding_->Functions();
    if (!binding_->Available() || !fn.UserBaseInfoOk()) return 0;
    model_.userBases.clear();
    const int count = fn.UserBaseInfoNum();
    for (int slot = 1; slot <= count; ++slot)
      if (LoadUserSlotLocked(slot)) model_.userBases.push_back(model_.currentUser);
    if (model_.userAnswerReceived) return 1;
    model_.userInfos.clear();
    model_.pendingUsers.clear();
    for (const auto& user : model_.userBases) {
      if (firstBatch.size() < static_cast<size_t>(kQueryBatch))
        firstBatch.push_back(user);
      else
        model_.pendingUsers.push_back(user);
    }
    if (firstBatch.empty() && !model_.userSuccessReported) {
      model_.userSuccessReported = true;
      reportNoUsers = true;
    }
  }
  if (!firstBatch.empty()) {
    const std::vector<uint8_t> data = UserInfoRequest(firstBatch);
    SendCommand(pelmark::CMD_USER_INFO, data.data(), static_cast<int>(data.size()));
  } else if (reportNoUsers) {
    PostStatus(kNoUserInfoText, STATUS_SUCCESS);
  }
  return 1;
}

}  // namespace quarnel
