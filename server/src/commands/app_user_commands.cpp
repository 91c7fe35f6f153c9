#include "commands/app_user_commands.h"

#include "base/dos_date.h"
#include "codec/text_field.h"
#include "protocol/gbk_text.h"
#include "wire/wire_records.h"

namespace sandrel {
namespace {

bool MayView(const Account& caller, const Account& target) {
  return target.id == caller.id || (caller.kind == AccountKind::kBig && target.kind == AccountKind::kSub &&
                                    target.parentId == caller.id);
}

bool IsSubUserOf(const Account& caller, const Account& target) {
  return target.kind == AccountKind::kSub && target.parentId == caller.id;
}

std::vector<InstrumentId> InstrumentsOf(Fleet& fleet, const Account& account) {
  std::vector<InstrumentId> ids;
  for (const auto& d : fleet.devices.VisibleTo(account)) ids.push_back(d.instrumentId);
  return ids;
}

}  // namespace

CommandReply HandleUserInfo(const CommandContext& ctx) {
  if (ctx.size % 16 != 0 || ctx.size / 16 > kMaxNamesPerUserQuery) return CommandReply::Refuse(result::kBadLength);
  CommandReply reply;
  for (int i = 0; i < ctx.size / 16; ++i) {
    const auto name = pelmark::ReadGbkField(ctx.data + 16 * i, 16);
    if (!name || name->empty()) continue;
    const auto target = ctx.fleet.accounts.FindByName(*name);
    if (!target || !MayView(ctx.caller, *target)) continue;
    const size_t at = reply.data.size();
    reply.data.resize(at + pelmark::kUserInfoRecordSize);
    EncodeUserInfoRecord(*target, InstrumentsOf(ctx.fleet, *target), reply.data.data() + at);
  }
  return reply;
}

CommandReply HandleDeleteUser(const CommandContext& ctx) {
  if (ctx.size != 16) return CommandReply::Refuse(result::kBadLength);
  if (ctx.caller.kind != AccountKind::kBig) return CommandReply::Refuse(result::kNotBigUser);
  const auto name = pelmark::ReadGbkField(ctx.data, 16);
  if (!name) return CommandReply::Refuse(result::kBadText);
  const auto target = ctx.fleet.accounts.FindByName(*name);
  if (!target || !IsSubUserOf(ctx.caller, *target)) return CommandReply::Refuse(result::kNotYourSubUser);
  ctx.fleet.accounts.Remove(target->id);
  return {};
}

CommandReply HandleSetUserInfo(const CommandContext& ctx) {
  if (ctx.size != pelmark::kUserInfoRecordSize) return CommandReply::Refuse(result::kBadLength);
  if (ctx.caller.kind != AccountKind::kBig) return CommandReply::Refuse(result::kNotBigUser);
  DecodeFault fault;
  const auto request = DecodeUserInfoRecord(ctx.data, &fault);
  if (!request) return CommandReply::Refuse(fault == DecodeFault::kTooManyDevices ? result::kTooManyDevices : result::kBadText);
  if (!pelmark::IsValidNameField(ctx.data)) return CommandReply::Refuse(result::kBadText);
  const size_t passwordLength = pelmark::FieldTextLength(ctx.data + 16, 16);
  if (passwordLength != 0 && (passwordLength < 4 || passwordLength > 15)) return CommandReply::Refuse(result::kBadValue);

  std::vector<int64_t> deviceIds;
  for (const auto& id : request->devices) {
    const auto device = ctx.fleet.devices.FindByInstrument(id);
    if (!device || device->ownerId != ctx.caller.id) return CommandReply::Refuse(result::kUnknownDevice);
    deviceIds.push_back(device->id);
  }
  const uint16_t date =
      DecodeDosDate(request->dosDate) ? request->dosDate : EncodeDosDate(LocalDateOf(ctx.now)).value_or(0);

  auto existing = ctx.fleet.accounts.FindByName(request->name);
  Transaction tx(ctx.fleet.db);
  if (existing) {
    if (!IsSubUserOf(ctx.caller, *existing)) return CommandReply::Refuse(result::kNotYourSubUser);
    existing->company = request->company;
    existing->contact = request->contact;
    existing->phone = request->phone;
    existing->changeDate = date;
    ctx.fleet.accounts.UpdateProfile(*existing);
    if (!request->password.empty()) ctx.fleet.accounts.SetPassword(existing->id, request->password);
    ctx.fleet.accounts.SetAssignments(existing->id, deviceIds);
  } else {
    if (request->password.empty()) return CommandReply::Refuse(result::kBadValue);
    if (static_cast<uint32_t>(ctx.fleet.accounts.CountSubUsers(ctx.caller.id)) >= ctx.caller.userLimit)
      return CommandReply::Refuse(result::kUserLimitReached);
    Account sub;
    sub.name = request->name;
    sub.kind = AccountKind::kSub;
    sub.parentId = ctx.caller.id;
    sub.company = request->company;
    sub.contact = request->contact;
    sub.phone = request->phone;
    sub.changeDate = date;
    ctx.fleet.accounts.Create(sub, request->password);
    ctx.fleet.accounts.SetAssignments(sub.id, deviceIds);
  }
  tx.Commit();
  return {};
}

CommandReply HandleSetPassword(const CommandContext& ctx) {
  if (ctx.size != 16) return CommandReply::Refuse(result::kBadLength);
  if (!pelmark::IsValidNameField(ctx.data)) return CommandReply::Refuse(result::kBadValue);
  const auto password = pelmark::ReadGbkField(ctx.data, 16);
  if (!password) return CommandReply::Refuse(result::kBadText);
  ctx.fleet.accounts.SetPassword(ctx.caller.id, *password);
  return {};
}

}  // namespace sandrel
