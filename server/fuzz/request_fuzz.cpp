// Feeds the server's request path with arbitrary input. The first byte picks
// the way in:
//   even: the bytes are datagrams of one or two senders (scrambled or not)
//         for the reassembler, each completed frame goes to the handler, and
//         the whole input also goes to the directory responder;
//   odd:  byte 1 picks a command, byte 2 an account, the rest is the
//         command's data inside a frame with valid credentials, so every
//         command's parser sees arbitrary data.
// Each input runs inside a savepoint that is rolled back, and the
// reassembler forgets every sender after it, so the demo world is the same
// for every input.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

#include "codec/credential.h"
#include "codec/datagram_transform.h"
#include "codec/frame.h"
#include "codec/text_field.h"
#include "commands/directory_responder.h"
#include "commands/request_handler.h"
#include "demo/demo_seed.h"
#include "net/peer_reassembler.h"

namespace {

using namespace sandrel;

struct World {
  World() : fleet(":memory:"), handler(fleet, [] { return int64_t{1781512800}; }) {
    SeedDemo(fleet, 1, 1781512800);
  }
  Fleet fleet;
  RequestHandler handler;
  DirectoryResponder directory{{127, 0, 0, 1}, 18000, [](const std::string& n) { return n == "demo"; }};
  // Kept across inputs (its frame buffer is 128 KiB) and emptied after each.
  PeerReassembler reassembler{2, 5000};
};

constexpr uint16_t kCommands[] = {0x2001, 0x2002, 0x2003, 0x2004, 0x2005, 0x2006, 0x2007, 0x2008, 0x200A,
                                  0x200F, 0x2101, 0x2102, 0x2105, 0x2106, 0x215B, 0x215D, 0x1234};
constexpr const char* kAccounts[][2] = {{"demo", "demo1234"}, {"chaoyang", "cy123456"}, {"huairou", "hr123456"}};

void Raw(World& w, const uint8_t* data, size_t size) {
  PeerReassembler& reassembler = w.reassembler;
  const bool scrambled = size > 0 && (data[0] & 1);
  size_t at = 1;
  int64_t now = 0;
  while (at < size) {
    const size_t n = std::min<size_t>(size - at, 1 + data[at - 1] % 200 + (data[at - 1] & 0x80 ? 400 : 0));
    std::vector<uint8_t> datagram(data + at, data + at + n);
    if (scrambled) pelmark::TransformDatagram(datagram.data(), datagram.size());
    const Endpoint from{{127, 0, 0, 1}, static_cast<uint16_t>(1000 + (n & 1))};
    for (const auto& frame : reassembler.Add(from, datagram.data(), datagram.size(), now++))
      w.handler.Handle(frame.data(), static_cast<int>(frame.size()));
    at += n;
  }
  reassembler.Sweep(std::numeric_limits<int64_t>::max() / 2);  // forgets every sender
  w.directory.Answer(data, size);
}

void Structured(World& w, const uint8_t* data, size_t size) {
  if (size < 3) return;
  const uint16_t cmd = kCommands[data[1] % (sizeof kCommands / sizeof kCommands[0])];
  const auto& account = kAccounts[data[2] % 3];
  uint8_t user[16], password[16];
  pelmark::CopyTextField(user, account[0]);
  pelmark::CopyTextField(password, account[1]);
  std::vector<uint8_t> payload(32);
  pelmark::BuildCredentialBlock(payload.data(), user, password);
  payload.insert(payload.end(), data + 3, data + size);
  std::vector<uint8_t> frame(payload.size() + pelmark::kFrameOverhead);
  const int n = pelmark::BuildFrame(frame.data(), cmd, 0, 77, payload.data(), static_cast<int>(payload.size()));
  w.handler.Handle(frame.data(), n);
}

}  // namespace

// Every request allocates many small blocks (SQLite's and the replies'):
// cycling them through the default 256 MB quarantine costs page faults for a
// fifth of the run. A 16 MB quarantine still catches a use after free of
// anything freed in the last many requests.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World world;
  if (size == 0 || size > 200000) return 0;
  world.fleet.db.Exec("SAVEPOINT fuzz");
  if (data[0] & 1)
    Structured(world, data, size);
  else
    Raw(world, data + 1, size - 1);
  world.fleet.db.Exec("ROLLBACK TO fuzz; RELEASE fuzz");
  return 0;
}
