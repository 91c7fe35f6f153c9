// Writes the seed corpora of the link's harnesses: make_fuzz_seeds <dir>
// creates <dir>/<harness>/seed-N for each harness.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "cache_file_image.h"
#include "protocol/byte_order.h"
#include "codec/commands.h"
#include "codec/frame.h"
#include "frame_handler_ops.h"
#include "fuzz_input.h"

namespace {

using pelmark::fuzz::FuzzOutput;
using Bytes = std::vector<uint8_t>;

Bytes Frame(uint16_t cmd, uint32_t seq, const Bytes& payload) {
  Bytes frame(payload.size() + pelmark::kFrameOverhead);
  pelmark::BuildFrame(frame.data(), cmd, 0, seq, payload.data(), static_cast<int>(payload.size()));
  return frame;
}

Bytes Record(size_t size, uint8_t device) {
  Bytes r(size, 0x20);
  for (int i = 0; i < 8; ++i) r[i] = static_cast<uint8_t>(i + 1);
  r[7] = device;
  return r;
}

Bytes Repeat(const std::vector<Bytes>& parts) {
  Bytes all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

void Write(const std::filesystem::path& dir, const std::string& harness, const std::vector<Bytes>& seeds) {
  std::filesystem::create_directories(dir / harness);
  for (size_t i = 0; i < seeds.size(); ++i) {
    const auto path = dir / harness / ("seed-" + std::to_string(i));
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) continue;
    std::fwrite(seeds[i].data(), 1, seeds[i].size(), f);
    std::fclose(f);
  }
}

std::vector<Bytes> ExtractFrameSeeds() {
  const Bytes block(32, 0x41);
  const Bytes login = Frame(0x2001, 1, Repeat({block, {1, 0, 0, 0}, Bytes(16, 0x43)}));
  const Bytes records = Frame(0x2101, 7, Repeat({block, Record(20, 1), Record(20, 2)}));
  const Bytes answer = Frame(0xFFFF, 0xAAAAAAAA, Bytes(24, 10));
  const Bytes large = Frame(0x2102, 9, Repeat({block, Record(256, 3), Record(256, 4), Record(256, 5)}));
  std::vector<Bytes> seeds;
  for (const Bytes& stream : {login, Repeat({records, answer}), Repeat({{1, 2, 3, 0xEF, 0xCD}, login, login}), large})
    seeds.push_back(FuzzOutput().U8(0).U32(0x9E3779B9).Bytes(stream).Get());
  seeds.push_back(FuzzOutput().U8(1).U32(7).Bytes(answer).Get());
  return seeds;
}

FuzzOutput& Patch(FuzzOutput& out, uint8_t target, uint32_t offset, const Bytes& bytes) {
  return out.U8(target).U24(offset).U8(static_cast<uint8_t>(bytes.size())).Bytes(bytes);
}

std::vector<Bytes> CacheLoaderSeeds() {
  using namespace pelmark::fuzz;
  std::vector<Bytes> seeds;
  FuzzOutput valid;
  valid.U8(kCachePresent | kCacheFixCrc | kSaveAndReload).U8(0).U8(0);
  Patch(valid, 0, 36, Record(20, 1));
  Patch(valid, 0, pelmark::kLongArchiveOffset + 36, Record(200, 2));
  Patch(valid, 0, pelmark::kDetailTableOffset, Record(8, 3));
  seeds.push_back(valid.Get());
  FuzzOutput restore;
  restore.U8(kCachePresent | kBackupPresent | kBackupFixCrc | kSaveAndReload).U8(0).U8(0);
  Patch(restore, 1, 36, Record(20, 4));
  seeds.push_back(restore.Get());
  seeds.push_back(FuzzOutput().U8(kCachePresent | kCacheFixCrc).U8(1).U8(2).Get());
  seeds.push_back(FuzzOutput().U8(kCachePresent | kCacheFixCrc | kBackupPresent).U8(5).U8(3).Get());
  // A save on a full disk; a restore whose rename fails, then a save.
  FuzzOutput fullDisk;
  fullDisk.U8(kCachePresent | kCacheFixCrc | kSaveAndReload | kRefuseWrites).U8(0).U8(0);
  Patch(fullDisk, 0, 36, Record(20, 5));
  seeds.push_back(fullDisk.Get());
  FuzzOutput stuckBackup;
  stuckBackup.U8(kBackupPresent | kBackupFixCrc | kSaveAndReload | kRefuseRenames).U8(0).U8(0);
  Patch(stuckBackup, 1, 36, Record(20, 6));
  seeds.push_back(stuckBackup.Get());
  return seeds;
}

// One frame operation with the session's echo and the last request's seq.
FuzzOutput& Reply(FuzzOutput& out, uint8_t cmdChoice, const Bytes& afterEcho, uint8_t seqChoice = 0,
                  uint8_t op = pelmark::fuzz::kFrame) {
  return out.U8(op).U8(cmdChoice).U16(0).U8(seqChoice).U8(0)
      .U16(static_cast<uint16_t>(afterEcho.size())).Bytes(afterEcho);
}

std::vector<Bytes> FrameHandlerSeeds() {
  using namespace pelmark::fuzz;
  Bytes login(1180 - 32, 0);
  pelmark::PutU32(login.data(), 100);  // first sequence number
  pelmark::PutU32(login.data() + 4, 1);  // big user
  const Bytes devices = Repeat({{1, 0, 0, 0}, Record(208, 1), Record(208, 2)});
  Bytes users = Repeat({{1, 0, 0, 0}, Bytes(72, 0), Bytes(72, 0)});
  std::memcpy(users.data() + 4, "alice", 5);
  std::memcpy(users.data() + 4 + 72, "bobby", 5);

  std::vector<Bytes> seeds;
  FuzzOutput session;
  Reply(session, 0, login);
  session.U8(kStep).U16(1001);
  Reply(session, 1, devices);
  session.U8(kStep).U16(1001);
  Reply(session, 2, users);
  session.U8(kStep).U16(1001);
  Reply(session, 3, Repeat({Record(20, 1), Record(20, 9)}));
  session.U8(kStep).U16(1001);
  Reply(session, 4, Record(256, 2));
  session.U8(kRead).U8(0).U16(1);
  session.U8(kRead).U8(1).U16(1);
  session.U8(kRead).U8(2).U16(2);
  session.U8(kStep).U16(3001);
  seeds.push_back(session.Get());

  FuzzOutput channel;
  Reply(channel, 0, login);
  channel.U8(kSetChanel).U16(0x2008).U8(9).Bytes({'n', 'e', 'w', 'p', 'a', 's', 's', 0, 0});
  channel.U8(kStep).U16(1);
  Reply(channel, 5, {1, 2, 3});
  channel.U8(kGetChanel).U16(0x2008);
  channel.U8(kSetChanel).U16(0x200A).U8(4).Bytes({1, 2, 3, 4});
  channel.U8(kStep).U16(1);
  channel.U8(kStep).U16(1600);
  channel.U8(kStep).U16(1600);
  channel.U8(kStep).U16(1600);
  seeds.push_back(channel.Get());

  FuzzOutput refused;
  refused.U8(kFrame).U8(0).U16(0x81).U8(0).U8(0).U16(24).Bytes(Bytes(24, 0));
  refused.U8(kStep).U16(600);
  seeds.push_back(refused.Get());

  // The same replies through the session's socket: reassembled from
  // datagrams, with stray bytes in front of the second one.
  FuzzOutput bySocket;
  Reply(bySocket, 0, login, 0, kFrameBySocket);
  bySocket.U8(kStep).U16(1001);
  bySocket.U8(kDatagram).U16(5).Bytes({0xEF, 0xCD, 0xAB, 0x89, 0x01});
  Reply(bySocket, 1, devices, 0, kFrameBySocket);
  bySocket.U8(kRead).U8(1).U16(2);
  seeds.push_back(bySocket.Get());
  return seeds;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s <corpus folder>\n", argv[0]);
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  Write(dir, "extract_frame_fuzz", ExtractFrameSeeds());
  Write(dir, "cache_loader_fuzz", CacheLoaderSeeds());
  Write(dir, "frame_handler_fuzz", FrameHandlerSeeds());
  return 0;
}
