// config.ini as the program reads it at every start and writes it at exit,
// loaded from arbitrary bytes. Checks:
// - a read rewrites the file in the canonical layout, and a file in that
//   layout is written back byte for byte with the same settings;
// - a load that stopped at a line it cannot read keeps that line and every
//   byte behind it, unchanged, at the end of the file, through reads and
//   writes alike;
// - settings written and read back are what the file can hold of them: the
//   same flags and numbers, text through the code page and length limits,
//   passwords whole (or empty when too long to store).
// The files live in a folder in memory.
#include <fcntl.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/settings/ini_file.h"
#include "core/settings/settings_file.h"
#include "fuzz_check.h"
#include "fuzz_work_dir.h"

namespace {

using quarnel::ClientSettings;

using pelmark::fuzz::Check;

std::string ReadAll(const std::string& path) {
  std::string bytes;
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  Check(fd >= 0);
  char buffer[8192];
  for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) bytes.append(buffer, static_cast<size_t>(got));
  ::close(fd);
  return bytes;
}

void WriteAll(const std::string& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  Check(fd >= 0);
  Check(::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size()));
  ::close(fd);
}

// The bytes from the first line the loader cannot read to the end of the
// file: a line (ended by LF, the CRs before it not counted) that is not
// empty and begins with a byte outside 0x20-0x7E.
std::string_view UnreadableTail(std::string_view bytes) {
  for (size_t start = 0; start < bytes.size();) {
    const size_t feed = bytes.find('\n', start);
    const size_t end = feed == std::string_view::npos ? bytes.size() : feed;
    std::string_view line = bytes.substr(start, end - start);
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (!line.empty() && (static_cast<uint8_t>(line[0]) < 0x20 || static_cast<uint8_t>(line[0]) > 0x7E))
      return bytes.substr(start);
    start = end + 1;
  }
  return {};
}

// What a write and a read make of the settings: text through the file's
// encoding and length limits; flags and numbers unchanged (a read already
// brought them into range). Protected values are compared on their own.
ClientSettings AfterOnePass(const ClientSettings& settings, quarnel::IniTextEncoding encoding) {
  ClientSettings expected = settings;
  for (std::string* text : {&expected.ip, &expected.port, &expected.user, &expected.map.tileUrl,
                            &expected.map.tileDatum, &expected.map.conversionUrl, &expected.map.placeSearchUrl})
    *text = quarnel::IniTextToUtf8(quarnel::Utf8ToIniText(*text, encoding), encoding);
  return expected;
}

bool SameOrEmptied(const std::string& read, const std::string& written) {
  return read == written || read.empty();
}

struct Files {
  pelmark::fuzz::WorkDir folder{"settings-file-fuzz"};
  quarnel::SettingsLocation where{folder.File("config.ini"), folder.File("secret.key")};
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  // The loader reports each line it stops at on standard output.
  const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  if (null >= 0) ::dup2(null, STDOUT_FILENO);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Files files;
  const quarnel::SettingsLocation& where = files.where;
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::string_view tail = UnreadableTail(input);
  WriteAll(where.iniPath, input);

  ClientSettings first;
  const bool whole = quarnel::ReadSettings(first, where);
  Check(!whole || tail.empty());
  const std::string canonical = ReadAll(where.iniPath);
  Check(canonical.ends_with(tail));

  // The canonical file: loaded and saved without a change, byte for byte.
  ClientSettings second;
  Check(quarnel::ReadSettings(second, where) == whole);
  Check(second == first);
  Check(ReadAll(where.iniPath) == canonical);

  // Written and read back: what the file can hold of each value, in the
  // encoding the file was read in.
  quarnel::IniFile document(where.iniPath);
  document.LoadFile();
  const quarnel::IniTextEncoding encoding = document.Encoding();
  Check(quarnel::WriteSettings(first, where));
  ClientSettings third;
  quarnel::ReadSettings(third, where);
  Check(ReadAll(where.iniPath).ends_with(tail));
  // A protected value too long for the file (from about 1,500 bytes) is
  // stored as empty.
  ClientSettings expected = AfterOnePass(first, encoding);
  Check(SameOrEmptied(third.password, first.password) && SameOrEmptied(third.databasePassword, first.databasePassword) &&
        SameOrEmptied(third.map.accessKey, first.map.accessKey));
  expected.password = third.password;
  expected.databasePassword = third.databasePassword;
  expected.map.accessKey = third.map.accessKey;
  Check(third == expected);
  return 0;
}
