#pragma once
// The lists and tables of the data center. Everything here is guarded by the
// data center's one model lock; see DataCenter::Read and DataCenter::Update.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/datacenter/alarm_book.h"
#include "core/datacenter/dispensing_summary.h"
#include "core/datacenter/gprs_base_info.h"
#include "core/datacenter/instrument_id_parse.h"
#include "core/store/device_record.h"
#include "core/datacenter/user_base_info.h"
#include "core/datacenter/user_info_record.h"
#include "core/datacenter/weight_sample.h"

namespace quarnel {

struct ModelState {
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

  std::unique_ptr<DispensingTable> dispensing = std::make_unique<DispensingTable>();
  std::vector<WeightSample> weightSamples;
  AlarmBook alarms;
};

}  // namespace quarnel
