// The forecast's part of the data center: the weights it sees, kept in the
// local database, and the dispensing summary it asks for in the background.
#include <cstdio>

#include "core/datacenter/answer_view.h"
#include "core/datacenter/command_codes.h"
#include "core/datacenter/data_center.h"
#include "core/forecast/site_clock.h"
#include "core/forecast/weight_log.h"
#include "protocol/gbk_text.h"

namespace quarnel {

void DataCenter::OpenWeightStore() {
  weightStore_ = WeightSampleStore::Open(store_);
  if (!weightStore_) return;
  const int64_t since = options_.clock() - forecast::WeightLog::kKeptSeconds;
  weightStore_->PruneBefore(since);
  std::vector<StoredWeight> points;
  if (weightStore_->LoadSince(since, points)) forecasts_.Restore(points);
}

void DataCenter::ForecastRows(std::vector<DeviceRow>& rows, bool current) {
  const std::vector<StoredWeight> added = forecasts_.Annotate(rows, options_.clock(), current);
  if (weightStore_ && !weightStore_->Add(added))
    std::fprintf(stderr, "Quarnel: the seen weights could not be written to the local database\n");
}

// The last 45 days before today, in parts of as many tanks as one answer
// holds. It waits for the device information and for a free queue, so that
// it never holds back what the operator asked for.
void DataCenter::QueueForecastSummary() {
  const int64_t now = options_.clock();
  if (CommandsWaiting()) return;
  std::vector<std::string> tankNumbers;
  {
    std::lock_guard<std::mutex> hold(modelLock_);
    if (model_.devices.empty() || !model_.deviceAnswerReceived) return;
    for (const GprsBaseInfo& device : model_.devices) {
      std::string tankNo = pelmark::ReadGbkFieldLossy(device.TankNoField(), GprsBaseInfo::kTankNoWidth);
      if (!tankNo.empty()) tankNumbers.push_back(std::move(tankNo));
    }
  }
  if (tankNumbers.empty() || !forecasts_.TakeSummaryTurn(now)) return;
  const int64_t firstDay = TankForecastBook::SummaryFirstDay(now);
  const forecast::CivilDate first = forecast::CivilDateOf(firstDay);
  DispensingRequestRange range;
  range.firstYear = static_cast<uint16_t>(first.year);
  range.firstMonth = static_cast<uint8_t>(first.month);
  range.firstDay = static_cast<uint8_t>(first.day);
  range.dayCount = TankForecastBook::kSummaryDays;
  for (size_t from = 0; from < tankNumbers.size(); from += DispensingTable::kTanksPerRequest) {
    const size_t to = std::min(tankNumbers.size(), from + DispensingTable::kTanksPerRequest);
    const std::vector<std::string> part(tankNumbers.begin() + static_cast<std::ptrdiff_t>(from),
                                        tankNumbers.begin() + static_cast<std::ptrdiff_t>(to));
    CommandContext context;
    context.forecastSummaryFirstDay = firstDay;
    Queue(pelmark::CMD_DISPENSING_SUMMARY, DispensingRequest(range, part), std::move(context), false);
  }
}

// A background summary feeds the forecast only: no status line, no
// notification, nothing the dispensing view shows.
bool DataCenter::TakeForecastSummary(const AnswerView& answer, const QueuedCommand* command) {
  if (!command || !command->context.forecastSummaryFirstDay) return false;
  if (answer.result != 0) return true;  // refused: asked again with the next hour's
  auto table = std::make_unique<DispensingTable>();
  table->Decode(answer.data, answer.dataSize);
  forecasts_.TakeSummary(*table, *command->context.forecastSummaryFirstDay);
  return true;
}

}  // namespace quarnel
