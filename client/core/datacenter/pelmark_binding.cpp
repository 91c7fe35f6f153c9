#include "core/datacenter/pelmark_binding.h"

#include <dlfcn.h>

namespace quarnel {

namespace {

template <typename Fn>
void Lookup(void* module, const char* name, Fn& entry, bool& available) {
  entry = reinterpret_cast<Fn>(dlsym(module, name));
  if (!entry) available = false;  // keep looking: every present entry is stored
}

}  // namespace

bool PelmarkFunctions::Complete() const {
  return Start && Terminate && IsLogin && LoginResult && IsBigUser && GprsBaseInfoOk &&
         UserBaseInfoOk && Logout && GetLoginedUserLimit && GetLastLoginTime && GetServerIp &&
         GprsBaseInfoNum && GprsBaseInfoByIndex && GprsBaseInfoByGprs && UserBaseInfoNum &&
         UserBaseInfoByIndex && UserBaseInfoByName && SetChanelCmd && GetChanelCmd;
}

CInterface::CInterface(const std::string& libraryName) {
  available_ = true;
  module_ = dlopen(libraryName.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module_) {
    available_ = false;
    return;
  }
  Lookup(module_, "Start", fn_.Start, available_);
  Lookup(module_, "Terminate", fn_.Terminate, available_);
  Lookup(module_, "IsLogin", fn_.IsLogin, available_);
  Lookup(module_, "LoginResult", fn_.LoginResult, available_);
  Lookup(module_, "IsBigUser", fn_.IsBigUser, available_);
  Lookup(module_, "GprsBaseInfoOk", fn_.GprsBaseInfoOk, available_);
  Lookup(module_, "UserBaseInfoOk", fn_.UserBaseInfoOk, available_);
  Lookup(module_, "Logout", fn_.Logout, available_);
  Lookup(module_, "GetLoginedUserLimit", fn_.GetLoginedUserLimit, available_);
  Lookup(module_, "GetLastLoginTime", fn_.GetLastLoginTime, available_);
  Lookup(module_, "GetServerIp", fn_.GetServerIp, available_);
  Lookup(module_, "GprsBaseInfoNum", fn_.GprsBaseInfoNum, available_);
  Lookup(module_, "GprsBaseInfoByIndex", fn_.GprsBaseInfoByIndex, available_);
  Lookup(module_, "GprsBaseInfoByGprs", fn_.GprsBaseInfoByGprs, available_);
  Lookup(module_, "UserBaseInfoNum", fn_.UserBaseInfoNum, available_);
  Lookup(module_, "UserBaseInfoByIndex", fn_.UserBaseInfoByIndex, available_);
  Lookup(module_, "UserBaseInfoByName", fn_.UserBaseInfoByName, available_);
  Lookup(module_, "SetChanelCmd", fn_.SetChanelCmd, available_);
  Lookup(module_, "GetChanelCmd", fn_.GetChanelCmd, available_);
}

CInterface::CInterface(const PelmarkFunctions& functions)
    : fn_(functions), available_(functions.Complete()) {}

CInterface::~CInterface() {
  if (module_) dlclose(module_);
}

}  // namespace quarnel
