#pragma once
// Starts the real sandrel-dataserver binary on loopback with a port chosen by
// the system, and stops it with SIGTERM.
#include <sys/types.h>

#include <string>
#include <vector>

namespace sandrel::testing {

class ServerProcess {
 public:
  // Starts `binary` with the arguments plus --bind 127.0.0.1 --port P
  // --port-file F (P = `port`, 0 by default) and waits up to 10 s for the
  // port file. Check Started().
  ServerProcess(const std::string& binary, const std::vector<std::string>& args, const std::string& workDir,
                int port = 0);
  ~ServerProcess();
  ServerProcess(const ServerProcess&) = delete;
  ServerProcess& operator=(const ServerProcess&) = delete;

  bool Started() const { return dataPort_ > 0; }
  int DataPort() const { return dataPort_; }
  int DirectoryPort() const { return directoryPort_; }
  // Sends SIGTERM and waits; returns the exit status (-1 when killed).
  int Stop(int signal = 15);
  // Freezes the server (SIGSTOP) and lets it go on (SIGCONT): a server that
  // stops answering without closing anything, as a hung or unreachable one.
  void Pause();
  void Resume();
  // What the server wrote to standard error so far.
  std::string ErrorOutput() const;

 private:
  pid_t pid_ = -1;
  int dataPort_ = 0;
  int directoryPort_ = 0;
  std::string stderrPath_;
};

// A fresh empty directory under the system's temporary folder.
std::string MakeTempDir(const std::string& prefix);

}  // namespace sandrel::testing
