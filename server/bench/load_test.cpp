// sandrel-loadtest: N concurrent sessions against one sandrel-dataserver on
// loopback for a while. Each session logs in and then cycles through the
// table polls, record fetches and application queries, checking every
// reply (command, sequence number, result, length). Prints requests per
// second and how many requests got no answer; exits non-zero on a wrong
// reply, or on any loss when no loss was injected.
#include <atomic>
#include <chrono>
#include <cstring>
#include <ctime>
#include <functional>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "protocol/byte_order.h"
#include "raw_link_client.h"
#include "server_process.h"
#include "wire/wire_time.h"

namespace {

using sandrel::testing::RawLinkClient;
using sandrel::testing::Reply;
using Clock = std::chrono::steady_clock;

// Either the server binary or the port must be given, and Parse enforces this; if both are given,
// main uses the started server's port. dropRate is passed to the server only when positive, and it
// also decides whether lost requests fail the run.
struct Options {
  std::string server;
  int port = 0;
  int sessions = 50;
  int seconds = 20;
  double dropRate = 0;
};

// Each thread owns one of these, so there is no locking. Every request ends up as either answered
// or lost. An answered reply can also count as wrong, for a bad result or a bad length. firstFault
// keeps only the first fault.
struct SessionStats {
  uint64_t requests = 0;
  uint64_t answered = 0;
  uint64_t lost = 0;
  uint64_t wrong = 0;
  std::string firstFault;
};

// Session i uses account i % 5. With the default 50 sessions, each account carries 10 sessions at
// once.
const char* kAccounts[][2] = {{"demo", "demo1234"},   {"chaoyang", "cy123456"}, {"haidian", "hd123456"},
                              {"fengtai", "ft123456"}, {"huairou", "hr123456"}};

// One request kind: its code, its data, and what a right answer looks like.
struct Step {
  uint16_t cmd;
  std::vector<uint8_t> data;
  std::function<bool(const std::vector<uint8_t>&)> check;
};

// Logs in, then fetches the device table, and builds the requests of the cycle from the table's
// records. Only then does it loop until the shared deadline. A session that gets no table by the
// deadline returns without running any step.
void RunSession(int index, int port, Clock::time_point end, SessionStats& stats) {
  const auto& account = kAccounts[index % 5];
  RawLinkClient client(account[0], account[1], port);
  // Every call counts as a request, retries included. With no reply in 1500 ms it counts as lost.
  // A reply shorter than the 32-byte credential echo, or with a nonzero result, counts as wrong
  // and is returned as nothing, so callers treat it like no answer.
  auto exchange = [&](uint16_t cmd, const std::vector<uint8_t>& data) -> std::optional<Reply> {
    ++stats.requests;
    auto r = client.Exchange(cmd, data, 1500);
    if (!r) {
      ++stats.lost;
      return r;
    }
    ++stats.answered;
    if (r->payload.size() < 32 || r->result != 0) {
      ++stats.wrong;
      if (stats.firstFault.empty()) stats.firstFault = "result " + std::to_string(r->result) + " to " + std::to_string(cmd);
      return std::nullopt;
    }
    return r;
  };

  std::optional<Reply> login;
  while (!login && Clock::now() < end) login = exchange(0x2001, RawLinkClient::LoginData());
  std::optional<Reply> table;
  while (!table && Clock::now() < end) table = exchange(0x2002, {});
  if (!table) return;
  const auto full = table->Data();
  // The table data is a 4-byte prefix followed by 208-byte records. For example, 420 bytes gives
  // (420 - 4) / 208 = 2 devices.
  const size_t devices = (full.size() - 4) / 208;
  std::vector<uint8_t> ids, tanks;
  for (size_t i = 0; i < devices; ++i) {
    const uint8_t* rec = full.data() + 4 + 208 * i;
    // ids takes the first 8 bytes of at most 32 records, so it is at most 256 bytes. tanks takes
    // bytes 68 to 75 of every record.
    if (ids.size() < 32 * 8) ids.insert(ids.end(), rec, rec + 8);
    tanks.insert(tanks.end(), rec + 68, rec + 76);
  }
  std::vector<uint8_t> noStamps;  // stamps of a client that knows nothing: always the full list
  // 24 bytes: the first tank's 8 bytes, then wire times one hour ago and now.
  std::vector<uint8_t> history(24, 0);
  std::memcpy(history.data(), tanks.data(), 8);
  sandrel::WriteWireTime(history.data() + 8, time(nullptr) - 3600);
  sandrel::WriteWireTime(history.data() + 16, time(nullptr));
  // 12 bytes: a wire time two days back at offset 0, bytes 4 to 7 cleared after it is written, and
  // 3 at offset 8. Every tank's 8 bytes follow.
  std::vector<uint8_t> dispensing(12, 0);
  const time_t t = time(nullptr) - 2 * 86400;
  sandrel::WriteWireTime(dispensing.data(), t);
  dispensing[4] = dispensing[5] = dispensing[6] = dispensing[7] = 0;
  pelmark::PutU32(dispensing.data() + 8, 3);
  dispensing.insert(dispensing.end(), tanks.begin(), tanks.end());

  auto sizeIs = [](size_t n) { return [n](const std::vector<uint8_t>& d) { return d.size() == n; }; };
  // The expected lengths follow from the device count. With 32 ids, 0x2003 must return 32 * 472 =
  // 15104 bytes. With 2 devices, 0x215B must return 8 + 16 + 24 = 48.
  const std::vector<Step> steps = {
      {0x2002, noStamps, sizeIs(4 + devices * 208)},
      {0x2101, {}, [](const std::vector<uint8_t>& d) { return d.size() % 20 == 0; }},
      {0x2102, {}, [](const std::vector<uint8_t>& d) { return d.size() % 256 == 0; }},
      {0x2003, ids, sizeIs(ids.size() / 8 * 472)},
      {0x215D, history, [](const std::vector<uint8_t>& d) { return d.size() % 24 == 0 && !d.empty(); }},
      {0x215B, dispensing, sizeIs(8 + 8 * devices + 4 * 3 * devices)},
  };
  // Round robin over the six steps: step k % 6, until the deadline.
  for (size_t k = 0; Clock::now() < end; ++k) {
    const Step& step = steps[k % steps.size()];
    const auto r = exchange(step.cmd, step.data);
    // Only replies that exchange passed are length-checked, so a reply is never counted wrong
    // twice.
    if (r && !step.check(r->Data())) {
      ++stats.wrong;
      if (stats.firstFault.empty())
        stats.firstFault = "length " + std::to_string(r->Data().size()) + " to " + std::to_string(step.cmd);
    }
  }
}

// An unknown word fails the parse. A flag given last gets an empty value, which atoi reads as 0.
bool Parse(int argc, char** argv, Options& o) {
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--server") o.server = next();
    else if (a == "--port") o.port = std::atoi(next().c_str());
    else if (a == "--sessions") o.sessions = std::atoi(next().c_str());
    else if (a == "--seconds") o.seconds = std::atoi(next().c_str());
    else if (a == "--drop-rate") o.dropRate = std::atof(next().c_str());
    else return false;
  }
  return o.sessions > 0 && o.seconds > 0 && (o.port > 0 || !o.server.empty());
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  if (!Parse(argc, argv, o)) {
    std::cerr << "usage: sandrel-loadtest (--server BINARY | --port N) [--sessions 50] [--seconds 20] "
                 "[--drop-rate P]\n  --server starts BINARY with the demo world on loopback (and the drop rate);\n"
                 "  --port talks to a server already running on 127.0.0.1 with the demo world.\n";
    return 2;
  }
  std::unique_ptr<sandrel::testing::ServerProcess> server;
  int port = o.port;
  if (!o.server.empty()) {
    const std::string dir = sandrel::testing::MakeTempDir("sandrel-load");
    std::vector<std::string> args = {"--db", dir + "/fleet.db", "--seed-demo", "--simulate",
                                     "--simulation-interval-ms", "1000"};
    if (o.dropRate > 0) args.insert(args.end(), {"--drop-rate", std::to_string(o.dropRate)});
    server = std::make_unique<sandrel::testing::ServerProcess>(o.server, args, dir);
    if (!server->Started()) {
      std::cerr << "the server did not start\n";
      return 1;
    }
    port = server->DataPort();
  }

