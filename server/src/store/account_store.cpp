/*
 * Keeps accounts on the shared Database. Every account query selects the same column list, so
 * ReadAccount can read its fields by position. Create and the profile, password, online and
 * assignment writes take a fresh value from the global revision counter; RecordLogin and Remove do
 * not. Passwords are stored as the salt and hash from HashPassword and are checked with
 * PasswordMatches. Device assignments of sub-users live in their own table and are ordered by
 * position.
 */
#include "store/account_store.h"

#include <ctime>

#include "base/dos_date.h"
#include "store/password_hash.h"

namespace sandrel {
namespace {

// ReadAccount reads these as columns 0 to 12, so their order must match it; Check appends salt and
// hash as columns 13 and 14.
constexpr const char* kColumns =
    "id, name, kind, parent_id, company, contact, phone, disabled, user_limit, last_login, change_date, revision, online";

Account ReadAccount(const Statement& s) {
  Account a;
  a.id = s.Int(0);
  a.name = s.Text(1);
  a.kind = static_cast<AccountKind>(s.Int(2));
  a.parentId = s.Int(3);
  a.company = s.Text(4);
  a.contact = s.Text(5);
  a.phone = s.Text(6);
  a.disabled = s.Int(7) != 0;
  a.userLimit = static_cast<uint32_t>(s.Int(8));
  a.lastLogin = s.Int(9);
  a.changeDate = static_cast<uint16_t>(s.Int(10));
  a.revision = s.Int(11);
  a.online = s.Int(12) != 0;
  return a;
}

// Today's local date in DOS form, or 0 when EncodeDosDate gives no value.
uint16_t Today() { return EncodeDosDate(LocalDateOf(time(nullptr))).value_or(0); }

}  // namespace

int64_t AccountStore::Create(Account& a, const std::string& password) {
  const PasswordHash h = HashPassword(password);
  a.revision = db_.NextRevision();
  // A change date set by the caller is kept; only 0 is replaced by today.
  if (a.changeDate == 0) a.changeDate = Today();
  auto s = db_.Prepare(
      "INSERT INTO accounts (name, password_salt, password_hash, kind, parent_id, company, contact, phone, disabled, "
      "user_limit, change_date, revision) VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12)");
  s.Bind(1, a.name).BindBlob(2, h.salt.data(), h.salt.size()).BindBlob(3, h.hash.data(), h.hash.size());
  s.Bind(4, static_cast<int>(a.kind)).Bind(5, a.parentId).Bind(6, a.company).Bind(7, a.contact).Bind(8, a.phone);
  s.Bind(9, a.disabled ? 1 : 0).Bind(10, static_cast<int64_t>(a.userLimit)).Bind(11, static_cast<int>(a.changeDate));
  s.Bind(12, a.revision).Run();
  // A taken name violates the UNIQUE constraint, so Run throws before this point and the id is
  // never set; the revision taken above is consumed either way.
  a.id = db_.LastInsertId();
  return a.id;
}

std::optional<Account> AccountStore::FindByName(const std::string& name) {
  auto s = db_.Prepare((std::string("SELECT ") + kColumns + " FROM accounts WHERE name = ?1").c_str());
  s.Bind(1, name);
  if (!s.Step()) return std::nullopt;
  return ReadAccount(s);
}

std::optional<Account> AccountStore::FindById(int64_t id) {
  auto s = db_.Prepare((std::string("SELECT ") + kColumns + " FROM accounts WHERE id = ?1").c_str());
  s.Bind(1, id);
  if (!s.Step()) return std::nullopt;
  return ReadAccount(s);
}

CredentialCheck AccountStore::Check(const std::string& name, const std::string& password, Account* account) {
  auto s = db_.Prepare(
      (std::string("SELECT ") + kColumns + ", password_salt, password_hash FROM accounts WHERE name = ?1").c_str());
  s.Bind(1, name);
  // The password is compared before the disabled flag is read, so kDisabled is returned only to
  // someone who gave the right password.
  if (!s.Step()) return CredentialCheck::kUnknownUser;
  const Account a = ReadAccount(s);
  if (!PasswordMatches({s.Blob(13), s.Blob(14)}, password)) return CredentialCheck::kWrongPassword;
  // Filled for disabled accounts too, but never when the password is wrong.
  if (account) *account = a;
  return a.disabled ? CredentialCheck::kDisabled : CredentialCheck::kAccepted;
}

void AccountStore::SetPassword(int64_t id, const std::string& password) {
  const PasswordHash h = HashPassword(password);
  auto s = db_.Prepare("UPDATE accounts SET password_salt = ?1, password_hash = ?2 WHERE id = ?3");
  s.BindBlob(1, h.salt.data(), h.salt.size()).BindBlob(2, h.hash.data(), h.hash.size()).Bind(3, id).Run();
  Touch(id);
}

void AccountStore::UpdateProfile(const Account& a) {
  auto s = db_.Prepare(
      "UPDATE accounts SET company = ?1, contact = ?2, phone = ?3, change_date = ?4, revision = ?5 WHERE id = ?6");
  s.Bind(1, a.company).Bind(2, a.contact).Bind(3, a.phone).Bind(4, static_cast<int>(a.changeDate));
  s.Bind(5, db_.NextRevision()).Bind(6, a.id).Run();
}

int64_t AccountStore::RecordLogin(int64_t id, int64_t now) {
  auto read = db_.Prepare("SELECT last_login FROM accounts WHERE id = ?1");
  read.Bind(1, id);
  // 0 both for an id with no row and for an account that never logged in; this write leaves the
  // revision unchanged.
  const int64_t previous = read.Step() ? read.Int(0) : 0;
  db_.Prepare("UPDATE accounts SET last_login = ?1 WHERE id = ?2").Bind(1, now).Bind(2, id).Run();
  return previous;
}

void AccountStore::SetOnline(int64_t id, bool online) {
  // The online != ?1 guard makes a repeat of the current state change no row, but NextRevision has
  // already advanced the global counter by then.
  auto s = db_.Prepare("UPDATE accounts SET online = ?1, revision = ?2 WHERE id = ?3 AND online != ?1");
  s.Bind(1, online ? 1 : 0).Bind(2, db_.NextRevision()).Bind(3, id).Run();
}

// Assignment and delivery rows go first; devices owned by the account and sub-users whose parent
// it is are left in place.
void AccountStore::Remove(int64_t id) {
  db_.Prepare("DELETE FROM assignments WHERE account_id = ?1").Bind(1, id).Run();
  db_.Prepare("DELETE FROM deliveries WHERE account_id = ?1").Bind(1, id).Run();
  db_.Prepare("DELETE FROM accounts WHERE id = ?1").Bind(1, id).Run();
}

std::vector<Account> AccountStore::SubUsers(int64_t bigUserId) {
  // Only kSub rows count as sub-users; ORDER BY id yields creation order.
  auto s = db_.Prepare((std::string("SELECT ") + kColumns + " FROM accounts WHERE parent_id = ?1 AND kind = ?2 ORDER BY id").c_str());
  s.Bind(1, bigUserId).Bind(2, static_cast<int>(AccountKind::kSub));
  std::vector<Account> out;
  while (s.Step()) out.push_back(ReadAccount(s));
  return out;
}

std::vector<Account> AccountStore::All() {
  auto s = db_.Prepare((std::string("SELECT ") + kColumns + " FROM accounts ORDER BY id").c_str());
  std::vector<Account> out;
  while (s.Step()) out.push_back(ReadAccount(s));
  return out;
}

int AccountStore::CountSubUsers(int64_t bigUserId) {
  auto s = db_.Prepare("SELECT COUNT(*) FROM accounts WHERE parent_id = ?1 AND kind = ?2");
  s.Bind(1, bigUserId).Bind(2, static_cast<int>(AccountKind::kSub));
  // COUNT(*) always yields exactly one row, so the result of Step is not checked.
  s.Step();
  return static_cast<int>(s.Int(0));
}

std::vector<int64_t> AccountStore::AssignedDevices(int64_t accountId) {
  auto s = db_.Prepare("SELECT device_id FROM assignments WHERE account_id = ?1 ORDER BY position");
  s.Bind(1, accountId);
  std::vector<int64_t> out;
  while (s.Step()) out.push_back(s.Int(0));
  return out;
}

// Replaces the whole list. Run resets and clears the bindings after each row, so every pass binds
// all three parameters again.
void AccountStore::SetAssignments(int64_t accountId, const std::vector<int64_t>& deviceIds) {
  db_.Prepare("DELETE FROM assignments WHERE account_id = ?1").Bind(1, accountId).Run();
  // OR IGNORE drops a repeated device id and keeps its first position, so gaps can appear: [5, 5,
  // 7] stores 5 at 0 and 7 at 2.
  auto insert = db_.Prepare("INSERT OR IGNORE INTO assignments (account_id, device_id, position) VALUES (?1, ?2, ?3)");
  for (size_t i = 0; i < deviceIds.size(); ++i) {
    insert.Bind(1, accountId).Bind(2, deviceIds[i]).Bind(3, static_cast<int64_t>(i)).Run();
  }
  Touch(accountId);
}

// Only the revision column changes; it marks password and assignment writes, which set no revision
// of their own.
void AccountStore::Touch(int64_t id) {
  db_.Prepare("UPDATE accounts SET revision = ?1 WHERE id = ?2").Bind(1, db_.NextRevision()).Bind(2, id).Run();
}

}  // namespace sandrel
