/*
 * Filters the tile model by company and site. The two filter strings are held here and compared
 * against each tile's company and site roles, and only SetFilters changes them.
 */
#include "ui/views/remaining_level/level_filter_proxy.h"

#include "ui/views/remaining_level/level_tile_model.h"
#include "ui/views/remaining_level/level_tiles.h"

namespace quarnel::ui {

LevelFilterProxy::LevelFilterProxy(QObject* parent)
    : QSortFilterProxyModel(parent), company_(AllEntry()), site_(AllEntry()) {}

void LevelFilterProxy::SetFilters(const QString& company, const QString& site) {
  // An unchanged pair returns without invalidateFilter, so a "刷新" with the same choices reruns no
  // filtering at all.
  if (company == company_ && site == site_) return;
  company_ = company;
  site_ = site;
  invalidateFilter();
}

bool LevelFilterProxy::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
  const QModelIndex tile = sourceModel()->index(sourceRow, 0, sourceParent);
  // Names are read only for a filter that is not "所有".
  const auto passes = [&tile](const QString& filter, int role) {
    return filter == AllEntry() || PassesFilter(filter, tile.data(role).toString());
  };
  return passes(company_, LevelTileModel::kCompanyRole) && passes(site_, LevelTileModel::kSiteRole);
}

}  // namespace quarnel::ui
