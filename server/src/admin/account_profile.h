#pragma once
// What add-user and add-sub-user ask of a new account: a free name that the
// link can carry, and company, contact person and telephone that fit their
// fields in the user records.
#include <string>

#include "admin/admin_arguments.h"
#include "store/fleet.h"

namespace sandrel {

void RequireFreeName(Fleet& fleet, const std::string& name);
void ReadProfile(const AdminArguments& call, Account& account, const std::string& defaultCompany);

}  // namespace sandrel
