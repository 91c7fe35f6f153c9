#pragma once
// The lists and tables of the data center. Everything here is guarded by the
// data center's one model lock; see CDataCenter::Read and CDataCenter::Update.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "dispensing_summary.h"
#include "gprs_base_info.h"
#include "instrument_id_parse.h"
#include "store/device_record.h"
#include "user_base_info.h"
#include "user_info_record.h"
#include "weight_sample.h"

namespace quarnel {

// A tank tile of the remaining-level view: handles owned by that view.
struct LevelViewSlot {
  void* label = nullptr;
  void* bar = nullptr;
  bool labelCreated = false;
  bool barCreated = false;
};

struct ModelState {
  static constexpr int kLevelViewSlots = 500;

  std::string mapSearchText;
  DeviceRecord locatedDevice;

  std::string requeryName;
  std::string pendingDeletionName;
  std::string pendingPassword;

  std::vector<GprsBaseInfo> devices;
  std::vector<UserBaseInfo> userBases;
  std::vector<UserInfoRecord> userInfos;
  std::vector<UserBaseInfo> pendingUsers;
  std::vector<GprsBaseInfo> pendingDevices;
  GprsBaseInfo currentDevice;
  UserBaseInfo currentUser;

  bool deviceAnswerReceived = false;
  bool userAnswerReceived = false;
  bool deviceSuccessReported = false;
  bool userSuccessReported = false;

  // The last status line posted.
  std::string statusText;
  int32_t statusKind = 0;

  std::array<LevelViewSlot, kLevelViewSlots> levelViewSlots{};
  std::unique_ptr<DispensingTable> dispensing = std::make_unique<DispensingTable>();
  std::vector<WeightSample> weightSamples;
  std::vector<InstrumentId> alarmed;
};

}  // namespace quarnel
