#pragma once
// Writes what the world model left behind into the history store: the
// dispensed totals by day and the weight samples.
#include <cstddef>
#include <cstdint>

#include "store/fleet.h"
#include "world/history_recorder.h"

namespace sandrel {

void StoreDispensed(Fleet& fleet, const world::HistoryRecorder& recorder, size_t tank, int64_t deviceId);
// The samples; the raw reading kept with each is ten times the weight.
void StoreSamples(Fleet& fleet, const world::HistoryRecorder& recorder, size_t tank, int64_t deviceId);

}  // namespace sandrel
