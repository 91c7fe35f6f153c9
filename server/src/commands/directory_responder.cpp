#include "commands/directory_responder.h"

#include <cstring>

#include "codec/commands.h"
#include "codec/frame.h"
#include "codec/link_keys.h"
#include "codec/text_field.h"
#include "protocol/byte_order.h"
#include "protocol/gbk_text.h"

namespace sandrel {

DirectoryResponder::DirectoryResponder(std::array<uint8_t, 4> dataServerAddress, uint16_t dataServerPort,
                                       KnowsUser knowsUser)
    : address_(dataServerAddress), port_(dataServerPort), knowsUser_(std::move(knowsUser)) {}

std::optional<std::vector<uint8_t>> DirectoryResponder::Answer(const uint8_t* datagram, size_t count) const {
  if (!datagram || count == 0 || count > static_cast<size_t>(pelmark::kDirectoryMaxFrameSize)) return std::nullopt;
  std::vector<uint8_t> buffer(datagram, datagram + count);
  std::vector<uint8_t> frame(pelmark::kDirectoryMaxFrameSize);
  int buffered = static_cast<int>(count);
  int delivered = 0;
  bool more = true;
  while (more && delivered == 0)
    more = pelmark::ExtractFrame(buffer.data(), buffered, frame.data(), delivered, pelmark::kDirectoryMaxFrameSize);
  if (delivered != pelmark::kFrameOverhead + pelmark::kDirectoryQueryPayloadSize) return std::nullopt;
  const auto header = pelmark::ReadFrameHeader(frame.data());
  if (header.cmd != pelmark::CMD_DIRECTORY_QUERY || header.seq != pelmark::kDirectoryQuerySeq) return std::nullopt;

  uint8_t name[16];
  const uint8_t offset = pelmark::ActiveLinkKeys().directoryOffset;
  for (int i = 0; i < 16; ++i) name[i] = static_cast<uint8_t>(frame[pelmark::kFramePayloadOffset + i] - offset);
  if (!pelmark::IsValidNameField(name)) return std::nullopt;
  const auto utf8 = pelmark::ReadGbkField(name, 16);
  if (!utf8 || !knowsUser_(*utf8)) return std::nullopt;

  uint8_t payload[pelmark::kDirectoryAnswerSize - pelmark::kFrameOverhead] = {};
  std::memcpy(payload, frame.data() + pelmark::kFramePayloadOffset, 16);
  std::memcpy(payload + pelmark::kDirectoryAnswerAddressOffset, address_.data(), 4);
  pelmark::PutU16(payload + 20, port_);
  std::vector<uint8_t> answer(pelmark::kDirectoryAnswerSize);
  pelmark::BuildFrame(answer.data(), pelmark::CMD_DIRECTORY_QUERY, 0, pelmark::kDirectoryQuerySeq, payload,
                      static_cast<int>(sizeof payload));
  return answer;
}

}  // namespace sandrel
