#pragma once
#include <string>
#include <string_view>

namespace quarnel {

// Replaces the file at path with bytes so that a crash leaves either the old
// or the new file, never a part of one: the bytes go to a temporary file in
// the same folder, which is flushed to disk and renamed over the target.
//
// - An existing file keeps its permission bits; a symbolic link keeps
//   pointing to the file it names, and that file is replaced.
// - An existing file that the process may not write, or that has no write
//   permission bit at all, is left alone (false),
//   as is everything when the folder does not allow a new file.
// Returns true only when the new content is in place.
bool WriteFileAtomically(const std::string& path, std::string_view bytes);

}  // namespace quarnel
