// ExtractFrame over arbitrary bytes that arrive in arbitrary chunks, driven
// as the endpoint drives it. Real checksums: only genuine frames may come out.
//
// Input: u8 maximum-length choice, u32 chunking seed, then the byte stream.
#include <cstdint>
#include <iterator>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "protocol/byte_order.h"
#include "codec/checksum.h"
#include "codec/commands.h"
#include "codec/frame.h"
#include "fuzz_check.h"
#include "fuzz_input.h"

namespace {

constexpr int kMaxChoices[] = {pelmark::kMaxFrameSize, pelmark::kDirectoryMaxFrameSize, 20, 64, 300};

using pelmark::fuzz::Check;

// A delivered frame must be whole and carry both right checksums.
void CheckFrame(const uint8_t* frame, int length, int maxLength) {
  Check(length >= pelmark::kFrameOverhead && length <= maxLength);
  Check(pelmark::GetU32(frame) == pelmark::FRAME_MAGIC);
  Check(static_cast<int32_t>(pelmark::GetU32(frame + 4)) + pelmark::kFrameOverhead == length);
  Check(pelmark::GetU16(frame + 16) == pelmark::FrameChecksum(frame, 16));
  Check(pelmark::GetU16(frame + length - 2) == pelmark::FrameChecksum(frame, static_cast<size_t>(length - 2)));
}

}  // namespace

// The extractor allocates nothing: the only heap traffic is libFuzzer's copy
// of each input, and cycling those through the default 256 MB quarantine
// costs a third of the run in page faults. A small quarantine still catches
// a use after free of anything freed in the last few thousand runs; and the
// copies need no fill pattern, the extractor never reads what it did not get.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=16:max_malloc_fill_size=0"; }

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  pelmark::fuzz::FuzzInput in(data, size);
  const size_t choice = in.U8() % std::size(kMaxChoices);
  const int maxLength = kMaxChoices[choice];
  uint32_t rng = in.U32() | 1;
  const uint8_t* const stream = in.Rest();
  const size_t streamSize = in.Remaining();

  // The endpoint's reassembly buffer (maximum plus 256 spare bytes) and the
  // frame buffer, sized exactly so that the address sanitizer sees any
  // overrun; kept across runs because allocating them is the dearest part.
  static std::vector<uint8_t> buffers[std::size(kMaxChoices)], outs[std::size(kMaxChoices)];
  std::vector<uint8_t>& buffer = buffers[choice];
  std::vector<uint8_t>& out = outs[choice];
  if (buffer.empty()) {
    buffer.resize(static_cast<size_t>(maxLength) + 256);
    out.resize(static_cast<size_t>(maxLength));
  }
  int count = 0;
  size_t pos = 0;
  while (pos < streamSize) {
    rng ^= rng << 13;
    rng ^= rng >> 17;
    rng ^= rng << 5;
    size_t chunk = 1 + rng % 600;
    if (chunk > streamSize - pos) chunk = streamSize - pos;
    if (count + chunk > static_cast<size_t>(maxLength)) count = 0;  // overflow: restart with this chunk
    if (chunk > static_cast<size_t>(maxLength)) chunk = static_cast<size_t>(maxLength);
    std::memcpy(buffer.data() + count, stream + pos, chunk);
    count += static_cast<int>(chunk);
    pos += chunk;

    bool more;
    do {
      const int before = count;
      int delivered = -1;
      more = pelmark::ExtractFrame(buffer.data(), count, out.data(), delivered, maxLength);
      Check(count >= 0 && count <= before);
      Check(delivered >= 0);
      if (delivered > 0) CheckFrame(out.data(), delivered, maxLength);
      Check(!more || count > 0);
    } while (more);
  }
  return 0;
}
