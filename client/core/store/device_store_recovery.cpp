#include "core/store/device_store_recovery.h"

#include <ctime>
#include <system_error>

namespace quarnel {
namespace {

namespace fs = std::filesystem;

// SQLite keeps these beside the file; they belong to it.
constexpr const char* kCompanions[] = {"-wal", "-shm"};

fs::path FreeAsideName(const fs::path& path, std::string_view stamp) {
  const std::string base = path.string() + ".unreadable-" + std::string(stamp);
  fs::path candidate = base;
  std::error_code error;
  for (int n = 2; fs::exists(candidate, error); ++n) candidate = base + "-" + std::to_string(n);
  return candidate;
}

bool MoveAside(const fs::path& path, const fs::path& aside) {
  std::error_code error;
  fs::rename(path, aside, error);
  if (error) return false;
  for (const char* suffix : kCompanions) {
    const fs::path companion = path.string() + suffix;
    if (fs::exists(companion, error)) fs::rename(companion, aside.string() + suffix, error);
  }
  return true;
}

}  // namespace

DeviceStoreOpening OpenDeviceStoreOrSetAside(DeviceStore& store, const fs::path& path, std::string_view password,
                                             std::string_view stamp) {
  DeviceStoreOpening result;
  if (store.OpenDeviceStore(path, password)) {
    result.opened = true;
    return result;
  }
  std::error_code error;
  if (fs::is_regular_file(path, error)) {
    const fs::path aside = FreeAsideName(path, stamp);
    if (MoveAside(path, aside)) {
      result.setAside = aside;
      result.opened = store.OpenDeviceStore(path, password);
    }
  }
  if (result.opened) {
    result.statusText = "本地数据库无法打开，已改名为" + result.setAside.filename().string() +
                        "保留，并新建了本地数据库！";
  } else {
    result.statusText = "本地数据库无法打开，设备列表无法显示！";
  }
  return result;
}

DeviceStoreOpening OpenDeviceStoreWithoutItsPassword(DeviceStore& store, const fs::path& path,
                                                     std::string_view defaultPassword) {
  DeviceStoreOpening result;
  if (store.OpenDeviceStore(path, defaultPassword)) {
    result.opened = true;
    return result;
  }
  result.opened = store.OpenDeviceStore(":memory:", defaultPassword);
  result.inMemory = result.opened;
  result.statusText = "本地数据库的密码无法解密，本次运行不使用本地数据库文件（文件保持不变）！";
  return result;
}

std::string UnreadableFileStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

}  // namespace quarnel
