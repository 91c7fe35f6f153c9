#include "codec/link_keys.h"

#include <gtest/gtest.h>

namespace pelmark {
namespace {

TEST(LinkKeys, DefaultsAreTheAgreedValues) {
  LinkKeys keys;
  EXPECT_EQ(keys.frameCrcAddend, 0x2B4C);
  EXPECT_EQ(keys.scramble, 0x9E);
  EXPECT_EQ(keys.directoryOffset, 0x35);
  EXPECT_EQ(keys.credentialKey[0], 0x4D);
  EXPECT_EQ(keys.credentialKey[1], 0xE4);
  EXPECT_EQ(keys.credentialKey[255], static_cast<uint8_t>(0x4D + 0x97 * 255));
}

TEST(LinkKeys, FileOverridesNamedValuesOnly) {
  std::string error;
  auto keys = ParseLinkKeys("# site keys\nscramble = 0x11\nframe_crc_addend=4660\n", &error);
  ASSERT_TRUE(keys) << error;
  EXPECT_EQ(keys->scramble, 0x11);
  EXPECT_EQ(keys->frameCrcAddend, 0x1234);
  EXPECT_EQ(keys->directoryOffset, 0x35);
  EXPECT_EQ(keys->credentialKey, LinkKeys::DefaultCredentialKey());
}

TEST(LinkKeys, CredentialKeyNeedsExactly256Bytes) {
  std::string hex;
  for (int i = 0; i < 256; ++i) hex += (i % 2 ? "0f " : "A0");
  std::string error;
  auto keys = ParseLinkKeys("credential_key = " + hex, &error);
  ASSERT_TRUE(keys) << error;
  EXPECT_EQ(keys->credentialKey[0], 0xA0);
  EXPECT_EQ(keys->credentialKey[1], 0x0F);
  EXPECT_FALSE(ParseLinkKeys("credential_key = " + hex.substr(2), &error));
}

TEST(LinkKeys, BadFilesAreRefusedWithTheLine) {
  const char* bad[] = {"scramble = 256", "scramble = -1", "nonsense", "colour = 3", "frame_crc_addend = 0x1G"};
  for (const char* text : bad) {
    std::string error;
    EXPECT_FALSE(ParseLinkKeys(std::string("\n") + text, &error)) << text;
    EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(LoadLinkKeys("/nonexistent/keys", &error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace pelmark