  // Sized before any thread starts, so each std::ref stays valid until the joins.
  std::vector<SessionStats> stats(static_cast<size_t>(o.sessions));
  std::vector<std::thread> threads;
  const auto start = Clock::now();
  // All sessions share one deadline. elapsed is measured after the joins, so it includes the final
  // exchanges' waits.
  const auto end = start + std::chrono::seconds(o.seconds);
  for (int i = 0; i < o.sessions; ++i)
    threads.emplace_back(RunSession, i, port, end, std::ref(stats[static_cast<size_t>(i)]));
  for (auto& t : threads) t.join();
  const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();

  SessionStats total;
  for (const auto& s : stats) {
    total.requests += s.requests;
    total.answered += s.answered;
    total.lost += s.lost;
    total.wrong += s.wrong;
    // Takes the fault of the lowest-numbered session that recorded one.
    if (total.firstFault.empty()) total.firstFault = s.firstFault;
  }
  std::cout << "sessions=" << o.sessions << " seconds=" << elapsed << " requests=" << total.requests
            << " answered=" << total.answered << " lost=" << total.lost << " wrong=" << total.wrong
            << " requests_per_second=" << static_cast<double>(total.answered) / elapsed << "\n";
  if (server) {
    server->Stop();
    const std::string log = server->ErrorOutput();
    // Only the part of the server's error output from "counters:" on is printed, and only when
    // present.
    const auto at = log.find("counters:");
    if (at != std::string::npos) std::cout << log.substr(at);
  }
  // Wrong replies are checked before losses, so they decide the message when both happen.
  if (total.wrong > 0) {
    std::cerr << "wrong replies, first: " << total.firstFault << "\n";
    return 1;
  }
  if (o.dropRate == 0 && total.lost > 0) {
    std::cerr << "requests lost without injected loss\n";
    return 1;
  }
  return 0;
}
