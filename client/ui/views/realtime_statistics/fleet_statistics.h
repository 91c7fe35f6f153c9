#pragma once
// The account's fleet counted six ways for the statistics charts: online
// state, material state, fill level in four bands, and tanks per company,
// per mortar type and per site. Every chart counts each tank once, so each
// adds up to the fleet.
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "core/datacenter/device_snapshot.h"

namespace quarnel::ui {

struct ChartSlice {
  QString label;
  int count = 0;
};

struct FleetChart {
  QString title;
  // Slices with at least one tank, in the order they are drawn.
  std::vector<ChartSlice> slices;
};

enum class FleetTopic { Online, Material, LevelBand, Company, MortarType, Site };
inline constexpr int kFleetTopics = 6;

// Groups beyond the largest ones are put together under "其他".
inline constexpr int kLargestGroups = 5;

// The devices of a snapshot; a remaining weight of -1 marks a reading the
// data center found implausible.
FleetChart CountFleet(FleetTopic topic, const std::vector<quarnel::DeviceRow>& tanks);

// The whole-degree sweeps of slices of these sizes: they add up to 360 when
// any count is positive (largest remainders get the spare degrees).
std::vector<int> SweepsOf(const std::vector<int>& counts);

// The fill level in percent of the capacity (a capacity of 0 counts as 1),
// 0 for a negative reading.
int64_t FillPercent(int32_t remaining, uint32_t capacity);

// The name a group without a name is shown under.
QString GroupName(const QString& name);

}  // namespace quarnel::ui
