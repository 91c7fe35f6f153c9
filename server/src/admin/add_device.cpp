// add-device --owner NAME --instrument ID --tank NO: a tank of a big or
// ordinary user, offline with the given weight until its instrument reports.
#include <ctime>

#include "admin/admin_text.h"
#include "admin/command_support.h"
#include "admin/command_table.h"

namespace sandrel {
namespace {

// The three options dereferenced here are in the form's required list, and RunAdminCommand checks
// that list before running the command.
int AddDevice(Fleet& fleet, const AdminArguments& call, AdminIo& io) {
  const Account owner = FindAccount(fleet, *call.Option("--owner"));
  if (owner.kind == AccountKind::kSub)
    throw Refusal{"'" + owner.name + "' is a sub-user: tanks belong to big or ordinary users (see assign)"};
  const auto instrument = ParseInstrumentId(*call.Option("--instrument"));
  if (!instrument)
    throw Refusal{"--instrument takes 8 bytes in hexadecimal, as \"86 10 AA BB CC DD 00 01\", not all zero"};
  // An instrument can belong to only one tank across the whole fleet.
  if (const auto taken = fleet.devices.FindByInstrument(*instrument))
    throw Refusal{"instrument " + FormatInstrumentId(*instrument) + " is tank " + taken->tankNo + " already"};

  Device device;
  device.instrumentId = *instrument;
  device.ownerId = owner.id;
  device.tankNo = *call.Option("--tank");
  device.site = call.OptionOr("--site", "");
  // The company defaults to the owner's.
  device.company = call.OptionOr("--company", owner.company);
  device.address = call.OptionOr("--address", "");
  device.phone = call.OptionOr("--phone", "");
  device.mortarType = call.OptionOr("--type", "");
  device.description = call.OptionOr("--description", "");
  // An empty tank number is refused here; the width check alone does not refuse it.
  if (device.tankNo.empty()) throw Refusal{"--tank must not be empty"};
  Require(CheckFieldText(device.tankNo, 8, "--tank"));
  Require(CheckFieldText(device.site, 32, "--site"));
  Require(CheckFieldText(device.company, 32, "--company"));
  Require(CheckFieldText(device.address, 32, "--address"));
  Require(CheckFieldText(device.phone, 16, "--phone"));
  Require(CheckFieldText(device.mortarType, 8, "--type"));
  Require(CheckFieldText(device.description, 32, "--description"));
  // Each number defaults to 0 and is limited to its range. Latitude and longitude are read as
  // double and stored as float.
  device.capacity = NumberOption<uint32_t>(call, "--capacity", 0, 0, 10'000'000);
  device.alarmWeight = NumberOption<int32_t>(call, "--alarm", 0, 0, 10'000'000);
  device.weight = NumberOption<int32_t>(call, "--weight", 0, 0, 10'000'000);
  device.latitude = static_cast<float>(NumberOption<double>(call, "--latitude", 0, -90, 90));
  device.longitude = static_cast<float>(NumberOption<double>(call, "--longitude", 0, -180, 180));
  device.infoTime = std::time(nullptr);
  // Tank numbers must be unique per owner, found by scanning the owner's devices before the
  // transaction opens.
  for (const Device& other : fleet.devices.OwnedBy(owner.id))
    if (other.tankNo == device.tankNo) throw Refusal{"'" + owner.name + "' has a tank " + device.tankNo + " already"};

  // When Add throws, Commit is never reached. A reached device limit becomes a Refusal carrying
  // its message, and any other exception reaches RunAdminCommand's handlers.
  Transaction tx(fleet.db);
  try {
    fleet.devices.Add(device);
  } catch (const DeviceLimitReached& full) {
    throw Refusal{"'" + owner.name + "' has no room for another tank: " + full.what()};
  }
  tx.Commit();
  io.out << "created tank " << device.tankNo << " (" << FormatInstrumentId(device.instrumentId) << ") of " << owner.name
         << "\n";
  return kAdminDone;
}

}  // namespace

// No positional arguments, these options allowed, owner, instrument and tank required, does not
// create the database, runs AddDevice.
AdminCommandForm AddDeviceCommand() {
  return {0,
          0,
          {"--owner", "--instrument", "--tank", "--site", "--company", "--address", "--phone", "--type", "--description",
           "--capacity", "--alarm", "--weight", "--latitude", "--longitude"},
          {"--owner", "--instrument", "--tank"},
          false,
          &AddDevice};
}

}  // namespace sandrel
