// The link state from the library's flags, and the status lines of its
// transitions: each said once, in order.
#include "core/datacenter/link_tracker.h"

#include <gtest/gtest.h>

#include "core/datacenter/reading_change_book.h"

namespace quarnel {
namespace {

// The base time of every test here; each check and call adds a small offset in seconds to it.
constexpr int64_t kStart = 1'772'000'000;

// Local time = UTC, so the clock texts are predictable.
LinkTracker Tracker() {
  // The clock function turns seconds straight into local seconds with no zone offset, so a clock
  // text in a line is kStart plus its offset. In "outage and return", the last ready table was
  // seen at offset 2, so the line says 06:13:22.
  return LinkTracker([](uint32_t s) { return LocalSeconds{std::chrono::seconds{s}}; });
}

// One Observe call and the exact status lines it must return; an empty list means that call says
// nothing.
struct Check {
  int64_t at;  // seconds after kStart
  bool loggedIn;
  bool tableReady;
  std::vector<std::string> lines;
};

// Keeps only the text of each line, in order, so a whole result compares with EXPECT_EQ.
std::vector<std::string> Texts(const std::vector<LinkTracker::Line>& lines) {
  std::vector<std::string> texts;
  for (const auto& line : lines) texts.push_back(line.text);
  return texts;
}

// The overdue line comes at 20 s after a login without a table, not at 18 s, and only once: 40 s
// says nothing. In the last case the login at 4 s gives the overdue line at 24 s, so the wait
// restarts at each login.
TEST(LinkTracker, SaysEachTransitionOnce) {
  struct Case {
    const char* name;
    std::vector<Check> checks;
  };
  // kStart is 06:13:20 UTC.
  const std::vector<Case> cases = {
      {"first table is no news", {{0, false, false, {}}, {2, true, false, {}}, {4, true, true, {}}, {6, true, true, {}}}},
      {"outage and return",
       {{0, true, true, {}},
        {2, true, true, {}},
        {4, false, false, {"与服务器的连接已中断，显示的数据截至 06:13:22"}},
        {6, false, false, {}},
        {8, true, false, {}},
        {10, true, true, {"与服务器的连接已恢复"}},
        {12, true, true, {}}}},
      {"table lost while logged in", {{0, true, true, {}}, {2, true, false, {"与服务器的连接已中断，显示的数据截至 06:13:20"}}}},
      {"login without a table",
       {{0, true, false, {}}, {18, true, false, {}}, {20, true, false, {kTableOverdueText}}, {40, true, false, {}},
        {42, true, true, {}}}},
      {"a second login waits anew",
       {{0, true, true, {}},
        {2, false, false, {"与服务器的连接已中断，显示的数据截至 06:13:20"}},
        {4, true, false, {}},
        {24, true, false, {kTableOverdueText}},
        {26, true, true, {"与服务器的连接已恢复"}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh tracker per case, so no transition carries over from the case before.
    LinkTracker tracker = Tracker();
    for (const Check& check : c.checks) {
      SCOPED_TRACE(check.at);
      // Observe returns only the lines of this call's transition, so a repeated state yields an
      // empty list.
      EXPECT_EQ(Texts(tracker.Observe(check.loggedIn, check.tableReady, kStart + check.at)), check.lines);
    }
  }
}

TEST(LinkTracker, KeepsTheTimeOfTheDataAndCountsTheTries) {
  LinkTracker tracker = Tracker();
  tracker.Observe(true, false, kStart);
  tracker.Observe(true, false, kStart + 2);
  // Two logged-in checks without a table count two tries.
  EXPECT_EQ(tracker.State().tableTries, 2);
  EXPECT_FALSE(tracker.State().Stale());  // nothing shown yet
  tracker.Observe(true, true, kStart + 4);
  EXPECT_TRUE(tracker.State().connected);
  EXPECT_EQ(tracker.State().tableTime, kStart + 4);
  // The ready table resets the tries and records the time of that check.
  EXPECT_EQ(tracker.State().tableTries, 0);
  tracker.Observe(false, false, kStart + 6);
  EXPECT_TRUE(tracker.State().Stale());
  // The outage leaves tableTime at the last ready table, which Stale then refers to.
  EXPECT_EQ(tracker.State().tableTime, kStart + 4);
}

TEST(LinkTracker, AlarmPauseIsSaidOncePerOutage) {
  LinkTracker tracker = Tracker();
  EXPECT_TRUE(tracker.ScanSkipped().empty());  // before any table: nothing to pause
  tracker.Observe(true, true, kStart);
  tracker.Observe(false, false, kStart + 2);
  // The pause line is said on the first skipped scan of an outage, and the next call in the same
  // outage returns nothing.
  EXPECT_EQ(Texts(tracker.ScanSkipped()), std::vector<std::string>{kAlarmsPausedText});
  EXPECT_TRUE(tracker.ScanSkipped().empty());
  tracker.Observe(true, true, kStart + 4);
  tracker.Observe(false, false, kStart + 6);
  // A return and a new outage make it due again.
  EXPECT_EQ(Texts(tracker.ScanSkipped()), std::vector<std::string>{kAlarmsPausedText});
}

// Sets only the instrument ID, the remaining weight and the online flag; every other field keeps
// its default.
DeviceRow Tank(const std::string& id, int32_t remaining, bool online = true) {
  DeviceRow row;
  row.instrumentId = id;
  row.remaining = remaining;
  row.online = online;
  return row;
}

// A comes from Begin with a change time 30 h before kStart. Its weight is unchanged, so it keeps
// that time and 30 h ≥ 24 h marks it. B is first seen at kStart, so it has 0 h and is not marked.
TEST(ReadingChangeBook, MarksAnOnlineTankWhoseWeightStoodStill) {
  constexpr int64_t kHour = 3600;
  ReadingChangeBook book;
  book.Begin({{"A", 800, kStart - 30 * kHour}});  // kept from an earlier run
  std::vector<DeviceRow> rows = {Tank("A", 800), Tank("B", 500), Tank("C", 700, false), Tank("D", -1)};
  const auto changed = book.See(rows, kStart);
  ASSERT_EQ(changed.size(), 3u);  // B, C, D first seen; A unchanged
  book.Mark(rows, kStart, 24);
  EXPECT_EQ(rows[0].weightChangedAt, kStart - 30 * kHour);
  EXPECT_TRUE(rows[0].readingStuck);
  EXPECT_FALSE(rows[1].readingStuck);

  // A day and a bit later nothing moved: B is stuck too; the offline tank
  // and the reading that is no weight are not.
  book.See(rows, kStart + 25 * kHour);
  // B last changed at kStart, and 25 h ≥ 24 h now marks it.
  book.Mark(rows, kStart + 25 * kHour, 24);
  EXPECT_TRUE(rows[1].readingStuck);
  EXPECT_FALSE(rows[2].readingStuck);
  EXPECT_FALSE(rows[3].readingStuck);

  // A change clears the mark.
  rows[0].remaining = 790;
  // Only A's weight moved, so See returns one row, and A's change time becomes this See's time.
  EXPECT_EQ(book.See(rows, kStart + 26 * kHour).size(), 1u);
  book.Mark(rows, kStart + 26 * kHour, 24);
  EXPECT_FALSE(rows[0].readingStuck);
  EXPECT_EQ(rows[0].weightChangedAt, kStart + 26 * kHour);
}

TEST(ReadingChangeBook, StuckHoursIsTheBoundary) {
  DeviceRow row = Tank("A", 800);
  row.weightChangedAt = kStart;
  // One second short of 6 h is not stuck, and exactly 6 h is, so the bound is inclusive.
  EXPECT_FALSE(ReadingStuck(row, kStart + 6 * 3600 - 1, 6));
  EXPECT_TRUE(ReadingStuck(row, kStart + 6 * 3600, 6));
  row.longOffline = 1;
  // A nonzero longOffline keeps the mark off even 7 h after the last change.
  EXPECT_FALSE(ReadingStuck(row, kStart + 7 * 3600, 6));
}

}  // namespace
}  // namespace quarnel
