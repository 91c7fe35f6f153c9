#pragma once
// Sizes of the tables and of the per-user cache file that holds the two
// archives and the detail table, back to back, followed by a CRC-32.
#include <cstddef>

namespace pelmark {

inline constexpr int kTableSlots = 800;

inline constexpr int kArchiveEntries = 512;
inline constexpr int kArchiveDropOnWrap = 64;  // oldest entries dropped when full
inline constexpr int kArchiveTextOffset = 4;   // device text, bytes 8-39 of its record
inline constexpr int kArchiveTextSize = 32;
inline constexpr int kArchiveRecordOffset = 36;
inline constexpr int kShortEntrySize = 56;
inline constexpr int kLongEntrySize = 292;

inline constexpr int kDetailEntries = 128;
inline constexpr int kDetailEntrySize = 19604;
inline constexpr int kDetailStampOffset = 19602;

inline constexpr size_t kShortArchiveBytes = size_t{kArchiveEntries} * kShortEntrySize;  // 28,672
inline constexpr size_t kLongArchiveBytes = size_t{kArchiveEntries} * kLongEntrySize;    // 149,504
inline constexpr size_t kDetailTableBytes = size_t{kDetailEntries} * kDetailEntrySize;   // 2,509,312

inline constexpr size_t kShortArchiveOffset = 0;
inline constexpr size_t kLongArchiveOffset = kShortArchiveOffset + kShortArchiveBytes;
inline constexpr size_t kDetailTableOffset = kLongArchiveOffset + kLongArchiveBytes;
inline constexpr size_t kCacheDataBytes = kDetailTableOffset + kDetailTableBytes;  // 2,687,488
inline constexpr size_t kFileChecksumSize = 4;

static_assert(kCacheDataBytes == 2687488);

}  // namespace pelmark
