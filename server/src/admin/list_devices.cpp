// list-devices [--owner NAME]: every tank, or those NAME owns or sees,
// tab-separated.
#include <map>
#include <ostream>

#include "admin/admin_text.h"
#include "admin/command_support.h"
#include "admin/command_table.h"

namespace sandrel {
namespace {

int ListDevices(Fleet& fleet, const AdminArguments& call, AdminIo& io) {
  std::vector<Device> devices;
  if (const std::string* owner = call.Option("--owner")) {
    devices = fleet.devices.VisibleTo(FindAccount(fleet, *owner));
  } else {
    devices = fleet.devices.All();
  }
  std::map<int64_t, std::string> names;
  for (const Account& a : fleet.accounts.All()) names[a.id] = a.name;
  io.out << "INSTRUMENT\tTANK\tOWNER\tCOMPANY\tSITE\tADDRESS\tCAPACITY\tALARM\tWEIGHT\tLATITUDE\tLONGITUDE\n";
  for (const Device& d : devices) {
    io.out << FormatInstrumentId(d.instrumentId) << '\t' << d.tankNo << '\t' << names[d.ownerId] << '\t' << d.company
           << '\t' << d.site << '\t' << d.address << '\t' << d.capacity << '\t' << d.alarmWeight << '\t' << d.weight
           << '\t' << d.latitude << '\t' << d.longitude << "\n";
  }
  return kAdminDone;
}

}  // namespace

AdminCommandForm ListDevicesCommand() { return {0, 0, {"--owner"}, {}, false, &ListDevices}; }

}  // namespace sandrel
