/*
 * Answers the device-table and user-table polls by comparing the client's stamps with the server's
 * current list. The request data is a run of 4-byte entries, each two u16 values read by
 * ReadStamps. AnswerTable checks the first values item by item to decide whether the client holds
 * the same set. It then picks either every item or only those whose second value differs. The
 * reply is a u32 flag (1 for a full list, 0 for changes only) followed by the chosen records, each
 * encoded into a fixed-size slot.
 */
#include "commands/table_commands.h"

#include <algorithm>

#include "codec/commands.h"
#include "protocol/byte_order.h"
#include "wire/wire_records.h"

namespace sandrel {
namespace {

std::vector<TableStamp> ReadStamps(const CommandContext& ctx) {
  // Integer division; AnswerTable has already refused any size that is not a multiple of 4, so no
  // trailing bytes are dropped.
  std::vector<TableStamp> stamps(static_cast<size_t>(ctx.size / 4));
  for (size_t i = 0; i < stamps.size(); ++i)
    stamps[i] = {pelmark::GetU16(ctx.data + 4 * i), pelmark::GetU16(ctx.data + 4 * i + 2)};
  return stamps;
}

// Full list when the record sets differ, else the indexes of changed records.
template <typename Item, typename StampOf, typename Encode>
CommandReply AnswerTable(const CommandContext& ctx, const std::vector<Item>& items, int recordSize, StampOf stampOf,
                         Encode encode) {
  if (ctx.size % 4 != 0) return CommandReply::Refuse(result::kBadLength);
  const auto client = ReadStamps(ctx);
  bool sameSet = client.size() == items.size();
  // Example: the client sends 3 stamps and the server has 3 items, but item 1's first value
  // differs; sameSet turns false and the loop stops early.
  for (size_t i = 0; sameSet && i < items.size(); ++i) sameSet = client[i].first == stampOf(items[i]).first;

  std::vector<size_t> chosen;
  for (size_t i = 0; i < items.size(); ++i)
    if (!sameSet || client[i].second != stampOf(items[i]).second) chosen.push_back(i);

  CommandReply reply;
  // Four header bytes plus one fixed-size slot per chosen record: for example, 2 changed records
  // of 100 bytes give 204 bytes.
  reply.data.assign(4 + chosen.size() * static_cast<size_t>(recordSize), 0);
  pelmark::PutU32(reply.data.data(), sameSet ? 0 : 1);
  for (size_t k = 0; k < chosen.size(); ++k) encode(items[chosen[k]], reply.data.data() + 4 + k * recordSize);
  return reply;
}

}  // namespace

CommandReply HandleDeviceTable(const CommandContext& ctx) {
  auto devices = ctx.fleet.devices.VisibleTo(ctx.caller);
  // Never more than one frame holds: the store refuses the 630th device.
  if (devices.size() > static_cast<size_t>(kMaxDevicesPerAccount)) devices.resize(kMaxDevicesPerAccount);
  return AnswerTable(ctx, devices, pelmark::kGprsBaseInfoSize, DeviceStamp,
                     [](const Device& d, uint8_t* out) { EncodeGprsBaseInfo(d, out); });
}

CommandReply HandleUserTable(const CommandContext& ctx) {
  // Checked before the length, so a caller who is not a big user gets kNotBigUser even for
  // malformed stamp data.
  if (ctx.caller.kind != AccountKind::kBig) return CommandReply::Refuse(result::kNotBigUser);
  const auto users = ctx.fleet.accounts.SubUsers(ctx.caller.id);
  auto& accounts = ctx.fleet.accounts;
  return AnswerTable(ctx, users, pelmark::kUserBaseInfoSize, AccountStamp, [&accounts](const Account& a, uint8_t* out) {
    // Each user record carries how many devices are assigned to that sub-user, looked up once per
    // encoded record.
    EncodeUserBaseInfo(a, static_cast<uint16_t>(accounts.AssignedDevices(a.id).size()), out);
  });
}

}  // namespace sandrel
