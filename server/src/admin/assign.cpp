// assign SUB [ID ...]: the sub-user sees exactly these tanks of its big user.
#include <ostream>

#include "admin/admin_text.h"
#include "admin/command_support.h"
#include "admin/command_table.h"

namespace sandrel {
namespace {

int Assign(Fleet& fleet, const AdminArguments& call, AdminIo& io) {
  const Account sub = FindAccount(fleet, call.positional[0]);
  if (sub.kind != AccountKind::kSub) throw Refusal{"'" + sub.name + "' is no sub-user: it sees the tanks it owns"};
  const auto parent = fleet.accounts.FindById(sub.parentId);
  std::vector<int64_t> ids;
  for (size_t i = 1; i < call.positional.size(); ++i) {
    const auto instrument = ParseInstrumentId(call.positional[i]);
    if (!instrument) throw Refusal{"'" + call.positional[i] + "' is no instrument ID (8 bytes in hexadecimal)"};
    const auto device = fleet.devices.FindByInstrument(*instrument);
    if (!device || !parent || device->ownerId != parent->id)
      throw Refusal{"instrument " + FormatInstrumentId(*instrument) + " is no tank of " +
                    (parent ? parent->name : std::string("the sub-user's big user"))};
    ids.push_back(device->id);
  }
  if (ids.size() > static_cast<size_t>(kMaxAssignedDevices))
    throw Refusal{"a sub-user sees at most " + std::to_string(kMaxAssignedDevices) + " tanks"};
  Transaction tx(fleet.db);
  fleet.accounts.SetAssignments(sub.id, ids);
  tx.Commit();
  io.out << sub.name << " sees " << fleet.accounts.AssignedDevices(sub.id).size() << " tanks\n";
  return kAdminDone;
}

}  // namespace

AdminCommandForm AssignCommand() { return {1, SIZE_MAX, {}, {}, false, &Assign}; }

}  // namespace sandrel
