#include "core/datacenter/dispensing_gather.h"

#include <algorithm>

namespace quarnel {

DispensingGather::DispensingGather(const DispensingRequestRange& range, std::vector<std::string> tankNumbers)
    : range_(range), tankNumbers_(std::move(tankNumbers)), table_(std::make_shared<DispensingTable>()) {
  if (tankNumbers_.size() > static_cast<size_t>(DispensingTable::kMaxTanks))
    tankNumbers_.resize(DispensingTable::kMaxTanks);
}

std::vector<uint8_t> DispensingGather::NextRequest() {
  partFirst_ = partEnd_;
  partEnd_ = std::min(tankNumbers_.size(), partFirst_ + DispensingTable::kTanksPerRequest);
  const std::vector<std::string> part(tankNumbers_.begin() + static_cast<std::ptrdiff_t>(partFirst_),
                                      tankNumbers_.begin() + static_cast<std::ptrdiff_t>(partEnd_));
  return DispensingRequest(range_, part);
}

bool DispensingGather::TakeAnswer(const uint8_t* data, size_t dataSize) {
  auto part = std::make_unique<DispensingTable>();
  part->Decode(data, dataSize);
  // Each part fills the rows of the tanks it asked for, whatever it carries.
  const int first = static_cast<int>(partFirst_);
  const int rows = std::min<int>(part->tanks, DispensingTable::kMaxTanks - first);
  for (int i = 0; i < rows; ++i) {
    table_->labels[first + i] = std::move(part->labels[i]);
    table_->amounts[first + i] = part->amounts[i];
  }
  table_->tanks = std::max(table_->tanks, first + rows);
  table_->days = std::max(table_->days, part->days);
  return partEnd_ >= tankNumbers_.size();
}

}  // namespace quarnel
