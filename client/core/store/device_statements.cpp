#include "core/store/device_statements.h"

#include <vector>

#include "core/store/device_row.h"
#include "core/store/device_sources.h"
#include "core/store/device_sql.h"

namespace quarnel {

std::unique_ptr<DeviceStatements> DeviceStatements::Prepare(sqlite3* db) {
  std::unique_ptr<DeviceStatements> s(new DeviceStatements);
  s->clear_ = PreparedStatement::Prepare(db, DeleteAllDevicesSql());
  s->findByTank_ = PreparedStatement::Prepare(db, FindDeviceByTankSql());
  s->exists_ = PreparedStatement::Prepare(db, DeviceExistsSql());
  s->insert_ = PreparedStatement::Prepare(db, InsertDeviceSql());
  s->updateLive_ = PreparedStatement::Prepare(db, UpdateLiveValuesSql());
  s->updateInfo_ = PreparedStatement::Prepare(db, UpdateInfoValuesSql());
  if (!s->clear_ || !s->findByTank_ || !s->exists_ || !s->insert_ || !s->updateLive_ ||
      !s->updateInfo_) {
    return nullptr;
  }
  for (int position : OrderableDeviceColumns()) {
    auto& load = s->loadBy_[static_cast<size_t>(position)];
    load = PreparedStatement::Prepare(db, LoadDevicesSql(position));
    if (!load) return nullptr;
  }
  return s;
}

bool DeviceStatements::Insert(StatementExecutor::Hold& hold, const DeviceRecord& record) {
  const std::vector<DbValue> values = DeviceRowValues(record);
  return hold.Execute(*insert_, values) == 1;
}

bool DeviceStatements::UpsertLive(StatementExecutor::Hold& hold, const uint8_t* r) {
  const LiveValues v = LiveValuesOf(r);
  const std::vector<DbValue> values{v.coordX, v.coordY, int64_t{v.remaining}, YesNo{v.online},
                                    v.instrumentId};
  const std::optional<int> changed = hold.Execute(*updateLive_, values);
  if (!changed) return false;
  if (*changed > 0) return true;
  // Nothing changed: the row is missing, or it already holds these values.
  QueryRows found;
  const DbValue id{v.instrumentId};
  if (!hold.Query(*exists_, {&id, 1}, found)) return false;
  return !found.rows.empty() || Insert(hold, RecordFromLive(r));
}

bool DeviceStatements::UpsertInfo(StatementExecutor::Hold& hold, const uint8_t* r,
                                   const LocalTimeConverter& toLocal) {
  const DeviceRecord d = RecordFromInfo(r, toLocal);
  const std::vector<DbValue> values{d.mortarType,
                                    int64_t{d.alarmWeight},
                                    d.tankNo,
                                    d.companyName,
                                    d.siteName,
                                    d.description,
                                    d.contactPhone,
                                    d.address,
                                    int64_t{d.longOffline},
                                    YesNo{InfoOnlineForUpdate(r)},
                                    d.instrumentId};
  const std::optional<int> changed = hold.Execute(*updateInfo_, values);
  if (!changed) return false;
  return *changed > 0 || Insert(hold, d);
}

}  // namespace quarnel
