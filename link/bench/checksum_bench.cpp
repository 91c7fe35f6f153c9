// Frame checksum (CRC-16, slice-by-8) and file checksum (CRC-32) over
// 128 KiB, the size of the largest frame.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "codec/checksum.h"

namespace {

constexpr size_t kBytes = 128 * 1024;

std::vector<uint8_t> Data() {
  std::vector<uint8_t> data(kBytes);
  uint32_t x = 12345;
  for (auto& b : data) b = static_cast<uint8_t>((x = x * 1103515245u + 12345u) >> 16);
  return data;
}

void BM_FrameChecksum(benchmark::State& state) {
  const auto data = Data();
  for (auto _ : state) benchmark::DoNotOptimize(pelmark::FrameChecksum(data.data(), data.size()));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}
BENCHMARK(BM_FrameChecksum);

void BM_FileChecksum(benchmark::State& state) {
  const auto data = Data();
  for (auto _ : state) benchmark::DoNotOptimize(pelmark::FileChecksum(data.data(), data.size()));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(kBytes));
}
BENCHMARK(BM_FileChecksum);

}  // namespace
