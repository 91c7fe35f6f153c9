#include "commands/app_history_commands.h"

#include <cstring>

#include "base/calendar.h"
#include "base/dos_date.h"
#include "protocol/byte_order.h"
#include "protocol/gbk_text.h"
#include "wire/wire_records.h"
#include "wire/wire_time.h"

namespace sandrel {
namespace {

using pelmark::GetU16;
using pelmark::GetU32;
using pelmark::PutU32;

const Device* FindTank(const std::vector<Device>& devices, const std::string& tankNo) {
  for (const auto& d : devices)
    if (!tankNo.empty() && d.tankNo == tankNo) return &d;
  return nullptr;
}

}  // namespace

CommandReply HandleDispensingSummary(const CommandContext& ctx) {
  if (ctx.size < 12 || (ctx.size - 12) % 8 != 0) return CommandReply::Refuse(result::kBadLength);
  const int tanks = (ctx.size - 12) / 8;
  if (tanks > kMaxDispensingTanks) return CommandReply::Refuse(result::kTooManyDevices);
  const int32_t days = static_cast<int32_t>(GetU32(ctx.data + 8));
  if (days > kMaxDispensingDays) return CommandReply::Refuse(result::kTooManyDays);

  CommandReply reply;
  reply.data.assign(8, 0);  // n = 0, m = 0
  if (days <= 0) return reply;

  const CalendarDate first{GetU16(ctx.data), ctx.data[2], ctx.data[3]};
  if (!EncodeDosDate(first)) return CommandReply::Refuse(result::kBadTimeRange);
  const auto visible = ctx.fleet.devices.VisibleTo(ctx.caller);
  std::vector<const Device*> chosen;
  for (int i = 0; i < tanks; ++i) {
    const auto label = pelmark::ReadGbkField(ctx.data + 12 + 8 * i, 8);
    if (!label) return CommandReply::Refuse(result::kBadText);
    const Device* d = FindTank(visible, *label);
    if (!d) return CommandReply::Refuse(result::kUnknownTank);
    chosen.push_back(d);
  }

  const size_t n = chosen.size();
  const size_t m = static_cast<size_t>(days);
  reply.data.assign(8 + 8 * n + 4 * m * n, 0);
  uint8_t* out = reply.data.data();
  PutU32(out, static_cast<uint32_t>(n));
  PutU32(out + 4, static_cast<uint32_t>(m));
  const int64_t firstDay = DayNumber(first);
  for (size_t i = 0; i < n; ++i) {
    std::memcpy(out + 8 + 8 * i, ctx.data + 12 + 8 * i, 8);  // the label as asked
    const auto amounts = ctx.fleet.history.Dispensed(chosen[i]->id, firstDay, days);
    for (size_t j = 0; j < m; ++j) PutU32(out + 8 + 8 * n + 4 * (j * n + i), static_cast<uint32_t>(amounts[j]));
  }
  return reply;
}

CommandReply HandleWeightHistory(const CommandContext& ctx) {
  if (ctx.size != 24) return CommandReply::Refuse(result::kBadLength);
  const auto label = pelmark::ReadGbkField(ctx.data, 8);
  if (!label) return CommandReply::Refuse(result::kBadText);
  const auto visible = ctx.fleet.devices.VisibleTo(ctx.caller);
  const Device* tank = FindTank(visible, *label);
  if (!tank) return CommandReply::Refuse(result::kUnknownTank);
  const auto from = ReadWireTime(ctx.data + 8, RangeEnd::kStart);
  const auto to = ReadWireTime(ctx.data + 16, RangeEnd::kEnd);
  if (!from || !to || *to < *from) return CommandReply::Refuse(result::kBadTimeRange);

  const auto samples = ctx.fleet.history.Samples(tank->id, *from, *to, kMaxSamplesPerAnswer);
  CommandReply reply;
  reply.data.assign(samples.size() * pelmark::kWeightSampleSize, 0);
  for (size_t k = 0; k < samples.size(); ++k) {
    uint8_t* out = reply.data.data() + k * pelmark::kWeightSampleSize;
    std::memcpy(out, tank->instrumentId.data(), 8);
    PutU32(out + 8, static_cast<uint32_t>(samples[k].value));
    PutU32(out + 12, static_cast<uint32_t>(samples[k].weight));
    WriteWireTime(out + 16, samples[k].time);
  }
  return reply;
}

}  // namespace sandrel
