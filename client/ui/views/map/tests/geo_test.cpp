// The conversion service's request and answers, the datum formulas against
// published reference points, the tank states and the tank search.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "ui/views/map/geo/conversion_reply.h"
#include "ui/views/map/geo/datum_conversion.h"
#include "ui/views/map/geo/cluster_look.h"
#include "ui/views/map/geo/tank_marker.h"
#include "ui/views/map/geo/tank_popup.h"


namespace quarnel {
namespace {

struct ReplyCase {
  const char* name;
  std::string reply;
  std::optional<GeoPoint> expected;
};

// gtest finds PrintTo by argument-dependent lookup, so a failing case is printed by its name
// instead of its reply text.
void PrintTo(const ReplyCase& c, std::ostream* out) { *out << c.name; }

class ConversionReply : public ::testing::TestWithParam<ReplyCase> {};

TEST_P(ConversionReply, GivesThePointOrNothing) {
  const std::optional<GeoPoint> point = ParseConversionReply(GetParam().reply);
  // ASSERT_EQ ends the test when presence differs, so expected is dereferenced only when both
  // sides hold a point.
  ASSERT_EQ(point.has_value(), GetParam().expected.has_value());
  if (point) {
    EXPECT_DOUBLE_EQ(point->x, GetParam().expected->x);
    EXPECT_DOUBLE_EQ(point->y, GetParam().expected->y);
  }
}

// The cases pin the reply rules. The second element of result is the point, so a single result
// gives nothing. Only the text before the first CR LF is read, and status must be 0. A non-number,
// empty or infinite x gives nothing, as does a reply cut off midway or one whose result array is
// empty.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConversionReply,
    ::testing::Values(
        ReplyCase{"TwoResults", R"({"status":0,"result":[{"x":114.2,"y":29.5},{"x":114.2,"y":29.5}]})",
                  GeoPoint{114.2, 29.5}},
        ReplyCase{"SecondResultCounts", R"({"status":0,"result":[{"x":1.5,"y":2.5},{"x":116.41,"y":39.92}]})",
                  GeoPoint{116.41, 39.92}},
        ReplyCase{"FirstLineOnly",
                  "{\"status\":0,\"result\":[{\"x\":114.2,\"y\":29.5},{\"x\":114.2,\"y\":29.5}]}\r\ntrailing",
                  GeoPoint{114.2, 29.5}},
        ReplyCase{"StatusOne", R"({"status":1,"result":[{"x":114.2,"y":29.5},{"x":114.2,"y":29.5}]})", std::nullopt},
        ReplyCase{"Empty", "", std::nullopt},
        ReplyCase{"OneResultWithoutSeparator", R"({"status":0,"result":[{"x":114.2,"y":29.5}]})", std::nullopt},
        ReplyCase{"NothingAfterSeparator", R"({"status":0,"result":[{"x":1,"y":2},{"x":)", std::nullopt},
        ReplyCase{"NoClosing", R"({"status":0,"result":[{"x":1,"y":2},{"x":114.2,"y":29.5})", std::nullopt},
        ReplyCase{"NotANumber", R"({"status":0,"result":[{"x":1,"y":2},{"x":"a","y":29.5}]})", std::nullopt},
        ReplyCase{"EmptyX", R"({"status":0,"result":[{"x":1,"y":2},{"x":,"y":29.5}]})", std::nullopt},
        ReplyCase{"Infinite", R"({"status":0,"result":[{"x":1,"y":2},{"x":1e999,"y":29.5}]})", std::nullopt},
        ReplyCase{"StatusOnly", R"({"status":)", std::nullopt},
        ReplyCase{"OtherShape", R"({"result":[],"status":0})", std::nullopt}),
    [](const ::testing::TestParamInfo<ReplyCase>& info) { return std::string(info.param.name); });

TEST(ConversionRequest, AsksForTheSamePointTwiceWithTheKey) {
  EXPECT_EQ(ConversionRequestUrl("http://127.0.0.1:8080/geoconv/v1/", {116.417854, 39.921988}, "K7pLm2Nx"),
            "http://127.0.0.1:8080/geoconv/v1/?coords=116.41785,39.92199;116.41785,39.92199&from=1&to=5&ak=K7pLm2Nx");
  // A key cannot add parameters of its own.
  EXPECT_EQ(ConversionRequestUrl("http://h/c?v=1", {1, 2}, "a&b=c d"),
            "http://h/c?v=1&coords=1.00000,2.00000;1.00000,2.00000&from=1&to=5&ak=a%26b%3Dc%20d");
}

// Reference values of the widely used published implementation
// (coordtransform) for the point 116.404, 39.915.
TEST(DatumConversion, MatchesPublishedReferencePoints) {
  const GeoPoint tiananmen{116.404, 39.915};
  // Reference values are matched to 1e-9 degrees, about 0.1 mm on the ground, so any change to a
  // formula constant shows up.
  const GeoPoint gcj = Wgs84ToGcj02(tiananmen);
  EXPECT_NEAR(gcj.x, 116.41024449916938, 1e-9);
  EXPECT_NEAR(gcj.y, 39.91640428150164, 1e-9);
  // Gcj02ToBd09 is fed the WGS84 point here to check that formula on its own against its reference
  // pair, not as a real conversion.
  const GeoPoint bd = Gcj02ToBd09(tiananmen);
  EXPECT_NEAR(bd.x, 116.41036949371029, 1e-9);
  EXPECT_NEAR(bd.y, 39.92133699351021, 1e-9);
  // EXPECT_EQ compares exactly. The BD09 path must therefore run the GCJ-02 step and then the BD09
  // step with the same arithmetic as calling them one after the other.
  const GeoPoint chained = ConvertFromWgs84(tiananmen, MapDatum::Bd09);
  EXPECT_EQ(chained, Gcj02ToBd09(gcj));
  EXPECT_EQ(ConvertFromWgs84(tiananmen, MapDatum::Wgs84), tiananmen);
  EXPECT_EQ(ConvertFromWgs84(tiananmen, MapDatum::Gcj02), gcj);
  // Outside mainland China GCJ-02 is WGS84.
  EXPECT_EQ(Wgs84ToGcj02({13.4, 52.5}), (GeoPoint{13.4, 52.5}));
}

// Names match regardless of letter case and with or without the hyphen, as gcj-02 shows; unknown
// and empty names give nothing.
TEST(DatumConversion, NamesInTheSettings) {
  EXPECT_EQ(ParseMapDatum("WGS84"), MapDatum::Wgs84);
  EXPECT_EQ(ParseMapDatum("gcj-02"), MapDatum::Gcj02);
  EXPECT_EQ(ParseMapDatum("BD09"), MapDatum::Bd09);
  EXPECT_EQ(ParseMapDatum("mercator"), std::nullopt);
  EXPECT_EQ(ParseMapDatum(""), std::nullopt);
}

// lat goes into coordX and lon into coordY, and PositionOf reads them back as {coordY, coordX}.
// The instrument id ends in the tank number, so each tank gets its own key.
DeviceRow Tank(std::string tankNo, double lat, double lon, bool online = true, int remaining = 5000,
               int alarm = 1000) {
  DeviceRow d;
  d.tankNo = std::move(tankNo);
  d.instrumentId = "86 10 00 00 00 00 00 " + d.tankNo;
  d.coordX = lat;
  d.coordY = lon;
  d.online = online;
  d.remaining = remaining;
  d.alarmWeight = alarm;
  return d;
}

TEST(TankMarkers, StateBadReadingThenLowAtOrBelowTheAlarmWeightThenOffline) {
  EXPECT_EQ(StateOf(Tank("1", 1, 1, true, 5000, 1000)), TankState::Normal);
  EXPECT_EQ(StateOf(Tank("1", 1, 1, true, 1001, 1000)), TankState::Normal);
  // Remaining equal to the alarm weight already counts as low: 1000 against 1000 is Low, while
  // 1001 is Normal.
  EXPECT_EQ(StateOf(Tank("1", 1, 1, true, 1000, 1000)), TankState::Low);
  // A remaining of -1 is a bad reading even with alarm 0, where -1 <= 0 would otherwise make it
  // low, so the bad-reading check comes first.
  EXPECT_EQ(StateOf(Tank("1", 1, 1, true, -1, 0)), TankState::BadReading);
  EXPECT_EQ(StateOf(Tank("1", 1, 1, false, 5000, 1000)), TankState::Offline);
  // An offline tank's last reading still counts.
  EXPECT_EQ(StateOf(Tank("1", 1, 1, false, 0, 1000)), TankState::Low);
  // An offline tank with -1 is still a bad reading, so that check also outranks the online flag.
  EXPECT_EQ(StateOf(Tank("1", 1, 1, false, -1, 1000)), TankState::BadReading);
}

struct ClusterCase {
  const char* name;
  std::vector<TankState> inside;
  ClusterLook look;
};

void PrintTo(const ClusterCase& c, std::ostream* out) { *out << c.name; }

class ClusterColour : public ::testing::TestWithParam<ClusterCase> {};

TEST_P(ClusterColour, WorstStateInsideAndTheLowCount) {
  EXPECT_EQ(ClusterLookOf(GetParam().inside), GetParam().look);
}

using S = TankState;
// Low and BadReading rank above Offline, which ranks above Normal. The low count adds both kinds,
// so one BadReading and two Low give 3. An empty cluster looks Normal with a count of 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClusterColour,
    ::testing::Values(
        ClusterCase{"AllNormal", {S::Normal, S::Normal, S::Normal}, {S::Normal, 0}},
        ClusterCase{"OfflineOverNormal", {S::Normal, S::Offline, S::Normal}, {S::Offline, 0}},
        ClusterCase{"OneLowAmongManyIsRed", {S::Normal, S::Normal, S::Offline, S::Normal, S::Low, S::Normal},
                    {S::Low, 1}},
        ClusterCase{"LowFirstInsideStillRed", {S::Low, S::Offline, S::Offline}, {S::Low, 1}},
        ClusterCase{"BadReadingRanksWithLow", {S::Offline, S::BadReading, S::Normal}, {S::BadReading, 1}},
        ClusterCase{"BothCounted", {S::BadReading, S::Low, S::Low, S::Offline}, {S::BadReading, 3}},
        ClusterCase{"Empty", {}, {S::Normal, 0}}),
    [](const ::testing::TestParamInfo<ClusterCase>& info) { return std::string(info.param.name); });

