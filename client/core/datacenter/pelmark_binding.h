#pragma once
// PelmarkBinding: the program's binding to the server-link library, loaded at run
// time by file name. A missing library or a missing export leaves the binding
// unavailable; every caller then treats its call as failed.
#include <string>

#include "pelmark.h"

namespace quarnel {

// The exports the program binds, in lookup order.
struct PelmarkFunctions {
  PelmarkStartFn Start = nullptr;
  PelmarkVoidFn Terminate = nullptr;
  PelmarkIntFn IsLogin = nullptr;
  PelmarkIntFn LoginResult = nullptr;
  PelmarkIntFn IsBigUser = nullptr;
  PelmarkIntFn GprsBaseInfoOk = nullptr;
  PelmarkIntFn UserBaseInfoOk = nullptr;
  PelmarkIntFn Logout = nullptr;
  PelmarkPairFn GetLoginedUserLimit = nullptr;
  PelmarkPairFn GetLastLoginTime = nullptr;
  PelmarkServerIpFn GetServerIp = nullptr;
  PelmarkIntFn GprsBaseInfoNum = nullptr;
  PelmarkRecordByIndexFn GprsBaseInfoByIndex = nullptr;
  PelmarkRecordByIdFn GprsBaseInfoByGprs = nullptr;
  PelmarkIntFn UserBaseInfoNum = nullptr;
  PelmarkRecordByIndexFn UserBaseInfoByIndex = nullptr;
  PelmarkRecordByNameFn UserBaseInfoByName = nullptr;
  PelmarkSetChanelFn SetChanelCmd = nullptr;
  PelmarkGetChanelFn GetChanelCmd = nullptr;
  // Optional: the mailbox's state. Without it a placed command counts as
  // lost once the link must have dropped it.
  PelmarkChanelStatFn ChanelCmdStat = nullptr;

  // The 19 entries are all there (the mailbox state is not needed).
  bool Complete() const;
};

class PelmarkBinding {
 public:
  // Loads the library through the normal search of the dynamic loader (no
  // path unless the name carries one) and looks up the 19 names.
  explicit PelmarkBinding(const std::string& libraryName = PELMARK_LIBRARY_NAME);
  // Binds a table of functions given by the caller (an in-process link).
  explicit PelmarkBinding(const PelmarkFunctions& functions);
  // Unloads the library; does not call Terminate (the data center does).
  virtual ~PelmarkBinding();

  PelmarkBinding(const PelmarkBinding&) = delete;
  PelmarkBinding& operator=(const PelmarkBinding&) = delete;

  // True only when every one of the 19 entries was found.
  bool Available() const { return available_; }
  // Why the binding is not available: the loader's message, or the exports
  // that are missing. Empty when it is available.
  const std::string& LoadError() const { return loadError_; }
  const PelmarkFunctions& Functions() const { return fn_; }

 private:
  PelmarkFunctions fn_;
  void* module_ = nullptr;
  bool available_ = false;
  std::string loadError_;
};

}  // namespace quarnel
