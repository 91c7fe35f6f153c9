/*
 * Tests of PasswordProtector and the secret key file. The key path comes from XDG_CONFIG_HOME when
 * it is absolute and from HOME otherwise, and the first Protect creates a 0600 key in a 0700
 * folder. Sealed values carry kProtectedPrefix, are printable, differ on each call and open again
 * with the same key file. Unprotect returns any value it cannot open unchanged, while TryUnprotect
 * returns nullopt and records why in LastError. Key files open to others or of the wrong size are
 * refused except under folder-level access, and threads creating the key together all end with the
 * same key.
 */
#include "core/settings/password_protection.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "core/settings/tests/scoped_environment.h"
#include "core/settings/secret_key_file.h"
#include "core/settings/tests/temp_folder.h"

namespace quarnel {
namespace {

using testing::ScopedEnvironment;
using testing::TempFolder;
using testing::WriteBytes;

// Returns 0 when stat fails, so a missing file never matches an expected mode.
mode_t ModeOf(const std::string& path) {
  struct stat info {};
  if (stat(path.c_str(), &info) != 0) return 0;
  return info.st_mode & 07777;
}

// Member order matters: the folder is created, XDG_CONFIG_HOME is pointed at it, and only then is
// the default key path read from the environment.
class Protection : public ::testing::Test {
 protected:
  TempFolder folder_;
  ScopedEnvironment configHome_{"XDG_CONFIG_HOME", folder_.path().string()};
  std::string keyPath_ = DefaultSecretKeyPath();
};

TEST_F(Protection, KeyLivesInTheUsersConfigFolder) {
  EXPECT_EQ(keyPath_, folder_.File("quarnel/secret.key"));
}

// A relative XDG_CONFIG_HOME is not used; the path falls back to HOME plus .config.
TEST_F(Protection, FallsBackToHomeWhenConfigFolderIsNotAbsolute) {
  ScopedEnvironment relative("XDG_CONFIG_HOME", "relative/folder");
  ScopedEnvironment home("HOME", folder_.File("home"));
  EXPECT_EQ(DefaultSecretKeyPath(), folder_.File("home/.config/quarnel/secret.key"));
}

TEST_F(Protection, FirstUseCreatesPrivateKeyFile) {
  PasswordProtector protector(keyPath_);
  ASSERT_TRUE(protector.Protect("secret").has_value()) << protector.LastError();
  EXPECT_EQ(ModeOf(keyPath_), 0600u);
  EXPECT_EQ(ModeOf(folder_.File("quarnel")), 0700u);
}

struct Password {
  const char* name;
  std::string text;
};
void PrintTo(const Password& p, std::ostream* os) { *os << p.name; }

class RoundTrip : public Protection, public ::testing::WithParamInterface<Password> {};

TEST_P(RoundTrip, ProtectedFormIsOnePrintableLineThatOpensAgain) {
  PasswordProtector protector(keyPath_);
  const std::string& password = GetParam().text;
  const std::optional<std::string> sealed = protector.Protect(password);
  ASSERT_TRUE(sealed.has_value()) << protector.LastError();
  EXPECT_TRUE(sealed->starts_with(kProtectedPrefix));
  // Every byte lies between 0x21 and 0x7E, so the value holds no blanks, control bytes or line
  // breaks and stays on one INI line.
  EXPECT_TRUE(std::all_of(sealed->begin(), sealed->end(), [](char c) { return c > 0x20 && c < 0x7F; }));
  EXPECT_EQ(sealed->find(password), std::string::npos);
  // A later run with the same key file opens it.
  EXPECT_EQ(PasswordProtector(keyPath_).Unprotect(*sealed), password);
}

// These cover multibyte UTF-8, characters that mean something in INI syntax, and a long value.
INSTANTIATE_TEST_SUITE_P(Passwords, RoundTrip,
                         ::testing::Values(Password{"Ascii", "hunter22"}, Password{"Chinese", "张三的密码"},
                                           Password{"IniSyntax", "a=b;c#[d]"},
                                           Password{"Long", std::string(600, 'x')}),
                         [](const ::testing::TestParamInfo<Password>& info) { return std::string(info.param.name); });

// Sealing the same password twice gives different text.
TEST_F(Protection, SamePasswordSealsDifferentlyEachTime) {
  PasswordProtector protector(keyPath_);
  EXPECT_NE(protector.Protect("same"), protector.Protect("same"));
}

struct StoredValue {
  const char* name;
  std::string stored;
};

void PrintTo(const StoredValue& c, std::ostream* os) { *os << c.name; }

class NotOpenable : public Protection, public ::testing::WithParamInterface<StoredValue> {};

// Protect runs first so the key exists; the value stays unopened because of its own content, not
// because a key is missing.
TEST_P(NotOpenable, IsTakenAsClearPassword) {
  PasswordProtector protector(keyPath_);
  ASSERT_TRUE(protector.Protect("make the key").has_value());
  EXPECT_EQ(protector.Unprotect(GetParam().stored), GetParam().stored);
}

// Every entry is either without the prefix or carries it but cannot be opened with this key, so
// each must come back exactly as stored.
INSTANTIATE_TEST_SUITE_P(
    Values, NotOpenable,
    ::testing::Values(StoredValue{"Clear", "hunter22"}, StoredValue{"Empty", ""},
                      StoredValue{"PrefixOnly", "sbx1:"},
                      StoredValue{"NotBase64", "sbx1:!!not base64!!"},
                      StoredValue{"TooShort", "sbx1:AAAA"},
                      StoredValue{"ForgedBox",
                                  "sbx1:AAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAAA"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Protection, DamagedValueIsTakenAsClear) {
  PasswordProtector protector(keyPath_);
  std::string sealed = protector.Protect("hunter22").value();
  // Swaps the middle character between 'A' and 'B', or sets it to 'A', so the value always
  // changes.
  sealed[sealed.size() / 2] = sealed[sealed.size() / 2] == 'A' ? 'B' : 'A';
  EXPECT_EQ(protector.Unprotect(sealed), sealed);
}

TEST_F(Protection, ValueFromAnotherUsersKeyIsTakenAsClear) {
  const std::string otherKey = folder_.File("other/quarnel/secret.key");
  const std::string sealed = PasswordProtector(otherKey).Protect("hunter22").value();
  PasswordProtector mine(keyPath_);
  ASSERT_TRUE(mine.Protect("make my key").has_value());
  EXPECT_EQ(mine.Unprotect(sealed), sealed);
}

// Once the key file is mode 0644, Protect fails with an error naming 0600, and Unprotect returns
// the sealed value as if it were clear.
TEST_F(Protection, KeyFileOpenToOthersIsRefused) {
  PasswordProtector protector(keyPath_);
  const std::string sealed = protector.Protect("hunter22").value();
  chmod(keyPath_.c_str(), 0644);
  EXPECT_FALSE(protector.Protect("hunter22").has_value());
  EXPECT_NE(protector.LastError().find("0600"), std::string::npos);
  EXPECT_EQ(protector.Unprotect(sealed), sealed);
}

// Beside a portable folder's config.ini the key is as private as the folder:
// a file others may read is taken there, and only there.
TEST_F(Protection, AKeyBesideAPortableConfigIsTakenWhateverItsMode) {
  // The same 0644 key is accepted under kAsItsFolder but refused by a protector with default
  // access.
  PasswordProtector protector(keyPath_);
  const std::string sealed = protector.Protect("hunter22").value();
  chmod(keyPath_.c_str(), 0644);
  PasswordProtector portable(keyPath_, KeyFileAccess::kAsItsFolder);
  EXPECT_EQ(portable.TryUnprotect(sealed), "hunter22");
  EXPECT_TRUE(portable.Protect("again").has_value());
  EXPECT_FALSE(PasswordProtector(keyPath_).TryUnprotect(sealed).has_value());
}

// TryUnprotect returns nullopt both when no key file exists and when the key does not open the
// value, and in the second case the error names the key path. A clear value comes back unchanged.
TEST_F(Protection, AValueThatDoesNotOpenSaysWhy) {
  PasswordProtector protector(keyPath_);
  const std::string sealed = PasswordProtector(folder_.File("other/secret.key")).Protect("hunter22").value();
  EXPECT_FALSE(PasswordProtector(folder_.File("none/secret.key")).TryUnprotect(sealed).has_value());
  ASSERT_TRUE(protector.Protect("make my key").has_value());
  EXPECT_FALSE(protector.TryUnprotect(sealed).has_value());
  EXPECT_NE(protector.LastError().find(keyPath_), std::string::npos) << protector.LastError();
  EXPECT_EQ(protector.TryUnprotect("clear text"), "clear text");
  EXPECT_EQ(protector.StoredForm(sealed), sealed) << "a locked value is kept, not sealed twice";
}

// A key file of the wrong size is refused and left untouched rather than replaced.
TEST_F(Protection, KeyFileOfWrongSizeIsRefused) {
  std::filesystem::create_directories(folder_.File("quarnel"));
  WriteBytes(keyPath_, "short");
  chmod(keyPath_.c_str(), 0600);
  EXPECT_FALSE(PasswordProtector(keyPath_).Protect("hunter22").has_value());
  EXPECT_EQ(testing::ReadBytes(keyPath_), "short");
}

// A regular file where the key folder should be makes Protect fail with an error.
TEST_F(Protection, NoKeyWhereNoFolderCanBeMade) {
  WriteBytes(folder_.File("quarnel"), "a file where the folder should be");
  PasswordProtector protector(keyPath_);
  EXPECT_FALSE(protector.Protect("hunter22").has_value());
  EXPECT_FALSE(protector.LastError().empty());
}

// Four threads load or create the same key file at once; every result must hold the same bytes,
// compared over SecretKey::kSize with the first thread's key.
TEST_F(Protection, ProcessesCreatingTheKeyAtOnceEndWithOneKey) {
  constexpr size_t kThreads = 4;
  std::array<std::optional<SecretKey>, kThreads> keys;
  std::vector<std::thread> threads;
  for (size_t t = 0; t < kThreads; ++t) {
    threads.emplace_back([&, t] {
      std::string error;
      keys[t] = LoadOrCreateSecretKey(keyPath_, error);
    });
  }
  for (std::thread& thread : threads) thread.join();
  for (const std::optional<SecretKey>& key : keys) {
    ASSERT_TRUE(key.has_value());
    EXPECT_EQ(std::memcmp(key->data(), keys[0]->data(), SecretKey::kSize), 0);
  }
}

}  // namespace
}  // namespace quarnel
