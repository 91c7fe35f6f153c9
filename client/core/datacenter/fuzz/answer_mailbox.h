#pragma once
// An in-process link for the answer decoders' harness: its mailbox hands out
// the answers the harness queued, at most one per poll pass, and marks the
// answer buffer behind each answer as unreadable for the address sanitizer,
// so a decoder that reads past the answer stops the run. Its device table
// holds a given number of made-up devices. Single-threaded, like the harness.
#include <sanitizer/asan_interface.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <deque>
#include <vector>

#include "core/datacenter/data_center.h"
#include "protocol/byte_order.h"

namespace quarnel::fuzz {

struct QueuedAnswer {
  int32_t code = 0;
  std::vector<uint8_t> bytes;  // the whole fetch: u32 L, i32 result, echo, data
};

struct AnswerMailbox {
  std::deque<QueuedAnswer> answers;
  bool handedThisPass = false;
  int devices = 0;
  int placed = 0;

  // The answer buffer and how much of it is readable: all of it until the
  // first fetch, afterwards the bytes of the last answer.
  uint8_t* buffer = nullptr;
  size_t readable = DataCenter::kAnswerBufferSize;

  void ExposeOnly(uint8_t* to, size_t size) {
    if (buffer != to) {
      if (buffer) ASAN_UNPOISON_MEMORY_REGION(buffer + readable, DataCenter::kAnswerBufferSize - readable);
      buffer = to;
      readable = DataCenter::kAnswerBufferSize;
    }
    if (size > readable) ASAN_UNPOISON_MEMORY_REGION(buffer + readable, size - readable);
    if (size < readable) ASAN_POISON_MEMORY_REGION(buffer + size, readable - size);
    readable = size;
  }
};

inline AnswerMailbox& Mailbox() {
  static AnswerMailbox mailbox;
  return mailbox;
}

extern "C" {
inline int MailboxStart(const char*, const char*, const char*, const unsigned char*, int) { return 1; }
inline void MailboxTerminate() {}
inline int MailboxOne() { return 1; }
inline int MailboxZero() { return 0; }
inline int MailboxPair(int32_t*) { return 0; }
inline int MailboxServerIp(const char*, uint32_t*) { return 0; }
inline int MailboxDeviceCount() { return Mailbox().devices; }
inline int MailboxDeviceByIndex(int slot, unsigned char* out) {
  if (slot < 1 || slot > Mailbox().devices) return 0;
  std::memset(out, 0, 208);
  out[0] = 0xF0;
  out[7] = static_cast<unsigned char>(slot);
  out[40] = 1;
  pelmark::PutI32(out + 56, 1000 * slot);
  std::snprintf(reinterpret_cast<char*>(out + 68), 8, "F%03d", slot);
  return 1;
}
inline int MailboxByGprs(const unsigned char*, unsigned char*) { return 0; }
inline int MailboxByIndex(int, unsigned char*) { return 0; }
inline int MailboxByName(const char*, unsigned char*) { return 0; }
inline int MailboxSet(int, const unsigned char*, int length) {
  if (length < 0) return 0;
  ++Mailbox().placed;
  return 1;
}
inline int MailboxGet(int code, unsigned char* buffer) {
  AnswerMailbox& m = Mailbox();
  if (m.handedThisPass || m.answers.empty() || m.answers.front().code != code) return 0;
  const std::vector<uint8_t> bytes = std::move(m.answers.front().bytes);
  m.answers.pop_front();
  m.handedThisPass = true;
  m.ExposeOnly(buffer, bytes.size());
  if (!bytes.empty()) std::memcpy(buffer, bytes.data(), bytes.size());
  return static_cast<int>(bytes.size());
}
}

inline PelmarkFunctions MailboxFunctions() {
  PelmarkFunctions f;
  f.Start = MailboxStart;
  f.Terminate = MailboxTerminate;
  f.IsLogin = MailboxOne;
  f.LoginResult = MailboxZero;
  f.IsBigUser = MailboxOne;
  f.GprsBaseInfoOk = MailboxOne;
  f.UserBaseInfoOk = MailboxOne;
  f.Logout = MailboxOne;
  f.GetLoginedUserLimit = MailboxPair;
  f.GetLastLoginTime = MailboxPair;
  f.GetServerIp = MailboxServerIp;
  f.GprsBaseInfoNum = MailboxDeviceCount;
  f.GprsBaseInfoByIndex = MailboxDeviceByIndex;
  f.GprsBaseInfoByGprs = MailboxByGprs;
  f.UserBaseInfoNum = MailboxZero;
  f.UserBaseInfoByIndex = MailboxByIndex;
  f.UserBaseInfoByName = MailboxByName;
  f.SetChanelCmd = MailboxSet;
  f.GetChanelCmd = MailboxGet;
  return f;
}

}  // namespace quarnel::fuzz
