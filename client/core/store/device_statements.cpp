#include "core/store/device_statements.h"

#include <vector>

#include "core/store/device_row.h"
#include "core/store/device_sources.h"
#include "core/store/device_sql.h"

namespace quarnel {

std::unique_ptr<CDeviceStatements> CDeviceStatements::Prepare(sqlite3* db) {
  std::unique_ptr<CDeviceStatements> s(new CDeviceStatements);
  s->clear_ = CPreparedStatement::Prepare(db, DeleteAllDevicesSql());
  s->findByTank_ = CPreparedStatement::Prepare(db, FindDeviceByTankSql());
  s->exists_ = CPreparedStatement::Prepare(db, DeviceExistsSql());
  s->insert_ = CPreparedStatement::Prepare(db, InsertDeviceSql());
  s->updateLive_ = CPreparedStatement::Prepare(db, UpdateLiveValuesSql());
  s->updateInfo_ = CPreparedStatement::Prepare(db, UpdateInfoValuesSql());
  if (!s->clear_ || !s->findByTank_ || !s->exists_ || !s->insert_ || !s->updateLive_ ||
      !s->updateInfo_) {
    return nullptr;
  }
  for (int position : OrderableDeviceColumns()) {
    auto& load = s->loadBy_[static_cast<size_t>(position)];
    load = CPreparedStatement::Prepare(db, LoadDevicesSql(position));
    if (!load) return nullptr;
  }
  return s;
}

bool CDeviceStatements::Insert(CStatementExecutor::Hold& hold, const DeviceRecord& record) {
  const std::vector<DbValue> values = DeviceRowValues(record);
  return hold.Execute(*insert_, values) == 1;
}

bool CDeviceStatements::UpsertLive(CStatementExecutor::Hold& hold, const uint8_t* r) {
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

bool CDeviceStatements::UpsertInfo(CStatementExecutor::Hold& hold, const uint8_t* r,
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
