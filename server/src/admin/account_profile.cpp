/*
 * Checks shared by the account-creating commands. RequireFreeName checks the name's form, then
 * refuses a name already in use. ReadProfile takes company, contact and phone from the options
 * (company defaults to the caller's value) and checks them against widths 32, 16 and 16.
 */
#include "admin/account_profile.h"

#include "admin/admin_text.h"
#include "admin/command_support.h"

namespace sandrel {

void RequireFreeName(Fleet& fleet, const std::string& name) {
  Require(CheckLinkName(name, "the user name"));
  if (fleet.accounts.FindByName(name)) throw Refusal{"a user named '" + name + "' exists already"};
}

void ReadProfile(const AdminArguments& call, Account& account, const std::string& defaultCompany) {
  account.company = call.OptionOr("--company", defaultCompany);
  account.contact = call.OptionOr("--contact", "");
  account.phone = call.OptionOr("--phone", "");
  Require(CheckFieldText(account.company, 32, "--company"));
  Require(CheckFieldText(account.contact, 16, "--contact"));
  Require(CheckFieldText(account.phone, 16, "--phone"));
}

}  // namespace sandrel
