// The data center's answer decoders, all eight codes, reached the way the
// worker reaches them: PollAnswers fetching from an in-process link whose
// mailbox hands out the fuzz input as answers, into a real local device
// table in a folder in memory. Checks:
// - nothing is read past the answer (the mailbox poisons the rest of the
//   answer buffer);
// - the dispensing table never holds more than 500 tanks x 45 days;
// - the user and weight-sample lists grow by whole records only: exactly
//   the records the answer data holds;
// - every request of the operator ends once.
//
// Input: a preamble, then answers until the end.
//   preamble: u8 devices of the link (0-64), u8 devices waiting for a
//     device information query, u8 users waiting for a user information
//     query, u8 flags (bit 0: a device answer was already received, bit 1:
//     a user answer was), u8 n and n bytes of the user name a deletion
//     names, u8 n and n bytes of the user name a save names. An answer to
//     one of the operator's commands comes after its request was placed.
//   answer: u8 op (bits 0-2: index of the code in poll order; bit 3: the
//     length field announces exactly the bytes given; bit 4: result 0),
//     u16 n, then n bytes: the fetch buffer from byte 0 (u32 L, i32
//     result, 32-byte echo, data).
#include <array>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "answer_mailbox.h"
#include "core/datacenter/command_codes.h"
#include "core/datacenter/data_center.h"
#include "core/datacenter/store_device_table.h"
#include "core/store/device_store.h"
#include "fuzz_check.h"
#include "fuzz_input.h"
#include "fuzz_work_dir.h"
#include "protocol/byte_order.h"
#include "protocol/record_layouts.h"

namespace {

using pelmark::fuzz::FuzzInput;
using quarnel::DataCenter;
using quarnel::ModelState;
using quarnel::fuzz::Mailbox;

using pelmark::fuzz::Check;

// The local device table, noting whether an input wrote to it, so that only
// those inputs pay for emptying it again.
class TouchedTable final : public quarnel::IDeviceTable {
 public:
  explicit TouchedTable(std::shared_ptr<quarnel::DeviceStore> store) : store_(store), table_(store) {}
  void UpdateLiveValues(const std::vector<quarnel::GprsBaseInfo>& devices) override {
    touched_ = touched_ || !devices.empty();
    table_.UpdateLiveValues(devices);
  }
  void UpdateInfoValues(const uint8_t* records, int count) override {
    touched_ = touched_ || count > 0;
    table_.UpdateInfoValues(records, count);
  }
  void Reset() {
    if (touched_) Check(store_->ClearDevices());
    touched_ = false;
  }

 private:
  std::shared_ptr<quarnel::DeviceStore> store_;
  quarnel::StoreDeviceTable table_;
  bool touched_ = false;
};

struct World {
  World() {
    Check(store->OpenDeviceStore(folder.File("Database.db"), "fuzz-password"));
    center.SetLoggedIn(true);
  }
  quarnel::DataCenterOptions Options() {
    quarnel::DataCenterOptions options;
    options.functions = quarnel::fuzz::MailboxFunctions();
    options.settingsLocation = {folder.File("config.ini"), folder.File("secret.key")};
    options.deviceTable = table;
    options.steadyClock = [this] { return now; };
    return options;
  }

