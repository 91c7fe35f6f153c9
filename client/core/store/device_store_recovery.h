#pragma once
// Opening the local device table at start-up. The table is rebuilt from the
// server in every run, so a file that cannot be opened (damaged, or keyed
// with another database password) is kept aside under a new name and a
// fresh one takes its place; the caller tells the operator what happened.
#include <filesystem>
#include <string>
#include <string_view>

#include "core/store/device_store.h"

namespace quarnel {

struct DeviceStoreOpening {
  bool opened = false;
  // Opened in memory for this run: the file was left alone.
  bool inMemory = false;
  // Where the unreadable file went; empty when none was set aside.
  std::filesystem::path setAside;
  // What the status list should say; empty when the store opened at once.
  std::string statusText;
};

// stamp names the set-aside file: "<file name>.unreadable-<stamp>", with
// "-2", "-3" ... behind it when that name is taken. The file's -wal and
// -shm companions move with it.
DeviceStoreOpening OpenDeviceStoreOrSetAside(DeviceStore& store, const std::filesystem::path& path,
                                             std::string_view password, std::string_view stamp);

// For a database password that could not be unlocked: the file is never set
// aside for that. It is opened with defaultPassword when that is its
// password (or made with it when there is none); otherwise the run keeps
// the device table in memory and the file stays as it is.
DeviceStoreOpening OpenDeviceStoreWithoutItsPassword(DeviceStore& store, const std::filesystem::path& path,
                                                     std::string_view defaultPassword);

// "YYYYMMDD-HHMMSS" of the local time now.
std::string UnreadableFileStamp();

}  // namespace quarnel
