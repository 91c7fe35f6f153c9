#include "core/settings/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "core/settings/password_protection.h"
#include "core/settings/tests/settings_file_fixture.h"

namespace quarnel {
namespace {

using testing::WriteBytes;

const std::vector<std::string> kKeyOrder = {
    "ip",           "port",          "user",           "passport",          "maptype",
    "Navigation",   "Scale",         "OverviewMap",    "DefaultOverview",   "SerialIndex",
    "CompanyIndex", "WorkSiteIndex", "StateIndex",     "CurrentVolumeIndex", "SJTypeIndex",
    "ContactPhoneIndex", "DetailIndex", "OnlineIndex", "InstrumentSNIndex", "AddrIndex",
    "AlmWeight",    "Gpaph_Y_Max",   "locationIndex",  "DailyUseIndex", "RunOutIndex", "dbpassword"};

// The key names of the lines of one section of a saved file, in file order.
std::vector<std::string> KeysOfSection(const std::string& file, const std::string& header) {
  std::vector<std::string> keys;
  std::istringstream lines(file);
  std::string line;
  bool inside = false;
  while (std::getline(lines, line)) {
    if (line.starts_with("[")) {
      inside = line == header;
    } else if (inside && line.find('=') != std::string::npos) {
      keys.push_back(line.substr(0, line.find('=')));
    }
  }
  return keys;
}

std::string ValueIn(const std::string& file, const std::string& key) {
  const size_t start = file.find("\n" + key + "=");
  if (start == std::string::npos) return "<absent>";
  const size_t valueStart = start + key.size() + 2;
  return file.substr(valueStart, file.find('\n', valueStart) - valueStart);
}

ClientSettings EverythingSet() {
  ClientSettings s;
  s.ip = "192.168.1.20";
  s.port = "6001";
  s.user = "张三";
  s.password = "hunter22";
  s.showMapType = true;
  s.showNavigation = true;
  s.showScale = true;
  s.showOverviewMap = true;
  s.defaultOverview = 4;
  int32_t position = 1;
  for (int32_t ClientSettings::*field :
       {&ClientSettings::serialColumn, &ClientSettings::companyColumn, &ClientSettings::workSiteColumn,
        &ClientSettings::stateColumn, &ClientSettings::currentVolumeColumn,
        &ClientSettings::mortarTypeColumn, &ClientSettings::contactPhoneColumn,
        &ClientSettings::detailColumn, &ClientSettings::onlineColumn,
        &ClientSettings::instrumentNumberColumn, &ClientSettings::addressColumn,
        &ClientSettings::alarmWeightColumn, &ClientSettings::locationColumn}) {
    s.*field = position++;
  }
  s.onlineColumn = -1;
  s.historyYMax = 35000;
  s.databasePassword = "another db password";
  return s;
}

class SettingsFile : public testing::SettingsFileFixture {};

TEST_F(SettingsFile, MissingFileGivesAbsentValuesAndAnEmptyFile) {
  ClientSettings settings = EverythingSet();
  EXPECT_FALSE(ReadSettings(settings, where_));
  EXPECT_EQ(settings, ClientSettings{});
  EXPECT_EQ(settings.databasePassword, kDefaultDatabasePassword);
  EXPECT_EQ(File(), "");
}

TEST_F(SettingsFile, WrittenSettingsReadBackUnchanged) {
  ASSERT_TRUE(WriteSettings(EverythingSet(), where_));
  ClientSettings settings;
  EXPECT_TRUE(ReadSettings(settings, where_));
  EXPECT_EQ(settings, EverythingSet());
}

TEST_F(SettingsFile, WritesEveryKeyInOrderWithProtectedPasswords) {
  ASSERT_TRUE(WriteSettings(EverythingSet(), where_));
  const std::string file = File();
  EXPECT_TRUE(file.starts_with("[config]\nip=192.168.1.20\nport=6001\nuser=\xD5\xC5\xC8\xFD\n"));
  EXPECT_EQ(KeysOfSection(file, "[config]"), kKeyOrder);
  EXPECT_TRUE(ValueIn(file, "passport").starts_with(kProtectedPrefix));
  EXPECT_TRUE(ValueIn(file, "dbpassword").starts_with(kProtectedPrefix));
  EXPECT_EQ(file.find("hunter22"), std::string::npos);
  EXPECT_EQ(file.find("another db password"), std::string::npos);
  EXPECT_EQ(ValueIn(file, "maptype"), "1");
  EXPECT_EQ(ValueIn(file, "OnlineIndex"), "-1");
  EXPECT_TRUE(file.ends_with("\n\n"));
}

struct ReadCase {
  const char* name;
  std::string file;
  void (*expect)(ClientSettings&);  // turns default settings into the expected ones
  std::string fileAfterWrite;       // a line the next write leaves; empty: no check
};

void PrintTo(const ReadCase& c, std::ostream* os) { *os << c.name; }

const ReadCase kReadCases[] = {
    {"KeysFoundWhateverTheirCase", "[CONFIG]\nIP=10.0.0.1\nPort=6001\n",
     [](ClientSettings& s) { s.ip = "10.0.0.1"; s.port = "6001"; }, "[CONFIG]\nIP=10.0.0.1\nPort=6001\n"},
    {"BlankBeforeEqualsIsAnotherKey", "[config]\nip =10.0.0.1\n", [](ClientSettings&) {},
     "\nip =10.0.0.1\n"},
    {"WordTrueIsFalse", "[config]\nmaptype=true\n", [](ClientSettings&) {}, "\nmaptype=0\n"},
    {"TwoIsTrue", "[config]\nmaptype=2\n", [](ClientSettings& s) { s.showMapType = true; },
     "\nmaptype=1\n"},
    {"IndexFollowedByLetters", "[config]\nSerialIndex=3abc\n",
     [](ClientSettings& s) { s.serialColumn = 3; }, "\nSerialIndex=3\n"},
    {"ChineseUserName", "[config]\nuser=\xD5\xC5\xC8\xFD\n", [](ClientSettings& s) { s.user = "张三"; },
     "\nuser=\xD5\xC5\xC8\xFD\n"},
    {"ClearPasswordAccepted", "[config]\npassport=hunter22\n",
     [](ClientSettings& s) { s.password = "hunter22"; }, ""},
    {"DamagedProtectedPasswordTakenAsClear", "[config]\npassport=sbx1:AAAA\n",
     [](ClientSettings& s) { s.password = "sbx1:AAAA"; }, ""},
    {"DatabasePasswordInClear", "[config]\ndbpassword=abc\n",
     [](ClientSettings& s) { s.databasePassword = "abc"; }, ""},
    {"NegativeAndLargeIntegers", "[config]\nAddrIndex=-1\nGpaph_Y_Max=99999999999\n",
     [](ClientSettings& s) { s.addressColumn = -1; s.historyYMax = 2147483647; }, ""},
    {"KeysOfOtherSectionsIgnored", "[other]\nip=10.0.0.1\n", [](ClientSettings&) {},
     "[other]\nip=10.0.0.1\n\n[config]\nip=\n"},
    {"LoadStoppedEarly", "[config]\nip=10.0.0.1\n\tport=6001\nuser=bob\n",
     [](ClientSettings& s) { s.ip = "10.0.0.1"; }, "\n\n\tport=6001\nuser=bob\n"},
};

class ReadCases : public SettingsFile, public ::testing::WithParamInterface<ReadCase> {};

TEST_P(ReadCases, ReadGivesFieldsAndWriteKeepsTheFile) {
  const ClientSettings settings = ReadFrom(GetParam().file);
  ClientSettings expected;
  GetParam().expect(expected);
  EXPECT_EQ(settings, expected);

  ASSERT_TRUE(WriteSettings(settings, where_));
  const std::string file = File();
  EXPECT_NE(file.find(GetParam().fileAfterWrite), std::string::npos) << file;
  ClientSettings again;
  ReadSettings(again, where_);
  EXPECT_EQ(again, settings);
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadCases, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SettingsFile, ClearPasswordIsProtectedAtTheNextWrite) {
  const ClientSettings settings = ReadFrom("[config]\npassport=hunter22\n");
  ASSERT_TRUE(WriteSettings(settings, where_));
  EXPECT_EQ(File().find("hunter22"), std::string::npos);
  EXPECT_TRUE(ValueIn(File(), "passport").starts_with(kProtectedPrefix));
}

TEST_F(SettingsFile, MissingKeysAreAppendedInOrderAfterThePresentOnes) {
  WriteBytes(where_.iniPath, "[config]\nuser=bob\nip=10.0.0.1\n;kept\n[other]\nx=1\n");
  ClientSettings settings;
  ReadSettings(settings, where_);
  ASSERT_TRUE(WriteSettings(settings, where_));

  std::vector<std::string> expected = {"user", "ip"};
  for (const std::string& key : kKeyOrder) {
    if (key != "user" && key != "ip") expected.push_back(key);
  }
  const std::string file = File();
  EXPECT_EQ(KeysOfSection(file, "[config]"), expected);
  EXPECT_TRUE(file.starts_with("[config]\n;kept\nuser=bob\nip=10.0.0.1\n"));
  EXPECT_NE(file.find("\n\n[other]\nx=1\n\n"), std::string::npos);
}

TEST_F(SettingsFile, ReadRewritesInCanonicalLayout) {
  ReadFrom("#note\r\n[config]\r\n\r\nip=10.0.0.1\r\n");
  EXPECT_EQ(File(), ";note\n\n[config]\nip=10.0.0.1\n\n");
}

// A byte-order mark stops the load on the first line: neither the read nor
// the write may lose the user's lines.
TEST_F(SettingsFile, FileThatStopsOnFirstLineSurvivesReadAndWrite) {
  const std::string original = "\xEF\xBB\xBF[config]\nip=10.0.0.1\nport=6001\n";
  WriteBytes(where_.iniPath, original);
  ClientSettings settings;
  EXPECT_FALSE(ReadSettings(settings, where_));
  EXPECT_EQ(settings, ClientSettings{});
  EXPECT_EQ(File(), original);

  settings.user = "bob";
  ASSERT_TRUE(WriteSettings(settings, where_));
  EXPECT_TRUE(File().starts_with("[config]\nip=\nport=\nuser=bob\n"));
  EXPECT_TRUE(File().ends_with("\n\n" + original));
}

TEST_F(SettingsFile, WithoutKeyPasswordKeysKeepWhatTheFileHeld) {
  WriteBytes(folder_.File("config-home"), "a file where the folder should be");
  WriteBytes(where_.iniPath, "[config]\npassport=old\n");
  ClientSettings settings;
  ReadSettings(settings, where_);
  settings.password = "new password";
  settings.databasePassword = "new db password";
  ASSERT_TRUE(WriteSettings(settings, where_));
  const std::string file = File();
  EXPECT_EQ(ValueIn(file, "passport"), "old");
  EXPECT_EQ(ValueIn(file, "dbpassword"), "<absent>");
  EXPECT_EQ(file.find("new"), std::string::npos);
}

TEST_F(SettingsFile, EmptyPasswordNeedsNoKey) {
  ClientSettings settings;
  settings.databasePassword = "";
  ASSERT_TRUE(WriteSettings(settings, where_));
  EXPECT_EQ(ValueIn(File(), "passport"), "");
  EXPECT_FALSE(std::filesystem::exists(where_.keyPath));
}

TEST_F(SettingsFile, ReadOnlyFileIsLeftAsItWas) {
  const std::string original = "[config]\nip=10.0.0.1\n";
  WriteBytes(where_.iniPath, original);
  chmod(where_.iniPath.c_str(), 0444);
  ClientSettings settings;
  EXPECT_TRUE(ReadSettings(settings, where_));
  EXPECT_FALSE(WriteSettings(EverythingSet(), where_));
  EXPECT_EQ(File(), original);
}

// Passwords sealed with a key this run does not have (the folder came from
// another computer): they are reported, held as stored, and written back
// as stored, so that the right key still opens them; a value changed in the
// run is sealed with this run's key.
TEST_F(SettingsFile, LockedPasswordsAreReportedAndWrittenBackAsStored) {
  ClientSettings original = EverythingSet();
  original.map.accessKey = "map-ak";
  SettingsLocation elsewhere = where_;
  elsewhere.keyPath = folder_.File("elsewhere/secret.key");
  ASSERT_TRUE(WriteSettings(original, elsewhere));
  const std::string stored = File();

  ClientSettings settings;
  std::vector<LockedSetting> locked;
  ReadSettings(settings, where_, &locked);
  std::vector<std::string> keys;
  for (const LockedSetting& setting : locked) {
    keys.push_back(setting.key);
    EXPECT_FALSE(setting.reason.empty()) << setting.key;
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"passport", "dbpassword", "ak"}));
  EXPECT_EQ(settings.password, ValueIn(stored, "passport"));
  EXPECT_EQ(settings.databasePassword, ValueIn(stored, "dbpassword"));

