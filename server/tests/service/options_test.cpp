/*
 * Checks ParseOptions against argument lists: the defaults it fills in when given none, values
 * written either as the next argument or after '=', the help and version flags, and a set of
 * inputs that must be refused. A refused input shows up as a non-empty error string, not as an
 * exception, so each case reads `error` directly. HelpText is checked only by searching its text
 * for names.
 */
#include "service/options.h"

#include <gtest/gtest.h>

namespace sandrel {
namespace {

// An empty error string is what every passing case expects, so it is asserted first, before any
// field is trusted.
TEST(Options, DefaultsWithoutArguments) {
  const auto p = ParseOptions({});
  ASSERT_EQ(p.error, "");
  EXPECT_EQ(p.options.port, 18000);
  EXPECT_EQ(p.options.directoryPort, 8089);
  EXPECT_FALSE(p.options.directory);
  EXPECT_EQ(p.options.faults.dropRate, 0);
  EXPECT_FALSE(p.options.faults.silent);
  // `simulate` is optional: with no argument it stays unset, while `--no-simulate` below sets it
  // to false.
  EXPECT_FALSE(p.options.simulate.has_value());
  EXPECT_EQ(p.options.timeScale, 1);
  EXPECT_FALSE(p.options.startTime.has_value());
}

// The flags alternate between the two spellings, `--port 0` and `--db=/tmp/x.db`, so both forms
// are exercised in one parse.
TEST(Options, ValuesAsNextArgumentOrAfterEquals) {
  // A port of 0 is accepted here, while 65536 and -1 are refused below.
  const auto p = ParseOptions({"--port", "0", "--db=/tmp/x.db", "--drop-rate", "0.1", "--refuse-login=2",
                               "--directory", "--directory-port", "0", "--no-simulate", "--delay-ms=30", "--time-scale", "60",
                               "--start-time", "1772398800"});
  ASSERT_EQ(p.error, "");
  EXPECT_EQ(p.options.port, 0);
  EXPECT_EQ(p.options.database, "/tmp/x.db");
  EXPECT_DOUBLE_EQ(p.options.faults.dropRate, 0.1);
  EXPECT_EQ(p.options.faults.refuseLoginCode, 2);
  EXPECT_TRUE(p.options.directory);
  EXPECT_EQ(p.options.directoryPort, 0);
  EXPECT_EQ(p.options.simulate, false);
  EXPECT_EQ(p.options.faults.delayMs, 30);
  EXPECT_EQ(p.options.timeScale, 60);
  EXPECT_EQ(p.options.startTime, 1'772'398'800);
}

// `-h` is checked as a short form for help.
TEST(Options, HelpAndVersion) {
  EXPECT_TRUE(ParseOptions({"--version"}).options.version);
  EXPECT_TRUE(ParseOptions({"-h"}).options.help);
  EXPECT_NE(HelpText().find("admin"), std::string::npos);
}

// Each parameter is one whole argument list handed to ParseOptions.
class BadOption : public ::testing::TestWithParam<std::vector<std::string>> {};

// Only that some message is given is checked, not its wording.
TEST_P(BadOption, IsRefusedWithAMessage) { EXPECT_NE(ParseOptions(GetParam()).error, ""); }

// Refused inputs include out-of-range numbers, trailing text after digits, a missing value, a
// fractional time scale, an empty database path, a start time written as a date rather than a
// number, and an unknown flag.
INSTANTIATE_TEST_SUITE_P(Cases, BadOption,
                         ::testing::Values(std::vector<std::string>{"--port", "65536"},
                                           std::vector<std::string>{"--port", "-1"},
                                           std::vector<std::string>{"--port", "12ab"},
                                           std::vector<std::string>{"--port"},
                                           std::vector<std::string>{"--drop-rate", "1.5"},
                                           std::vector<std::string>{"--drop-rate", "x"},
                                           std::vector<std::string>{"--refuse-login", "0"},
                                           std::vector<std::string>{"--bind", "localhost"},
                                           std::vector<std::string>{"--simulation-interval-ms", "1"},
                                           std::vector<std::string>{"--db", ""},
                                           std::vector<std::string>{"--time-scale", "0"},
                                           std::vector<std::string>{"--time-scale", "-5"},
                                           std::vector<std::string>{"--time-scale", "10001"},
                                           std::vector<std::string>{"--time-scale", "1.5"},
                                           std::vector<std::string>{"--start-time", "946684799"},
                                           std::vector<std::string>{"--start-time", "4102444801"},
                                           std::vector<std::string>{"--start-time", "2026-03-02"},
                                           std::vector<std::string>{"--frobnicate"}));

TEST(Options, ARefusedTimeScaleNamesItsRange) {
  // The message repeats the flag, the value given and the accepted range, 1 to 10000.
  EXPECT_EQ(ParseOptions({"--time-scale", "0"}).error, "bad value for --time-scale: 0 (a whole number from 1 to 10000)");
}

// The `<< name` puts the missing option in the failure message.
TEST(Options, HelpNamesEveryOption) {
  const std::string help = HelpText();
  for (const char* name : {"--port", "--bind", "--port-file", "--db", "--verbose", "--seed-demo", "--seed",
                           "--simulate", "--no-simulate", "--simulation-interval-ms", "--directory",
                           "--directory-port", "--announce", "--drop-rate", "--corrupt-rate", "--duplicate-rate",
                           "--delay-ms", "--refuse-login", "--silent", "--fault-seed", "--time-scale", "--start-time", "--help"})
    EXPECT_NE(help.find(name), std::string::npos) << name;
}

}  // namespace
}  // namespace sandrel
