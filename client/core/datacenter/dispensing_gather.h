#pragma once
// One dispensing query of the operator over a fleet larger than one request
// may name: the server takes at most DispensingTable::kTanksPerRequest tank
// numbers, so the tanks are asked for part by part, each part sent when the
// one before was answered, and the answers joined into one table in
// device-list order. Worker thread only, once the first part is queued.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/datacenter/dispensing_summary.h"

namespace quarnel {

class DispensingGather {
 public:
  // At most DispensingTable::kMaxTanks tank numbers are asked for.
  DispensingGather(const DispensingRequestRange& range, std::vector<std::string> tankNumbers);

  // The request for the next part; an empty fleet is one request naming no tank.
  std::vector<uint8_t> NextRequest();
  // Adds the answer to the part last requested; true once every part is in.
  bool TakeAnswer(const uint8_t* data, size_t dataSize);
  std::shared_ptr<const DispensingTable> Table() const { return table_; }

 private:
  DispensingRequestRange range_;
  std::vector<std::string> tankNumbers_;
  size_t partFirst_ = 0;  // the first tank of the part last requested
  size_t partEnd_ = 0;
  std::shared_ptr<DispensingTable> table_;
};

}  // namespace quarnel
