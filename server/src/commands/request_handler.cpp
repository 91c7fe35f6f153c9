#include "commands/request_handler.h"

#include <exception>

#include "codec/commands.h"
#include "codec/credential.h"
#include "codec/frame.h"
#include "codec/text_field.h"
#include "commands/app_device_commands.h"
#include "commands/app_history_commands.h"
#include "commands/app_user_commands.h"
#include "commands/login_command.h"
#include "commands/table_commands.h"
#include "protocol/app_command_codes.h"
#include "protocol/gbk_text.h"

namespace sandrel {
namespace {

constexpr int kBlock = static_cast<int>(pelmark::kCredentialBlockSize);

// Fields must hold 4 to 15 characters of GBK text.
std::optional<std::string> ReadCredential(const uint8_t* field) {
  if (!pelmark::IsValidNameField(field)) return std::nullopt;
  return pelmark::ReadGbkField(field, pelmark::kTextFieldSize);
}

CommandReply Dispatch(uint16_t cmd, const CommandContext& ctx, RecordHandout& records) {
  switch (cmd) {
    case pelmark::CMD_GPRS_BASE_INFO: return HandleDeviceTable(ctx);
    case pelmark::CMD_USER_BASE_INFO: return HandleUserTable(ctx);
    case pelmark::CMD_SHORT_RECORDS: return records.HandleFetch(ctx, RecordKind::kShort);
    case pelmark::CMD_LONG_RECORDS: return records.HandleFetch(ctx, RecordKind::kLong);
    case pelmark::CMD_SHORT_RECORDS_ACK: return records.HandleAck(ctx, RecordKind::kShort);
    case pelmark::CMD_LONG_RECORDS_ACK: return records.HandleAck(ctx, RecordKind::kLong);
    case pelmark::CMD_LOGOUT:
      ctx.fleet.accounts.SetOnline(ctx.caller.id, false);
      return {};
    case pelmark::CMD_DEVICE_INFO: return HandleDeviceInfo(ctx);
    case pelmark::CMD_USER_INFO: return HandleUserInfo(ctx);
    case pelmark::CMD_DELETE_USER: return HandleDeleteUser(ctx);
    case pelmark::CMD_SET_USER_INFO: return HandleSetUserInfo(ctx);
    case pelmark::CMD_SET_PASSWORD: return HandleSetPassword(ctx);
    case pelmark::CMD_SET_DEVICE_INFO: return HandleSetDeviceInfo(ctx);
    case pelmark::CMD_DISPENSING_SUMMARY: return HandleDispensingSummary(ctx);
    case pelmark::CMD_WEIGHT_HISTORY: return HandleWeightHistory(ctx);
    default: return CommandReply::Refuse(result::kUnknownCommand);
  }
}

}  // namespace

RequestHandler::RequestHandler(Fleet& fleet, WallClock wallClock, uint16_t refuseLoginCode)
    : fleet_(fleet), wallClock_(std::move(wallClock)), refuseLoginCode_(refuseLoginCode) {}

RequestOutcome RequestHandler::Handle(const uint8_t* frame, int length) {
  RequestOutcome out;
  if (!frame || length < pelmark::kFrameOverhead + kBlock) return out;
  const auto header = pelmark::ReadFrameHeader(frame);
  out.cmd = header.cmd;
  if (header.length != length - pelmark::kFrameOverhead || header.seq == 0 ||
      header.cmd == pelmark::CMD_DIRECTORY_QUERY || header.cmd == 0)
    return out;

  const uint8_t* payload = frame + pelmark::kFramePayloadOffset;
  uint8_t user[16], password[16];
  pelmark::DecodeCredentialBlock(payload, user, password);
  const auto name = ReadCredential(user);
  const auto secret = ReadCredential(password);
  if (!name || !secret) return out;
  out.account = *name;

  CommandReply reply;
  try {
    Account account;
    const CredentialCheck check = fleet_.accounts.Check(*name, *secret, &account);
    const int64_t now = wallClock_();
    if (header.cmd == pelmark::CMD_LOGIN) {
      if (refuseLoginCode_ != 0) {
        reply = CommandReply::Refuse(refuseLoginCode_);
      } else {
        reply = HandleLogin(fleet_, check, account, header.length - kBlock, now, nextSessionBase_);
        if (reply.result == result::kOk) nextSessionBase_ += 0x10000;
      }
    } else {
      if (check != CredentialCheck::kAccepted) {
        out.disposition = Disposition::kBadCredentials;
        return out;
      }
      const CommandContext ctx{fleet_, account, payload + kBlock, header.length - kBlock, now};
      reply = Dispatch(header.cmd, ctx, records_);
    }
  } catch (const std::exception&) {
    reply = CommandReply::Refuse(result::kStorageFailure);
  }

  out.result = reply.result;
  if (reply.silent) {
    out.disposition = Disposition::kAcknowledged;
    return out;
  }
  if (reply.data.size() > static_cast<size_t>(pelmark::kMaxPayloadSize - kBlock)) {
    reply = CommandReply::Refuse(result::kTooManyDevices);
    out.result = reply.result;
  }
  std::vector<uint8_t> answer(payload, payload + kBlock);  // the credential block, verbatim
  answer.insert(answer.end(), reply.data.begin(), reply.data.end());
  out.reply.resize(answer.size() + pelmark::kFrameOverhead);
  pelmark::BuildFrame(out.reply.data(), header.cmd, reply.result, header.seq, answer.data(),
                      static_cast<int>(answer.size()));
  out.disposition = Disposition::kAnswered;
  return out;
}

}  // namespace sandrel
