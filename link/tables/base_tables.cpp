#include "tables/base_tables.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <utility>

#include "protocol/byte_order.h"
#include "codec/checksum.h"
#include "codec/commands.h"
#include "codec/text_field.h"
#include "tables/cache_file_name.h"
#include "tables/cache_layout.h"
#include "tables/checked_image.h"
#include "tables/durable_file.h"
#include "tables/record_archive.h"
#include "tables/zeroed_bytes.h"

namespace pelmark {
namespace {

constexpr int kDeviceTextOffset = 8;
constexpr int kDetailTrackingOffset = 42;
constexpr int kDetailOutdatedOffset = 45;
constexpr int kDeviceDetailStampOffset = 202;
constexpr int kDeviceStampsOffset = 204;
constexpr int kUserStampsOffset = 68;
constexpr int kStampsSize = 4;

// IDs compared as one 8-byte word: every lookup scans 800 slots.
static_assert(kInstrumentIdSize == sizeof(uint64_t));
uint64_t IdWord(const uint8_t* id) {
  uint64_t word;
  std::memcpy(&word, id, sizeof word);
  return word;
}

bool IsZeroId(const uint8_t* id) { return IdWord(id) == 0; }

bool SameId(const uint8_t* a, const uint8_t* b) { return IdWord(a) == IdWord(b); }

// The name of a user record when it has 4 to 15 characters, else empty.
std::string_view ValidUserName(const uint8_t* record) {
  const size_t n = FieldTextLength(record, kTextFieldSize);
  if (n < 4 || n > 15) return {};
  return {reinterpret_cast<const char*>(record), n};
}

}  // namespace

struct BaseTables::Storage {
  static constexpr size_t kDeviceBytes = size_t{kTableSlots} * kGprsBaseInfoSize;
  static constexpr size_t kUserBytes = size_t{kTableSlots} * kUserBaseInfoSize;
  static constexpr size_t kTotal = kDeviceBytes + kUserBytes + kCacheDataBytes;

  explicit Storage(ZeroedBytes memory) : block(std::move(memory)) {}

  ZeroedBytes block;
  uint8_t* const devices = block.get();
  uint8_t* const users = devices + kDeviceBytes;
  // Short archive, long archive and detail table, laid out as in the file.
  uint8_t* const cached = users + kUserBytes;

  // The parts that may hold other bytes than zero since the memory was last
  // zero, so that reusing it clears only those: a start must not cost a pass
  // over megabytes that were never touched.
  enum Part : uint8_t { kDevicePart = 1, kUserPart = 2, kShortPart = 4, kLongPart = 8, kDetailPart = 16 };
  static constexpr uint8_t kCachedParts = kShortPart | kLongPart | kDetailPart;
  uint8_t written = 0;
  void Touch(uint8_t parts) { written |= parts; }

  void Zero() {
    if (written & kDevicePart) std::memset(devices, 0, kDeviceBytes);
    if (written & kUserPart) std::memset(users, 0, kUserBytes);
    if (written & kShortPart) std::memset(cached + kShortArchiveOffset, 0, kShortArchiveBytes);
    if (written & kLongPart) std::memset(cached + kLongArchiveOffset, 0, kLongArchiveBytes);
    if (written & kDetailPart) std::memset(cached + kDetailTableOffset, 0, kDetailTableBytes);
    written = 0;
  }
  uint8_t* Device(int i) { return devices + size_t(i) * kGprsBaseInfoSize; }
  const uint8_t* Device(int i) const { return devices + size_t(i) * kGprsBaseInfoSize; }
  uint8_t* User(int i) { return users + size_t(i) * kUserBaseInfoSize; }
  const uint8_t* User(int i) const { return users + size_t(i) * kUserBaseInfoSize; }
  uint8_t* Detail(int i) { return cached + kDetailTableOffset + size_t(i) * kDetailEntrySize; }
  RecordArchive ShortArchive() { return {cached + kShortArchiveOffset, kShortEntrySize, kShortRecordSize}; }
  RecordArchive LongArchive() { return {cached + kLongArchiveOffset, kLongEntrySize, kLongRecordSize}; }

