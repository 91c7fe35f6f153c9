#pragma once
// The sub-users of a big user as every view reads them: one immutable list,
// published by the core when a user query has finished or a user was saved
// or deleted.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/datacenter/instrument_id_parse.h"
#include "core/datacenter/user_info_draft.h"

namespace quarnel {

struct UserAccount {
  std::string name;
  std::string password;
  std::string companyName;
  std::string contactPerson;
  std::string contactPhone;
  bool online = false;
  int deviceCount = 0;                // as the server announces it
  std::vector<InstrumentId> devices;  // the assigned devices, at most 80
  DosDate changed;

  friend bool operator==(const UserAccount&, const UserAccount&) = default;
};

struct UserList {
  uint64_t revision = 0;  // grows with every published change
  std::vector<UserAccount> users;
};

using UserListPtr = std::shared_ptr<const UserList>;

}  // namespace quarnel
