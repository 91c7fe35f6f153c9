#pragma once
// Tanks with their weighing instruments.
#include <optional>
#include <stdexcept>
#include <vector>

#include "store/database.h"
#include "store/fleet_model.h"

namespace sandrel {

class DeviceLimitReached : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class DeviceStore {
 public:
  explicit DeviceStore(Database& db) : db_(db) {}

  // Adds a device; throws DeviceLimitReached when its owner already has
  // kMaxDevicesPerAccount devices, DatabaseError on a duplicate instrument ID.
  int64_t Add(Device& device);
  // Writes every field of an existing device and bumps its revision.
  void Update(Device& device);

  std::optional<Device> FindById(int64_t id);
  std::optional<Device> FindByInstrument(const InstrumentId& instrumentId);
  std::vector<Device> OwnedBy(int64_t ownerId);
  // The devices an account sees: its own, or for a sub-user those assigned.
  std::vector<Device> VisibleTo(const Account& account);
  // The same devices' ids, in the same order, without reading the devices.
  std::vector<int64_t> VisibleIdsOf(const Account& account);
  std::vector<Device> All();
  int CountOwnedBy(int64_t ownerId);

 private:
  std::vector<Device> Query(Statement& s);
  Database& db_;
};

}  // namespace sandrel
