#pragma once
// Accounts: big users with their sub-users, and ordinary users.
#include <optional>
#include <string>
#include <vector>

#include "store/database.h"
#include "store/fleet_model.h"

namespace sandrel {

enum class CredentialCheck { kAccepted, kUnknownUser, kWrongPassword, kDisabled };

class AccountStore {
 public:
  explicit AccountStore(Database& db) : db_(db) {}

  // Adds an account; the id, revision and change date of `account` are set.
  // Throws DatabaseError when the name is taken.
  int64_t Create(Account& account, const std::string& password);
  std::optional<Account> FindByName(const std::string& name);
  std::optional<Account> FindById(int64_t id);
  CredentialCheck Check(const std::string& name, const std::string& password, Account* account);

  void SetPassword(int64_t id, const std::string& password);
  // Writes the descriptive fields and the change date; bumps the revision.
  void UpdateProfile(const Account& account);
  // Returns the previous login time and stores `now`.
  int64_t RecordLogin(int64_t id, int64_t now);
  void SetOnline(int64_t id, bool online);
  void Remove(int64_t id);

  std::vector<Account> SubUsers(int64_t bigUserId);
  // Every account in the order of creation.
  std::vector<Account> All();
  int CountSubUsers(int64_t bigUserId);

  // Devices assigned to a sub-user, in assignment order.
  std::vector<int64_t> AssignedDevices(int64_t accountId);
  void SetAssignments(int64_t accountId, const std::vector<int64_t>& deviceIds);

 private:
  void Touch(int64_t id);
  Database& db_;
};

}  // namespace sandrel
