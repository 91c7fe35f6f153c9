// Where the program's files live: the working folder when it holds a
// config.ini, the XDG folders otherwise; the first run's copy of the
// installed default never replaces a file; folders the program cannot write
// are named.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <ostream>
#include <string>

#include "core/settings/config_provision.h"
#include "core/settings/file_locations.h"
#include "core/settings/prepare_locations.h"
#include "core/settings/tests/scoped_environment.h"
#include "core/settings/tests/temp_folder.h"

namespace quarnel {
namespace {

using testing::ReadBytes;
using testing::ScopedEnvironment;
using testing::TempFolder;
using testing::WriteBytes;

struct RuleCase {
  const char* name;
  LocationInputs inputs;
  FileLocations expected;
};

void PrintTo(const RuleCase& c, std::ostream* os) { *os << c.name; }

LocationInputs Inputs(bool configHere, std::string home, std::string config = "", std::string data = "",
                      std::string state = "") {
  return {"/srv/work", configHere, std::move(home), std::move(config), std::move(data), std::move(state)};
}

FileLocations Places(bool portable, std::string config, std::string data, std::string state, std::string key = "",
                     std::string earlierKey = "", std::string log = "") {
  FileLocations where;
  where.portable = portable;
  where.configFile = std::move(config);
  where.dataFolder = std::move(data);
  where.stateFolder = std::move(state);
  where.keyFile = std::move(key);
  where.earlierKeyFile = std::move(earlierKey);
  where.logFolder = std::move(log);
  return where;
}

const FileLocations kPortable = Places(true, "/srv/work/config.ini", "/srv/work", "", "/srv/work/secret.key",
                                       "/xdg/config/quarnel/secret.key", "/srv/work/log");

const RuleCase kRuleCases[] = {
    {"ConfigInWorkingFolderKeepsEverythingThere",
     Inputs(true, "/home/li", "/xdg/config", "/xdg/data", "/xdg/state"), kPortable},
    {"APortableFolderKnowsTheUsersKeyOfEarlierVersions", Inputs(true, "/home/li"),
     Places(true, "/srv/work/config.ini", "/srv/work", "", "/srv/work/secret.key",
            "/home/li/.config/quarnel/secret.key", "/srv/work/log")},
    {"HomeDefaults", Inputs(false, "/home/li"),
     Places(false, "/home/li/.config/quarnel/config.ini", "/home/li/.local/share/quarnel",
            "/home/li/.local/state/quarnel", "/home/li/.config/quarnel/secret.key", "",
            "/home/li/.local/state/quarnel")},
    {"XdgVariables", Inputs(false, "/home/li", "/xdg/config", "/xdg/data/", "/xdg/state"),
     Places(false, "/xdg/config/quarnel/config.ini", "/xdg/data/quarnel", "/xdg/state/quarnel",
            "/xdg/config/quarnel/secret.key", "", "/xdg/state/quarnel")},
    {"RelativeVariablesAreIgnored", Inputs(false, "/home/li", "config", "./data", "state"),
     Places(false, "/home/li/.config/quarnel/config.ini", "/home/li/.local/share/quarnel",
            "/home/li/.local/state/quarnel", "/home/li/.config/quarnel/secret.key", "",
            "/home/li/.local/state/quarnel")},
    {"NoHomeButEveryVariable", Inputs(false, "", "/xdg/config", "/xdg/data", "/xdg/state"),
     Places(false, "/xdg/config/quarnel/config.ini", "/xdg/data/quarnel", "/xdg/state/quarnel",
            "/xdg/config/quarnel/secret.key", "", "/xdg/state/quarnel")},
    {"NoHomeAndAVariableMissingStaysInTheWorkingFolder", Inputs(false, "", "/xdg/config", "", "/xdg/state"),
     kPortable},
    {"NoHomeAtAll", Inputs(false, ""),
     Places(true, "/srv/work/config.ini", "/srv/work", "", "/srv/work/secret.key", "", "/srv/work/log")},
};

class LocationRules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(LocationRules, PlaceEveryFile) {
  const FileLocations where = ResolveFileLocations(GetParam().inputs);
  const FileLocations& expected = GetParam().expected;
  EXPECT_EQ(where.portable, expected.portable);
  EXPECT_EQ(where.configFile, expected.configFile);
  EXPECT_EQ(where.dataFolder, expected.dataFolder);
  EXPECT_EQ(where.stateFolder, expected.stateFolder);
  EXPECT_EQ(where.keyFile, expected.keyFile);
  EXPECT_EQ(where.earlierKeyFile, expected.earlierKeyFile);
  EXPECT_EQ(where.logFolder, expected.logFolder);
}

INSTANTIATE_TEST_SUITE_P(Cases, LocationRules, ::testing::ValuesIn(kRuleCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(LocationInputs, ComeFromTheWorkingFolderAndTheEnvironment) {
  TempFolder folder;
  const auto previous = std::filesystem::current_path();
  std::filesystem::current_path(folder.path());
  ScopedEnvironment data("XDG_DATA_HOME", "/xdg/data");
  ScopedEnvironment home("HOME", "/home/li");
  const LocationInputs without = LocationInputs::FromProcess();
  WriteBytes(folder.File("config.ini"), "[config]\n");
  const LocationInputs with = LocationInputs::FromProcess();
  std::filesystem::current_path(previous);

  EXPECT_EQ(without.workingFolder, folder.path().string());
  EXPECT_FALSE(without.configInWorkingFolder);
  EXPECT_TRUE(with.configInWorkingFolder);
  EXPECT_EQ(without.xdgDataHome, "/xdg/data");
  EXPECT_EQ(without.home, "/home/li");
}

class FirstRun : public ::testing::Test {
 protected:
  TempFolder folder;
  const std::string defaultFile = folder.File("share/config.ini");
  const std::string configFile = folder.File("home/.config/quarnel/config.ini");
  std::string error;

  void SetUp() override {
    std::filesystem::create_directories(folder.path() / "share");
    WriteBytes(defaultFile, "[config]\nSerialIndex=1\n");
  }
};

TEST_F(FirstRun, CopiesTheDefaultIntoNewPrivateFolders) {
  EXPECT_EQ(ProvideConfigFile(configFile, defaultFile, error), ConfigProvision::kCopiedDefault) << error;
  EXPECT_EQ(ReadBytes(configFile), "[config]\nSerialIndex=1\n");
  struct stat info {};
  ASSERT_EQ(stat(configFile.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  ASSERT_EQ(stat(folder.File("home/.config").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  // Nothing else is left beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path() / "home/.config/quarnel"), {}), 1);
}

TEST_F(FirstRun, NeverCopiesOverAnExistingFile) {
  std::filesystem::create_directories(folder.path() / "home/.config/quarnel");
  WriteBytes(configFile, "[config]\nip=10.1.1.1\n");
  EXPECT_EQ(ProvideConfigFile(configFile, defaultFile, error), ConfigProvision::kPresent);
  EXPECT_EQ(ReadBytes(configFile), "[config]\nip=10.1.1.1\n");

  // Not even a dangling link is replaced: it is the user's.
  std::filesystem::remove(configFile);
  std::filesystem::create_symlink(folder.File("elsewhere.ini"), configFile);
  EXPECT_EQ(ProvideConfigFile(configFile, defaultFile, error), ConfigProvision::kPresent);
  EXPECT_FALSE(std::filesystem::exists(folder.File("elsewhere.ini")));
}

TEST_F(FirstRun, WithoutADefaultCreatesNothing) {
  EXPECT_EQ(ProvideConfigFile(configFile, folder.File("share/missing.ini"), error), ConfigProvision::kNoDefault);
  EXPECT_NE(error.find("share/missing.ini"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "home"));
}

TEST_F(FirstRun, AFolderThatCannotBeMadeFailsWithItsName) {
  WriteBytes(folder.File("home"), "a file where the folder should be");
  EXPECT_EQ(ProvideConfigFile(configFile, defaultFile, error), ConfigProvision::kFailed);
  EXPECT_NE(error.find(folder.File("home")), std::string::npos) << error;
}

TEST(PrepareLocations, MakesTheXdgFoldersAndCopiesTheDefault) {
  TempFolder folder;
  WriteBytes(folder.File("default.ini"), "[config]\n");
  const FileLocations where =
      Places(false, folder.File("config/quarnel/config.ini"), folder.File("data/quarnel"), folder.File("state/quarnel"));
  const PreparedLocations prepared = PrepareFileLocations(where, folder.File("default.ini"));
  EXPECT_EQ(prepared.config, ConfigProvision::kCopiedDefault);
  EXPECT_TRUE(prepared.unwritable.empty());
  EXPECT_TRUE(std::filesystem::is_directory(where.dataFolder));
  EXPECT_TRUE(std::filesystem::is_directory(where.stateFolder));
  EXPECT_EQ(ReadBytes(where.configFile), "[config]\n");
}

TEST(PrepareLocations, NamesEveryFolderItCannotWrite) {
  TempFolder folder;
  WriteBytes(folder.File("blocked"), "a file, so nothing can be made below it");
  const FileLocations where =
      Places(false, folder.File("config/quarnel/config.ini"), folder.File("blocked/data"), folder.File("state/quarnel"));
  const PreparedLocations prepared = PrepareFileLocations(where, folder.File("no-default.ini"));
  EXPECT_EQ(prepared.config, ConfigProvision::kNoDefault);
  ASSERT_EQ(prepared.unwritable.size(), 1u);
  EXPECT_EQ(prepared.unwritable[0].path, folder.File("blocked/data"));
  EXPECT_NE(prepared.unwritable[0].reason.find(folder.File("blocked") + ": a file of that name is in the way"),
            std::string::npos)
      << prepared.unwritable[0].reason;
}

TEST(PrepareLocations, APortableFolderIsCheckedButNotChanged) {
  TempFolder folder;
  const FileLocations where = Places(true, folder.File("config.ini"), folder.path().string(), "");
  const PreparedLocations prepared = PrepareFileLocations(where, folder.File("default.ini"));
  EXPECT_EQ(prepared.config, ConfigProvision::kPresent);
  EXPECT_TRUE(prepared.unwritable.empty());
  EXPECT_FALSE(std::filesystem::exists(where.configFile));
}

TEST(PrepareLocations, AReadOnlyWorkingFolderIsNamed) {
  if (geteuid() == 0) GTEST_SKIP() << "permissions do not bind the superuser";
  TempFolder folder;
  const FileLocations where = Places(true, folder.File("config.ini"), folder.path().string(), "");
  chmod(folder.path().c_str(), 0500);
  const PreparedLocations readOnly = PrepareFileLocations(where, "");
  chmod(folder.path().c_str(), 0700);
  ASSERT_EQ(readOnly.unwritable.size(), 1u);
  EXPECT_EQ(readOnly.unwritable[0].path, folder.path().string());
}

}  // namespace
}  // namespace quarnel
