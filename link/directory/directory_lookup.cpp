#include "directory/directory_lookup.h"

#include <cstring>
#include <mutex>
#include <string_view>

#include "codec/link_keys.h"
#include "directory/directory_cache.h"
#include "directory/directory_query.h"
#include "directory/error_log.h"

namespace pelmark {
namespace {

std::mutex& LookupMutex() {
  static std::mutex mutex;
  return mutex;
}

}  // namespace

int LookUpServerIp(const char* userName, uint32_t* address, const DirectoryLookupSettings& settings) {
  if (!userName || !address) return 0;
  const size_t length = strnlen(userName, 16);
  if (length < 4 || length > 15) return 0;
  const std::string_view name(userName, length);

  std::lock_guard<std::mutex> lock(LookupMutex());
  in_addr host{};
  if (!ResolveDirectoryHost(settings.host, &host)) return 0;

  uint8_t answered[4] = {};
  const DirectoryReply reply = QueryDirectory(host, settings.port, name, settings.timeoutMs, answered);
  if (reply == DirectoryReply::kNoSocket) {
    AppendErrorLog(settings.errorLogPath.empty() ? ErrorLogPath() : settings.errorLogPath,
                   kSocketOpenFailedMessage);
    return 0;
  }

  DirectoryCache cache;
  cache.Load(settings.cachePath);
  if (reply == DirectoryReply::kAnswered) {
    // The answer counts even when it cannot be remembered.
    if (cache.Remember(name, answered)) cache.Save(settings.cachePath);
    std::memcpy(address, answered, 4);
    return 1;
  }
  uint8_t cached[4];
  if (!cache.Recall(name, cached)) return 0;
  std::memcpy(address, cached, 4);
  return 1;
}

int GetServerIp(const char* userName, uint32_t* address) {
  DirectoryLookupSettings settings;
  settings.host = DirectoryHost();
  return LookUpServerIp(userName, address, settings);
}

}  // namespace pelmark
