#include "commands/directory_responder.h"

#include <gtest/gtest.h>

#include "codec/commands.h"
#include "codec/frame.h"
#include "codec/link_keys.h"
#include "codec/text_field.h"
#include "protocol/byte_order.h"

namespace sandrel {
namespace {

std::vector<uint8_t> Query(const char* name, uint32_t seq = pelmark::kDirectoryQuerySeq) {
  uint8_t field[16];
  pelmark::CopyTextField(field, name);
  // The offset is added to all 16 bytes, including the zero padding after the name. The responder
  // has to take the same offset back off before it can compare names.
  for (auto& b : field) b = static_cast<uint8_t>(b + pelmark::ActiveLinkKeys().directoryOffset);
  std::vector<uint8_t> frame(36);
  pelmark::BuildFrame(frame.data(), pelmark::CMD_DIRECTORY_QUERY, 0, seq, field, 16);
  return frame;
}

DirectoryResponder Responder() {
  return DirectoryResponder({10, 1, 2, 3}, 18000, [](const std::string& n) { return n == "demo"; });
}

TEST(DirectoryResponder, KnownUserGets44BytesWithTheAddress) {
  const auto q = Query("demo");
  const auto a = Responder().Answer(q.data(), q.size());
  ASSERT_TRUE(a);
  ASSERT_EQ(a->size(), 44u);
  const auto h = pelmark::ReadFrameHeader(a->data());
  EXPECT_EQ(h.cmd, pelmark::CMD_DIRECTORY_QUERY);
  EXPECT_EQ(h.length, 24);
  // The payload starts 18 bytes into the frame. Within it, bytes 16 to 19 hold the address and
  // bytes 20 and 21 hold the port.
  const uint8_t* payload = a->data() + 18;
  EXPECT_EQ(std::vector<uint8_t>(payload + 16, payload + 20), (std::vector<uint8_t>{10, 1, 2, 3}));
  EXPECT_EQ(pelmark::GetU16(payload + 20), 18000);
  // It passes the library's own extractor with the directory's limit.
  std::vector<uint8_t> buf = *a, out(1024);
  int n = 44, delivered = 0;
  pelmark::ExtractFrame(buf.data(), n, out.data(), delivered, pelmark::kDirectoryMaxFrameSize);
  EXPECT_EQ(delivered, 44);
}

TEST(DirectoryResponder, NoAnswerForUnknownUsersOrForeignFrames) {
  const auto r = Responder();
  const auto unknown = Query("nobody");
  EXPECT_FALSE(r.Answer(unknown.data(), unknown.size()));
  const auto wrongSeq = Query("demo", 1);
  EXPECT_FALSE(r.Answer(wrongSeq.data(), wrongSeq.size()));
  // A three-character name is refused even though the frame itself is well formed.
  const auto shortName = Query("abc");
  EXPECT_FALSE(r.Answer(shortName.data(), shortName.size()));
  std::vector<uint8_t> garbage(300, 0xEF);
  EXPECT_FALSE(r.Answer(garbage.data(), garbage.size()));
  auto truncated = Query("demo");
  truncated.resize(30);
  EXPECT_FALSE(r.Answer(truncated.data(), truncated.size()));
  EXPECT_FALSE(r.Answer(nullptr, 0));
}

}  // namespace
}  // namespace sandrel
