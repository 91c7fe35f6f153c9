#pragma once
// The time axis of the history curve: the shown stretch of time, where a
// moment stands on the plot and the round times that get a tick and a label.
// Times are counted in seconds of the site's local calendar (a day always
// has 86,400 of them), so no time zone or clock change bends the axis.
#include <QRect>
#include <QString>
#include <cstdint>
#include <optional>
#include <vector>

#include "core/datacenter/calendar_time.h"
#include "core/datacenter/weight_history_query.h"

namespace quarnel::ui {

namespace history_curve {

// [from, to] in local calendar seconds; valid when to > from.
struct TimeSpan {
  int64_t from = 0;
  int64_t to = 0;

  bool IsValid() const { return to > from; }
  int64_t Length() const { return to - from; }
  friend bool operator==(const TimeSpan&, const TimeSpan&) = default;
};

// The local calendar seconds of a time; none when a part is unknown or out
// of its range.
std::optional<int64_t> SecondsOf(const quarnel::CalendarTime& time);
quarnel::CalendarTime CalendarTimeOfSeconds(int64_t seconds);

// The span the curve spans before any zoom: the requested range when it is
// a range, otherwise the samples' own (widened to a minute); invalid when
// neither gives one.
TimeSpan FullSpan(const quarnel::CalendarTime& from, const quarnel::CalendarTime& to,
                  const std::vector<quarnel::WeightPoint>& points);

// The x of a moment on the plot: from at the left edge, to at the right edge.
double XOfTime(int64_t seconds, TimeSpan span, const QRect& plot);
// The moment at an x of the plot (outside the plot: beyond the span).
int64_t TimeAtX(double x, TimeSpan span, const QRect& plot);

struct TimeTick {
  int64_t seconds = 0;
  QString label;
};

// Ticks at round times (whole minutes, hours, days) inside the span, the
// smallest step whose labels stand at least labelSpacing pixels apart. The
// first label and the first of each new day read "MM.dd-hh:mm", the others
// "hh:mm".
std::vector<TimeTick> TimeTicks(TimeSpan span, int plotWidth, int labelSpacing);

}  // namespace history_curve

}  // namespace quarnel::ui
