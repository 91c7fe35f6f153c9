#include "core/datacenter/pelmark_binding.h"

#include <dlfcn.h>

namespace quarnel {

namespace {

template <typename Fn>
void Lookup(void* module, const char* name, Fn& entry, bool& available, std::string& missing) {
  entry = reinterpret_cast<Fn>(dlsym(module, name));
  if (entry) return;
  available = false;  // keep looking: every present entry is stored
  missing += missing.empty() ? name : std::string(", ") + name;
}

}  // namespace

bool PelmarkFunctions::Complete() const {
  return Start && Terminate && IsLogin && LoginResult && IsBigUser && GprsBaseInfoOk &&
         UserBaseInfoOk && Logout && GetLoginedUserLimit && GetLastLoginTime && GetServerIp &&
         GprsBaseInfoNum && GprsBaseInfoByIndex && GprsBaseInfoByGprs && UserBaseInfoNum &&
         UserBaseInfoByIndex && UserBaseInfoByName && SetChanelCmd && GetChanelCmd;
}

PelmarkBinding::PelmarkBinding(const std::string& libraryName) {
  available_ = true;
  module_ = dlopen(libraryName.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (!module_) {
    available_ = false;
    const char* reason = dlerror();
    loadError_ = reason ? reason : libraryName + ": cannot be loaded";
    return;
  }
  std::string missing;
  Lookup(module_, "Start", fn_.Start, available_, missing);
  Lookup(module_, "Terminate", fn_.Terminate, available_, missing);
  Lookup(module_, "IsLogin", fn_.IsLogin, available_, missing);
  Lookup(module_, "LoginResult", fn_.LoginResult, available_, missing);
  Lookup(module_, "IsBigUser", fn_.IsBigUser, available_, missing);
  Lookup(module_, "GprsBaseInfoOk", fn_.GprsBaseInfoOk, available_, missing);
  Lookup(module_, "UserBaseInfoOk", fn_.UserBaseInfoOk, available_, missing);
  Lookup(module_, "Logout", fn_.Logout, available_, missing);
  Lookup(module_, "GetLoginedUserLimit", fn_.GetLoginedUserLimit, available_, missing);
  Lookup(module_, "GetLastLoginTime", fn_.GetLastLoginTime, available_, missing);
  Lookup(module_, "GetServerIp", fn_.GetServerIp, available_, missing);
  Lookup(module_, "GprsBaseInfoNum", fn_.GprsBaseInfoNum, available_, missing);
  Lookup(module_, "GprsBaseInfoByIndex", fn_.GprsBaseInfoByIndex, available_, missing);
  Lookup(module_, "GprsBaseInfoByGprs", fn_.GprsBaseInfoByGprs, available_, missing);
  Lookup(module_, "UserBaseInfoNum", fn_.UserBaseInfoNum, available_, missing);
  Lookup(module_, "UserBaseInfoByIndex", fn_.UserBaseInfoByIndex, available_, missing);
  Lookup(module_, "UserBaseInfoByName", fn_.UserBaseInfoByName, available_, missing);
  Lookup(module_, "SetChanelCmd", fn_.SetChanelCmd, available_, missing);
  Lookup(module_, "GetChanelCmd", fn_.GetChanelCmd, available_, missing);
  if (!missing.empty()) loadError_ = libraryName + " lacks " + missing;
  fn_.ChanelCmdStat = reinterpret_cast<PelmarkChanelStatFn>(dlsym(module_, "ChanelCmdStat"));
}

PelmarkBinding::PelmarkBinding(const PelmarkFunctions& functions)
    : fn_(functions), available_(functions.Complete()) {
  if (!available_) loadError_ = "the link lacks an entry point";
}

PelmarkBinding::~PelmarkBinding() {
  if (module_) dlclose(module_);
}

}  // namespace quarnel
