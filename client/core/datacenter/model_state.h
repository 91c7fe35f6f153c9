#pragma once
// The lists and tables of the data center. Everything here is guarded by the
// data center's one model lock; see DataCenter::Read.
#include <cstdint>
#include <deque>
#include <vector>

#include "core/datacenter/alarm_book.h"
#include "core/datacenter/gprs_base_info.h"
#include "core/datacenter/user_base_info.h"
#include "core/datacenter/user_info_record.h"

namespace quarnel {

struct ModelState {
  std::vector<GprsBaseInfo> devices;
  std::vector<UserBaseInfo> userBases;
  std::vector<UserInfoRecord> userInfos;
  std::deque<UserBaseInfo> pendingUsers;
  std::deque<GprsBaseInfo> pendingDevices;
  GprsBaseInfo currentDevice;
  UserBaseInfo currentUser;

  // Every record of the link's device table made it into devices at the
  // last refresh (a tank missing from it has left the account's list).
  bool deviceListComplete = false;
  bool deviceAnswerReceived = false;
  bool userAnswerReceived = false;
  bool deviceSuccessReported = false;
  bool userSuccessReported = false;

  AlarmBook alarms;
};

}  // namespace quarnel
