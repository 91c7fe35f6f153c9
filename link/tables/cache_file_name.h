#pragma once
// File names of a user's cache ("<user>.bin") and its backup ("<user>.bak").
//
// The user name comes from the caller, so every byte that could lead the name
// out of the current directory or hide the file is written as %XX: '/', '\\',
// control bytes, a leading '.', and '%' itself so that the encoding stays
// unambiguous. All other bytes, GBK text included, are kept as they are.
#include <string>

namespace pelmark {

// The encoded name stem; empty for an empty user name.
std::string EncodeFileNameStem(const std::string& userName);

// "<stem>.bin" / "<stem>.bak"; empty when the user name is empty.
std::string CacheFileName(const std::string& userName);
std::string CacheBackupFileName(const std::string& userName);

}  // namespace pelmark
