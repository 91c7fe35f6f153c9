#pragma once
// The session's in-memory tables: 800 device slots, 800 user slots, the two
// archives of records the server hands out once, and the detail table, with
// the per-user cache file behind the archives and the detail table.
//
// Not locked itself: the session holds its tables lock around every call.
// Every operation fails (false / 0) while the tables are not allocated.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace pelmark {

class BaseTables {
 public:
  BaseTables();
  ~BaseTables();
  BaseTables(const BaseTables&) = delete;
  BaseTables& operator=(const BaseTables&) = delete;

  // Zero-filled allocation (at Start; when out of memory the tables stay
  // unallocated) and release (at Terminate).
  void Allocate();
  void Release();
  bool IsAllocated() const;

  // Poll replies; records are whole 208-byte / 72-byte records.
  void ApplyDeviceReply(const uint8_t* records, int count, bool fullList);
  void ApplyUserReply(const uint8_t* records, int count, bool fullList);
  // Records handed out once; 20-byte / 256-byte records.
  void StoreShortRecords(const uint8_t* records, int count);
  void StoreLongRecords(const uint8_t* records, int count);

  // Stamp lists of the polls: 4 bytes per occupied slot in slot order.
  // dst holds at least 800 * 4 bytes; returns the bytes written.
  int WriteDeviceStamps(uint8_t* dst) const;
  int WriteUserStamps(uint8_t* dst) const;

  // Housekeeping every 3 seconds.
  void PurgeDetails();
  void RefreshDetailFlags();
  bool ArchivesChanged() const;
  void ClearArchivesChanged();

  // Cache file "<user>.bin" with backup "<user>.bak" in the current directory
  // (bytes of the user name that could leave that directory are written as
  // %XX). Loading takes a valid cache file (exactly 2,687,488 data bytes and
  // the right checksum), else a valid backup, which then becomes the cache
  // file; with neither the archives and the detail table are left zero. Saving writes and flushes the backup, renames it
  // over the cache file and clears the changed flag; a failed save keeps it.
  bool LoadCache(const std::string& userName);
  // Allocate() followed by LoadCache(): the result of the load. The freshly
  // zeroed tables are not wiped a second time when no file was read.
  bool AllocateAndLoadCache(const std::string& userName);
  bool SaveCache(const std::string& userName);
  // The cache's data part (archives and detail table, 2,687,488 bytes): loads
  // an image of exactly that size; the allocated bytes in file order.
  bool LoadCacheImage(const uint8_t* data, size_t size);
  const uint8_t* CachedTables() const;

  // Lookups: copies into the caller's buffer, written only on success.
  int CountDevices() const;
  bool DeviceByIndex(int slot, uint8_t* out208) const;
  bool DeviceById(const uint8_t* id8, uint8_t* out208) const;
  int CountUsers() const;
  bool UserByIndex(int slot, uint8_t* out72) const;
  bool UserByName(const char* name, uint8_t* out72) const;

 private:
  // A valid cache file, else a valid backup, read into the tables; `read`
  // tells whether an invalid file's bytes may have reached them.
  bool ReadCacheFiles(const std::string& userName, bool& read);

  struct Storage;
  std::unique_ptr<Storage> s_;
  bool archivesChanged_ = false;
};

}  // namespace pelmark