TEST(TankPopup, NumberSiteRemainingAgainstCapacityStateOnline) {
  TankMarker marker = MarkerOf(Tank("BJ-01", 39.9, 116.4, true, 12345, 5000), {1, 2});
  marker.site = "石景山首钢园";
  marker.capacity = 30000;
  // 12,345 of 30,000 kg is 41.15%, shown as a whole 41%. Thousands take commas, and the lines run
  // number, site, remaining, state, online.
  EXPECT_EQ(PopupLines(marker), (std::vector<std::string>{"罐号：BJ-01", "工地：石景山首钢园",
                                                          "余量：12,345 / 30,000 kg（41%）", "状态：正常",
                                                          "在线：在线"}));
  // The state line and the online line follow their own fields separately, so both are changed
  // here.
  marker.online = false;
  marker.state = TankState::Offline;
  EXPECT_EQ(PopupLines(marker)[3], "状态：离线");
  EXPECT_EQ(PopupLines(marker)[4], "在线：离线");
}

TEST(TankPopup, RemainingText) {
  EXPECT_EQ(RemainingText(900, 10000), "900 / 10,000 kg（9%）");
  EXPECT_EQ(RemainingText(0, 30000), "0 / 30,000 kg（0%）");
  // Fill is not capped: 31,000 of 30,000 gives 103%. A negative remaining gives the bad-reading
  // text instead of any numbers.
  EXPECT_EQ(RemainingText(31000, 30000), "31,000 / 30,000 kg（103%）");
  EXPECT_EQ(RemainingText(1234567, 0), "1,234,567 kg");  // capacity unknown: no fill
  EXPECT_EQ(RemainingText(-1, 30000), "读数异常");
}

