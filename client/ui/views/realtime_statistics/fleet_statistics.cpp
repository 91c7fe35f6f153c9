/*
 * Counts a device list into labelled slices for one chart topic. CountFleet dispatches by topic.
 * The state topics go through Fixed, which keeps a set order and drops empty slices. The group
 * topics count tanks by name, sort by size and fold the tail into one catch-all slice. SweepsOf
 * then turns any list of counts into whole-degree angles that sum to 360, giving the spare degrees
 * to the largest remainders.
 */
#include "ui/views/realtime_statistics/fleet_statistics.h"

#include <QHash>
#include <algorithm>
#include <numeric>

namespace quarnel::ui {

namespace {

// The data center's marker for an implausible reading, as described in the header.
constexpr int32_t kInvalidReading = -1;

const QString kInvalid = QStringLiteral("读数异常");

bool Invalid(const quarnel::DeviceRow& tank) { return tank.remaining == kInvalidReading; }

// Adds a slice for every non-zero count, in the given order.
FleetChart Fixed(const QString& title, const std::vector<std::pair<QString, int>>& counts) {
  // The chart starts with no slices, so a topic with all counts at zero yields an empty slice
  // list.
  FleetChart chart{title, {}};
  for (const auto& [label, count] : counts)
    if (count > 0) chart.slices.push_back({label, count});
  return chart;
}

FleetChart OnlineChart(const std::vector<quarnel::DeviceRow>& tanks) {
  // Offline is whatever is not online, so the two slices always add up to the tank count.
  const int online = static_cast<int>(std::count_if(tanks.begin(), tanks.end(), [](auto& t) { return t.online; }));
  return Fixed(QStringLiteral("在线状态"),
               {{QStringLiteral("在线"), online}, {QStringLiteral("离线"), static_cast<int>(tanks.size()) - online}});
}

FleetChart MaterialChart(const std::vector<quarnel::DeviceRow>& tanks) {
  int normal = 0, low = 0, invalid = 0;
  for (const quarnel::DeviceRow& t : tanks) {
    // Invalid is tested first. Otherwise a reading of -1 would pass the remaining <= alarmWeight
    // test and be counted as low.
    if (Invalid(t))
      ++invalid;
    else if (t.remaining <= t.alarmWeight)
      ++low;
    else
      ++normal;
  }
  return Fixed(QStringLiteral("缺料状态"),
               {{QStringLiteral("正常"), normal}, {QStringLiteral("缺料"), low}, {kInvalid, invalid}});
}

FleetChart LevelBandChart(const std::vector<quarnel::DeviceRow>& tanks) {
  std::array<int, 4> bands{};
  int invalid = 0;
  for (const quarnel::DeviceRow& t : tanks) {
    if (Invalid(t)) {
      ++invalid;
      continue;
    }
    // Each band covers 25 percent. A tank at 5000 of 10000 gives 50, and 50/25 = 2, which is the
    // 50-75% band. Exactly 25 goes into the 25-50% band. A full tank (100, giving 4) or an
    // over-full one is clamped to band 3.
    ++bands[static_cast<size_t>(std::min<int64_t>(3, FillPercent(t.remaining, t.capacity) / 25))];
  }
  return Fixed(QStringLiteral("余量分布"), {{QStringLiteral("0-25%"), bands[0]},
                                            {QStringLiteral("25-50%"), bands[1]},
                                            {QStringLiteral("50-75%"), bands[2]},
                                            {QStringLiteral("75-100%"), bands[3]},
                                            {kInvalid, invalid}});
}

// These selectors let GroupChart take the name field as a plain function pointer.
const std::string& CompanyOf(const quarnel::DeviceRow& t) { return t.companyName; }
const std::string& MortarTypeOf(const quarnel::DeviceRow& t) { return t.mortarType; }
const std::string& SiteOf(const quarnel::DeviceRow& t) { return t.siteName; }

// The largest groups first (equal sizes by name); beyond kLargestGroups + 1
// groups the smallest are put together.
FleetChart GroupChart(const QString& title, const std::vector<quarnel::DeviceRow>& tanks,
                      const std::string& (*nameOf)(const quarnel::DeviceRow&)) {
  QHash<QString, int> sizes;
  // Empty names all fall into the single GroupName label, so they count as one group.
  for (const quarnel::DeviceRow& t : tanks) ++sizes[GroupName(QString::fromStdString(nameOf(t)))];
  std::vector<ChartSlice> groups;
  for (auto it = sizes.cbegin(); it != sizes.cend(); ++it) groups.push_back({it.key(), it.value()});
  // Equal sizes are ordered by label, so the result does not depend on QHash iteration order.
  std::sort(groups.begin(), groups.end(), [](const ChartSlice& a, const ChartSlice& b) {
    return a.count != b.count ? a.count > b.count : a.label < b.label;
  });
  // Exactly kLargestGroups + 1 groups are all shown, because folding a single group would gain
  // nothing. With eight groups, the five largest stay and the other three are summed into one
  // slice.
  if (groups.size() > static_cast<size_t>(kLargestGroups) + 1) {
    const int rest = std::accumulate(groups.begin() + kLargestGroups, groups.end(), 0,
                                     [](int sum, const ChartSlice& s) { return sum + s.count; });
    groups.resize(kLargestGroups);
    groups.push_back({QStringLiteral("其他"), rest});
  }
  return {title, groups};
}

}  // namespace

// Empty names are mapped to a fixed label so they still form a countable, visible group.
QString GroupName(const QString& name) { return name.isEmpty() ? QStringLiteral("未填写") : name; }

int64_t FillPercent(int32_t remaining, uint32_t capacity) {
  if (remaining < 0) return 0;
  // The product is computed in 64 bits, so remaining * 100 cannot overflow int32. A capacity of 0
  // divides by 1 instead.
  return int64_t{remaining} * 100 / std::max<int64_t>(1, capacity);
}

FleetChart CountFleet(FleetTopic topic, const std::vector<quarnel::DeviceRow>& tanks) {
  switch (topic) {
    case FleetTopic::Online:
      return OnlineChart(tanks);
    case FleetTopic::Material:
      return MaterialChart(tanks);
    case FleetTopic::LevelBand:
      return LevelBandChart(tanks);
    case FleetTopic::Company:
      return GroupChart(QStringLiteral("公司分布"), tanks, CompanyOf);
    case FleetTopic::MortarType:
      return GroupChart(QStringLiteral("砂浆类型"), tanks, MortarTypeOf);
    case FleetTopic::Site:
      return GroupChart(QStringLiteral("工地分布"), tanks, SiteOf);
  }
  // Reached only for a value outside the enum's named cases, and it returns an empty chart.
  return {};
}

std::vector<int> SweepsOf(const std::vector<int>& counts) {
  std::vector<int> sweeps(counts.size(), 0);
  const int64_t total = std::accumulate(counts.begin(), counts.end(), int64_t{0});
  // With an empty list or a total of zero, every sweep stays 0.
  if (total <= 0) return sweeps;
  std::vector<std::pair<int64_t, size_t>> remainders;
  int given = 0;
  for (size_t i = 0; i < counts.size(); ++i) {
    // Each slice first gets the floor of its share of 360, and the remainder is kept for the
    // second pass.
    const int64_t scaled = int64_t{std::max(0, counts[i])} * 360;
    sweeps[i] = static_cast<int>(scaled / total);
    given += sweeps[i];
    remainders.push_back({scaled % total, i});
  }
  // The sort is stable, so among equal remainders the earlier slices win. For seven counts of 1,
  // each floor is 51 with remainder 3, and the first three slices get 52.
  std::stable_sort(remainders.begin(), remainders.end(), [](auto& a, auto& b) { return a.first > b.first; });
  // Each slice gets at most one spare degree, and the loop stops once the total reaches 360.
  for (size_t k = 0; given < 360 && k < remainders.size(); ++k, ++given) ++sweeps[remainders[k].second];
  return sweeps;
}

}  // namespace quarnel::ui