  int FindDevice(const uint8_t* id) const {
    for (int i = 0; i < kTableSlots; ++i)
      if (SameId(Device(i), id)) return i;
    return -1;
  }
  // First (or last) user slot whose name equals `name` exactly.
  int FindUser(std::string_view name, bool last) const {
    int found = -1;
    for (int i = 0; i < kTableSlots; ++i) {
      if (ValidUserName(User(i)) != name) continue;
      found = i;
      if (!last) break;
    }
    return found;
  }
  bool TracksDetailOf(const uint8_t* id) const {
    for (int i = 0; i < kTableSlots; ++i)
      if (SameId(Device(i), id) && Device(i)[kDetailTrackingOffset] == 1) return true;
    return false;
  }
};

BaseTables::BaseTables() = default;
BaseTables::~BaseTables() = default;

void BaseTables::Allocate() {
  if (s_) {
    s_->Zero();  // reuses the memory
  } else if (ZeroedBytes memory = AllocateZeroed(Storage::kTotal)) {
    s_ = std::make_unique<Storage>(std::move(memory));
  }
  archivesChanged_ = false;
}

void BaseTables::Release() {
  s_.reset();
  archivesChanged_ = false;
}

bool BaseTables::IsAllocated() const { return s_ != nullptr; }

void BaseTables::ApplyDeviceReply(const uint8_t* records, int count, bool fullList) {
  if (!s_ || count < 0 || (count > 0 && !records)) return;
  s_->Touch(Storage::kDevicePart);
  if (fullList) {
    std::memset(s_->devices, 0, Storage::kDeviceBytes);
    const int kept = count < kTableSlots ? count : kTableSlots;
    if (kept > 0) std::memcpy(s_->devices, records, size_t(kept) * kGprsBaseInfoSize);
    return;
  }
  for (int r = 0; r < count; ++r) {
    const uint8_t* record = records + size_t(r) * kGprsBaseInfoSize;
    if (IsZeroId(record)) continue;
    const int slot = s_->FindDevice(record);
    if (slot >= 0) std::memcpy(s_->Device(slot), record, kGprsBaseInfoSize);
  }
}

void BaseTables::ApplyUserReply(const uint8_t* records, int count, bool fullList) {
  if (!s_ || count < 0 || (count > 0 && !records)) return;
  s_->Touch(Storage::kUserPart);
  if (fullList) {
    std::memset(s_->users, 0, Storage::kUserBytes);
    const int kept = count < kTableSlots ? count : kTableSlots;
    if (kept > 0) std::memcpy(s_->users, records, size_t(kept) * kUserBaseInfoSize);
    return;
  }
  for (int r = 0; r < count; ++r) {
    const uint8_t* record = records + size_t(r) * kUserBaseInfoSize;
    const std::string_view name = ValidUserName(record);
    if (name.empty()) continue;
    const int slot = s_->FindUser(name, false);
    if (slot >= 0) std::memcpy(s_->User(slot), record, kUserBaseInfoSize);
  }
}

void BaseTables::StoreShortRecords(const uint8_t* records, int count) {
  if (!s_ || !records) return;
  s_->Touch(Storage::kShortPart);
  RecordArchive archive = s_->ShortArchive();
  for (int r = 0; r < count; ++r) {
    const uint8_t* record = records + size_t(r) * kShortRecordSize;
    const int slot = IsZeroId(record) ? -1 : s_->FindDevice(record);
    if (archive.Insert(record, slot >= 0 ? s_->Device(slot) + kDeviceTextOffset : nullptr)) archivesChanged_ = true;
  }
}

void BaseTables::StoreLongRecords(const uint8_t* records, int count) {
  if (!s_ || !records) return;
  s_->Touch(Storage::kLongPart);
  RecordArchive archive = s_->LongArchive();
  for (int r = 0; r < count; ++r) {
    const uint8_t* record = records + size_t(r) * kLongRecordSize;
    const int slot = IsZeroId(record) ? -1 : s_->FindDevice(record);
    if (archive.Insert(record, slot >= 0 ? s_->Device(slot) + kDeviceTextOffset : nullptr)) archivesChanged_ = true;
  }
}

int BaseTables::WriteDeviceStamps(uint8_t* dst) const {
  if (!s_ || !dst) return 0;
  int written = 0;
  for (int i = 0; i < kTableSlots; ++i) {
    if (IsZeroId(s_->Device(i))) continue;
    std::memcpy(dst + written, s_->Device(i) + kDeviceStampsOffset, kStampsSize);
    written += kStampsSize;
  }
  return written;
}

int BaseTables::WriteUserStamps(uint8_t* dst) const {
  if (!s_ || !dst) return 0;
  int written = 0;
  for (int i = 0; i < kTableSlots; ++i) {
    if (ValidUserName(s_->User(i)).empty()) continue;
    std::memcpy(dst + written, s_->User(i) + kUserStampsOffset, kStampsSize);
    written += kStampsSize;
  }
  return written;
}

void BaseTables::PurgeDetails() {
  if (!s_) return;
  for (int d = 0; d < kDetailEntries; ++d) {
    uint8_t* detail = s_->Detail(d);
    if (IsZeroId(detail) || s_->TracksDetailOf(detail)) continue;
    std::memset(detail, 0, kDetailEntrySize);
    archivesChanged_ = true;
  }
}

void BaseTables::RefreshDetailFlags() {
  if (!s_) return;
  s_->Touch(Storage::kDevicePart);
  for (int i = 0; i < kTableSlots; ++i) {
    uint8_t* device = s_->Device(i);
    if (IsZeroId(device) || device[kDetailTrackingOffset] != 1) continue;
    uint8_t outdated = 1;
    for (int d = 0; d < kDetailEntries; ++d) {
      const uint8_t* detail = s_->Detail(d);
      if (!SameId(detail, device)) continue;
      outdated = std::memcmp(detail + kDetailStampOffset, device + kDeviceDetailStampOffset, 2) != 0;
      break;
    }
    device[kDetailOutdatedOffset] = outdated;
  }
}

bool BaseTables::ArchivesChanged() const { return archivesChanged_; }
void BaseTables::ClearArchivesChanged() { archivesChanged_ = false; }

bool BaseTables::ReadCacheFiles(const std::string& userName, bool& read) {
  read = false;
  const std::string cacheName = CacheFileName(userName);
  if (!s_ || cacheName.empty()) return false;  // read stays false: nothing to wipe
  // Read straight into the tables: no second copy of 2.6 MB.
  uint8_t* tables = s_->cached;
  const bool cacheValid = ReadCheckedFileInto(cacheName, tables, kCacheDataBytes, &read);
  if (read) s_->Touch(Storage::kCachedParts);
  if (cacheValid) return true;
  const std::string backupName = CacheBackupFileName(userName);
  const bool backupValid = ReadCheckedFileInto(backupName, tables, kCacheDataBytes, &read);
  if (read) s_->Touch(Storage::kCachedParts);
  if (backupValid) {
    // The valid backup becomes the cache file in one step; should that fail
    // the backup stays and its data is still used.
    ReplaceFileDurably(backupName, cacheName);
    return true;
  }
  return false;
}

bool BaseTables::LoadCache(const std::string& userName) {
  if (!s_ || CacheFileName(userName).empty()) return false;
  bool read = false;
  if (ReadCacheFiles(userName, read)) return true;
  // Whatever the tables held, or an invalid file left in them, goes.
  std::memset(s_->cached, 0, kCacheDataBytes);
  return false;
}

bool BaseTables::AllocateAndLoadCache(const std::string& userName) {
  Allocate();
  bool read = false;
  if (ReadCacheFiles(userName, read)) return true;
  // Only an invalid file's bytes need wiping: touching the untouched pages
  // of a fresh allocation would cost more than the rest of a start.
  if (read) std::memset(s_->cached, 0, kCacheDataBytes);
  return false;
}

bool BaseTables::LoadCacheImage(const uint8_t* data, size_t size) {
  if (!s_ || !data || size != kCacheDataBytes) return false;
  s_->Touch(Storage::kCachedParts);
  std::memcpy(s_->cached, data, kCacheDataBytes);
  return true;
}

bool BaseTables::SaveCache(const std::string& userName) {
  const std::string cacheName = CacheFileName(userName);
  if (!s_ || cacheName.empty()) return false;
  const std::string backupName = CacheBackupFileName(userName);
  uint8_t checksum[4];
  PutU32(checksum, FileChecksum(s_->cached, kCacheDataBytes));
  // Until the rename the old cache file stays untouched; after it the new one
  // is complete on disk, so a crash at any point leaves a valid file.
  if (!WriteFileDurably(backupName, {{s_->cached, kCacheDataBytes}, {checksum, sizeof checksum}}))
    return false;
  if (!ReplaceFileDurably(backupName, cacheName)) return false;
  archivesChanged_ = false;
  return true;
}

const uint8_t* BaseTables::CachedTables() const { return s_ ? s_->cached : nullptr; }

int BaseTables::CountDevices() const {
  if (!s_) return 0;
  int n = 0;
  for (int i = 0; i < kTableSlots; ++i) n += !IsZeroId(s_->Device(i));
  return n;
}

bool BaseTables::DeviceByIndex(int slot, uint8_t* out208) const {
  if (!s_ || !out208 || slot < 1 || slot > kTableSlots) return false;
  const uint8_t* device = s_->Device(slot - 1);
  if (IsZeroId(device)) return false;
  std::memcpy(out208, device, kGprsBaseInfoSize);
  return true;
}

bool BaseTables::DeviceById(const uint8_t* id8, uint8_t* out208) const {
  if (!s_ || !out208 || !id8 || IsZeroId(id8)) return false;
  const int slot = s_->FindDevice(id8);
  if (slot < 0) return false;
  std::memcpy(out208, s_->Device(slot), kGprsBaseInfoSize);
  return true;
}

int BaseTables::CountUsers() const {
  if (!s_) return 0;
  int n = 0;
  for (int i = 0; i < kTableSlots; ++i) n += !ValidUserName(s_->User(i)).empty();
  return n;
}

bool BaseTables::UserByIndex(int slot, uint8_t* out72) const {
  if (!s_ || !out72 || slot < 1 || slot > kTableSlots) return false;
  const uint8_t* user = s_->User(slot - 1);
  if (ValidUserName(user).empty()) return false;
  std::memcpy(out72, user, kUserBaseInfoSize);
  return true;
}

bool BaseTables::UserByName(const char* name, uint8_t* out72) const {
  if (!s_ || !out72 || !name) return false;
  const size_t n = strnlen(name, kTextFieldSize);
  if (n < 4 || n > 15) return false;
  const int slot = s_->FindUser({name, n}, true);
  if (slot < 0) return false;
  std::memcpy(out72, s_->User(slot), kUserBaseInfoSize);
  return true;
}

}  // namespace pelmark