  pelmark::fuzz::WorkDir folder{"answer-decoders-fuzz"};
  std::shared_ptr<quarnel::DeviceStore> store = std::make_shared<quarnel::DeviceStore>();
  std::shared_ptr<TouchedTable> table = std::make_shared<TouchedTable>(store);
  quarnel::CommandQueue::Clock::time_point now{};
  DataCenter center{Options()};
  std::string deletion;
  std::string saved;
};

template <typename Record>
std::vector<Record> MadeUp(int count, uint8_t kind) {
  std::vector<Record> records(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    records[i].bytes[0] = kind;
    records[i].bytes[1] = static_cast<uint8_t>(i);
    records[i].bytes[2] = 'a' + i % 26;
  }
  return records;
}

std::string Text(FuzzInput& in, size_t most) {
  const std::vector<uint8_t> bytes = in.Bytes(in.U8() % (most + 1));
  return std::string(bytes.begin(), bytes.end());
}

// Lets every command still queued or in flight end (lost, resent, given
// up), so that the next answer meets the request made for it.
void Settle(World& world) {
  for (int pass = 0; pass < 64 && world.center.CommandsWaiting(); ++pass) {
    world.now += std::chrono::seconds(10);
    world.center.PollAnswers();
  }
  Check(!world.center.CommandsWaiting());
  world.center.TakePendingNotifications();
}

void Prepare(FuzzInput& in, World& world) {
  Mailbox().devices = in.U8() % 65;
  const int waitingDevices = in.U8();
  const int waitingUsers = in.U8();
  const uint8_t flags = in.U8();
  world.deletion = Text(in, 16);
  world.saved = Text(in, 16);
  Settle(world);
  world.center.Update([&](ModelState& m) {
    m.userInfos.clear();
    const auto devices = MadeUp<quarnel::GprsBaseInfo>(waitingDevices, 0xD0);
    const auto users = MadeUp<quarnel::UserBaseInfo>(waitingUsers, 'u');
    m.pendingDevices.assign(devices.begin(), devices.end());
    m.pendingUsers.assign(users.begin(), users.end());
    m.deviceAnswerReceived = m.deviceSuccessReported = (flags & 1) != 0;
    m.userAnswerReceived = m.userSuccessReported = (flags & 2) != 0;
  });
}

// The operator's request an answer of this code belongs to; 0 for the
// queries, whose answers may also come unasked.
quarnel::RequestId Ask(World& world, int32_t code) {
  quarnel::DataCenter& dc = world.center;
  switch (code) {
    case pelmark::CMD_DELETE_USER: return dc.DeleteUser(world.deletion);
    case pelmark::CMD_SET_USER_INFO: {
      quarnel::UserInfoDraft draft;
      draft.userName = world.saved;
      return dc.SaveUser(draft, "");
    }
    case pelmark::CMD_SET_PASSWORD: return dc.ChangePassword("fuzzpass1");
    case pelmark::CMD_SET_DEVICE_INFO: return dc.SaveDevice({});
    case pelmark::CMD_DISPENSING_SUMMARY: return dc.QueryDispensing({2026, 1, 1, 1});
    case pelmark::CMD_WEIGHT_HISTORY: return dc.QueryWeightHistory({"F001", {}, {}});
  }
  return 0;
}

// The answer data the decoders may use: what the length field announces,
// never more than the fetch wrote, without the 32-byte echo.
size_t DataSize(const std::vector<uint8_t>& fetch) {
  if (fetch.size() < 40) return 0;
  const size_t announced = pelmark::GetU32(fetch.data());
  const size_t payload = std::min(announced, fetch.size() - 8);
  return payload > 32 ? payload - 32 : 0;
}

// At most 500 tanks x 45 days, and nothing outside the announced ones.
void CheckDispensing(const quarnel::DispensingTable& table) {
  using Table = quarnel::DispensingTable;
  Check(table.tanks >= 0 && table.tanks <= Table::kMaxTanks);
  Check(table.days >= 0 && table.days <= Table::kMaxDays);
  static const std::array<int32_t, Table::kMaxDays * Table::kMaxTanks> kZeros{};
  for (int i = 0; i < table.tanks; ++i) {
    const auto& row = table.amounts[static_cast<size_t>(i)];
    Check(std::memcmp(row.data() + table.days, kZeros.data(), sizeof(int32_t) * (Table::kMaxDays - table.days)) == 0);
  }
  // The rows behind the tanks lie back to back.
  const size_t rest = static_cast<size_t>(Table::kMaxTanks - table.tanks);
  if (rest > 0)
    Check(std::memcmp(&table.amounts[static_cast<size_t>(table.tanks)], kZeros.data(),
                      sizeof(int32_t) * Table::kMaxDays * rest) == 0);
  for (size_t i = static_cast<size_t>(table.tanks); i < table.labels.size(); ++i) Check(table.labels[i].empty());
}

void Deliver(World& world, const quarnel::fuzz::QueuedAnswer& answer) {
  Settle(world);
  const size_t before = world.center.Read([](const ModelState& m) { return m.userInfos.size(); });
  const quarnel::RequestId request = Ask(world, answer.code);
  Mailbox().answers.push_back(answer);
  Mailbox().handedThisPass = false;
  world.center.PollAnswers();
  Check(Mailbox().handedThisPass && Mailbox().answers.empty());

  const bool decoded = answer.bytes.size() >= 40;
  const bool success = decoded && pelmark::GetI32(answer.bytes.data() + 4) == 0;
  const size_t dataSize = DataSize(answer.bytes);
  world.center.Read([&](const ModelState& m) {
    if (answer.code == pelmark::CMD_USER_INFO) {
      const size_t added = success ? dataSize / pelmark::kUserInfoRecordSize : 0;
      Check(m.userInfos.size() == before + added);
      for (size_t i = before; i < m.userInfos.size(); ++i) {
        const quarnel::UserInfoRecord& r = m.userInfos[i];
        Check(r.Devices().size() <= static_cast<size_t>(quarnel::UserInfoRecord::kMaxDevices));
        r.UserName(), r.Password(), r.CompanyName(), r.ContactPerson(), r.ContactPhone(), r.Changed();
      }
    } else if (answer.code == pelmark::CMD_DELETE_USER) {
      Check(m.userInfos.size() == before || (success && m.userInfos.size() + 1 == before));
    } else {
      Check(m.userInfos.size() == before);
    }
  });
  int ends = 0;
  for (const quarnel::Notification& n : world.center.TakePendingNotifications()) {
    if (!n.end) continue;
    Check(n.end->id == request);
    ++ends;
    if (n.end->dispensing) CheckDispensing(*n.end->dispensing);
    if (answer.code == pelmark::CMD_WEIGHT_HISTORY && success)
      Check(n.end->history && n.end->history->size() == dataSize / pelmark::kWeightSampleSize);
  }
  // An answer of fewer than 40 bytes is no answer: its request is still open.
  Check(ends == (request != 0 && decoded ? 1 : 0));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static World world;
  FuzzInput in(data, size);
  Prepare(in, world);
  while (!in.Empty()) {
    const uint8_t op = in.U8();
    quarnel::fuzz::QueuedAnswer answer;
    answer.code = quarnel::kPolledCommands[op & 7];
    answer.bytes = in.Bytes(in.U16());
    if (answer.bytes.size() >= 8) {
      if (op & 8) pelmark::PutU32(answer.bytes.data(), static_cast<uint32_t>(answer.bytes.size() - 8));
      if (op & 16) pelmark::PutI32(answer.bytes.data() + 4, 0);
    }
    Deliver(world, answer);
  }
  world.table->Reset();
  return 0;
}
