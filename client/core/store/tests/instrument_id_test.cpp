#include "core/store/instrument_id.h"

#include <gtest/gtest.h>

namespace quarnel {
namespace {

TEST(InstrumentIdTest, TextIsCapitalHexWithSingleBlanks) {
  const uint8_t id[8] = {0x00, 0x0F, 0xA0, 0xFF, 0x12, 0xab, 0x7C, 0x01};
  EXPECT_EQ(InstrumentIdText(id), "00 0F A0 FF 12 AB 7C 01");
}

}  // namespace
}  // namespace quarnel
