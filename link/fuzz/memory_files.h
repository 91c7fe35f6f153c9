#pragma once
// Files held in memory in place of the disk, for a harness whose code under
// test keeps its data in files.
//
// A harness that links memory_files.cpp gets the library's durable-file
// functions (tables/durable_file.h) from there: its own object defines them,
// so the linker never takes the real ones out of the tables archive (were one
// left out here, the archive's would be taken as well and the link would fail
// on the symbols defined twice). The code under test then reads and writes
// these files without a system call: a read or write of the 2.6 MB cache file
// costs a copy, not the kernel's page work on a folder in memory.
//
// The file functions behave as the real ones do on a disk that never fails,
// unless the harness refuses writes (a full disk: the half-written file is
// removed) or renames (the names stay as they were).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace pelmark::fuzz {

class MemoryFiles {
 public:
  struct File {
    bool present = false;
    std::vector<uint8_t> bytes;  // its buffer outlives the file, so runs reuse it
    uint64_t version = 0;        // changes whenever the file is written, removed or renamed to
  };

  // The one store the durable-file functions use.
  static MemoryFiles& Instance();

  // Creates or replaces the file with `size` zero bytes, to be filled by the caller.
  std::vector<uint8_t>& Create(const std::string& name, size_t size);
  void Remove(const std::string& name);
  // Room for a file of `capacity` bytes under the name (and under every name
  // its buffer moves to by a rename), so that no run has to grow a buffer.
  void Reserve(const std::string& name, size_t capacity) { files_[name].bytes.reserve(capacity); }
  // The file, or null when it does not exist.
  const File* Find(const std::string& name) const;

  bool refuseWrites = false;
  bool refuseRenames = false;

  // The durable-file functions' side.
  File& Entry(const std::string& name) { return files_[name]; }
  uint64_t NextVersion() { return ++versions_; }

 private:
  std::map<std::string, File> files_;
  uint64_t versions_ = 0;
};

}  // namespace pelmark::fuzz
