#pragma once
// The server's single thread of work: receives datagrams on the data and the
// directory sockets, reassembles and answers frames, sends paced answers and
// runs the simulation step. Everything it touches belongs to it; another
// thread only asks it to stop.
#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>

#include "codec/tick.h"
#include "commands/directory_responder.h"
#include "commands/request_handler.h"
#include "demo/simulation.h"
#include "net/fault_injector.h"
#include "net/paced_sender.h"
#include "net/peer_reassembler.h"
#include "net/udp_socket.h"
#include "service/counters.h"
#include "service/monotonic_clock.h"
#include "service/options.h"
#include "service/simulated_clock.h"
#include "store/fleet.h"

namespace sandrel {

class ServerLoop {
 public:
  // The wall clock runs options.timeScale times faster than `realClock`
  // from the loop's construction.
  ServerLoop(const ServerOptions& options, Fleet& fleet, Counters& counters, std::ostream& log,
             const pelmark::TickSource& tick = pelmark::SystemTickSource::Instance(),
             SimulatedClock::RealClockMs realClock = SimulatedClock::SystemClockMs());

  // Binds the sockets and writes the port file. False with *error on failure.
  bool Open(std::string* error);
  int DataPort() const { return data_.LocalPort(); }
  int DirectoryPort() const { return directory_ ? directory_->LocalPort() : 0; }

  // Runs until `stop` becomes true (checked at least every 20 ms).
  void Run(const std::atomic<bool>& stop);

 private:
  void ReceiveData(int64_t nowMs);
  void ReceiveDirectory();
  void HandleFrame(const Endpoint& from, const std::vector<uint8_t>& frame, int64_t nowMs);
  void SendDue(int64_t nowMs);
  void Transmit(UdpSocket& socket, const Endpoint& to, std::vector<uint8_t> datagram);
  void LogRequest(const Endpoint& from, const RequestOutcome& outcome);

  ServerOptions options_;
  Fleet& fleet_;
  Counters& counters_;
  std::ostream& log_;
  MonotonicClock clock_;
  SimulatedClock wallClock_;
  UdpSocket data_;
  std::unique_ptr<UdpSocket> directory_;
  std::optional<DirectoryResponder> responder_;
  RequestHandler handler_;
  PeerReassembler reassembler_;
  PacedSender sender_;
  FaultInjector faults_;
  std::optional<Simulation> simulation_;
  int64_t nextSimulationMs_ = 0;
  int64_t nextSweepMs_ = 0;
  std::vector<uint8_t> receiveBuffer_;
};

}  // namespace sandrel
