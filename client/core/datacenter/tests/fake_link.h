#pragma once
// An in-process stand-in for the link library, for unit tests of the model:
// tables filled by the test, a mailbox that records every placed command and
// hands out answers the test queued. Plain functions over one global state,
// as the binding expects C entry points.
#include <array>
#include <cstdint>
#include <cstring>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "core/datacenter/pelmark_binding.h"
#include "protocol/byte_order.h"

namespace quarnel::testing {

struct PlacedCommand {
  int code;
  std::vector<uint8_t> data;
};

struct FakeLinkState {
  std::mutex lock;
  bool gprsReady = true;
  bool userReady = true;
  std::vector<std::array<uint8_t, 208>> devices;
  std::vector<std::array<uint8_t, 72>> users;
  bool mailboxBusy = false;
  int placeAttempts = 0;
  std::vector<PlacedCommand> placed;
  std::map<int, std::vector<uint8_t>> answers;  // whole fetch buffers by code
  int terminateCalls = 0;
};

inline FakeLinkState& Fake() {
  static FakeLinkState state;
  return state;
}

inline void ResetFake() {
  FakeLinkState& f = Fake();
  std::lock_guard<std::mutex> hold(f.lock);
  f.gprsReady = f.userReady = true;
  f.devices.clear();
  f.users.clear();
  f.mailboxBusy = false;
  f.placeAttempts = 0;
  f.placed.clear();
  f.answers.clear();
  f.terminateCalls = 0;
}

// Queues an answer for code: result and answer data behind a zero echo.
inline void QueueAnswer(int code, int32_t result, const std::vector<uint8_t>& data = {}) {
  std::vector<uint8_t> buffer(40 + data.size(), 0);
  pelmark::PutU32(buffer.data(), static_cast<uint32_t>(32 + data.size()));
  pelmark::PutI32(buffer.data() + 4, result);
  std::copy(data.begin(), data.end(), buffer.begin() + 40);
  std::lock_guard<std::mutex> hold(Fake().lock);
  Fake().answers[code] = std::move(buffer);
}

inline std::vector<PlacedCommand> Placed() {
  std::lock_guard<std::mutex> hold(Fake().lock);
  return Fake().placed;
}

extern "C" {
inline int FakeStart(const char*, const char*, const char*, const unsigned char*, int) { return 1; }
inline void FakeTerminate() {
  std::lock_guard<std::mutex> hold(Fake().lock);
  ++Fake().terminateCalls;
}
inline int FakeOne() { return 1; }
inline int FakeZero() { return 0; }
inline int FakePair(int32_t*) { return 0; }
inline int FakeServerIp(const char*, uint32_t*) { return 0; }
inline int FakeGprsOk() {
  std::lock_guard<std::mutex> hold(Fake().lock);
  return Fake().gprsReady;
}
inline int FakeUserOk() {
  std::lock_guard<std::mutex> hold(Fake().lock);
  return Fake().userReady;
}
inline int FakeGprsNum() {
  std::lock_guard<std::mutex> hold(Fake().lock);
  return static_cast<int>(Fake().devices.size());
}
inline int FakeGprsByIndex(int slot, unsigned char* out) {
  std::lock_guard<std::mutex> hold(Fake().lock);
  if (slot < 1 || slot > static_cast<int>(Fake().devices.size())) return 0;
  std::memcpy(out, Fake().devices[slot - 1].data(), 208);
  return 1;
}
inline int FakeByGprs(const unsigned char*, unsigned char*) { return 0; }
inline int FakeUserNum() {
  std::lock_guard<std::mutex> hold(Fake().lock);
  return static_cast<int>(Fake().users.size());
}
inline int FakeUserByIndex(int slot, unsigned char* out) {
  std::lock_guard<std::mutex> hold(Fake().lock);
  if (slot < 1 || slot > static_cast<int>(Fake().users.size())) return 0;
  std::memcpy(out, Fake().users[slot - 1].data(), 72);
  return 1;
}
inline int FakeByName(const char*, unsigned char*) { return 0; }
inline int FakeSet(int code, const unsigned char* data, int length) {
  std::lock_guard<std::mutex> hold(Fake().lock);
  ++Fake().placeAttempts;
  if (Fake().mailboxBusy) return 0;
  Fake().placed.push_back({code, std::vector<uint8_t>(data, data + length)});
  return 1;
}
inline int FakeGet(int code, unsigned char* buffer) {
  std::lock_guard<std::mutex> hold(Fake().lock);
  auto it = Fake().answers.find(code);
  if (it == Fake().answers.end()) return 0;
  std::memcpy(buffer, it->second.data(), it->second.size());
  const int fetched = static_cast<int>(it->second.size());
  Fake().answers.erase(it);
  return fetched;
}
}

inline PelmarkFunctions FakeFunctions() {
  PelmarkFunctions f;
  f.Start = FakeStart;
  f.Terminate = FakeTerminate;
  f.IsLogin = FakeOne;
  f.LoginResult = FakeZero;
  f.IsBigUser = FakeOne;
  f.GprsBaseInfoOk = FakeGprsOk;
  f.UserBaseInfoOk = FakeUserOk;
  f.Logout = FakeOne;
  f.GetLoginedUserLimit = FakePair;
  f.GetLastLoginTime = FakePair;
  f.GetServerIp = FakeServerIp;
  f.GprsBaseInfoNum = FakeGprsNum;
  f.GprsBaseInfoByIndex = FakeGprsByIndex;
  f.GprsBaseInfoByGprs = FakeByGprs;
  f.UserBaseInfoNum = FakeUserNum;
  f.UserBaseInfoByIndex = FakeUserByIndex;
  f.UserBaseInfoByName = FakeByName;
  f.SetChanelCmd = FakeSet;
  f.GetChanelCmd = FakeGet;
  return f;
}

}  // namespace quarnel::testing
