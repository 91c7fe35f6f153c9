/*
 * Waits up to 30 s for the level model to hold a row, then clicks refresh and reports the tile
 * count. The report and done come even when the wait runs out.
 */
#include "ui/tour/level_visit.h"

#include <QPushButton>

#include "ui/tour/tour_wait.h"
#include "ui/views/remaining_level/level_tile_model.h"
#include "ui/views/remaining_level/level_view.h"

namespace quarnel::ui {

namespace {

constexpr int kWaitLimitMs = 30000;

}  // namespace

void VisitLevel(LevelView& view, TourGuide& guide, std::function<void()> done) {
  TourWaitUntil(
      &view, kWaitLimitMs, [&view] { return view.Model()->rowCount() > 0; },
      [&view, &guide, done](bool) {
        view.RefreshButton()->click();
        guide.Report(QStringLiteral("view 余量信息: %1 tiles").arg(view.TileCount()));
        done();
      });
}

}  // namespace quarnel::ui
