/*
 * Keeps devices on the shared Database. kSelect lists the columns that ReadDevice reads by index.
 * One of two clauses appended after it picks an account's devices: rows it owns for big and
 * ordinary users, or rows joined through assignments for sub-users. Add and Update share
 * BindFields for parameters 2 to 17, and each takes a fresh global revision before writing.
 */
#include "store/device_store.h"

#include <cstring>

#include "store/account_store.h"

namespace sandrel {
namespace {

constexpr const char* kSelect =
    "SELECT d.id, d.instrument_id, d.owner_id, d.address, d.company, d.site, d.tank_no, d.description, d.phone, "
    "d.mortar_type, d.alarm_weight, d.capacity, d.weight, d.latitude, d.longitude, d.online, d.long_offline, "
    "d.info_time, d.revision FROM devices d ";

// After "FROM devices d", the devices of the account bound as ?1, in the
// device table's order: its own, or for a sub-user those assigned to it.
constexpr const char* kOwnedBy = "WHERE d.owner_id = ?1 ORDER BY d.id";
// The joined rows come out in the position order set by SetAssignments, not in device id order.
constexpr const char* kAssignedTo =
    "JOIN assignments a ON a.device_id = d.id WHERE a.account_id = ?1 ORDER BY a.position";

const char* VisibleClause(const Account& account) {
  // Any kind other than kSub, kBig and kOrdinary included, selects by owner.
  return account.kind != AccountKind::kSub ? kOwnedBy : kAssignedTo;
}

Device ReadDevice(const Statement& s) {
  Device d;
  d.id = s.Int(0);
  const auto id = s.BlobView(1);
  // Copies at most 8 bytes; a shorter stored blob leaves the rest zero, as the array is
  // value-initialized.
  std::memcpy(d.instrumentId.data(), id.data(), std::min(id.size(), d.instrumentId.size()));
  d.ownerId = s.Int(2);
  d.address = s.Text(3);
  d.company = s.Text(4);
  d.site = s.Text(5);
  d.tankNo = s.Text(6);
  d.description = s.Text(7);
  d.phone = s.Text(8);
  d.mortarType = s.Text(9);
  d.alarmWeight = static_cast<int32_t>(s.Int(10));
  d.capacity = static_cast<uint32_t>(s.Int(11));
  d.weight = static_cast<int32_t>(s.Int(12));
  d.latitude = static_cast<float>(s.Real(13));
  d.longitude = static_cast<float>(s.Real(14));
  d.online = s.Int(15) != 0;
  d.longOffline = s.Int(16) != 0;
  d.infoTime = s.Int(17);
  d.revision = s.Int(18);
  return d;
}

// Binds only ?2 to ?17. The callers bind ?1 (owner) and ?18 (the instrument blob in Add, the id in
// Update), so both SQL texts must keep these positions.
void BindFields(Statement& s, const Device& d) {
  s.Bind(2, d.address).Bind(3, d.company).Bind(4, d.site).Bind(5, d.tankNo).Bind(6, d.description);
  s.Bind(7, d.phone).Bind(8, d.mortarType).Bind(9, static_cast<int64_t>(d.alarmWeight));
  s.Bind(10, static_cast<int64_t>(d.capacity)).Bind(11, static_cast<int64_t>(d.weight));
  s.Bind(12, static_cast<double>(d.latitude)).Bind(13, static_cast<double>(d.longitude));
  s.Bind(14, d.online ? 1 : 0).Bind(15, d.longOffline ? 1 : 0).Bind(16, d.infoTime).Bind(17, d.revision);
}

}  // namespace

int64_t DeviceStore::Add(Device& d) {
  // Checked before anything is written, so a refused add consumes no revision; the count and the
  // insert are separate statements.
  if (CountOwnedBy(d.ownerId) >= kMaxDevicesPerAccount)
    throw DeviceLimitReached("an account holds at most 629 devices");
  // Taken before the insert, so a duplicate instrument id that makes Run throw still advances the
  // global counter.
  d.revision = db_.NextRevision();
  auto s = db_.Prepare(
      "INSERT INTO devices (owner_id, address, company, site, tank_no, description, phone, mortar_type, alarm_weight, "
      "capacity, weight, latitude, longitude, online, long_offline, info_time, revision, instrument_id) "
      "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15, ?16, ?17, ?18)");
  s.Bind(1, d.ownerId);
  BindFields(s, d);
  s.BindBlob(18, d.instrumentId.data(), d.instrumentId.size()).Run();
  d.id = db_.LastInsertId();
  return d.id;
}

void DeviceStore::Update(Device& d) {
  // The new revision is written back into the caller's device.
  d.revision = db_.NextRevision();
  auto s = db_.Prepare(
      "UPDATE devices SET owner_id = ?1, address = ?2, company = ?3, site = ?4, tank_no = ?5, description = ?6, "
      "phone = ?7, mortar_type = ?8, alarm_weight = ?9, capacity = ?10, weight = ?11, latitude = ?12, "
      "longitude = ?13, online = ?14, long_offline = ?15, info_time = ?16, revision = ?17 WHERE id = ?18");
  s.Bind(1, d.ownerId);
  BindFields(s, d);
  // An id that matches no row changes nothing and raises no error.
  s.Bind(18, d.id).Run();
}

// Reads every row; FindById and FindByInstrument use the first, and both columns are unique, so at
// most one row comes back.
std::vector<Device> DeviceStore::Query(Statement& s) {
  std::vector<Device> out;
  while (s.Step()) out.push_back(ReadDevice(s));
  return out;
}

std::optional<Device> DeviceStore::FindById(int64_t id) {
  auto s = db_.Prepare((std::string(kSelect) + "WHERE d.id = ?1").c_str());
  s.Bind(1, id);
  auto found = Query(s);
  if (found.empty()) return std::nullopt;
  return found.front();
}

std::optional<Device> DeviceStore::FindByInstrument(const InstrumentId& instrumentId) {
  auto s = db_.Prepare((std::string(kSelect) + "WHERE d.instrument_id = ?1").c_str());
  s.BindBlob(1, instrumentId.data(), instrumentId.size());
  auto found = Query(s);
  if (found.empty()) return std::nullopt;
  return found.front();
}

std::vector<Device> DeviceStore::OwnedBy(int64_t ownerId) {
  auto s = db_.Prepare((std::string(kSelect) + kOwnedBy).c_str());
  s.Bind(1, ownerId);
  return Query(s);
}

std::vector<Device> DeviceStore::VisibleTo(const Account& account) {
  // The assembled text differs only between the two kinds of clause, so each variant is compiled
  // once and reused from the idle map.
  auto s = db_.Prepare((std::string(kSelect) + VisibleClause(account)).c_str());
  s.Bind(1, account.id);
  return Query(s);
}

std::vector<int64_t> DeviceStore::VisibleIdsOf(const Account& account) {
  auto s = db_.Prepare((std::string("SELECT d.id FROM devices d ") + VisibleClause(account)).c_str());
  s.Bind(1, account.id);
  std::vector<int64_t> ids;
  while (s.Step()) ids.push_back(s.Int(0));
  return ids;
}

std::vector<Device> DeviceStore::All() {
  auto s = db_.Prepare((std::string(kSelect) + "ORDER BY d.id").c_str());
  return Query(s);
}

int DeviceStore::CountOwnedBy(int64_t ownerId) {
  auto s = db_.Prepare("SELECT COUNT(*) FROM devices WHERE owner_id = ?1");
  s.Bind(1, ownerId);
  // COUNT(*) always yields one row, so the result of Step is not checked.
  s.Step();
  return static_cast<int>(s.Int(0));
}

}  // namespace sandrel
