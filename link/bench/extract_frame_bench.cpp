// ExtractFrame on a buffer holding one frame of the largest size (128 KiB):
// marker search, both checksums and the copy out.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "codec/commands.h"
#include "codec/frame.h"

namespace {

void BM_ExtractFrame(benchmark::State& state) {
  const int payloadLength = pelmark::kMaxPayloadSize;
  std::vector<uint8_t> payload(static_cast<size_t>(payloadLength), 0x5A);
  std::vector<uint8_t> frame(pelmark::kMaxFrameSize);
  const int length = pelmark::BuildFrame(frame.data(), 0x2101, 0, 1, payload.data(), payloadLength);
  std::vector<uint8_t> buffer(pelmark::kMaxFrameSize + 256), out(pelmark::kMaxFrameSize);
  for (auto _ : state) {
    std::memcpy(buffer.data(), frame.data(), static_cast<size_t>(length));
    int count = length, delivered = 0;
    pelmark::ExtractFrame(buffer.data(), count, out.data(), delivered, pelmark::kMaxFrameSize);
    if (delivered != length) state.SkipWithError("frame not delivered");
    benchmark::DoNotOptimize(out.data());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * length);
}
BENCHMARK(BM_ExtractFrame);

// A buffer of 128 KiB without any marker: the search alone.
void BM_ExtractFrameGarbage(benchmark::State& state) {
  std::vector<uint8_t> garbage(128 * 1024, 0x11), buffer(garbage.size()), out(pelmark::kMaxFrameSize);
  for (auto _ : state) {
    std::memcpy(buffer.data(), garbage.data(), garbage.size());
    int count = static_cast<int>(garbage.size()), delivered = 0;
    pelmark::ExtractFrame(buffer.data(), count, out.data(), delivered, pelmark::kMaxFrameSize);
    benchmark::DoNotOptimize(count);
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(garbage.size()));
}
BENCHMARK(BM_ExtractFrameGarbage);

}  // namespace