TEST(TankMarkers, PositionIsCoordYThenCoordXAndBothMustBeSet) {
  const DeviceRow tank = Tank("A-1", 39.9, 116.4);
  EXPECT_EQ(PositionOf(tank), (GeoPoint{116.4, 39.9}));
  EXPECT_TRUE(HasPosition(tank));
  // A zero in either coordinate means no position, whatever the other one holds.
  EXPECT_FALSE(HasPosition(Tank("A-2", 39.9, 0)));
  EXPECT_FALSE(HasPosition(Tank("A-3", 0, 116.4)));
  const TankMarker marker = MarkerOf(tank, {1, 2});
  EXPECT_EQ(marker.label, "罐号：A-1");
  EXPECT_EQ(marker.key, tank.instrumentId);
}

TEST(TankSearch, FirstPositionedTankWhoseTextsHoldTheText) {
  std::vector<DeviceRow> tanks = {Tank("BJ-01", 0, 0), Tank("BJ-02", 39.9, 116.1), Tank("BJ-03", 39.8, 116.3)};
  tanks[0].siteName = "石景山首钢园";  // no position: never found
  tanks[1].siteName = "门头沟永定镇";
  tanks[2].siteName = "石景山首钢园";
  tanks[2].companyName = "京西建设集团";
  tanks[1].address = "门头沟区永定镇";
  const std::vector<const DeviceRow*> inOrder = {&tanks[0], &tanks[1], &tanks[2]};
  // tanks[0] matches first by site but has no position, so tanks[2] is returned.
  EXPECT_EQ(FindTank(inOrder, "首钢园"), &tanks[2]);
  // The tank-number match ignores letter case; tanks[1] is the first positioned tank whose number
  // holds bj-0.
  EXPECT_EQ(FindTank(inOrder, "bj-0"), &tanks[1]);
  // The company name is searched too, not just site and number.
  EXPECT_EQ(FindTank(inOrder, "京西"), &tanks[2]);
  EXPECT_EQ(FindTank(inOrder, "永定镇"), &tanks[1]);
  EXPECT_EQ(FindTank(inOrder, "天津"), nullptr);
  // An empty text finds nothing rather than matching every tank.
  EXPECT_EQ(FindTank(inOrder, ""), nullptr);
  // The order given decides among several matches.
  EXPECT_EQ(FindTank({&tanks[2], &tanks[1]}, "bj-0"), &tanks[2]);
}

}  // namespace
}  // namespace quarnel
