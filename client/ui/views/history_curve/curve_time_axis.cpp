/*
 * Turns calendar times into seconds counted as if the local calendar were UTC, so each day has
 * 86,400 of them, and builds the curve's time axis on those seconds. FullSpan picks the unzoomed
 * span. XOfTime and TimeAtX map seconds to plot pixels and back, linearly. TimeTicks picks a round
 * step and labels each tick. The zoom code and the view pass their spans back through these same
 * mappings.
 */
#include "ui/views/history_curve/curve_time_axis.h"

#include <QDateTime>
#include <algorithm>
#include <array>

namespace quarnel::ui {

namespace history_curve {

namespace {

constexpr int64_t kMinute = 60;
constexpr int64_t kHour = 60 * kMinute;
constexpr int64_t kDay = 24 * kHour;
// A span made from the samples alone is at least this long.
constexpr int64_t kShortestSampleSpan = kMinute;

// Tried from the smallest step up; when even the last step gives too many ticks, TimeTicks keeps
// doubling it.
constexpr std::array<int64_t, 17> kTickSteps = {
    kMinute,    2 * kMinute, 5 * kMinute, 10 * kMinute, 15 * kMinute, 30 * kMinute, kHour,   2 * kHour, 3 * kHour,
    6 * kHour, 12 * kHour,  kDay,        2 * kDay,     7 * kDay,     14 * kDay,    28 * kDay, 56 * kDay};

// Calendar seconds are counted as if the local calendar were UTC.
QDateTime DateTimeOfSeconds(int64_t seconds) { return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC); }

// Rounds toward minus infinity where C++ division truncates: FloorDiv(-7, 2) is -3 - 1 = -4.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0); }

}  // namespace

std::optional<int64_t> SecondsOf(const quarnel::CalendarTime& time) {
  const QDate date(time.year, time.month, time.day);
  // A year of 0 or below, or a date that cannot exist, yields no seconds.
  if (time.year <= 0 || !date.isValid()) return std::nullopt;
  if (!QTime::isValid(time.hour, time.minute, time.second)) return std::nullopt;
  return QDateTime(date, QTime(time.hour, time.minute, time.second), Qt::UTC).toSecsSinceEpoch();
}

quarnel::CalendarTime CalendarTimeOfSeconds(int64_t seconds) {
  const QDateTime t = DateTimeOfSeconds(seconds);
  quarnel::CalendarTime c;
  c.year = t.date().year();
  c.month = t.date().month();
  c.day = t.date().day();
  c.hour = t.time().hour();
  c.minute = t.time().minute();
  c.second = t.time().second();
  return c;
}

TimeSpan FullSpan(const quarnel::CalendarTime& from, const quarnel::CalendarTime& to,
                  const std::vector<quarnel::WeightPoint>& points) {
  const std::optional<int64_t> start = SecondsOf(from);
  const std::optional<int64_t> end = SecondsOf(to);
  // The requested range wins only when both ends parse and the end lies after the start.
  if (start && end && *end > *start) return TimeSpan{*start, *end};
  std::optional<TimeSpan> seen;
  for (const quarnel::WeightPoint& point : points) {
    const std::optional<int64_t> t = SecondsOf(point.time);
    if (!t) continue;
    if (!seen)
      seen = TimeSpan{*t, *t};
    else
      seen = TimeSpan{std::min(seen->from, *t), std::max(seen->to, *t)};
  }
  if (!seen) return {};
  if (seen->Length() < kShortestSampleSpan) {
    // A lone sample widens by 60 s, 30 on each side; an odd remainder goes to the end.
    const int64_t widen = kShortestSampleSpan - seen->Length();
    seen->from -= widen / 2;
    seen->to += widen - widen / 2;
  }
  return *seen;
}

double XOfTime(int64_t seconds, TimeSpan span, const QRect& plot) {
  // An invalid span would divide by a length of 0 or less. Times outside the span are not clamped.
  // For example, a day on x 70..1222 puts start + 12 h at 70 + 43200 * 1152 / 86400 = 646.
  if (!span.IsValid()) return plot.left();
  return plot.left() + static_cast<double>(seconds - span.from) * plot.width() / static_cast<double>(span.Length());
}

int64_t TimeAtX(double x, TimeSpan span, const QRect& plot) {
  if (plot.width() <= 0) return span.from;
  return span.from + static_cast<int64_t>((x - plot.left()) * static_cast<double>(span.Length()) / plot.width());
}

std::vector<TimeTick> TimeTicks(TimeSpan span, int plotWidth, int labelSpacing) {
  std::vector<TimeTick> ticks;
  if (!span.IsValid() || plotWidth <= 0) return ticks;
  const int64_t room = std::max(1, plotWidth / std::max(1, labelSpacing));  // labels that fit
  int64_t step = kTickSteps.back();
  for (int64_t candidate : kTickSteps)
    if (span.Length() / candidate <= room) {
      step = candidate;
      break;
    }
  while (span.Length() / step > room) step *= 2;  // spans of years
  QDate previousDay;
  // The first tick is the first multiple of step at or after from: from 90 with step 300 gives
  // FloorDiv(389, 300) * 300 = 300.
  for (int64_t t = FloorDiv(span.from + step - 1, step) * step; t <= span.to; t += step) {
    const QDateTime at = DateTimeOfSeconds(t);
    // previousDay starts null, so the first tick always carries the date.
    const bool newDay = previousDay != at.date();
    previousDay = at.date();
    const QString label = newDay ? at.toString(QStringLiteral("MM.dd-hh:mm")) : at.toString(QStringLiteral("hh:mm"));
    ticks.push_back({t, label});
  }
  return ticks;
}

}  // namespace history_curve

}  // namespace quarnel::ui