  settings.user = "李四";
  settings.databasePassword = "typed again";
  ASSERT_TRUE(WriteSettings(settings, where_));
  const std::string written = File();
  EXPECT_EQ(ValueIn(written, "passport"), ValueIn(stored, "passport")) << "not sealed a second time";
  EXPECT_EQ(ValueIn(written, "ak"), ValueIn(stored, "ak"));
  EXPECT_NE(ValueIn(written, "dbpassword"), ValueIn(stored, "dbpassword"));

  ClientSettings withItsKey;
  ReadSettings(withItsKey, elsewhere, &locked);
  EXPECT_EQ(withItsKey.password, "hunter22");
  EXPECT_EQ(withItsKey.map.accessKey, "map-ak");
  ASSERT_EQ(locked.size(), 1u);
  EXPECT_EQ(locked[0].key, "dbpassword") << "sealed in this run, with this run's key";
  ReadSettings(withItsKey, where_, &locked);
  EXPECT_EQ(withItsKey.databasePassword, "typed again");
}

TEST_F(SettingsFile, NothingIsReportedWhenEveryPasswordOpens) {
  ASSERT_TRUE(WriteSettings(EverythingSet(), where_));
  WriteBytes(where_.iniPath, File() + "[map]\nak=clear-ak\n");
  ClientSettings settings;
  std::vector<LockedSetting> locked{{"stale", "from before"}};
  ReadSettings(settings, where_, &locked);
  EXPECT_TRUE(locked.empty());
  EXPECT_EQ(settings.password, "hunter22");
  EXPECT_EQ(settings.map.accessKey, "clear-ak");
}

}  // namespace
}  // namespace quarnel
