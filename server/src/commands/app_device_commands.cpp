#include "commands/app_device_commands.h"

#include <algorithm>
#include <cstring>

#include "wire/wire_records.h"

namespace sandrel {
namespace {

std::optional<Device> VisibleDevice(const CommandContext& ctx, const InstrumentId& id) {
  for (auto& d : ctx.fleet.devices.VisibleTo(ctx.caller))
    if (d.instrumentId == id) return d;
  return std::nullopt;
}

}  // namespace

CommandReply HandleDeviceInfo(const CommandContext& ctx) {
  if (ctx.size % 8 != 0 || ctx.size / 8 > kMaxIdsPerDeviceQuery) return CommandReply::Refuse(result::kBadLength);
  const auto visible = ctx.fleet.devices.VisibleTo(ctx.caller);
  CommandReply reply;
  for (int i = 0; i < ctx.size / 8; ++i) {
    InstrumentId id;
    std::memcpy(id.data(), ctx.data + 8 * i, 8);
    const auto it = std::find_if(visible.begin(), visible.end(), [&](const Device& d) { return d.instrumentId == id; });
    if (it == visible.end()) continue;
    const size_t at = reply.data.size();
    reply.data.resize(at + pelmark::kDeviceInfoRecordSize);
    EncodeDeviceInfoRecord(*it, reply.data.data() + at);
  }
  return reply;
}

CommandReply HandleSetDeviceInfo(const CommandContext& ctx) {
  if (ctx.size != pelmark::kDeviceSettingsSize) return CommandReply::Refuse(result::kBadLength);
  const auto settings = DecodeDeviceSettings(ctx.data);
  if (!settings) return CommandReply::Refuse(result::kBadText);
  auto device = VisibleDevice(ctx, settings->instrumentId);
  if (!device) return CommandReply::Refuse(result::kUnknownDevice);
  if (settings->alarmWeight < 0) return CommandReply::Refuse(result::kBadValue);
  if (settings->tankNo.empty()) return CommandReply::Refuse(result::kBadText);
  for (const auto& other : ctx.fleet.devices.OwnedBy(device->ownerId))
    if (other.id != device->id && other.tankNo == settings->tankNo) return CommandReply::Refuse(result::kDuplicateTank);

  device->address = settings->address;
  device->company = settings->company;
  device->phone = settings->phone;
  device->description = settings->description;
  device->tankNo = settings->tankNo;
  device->mortarType = settings->mortarType;
  device->site = settings->site;
  device->alarmWeight = settings->alarmWeight;
  device->infoTime = ctx.now;
  ctx.fleet.devices.Update(*device);
  return {};
}

}  // namespace sandrel
