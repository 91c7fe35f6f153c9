#pragma once
// Which data server serves a user: asked of the directory server (UDP port
// 8089), remembered in "user_ip.bin" in the current directory so that the
// last known address is still there when the directory is silent.
#include <cstdint>
#include <string>

namespace pelmark {

struct DirectoryLookupSettings {
  std::string host;                        // dotted IPv4 text or a host name
  uint16_t port = 8089;
  int timeoutMs = 800;
  std::string cachePath = "user_ip.bin";
  std::string errorLogPath;                // empty: beside the executable
};

// 1 with the four address bytes (first octet first) written behind address,
// from the directory or, when it does not answer, from the cache; else 0 and
// address untouched. The user name must have 4 to 15 characters. Calls are
// serialised process-wide, so two threads never rewrite the cache together.
int LookUpServerIp(const char* userName, uint32_t* address, const DirectoryLookupSettings& settings);

// The export's form: the directory host from PELMARK_DIRECTORY_HOST, port
// 8089, 800 ms.
int GetServerIp(const char* userName, uint32_t* address);

}  // namespace pelmark
