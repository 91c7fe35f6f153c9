#include "admin/admin_text.h"

#include <gtest/gtest.h>

namespace sandrel {
namespace {

TEST(AdminInstrumentId, ReadsBothFormsAndWritesTheSpacedOne) {
  const auto id = ParseInstrumentId("86 10 aa BB cc DD 00 01");
  ASSERT_TRUE(id);
  EXPECT_EQ(FormatInstrumentId(*id), "86 10 AA BB CC DD 00 01");
  EXPECT_EQ(ParseInstrumentId("8610AABBCCDD0001"), id);
  EXPECT_FALSE(ParseInstrumentId("0000000000000000"));
  EXPECT_FALSE(ParseInstrumentId("8610AABBCCDD00"));
  EXPECT_FALSE(ParseInstrumentId("8610AABBCCDD00XY"));
}

}  // namespace
}  // namespace sandrel
