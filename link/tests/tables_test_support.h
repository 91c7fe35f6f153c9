#pragma once
// Helpers for the tables, mailbox and directory tests: records built byte by
// byte, and a fixture that runs each test in a fresh temporary directory.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "codec/commands.h"

namespace pelmark::testing {

using Bytes = std::vector<uint8_t>;

// Instrument ID 01 02 .. 07 n, never all zero.
inline Bytes DeviceId(uint8_t n) { return {1, 2, 3, 4, 5, 6, 7, n}; }

inline Bytes MakeDevice(uint8_t n, const char* address = "site") {
  Bytes d(kGprsBaseInfoSize, 0);
  const Bytes id = DeviceId(n);
  std::memcpy(d.data(), id.data(), id.size());
  std::strncpy(reinterpret_cast<char*>(d.data() + 8), address, 31);
  d[56] = n;  // remaining amount, distinguishes versions of a record
  d[204] = n;
  d[205] = 0xA0;
  d[206] = n;
  d[207] = 0xB0;
  return d;
}

inline Bytes MakeUser(const char* name, uint8_t tag = 0) {
  Bytes u(kUserBaseInfoSize, 0);
  std::memcpy(u.data(), name, strnlen(name, 16));
  u[64] = tag;
  u[68] = tag;
  u[70] = static_cast<uint8_t>(tag + 1);
  return u;
}

// A record of the given size for device n whose tail carries `serial`.
inline Bytes MakeArchiveRecord(int size, uint8_t device, uint32_t serial) {
  Bytes r(static_cast<size_t>(size), 0);
  const Bytes id = DeviceId(device);
  std::memcpy(r.data(), id.data(), id.size());
  std::memcpy(r.data() + 8, &serial, sizeof serial);
  return r;
}

inline Bytes Join(const std::vector<Bytes>& parts) {
  Bytes all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

// Runs a test in a new empty directory and returns to the old one after.
class TempDirTest : public ::testing::Test {
 protected:
  void SetUp() override {
    previous_ = std::filesystem::current_path();
    std::string pattern = (std::filesystem::temp_directory_path() / "pelmark-test-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    std::filesystem::current_path(dir_);
  }
  void TearDown() override {
    std::filesystem::current_path(previous_);
    std::error_code ignored;
    std::filesystem::remove_all(dir_, ignored);
  }
  // Names of the entries in the temporary directory.
  std::vector<std::string> Entries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(dir_)) names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

  std::filesystem::path previous_;
  std::filesystem::path dir_;
};

}  // namespace pelmark::testing
