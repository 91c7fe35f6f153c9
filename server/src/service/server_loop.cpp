/*
 * Runs the server on one thread as a poll loop over the data socket and, when enabled, the
 * directory socket. It wakes for incoming datagrams, for paced answers falling due and for
 * simulation steps. Data datagrams are descrambled, reassembled per sender into frames and
 * handled, and their answers are scrambled and queued in the PacedSender, while directory answers
 * leave at once. Every outgoing datagram passes the fault injector in Transmit. Open must succeed
 * before Run; clock_ drives the millisecond schedule and wallClock_ gives the scaled time to the
 * handler and the simulation.
 */
#include "service/server_loop.h"

#include <arpa/inet.h>
#include <poll.h>

#include <algorithm>
#include <ctime>
#include <fstream>
#include <iomanip>

#include "codec/datagram_transform.h"

namespace sandrel {
namespace {

// Large enough for any UDP payload, so no datagram is cut short on receipt.
constexpr size_t kReceiveSize = 65536;
// Caps the datagrams read from one socket per wake, so a busy socket cannot hold up the other
// socket, the sends or the timers.
constexpr int kDatagramsPerWake = 256;
constexpr size_t kMaxPeers = 1024;  // bounds the reassembly memory to about 130 MiB
constexpr int64_t kPeerIdleMs = 5000;
constexpr int64_t kSweepEveryMs = 1000;
// Upper bound on a poll, which also bounds how long a stop request waits to be noticed.
constexpr int kMaxWaitMs = 20;

const char* DispositionName(Disposition d) {
  switch (d) {
    case Disposition::kAnswered: return "answered";
    case Disposition::kAcknowledged: return "handled";
    case Disposition::kBadCredentials: return "ignored(credentials)";
    case Disposition::kMalformed: return "ignored(malformed)";
  }
  return "?";
}

std::array<uint8_t, 4> AnnouncedAddress(const ServerOptions& o) {
  std::string text = o.announcedAddress;
  if (text.empty()) text = o.bindAddress == "0.0.0.0" ? "127.0.0.1" : o.bindAddress;
  std::array<uint8_t, 4> a{};
  inet_pton(AF_INET, text.c_str(), a.data());
  return a;
}

}  // namespace

ServerLoop::ServerLoop(const ServerOptions& options, Fleet& fleet, Counters& counters, std::ostream& log,
                       const pelmark::TickSource& tick, SimulatedClock::RealClockMs realClock)
    : options_(options),
      fleet_(fleet),
      counters_(counters),
      log_(log),
      clock_(tick),
      wallClock_(std::move(realClock), options.timeScale, options.startTime),
      handler_(fleet, [this] { return wallClock_.Now(); }, options.faults.refuseLoginCode),
      reassembler_(kMaxPeers, kPeerIdleMs),
      faults_(options.faults),
      receiveBuffer_(kReceiveSize) {}

bool ServerLoop::Open(std::string* error) {
  // The data socket is bound first, so that DataPort() gives the real port for the responder and
  // the port file, also when port 0 let the system choose.
  if (!data_.Bind(options_.bindAddress, options_.port, error)) return false;
  if (options_.directory) {
    directory_ = std::make_unique<UdpSocket>();
    if (!directory_->Bind(options_.bindAddress, options_.directoryPort, error)) return false;
    Fleet& fleet = fleet_;
    responder_.emplace(AnnouncedAddress(options_), static_cast<uint16_t>(DataPort()),
                       [&fleet](const std::string& name) {
                         const auto a = fleet.accounts.FindByName(name);
                         return a && !a->disabled;
                       });
  }
  // Written only after both sockets are bound, so the file holds their final ports.
  if (!options_.portFile.empty()) {
    // Written whole under a temporary name, so a reader never sees half a file.
    const std::string temp = options_.portFile + ".tmp";
    {
      std::ofstream out(temp, std::ios::trunc);
      out << "data_port=" << DataPort() << "\n";
      if (directory_) out << "directory_port=" << DirectoryPort() << "\n";
      if (!out) {
        if (error) *error = "cannot write " + temp;
        return false;
      }
    }
    if (std::rename(temp.c_str(), options_.portFile.c_str()) != 0) {
      if (error) *error = "cannot rename " + temp;
      return false;
    }
  }
  bool demo = false;
  {
    // A database counts as the demo world when it has an account named demo; that decides
    // simulation when neither --simulate nor --no-simulate was given.
    auto s = fleet_.db.Prepare("SELECT COUNT(*) FROM accounts WHERE name = 'demo'");
    demo = s.Step() && s.Int(0) > 0;
  }
  if (options_.simulate.value_or(demo)) simulation_.emplace(fleet_, options_.seed, wallClock_.Now());
  const int64_t now = clock_.Now();
  nextSimulationMs_ = now + options_.simulationIntervalMs;
  nextSweepMs_ = now + kSweepEveryMs;
  return true;
}

void ServerLoop::Run(const std::atomic<bool>& stop) {
  while (!stop.load(std::memory_order_acquire)) {
    int64_t now = clock_.Now();
    int wait = kMaxWaitMs;
    // Example: a datagram due in 7 ms and a simulation step due in 3 ms give a 3 ms wait; anything
    // already due gives 0.
    if (const auto due = sender_.NextDue()) wait = static_cast<int>(std::clamp<int64_t>(*due - now, 0, kMaxWaitMs));
    if (simulation_) wait = static_cast<int>(std::clamp<int64_t>(nextSimulationMs_ - now, 0, wait));
    pollfd fds[2] = {{data_.fd(), POLLIN, 0}, {directory_ ? directory_->fd() : -1, POLLIN, 0}};
    poll(fds, directory_ ? 2 : 1, wait);
    // The time is read again after poll, and once more for sending, so each step uses the time it
    // actually runs at.
    now = clock_.Now();
    if (fds[0].revents & POLLIN) ReceiveData(now);
    if (directory_ && (fds[1].revents & POLLIN)) ReceiveDirectory();
    SendDue(clock_.Now());
    if (now >= nextSweepMs_) {
      reassembler_.Sweep(now);
      nextSweepMs_ = now + kSweepEveryMs;
    }
    if (simulation_ && now >= nextSimulationMs_) {
      try {
        // A failing step is logged and the loop goes on; the next step is scheduled from now, so a
        // slow step causes no burst of catch-up steps.
        simulation_->Step(wallClock_.Now());
        ++counters_.simulationSteps;
      } catch (const std::exception& e) {
        log_ << "simulation step failed: " << e.what() << "\n";
      }
      nextSimulationMs_ = now + options_.simulationIntervalMs;
    }
  }
}

void ServerLoop::ReceiveData(int64_t nowMs) {
  for (int i = 0; i < kDatagramsPerWake; ++i) {
    Endpoint from;
    const auto got = data_.Receive(receiveBuffer_.data(), receiveBuffer_.size(), &from);
    if (!got) return;
    ++counters_.datagramsIn;
    // Empty datagrams and those from port 0 count as received but are not processed.
    if (*got == 0 || from.port == 0) continue;
    if (faults_.DropIncoming()) {
      ++counters_.droppedByFault;
      continue;
    }
    // Descrambled in place before reassembly, since the reassembler takes plain bytes.
    pelmark::TransformDatagram(receiveBuffer_.data(), *got);
    for (const auto& frame : reassembler_.Add(from, receiveBuffer_.data(), *got, nowMs)) HandleFrame(from, frame, nowMs);
  }
}

void ServerLoop::HandleFrame(const Endpoint& from, const std::vector<uint8_t>& frame, int64_t nowMs) {
  ++counters_.framesIn;
  const RequestOutcome outcome = handler_.Handle(frame.data(), static_cast<int>(frame.size()));
  // byCommand counts every frame except malformed ones, so its sum can fall short of framesIn.
  if (outcome.disposition != Disposition::kMalformed) ++counters_.byCommand[outcome.cmd];
  switch (outcome.disposition) {
    case Disposition::kAnswered:
      ++counters_.answered;
      if (outcome.result != 0) ++counters_.refused;
      break;
    case Disposition::kAcknowledged: ++counters_.acknowledged; break;
    case Disposition::kBadCredentials: ++counters_.badCredentials; break;
    case Disposition::kMalformed: ++counters_.malformed; break;
  }
  if (options_.verbose) LogRequest(from, outcome);
  // In silent mode requests are still handled and counted; only the answer is not queued.
  if (outcome.disposition != Disposition::kAnswered || options_.faults.silent) return;
  std::vector<uint8_t> scrambled = outcome.reply;
  pelmark::TransformDatagram(scrambled.data(), scrambled.size());  // bytewise, so whole frame = every datagram
  sender_.Enqueue(from, scrambled, nowMs, options_.faults.delayMs);
}

void ServerLoop::ReceiveDirectory() {
  for (int i = 0; i < kDatagramsPerWake; ++i) {
    Endpoint from;
    const auto got = directory_->Receive(receiveBuffer_.data(), receiveBuffer_.size(), &from);
    if (!got) return;
    ++counters_.datagramsIn;
    if (faults_.DropIncoming()) {
      ++counters_.droppedByFault;
      continue;
    }
    // Directory answers bypass the pacer and the delay and are sent at once.
    auto answer = responder_->Answer(receiveBuffer_.data(), *got);
    if (options_.verbose) log_ << "directory " << from.ToString() << (answer ? " answered" : " ignored") << "\n";
    if (!answer || options_.faults.silent) continue;
    ++counters_.directoryAnswers;
    Transmit(*directory_, from, std::move(*answer));
  }
}

void ServerLoop::SendDue(int64_t nowMs) {
  for (auto& datagram : sender_.TakeDue(nowMs)) Transmit(data_, datagram.to, std::move(datagram.bytes));
}

void ServerLoop::Transmit(UdpSocket& socket, const Endpoint& to, std::vector<uint8_t> datagram) {
  const int copies = faults_.PrepareOutgoing(datagram);
  // A duplicated datagram counts twice in datagramsOut, or twice in sendFailures.
  if (copies == 0) ++counters_.droppedByFault;
  for (int c = 0; c < copies; ++c) {
    if (socket.SendTo(to, datagram.data(), datagram.size()))
      ++counters_.datagramsOut;
    else
      ++counters_.sendFailures;
  }
}

void ServerLoop::LogRequest(const Endpoint& from, const RequestOutcome& outcome) {
  // The result is printed in hex with at least two digits, and the command with four.
  log_ << "request " << from.ToString() << " account=" << (outcome.account.empty() ? "-" : outcome.account)
       << " cmd=0x" << std::hex << std::setw(4) << std::setfill('0') << outcome.cmd << " result=0x" << std::setw(2)
       << outcome.result << std::dec << std::setfill(' ') << " " << DispositionName(outcome.disposition) << "\n";
}

}  // namespace sandrel
