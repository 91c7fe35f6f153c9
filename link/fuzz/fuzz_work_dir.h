#pragma once
// A private folder (in memory where possible) that a harness enters for the
// length of one run, for code that writes files in the current directory.
// The harness leaves it again after each run, so libFuzzer's relative corpus
// and artifact paths keep working. The folder goes with the object (at exit
// for a harness's static one); a run stopped by a crash leaves it behind.
#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace pelmark::fuzz {

class WorkDir {
 public:
  explicit WorkDir(const char* prefix) {
    const std::filesystem::path base =
        std::filesystem::exists("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
    std::string dir = (base / (std::string(prefix) + "-XXXXXX")).string();
    if (!::mkdtemp(dir.data())) std::abort();
    fd_ = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) std::abort();
    path_ = dir;
  }
  ~WorkDir() {
    ::close(fd_);
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  WorkDir(const WorkDir&) = delete;
  WorkDir& operator=(const WorkDir&) = delete;

  // Enters the folder until the returned guard ends.
  class Inside {
   public:
    explicit Inside(int dirFd) : back_(::open(".", O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
      if (back_ < 0 || ::fchdir(dirFd) != 0) std::abort();
    }
    ~Inside() {
      if (::fchdir(back_) != 0) std::abort();
      ::close(back_);
    }
    Inside(const Inside&) = delete;
    Inside& operator=(const Inside&) = delete;

   private:
    int back_;
  };
  int fd() const { return fd_; }
  // The folder's absolute path, for code that takes file names.
  const std::string& path() const { return path_; }
  std::string File(const char* name) const { return path_ + "/" + name; }

 private:
  int fd_ = -1;
  std::string path_;
};

}  // namespace pelmark::fuzz
