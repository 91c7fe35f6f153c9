// MapView on its page: markers from the device snapshot, the first view of
// every tank, cluster colours, locate and search (also before the page has
// loaded), a conversion service and a place-search service standing in on
// loopback, markers following the snapshot (and waiting while the view is
// hidden), pop-up actions, texts with quotes, the note on missing tiles.
#include <QApplication>
#include <QJsonArray>
#include <QtTest>

#include "ui/net/tests/loopback_http_server.h"
#include "ui/views/map/map_view.h"
#include "ui/views/tank_action.h"
#include "ui/views/map/geo/datum_conversion.h"
#include "ui/views/map/tests/map_world.h"
#include "ui/widgets/html_control.h"
#include "ui/widgets/web_engine_setup.h"

using namespace quarnel::ui;

using map_testing::KeyOf;
using map_testing::MapTank;
using map_testing::MapWorld;
using net_testing::CannedAnswer;
using net_testing::LoopbackHttpServer;

namespace {

// Every wait below gives up after 30 s; a page load, a JavaScript round trip and a loopback
// request all count against this limit.
constexpr int kWaitMs = 30000;
// A conversion answer whose second result, the one the parser takes, is 114.2, 29.5; every
// position answered with it lands on that single point.
const QByteArray kPartReply = R"({"status":0,"result":[{"x":114.2,"y":29.5},{"x":114.2,"y":29.5}]})";
// A refusal: status 1 and no results, so the conversion gives nothing.
const QByteArray kStatusOne = R"({"status":1,"result":[]})";

// Calls the page's mapState function and spins the event loop until its callback runs. After a
// timeout the result is an empty map, so the checks that follow fail instead of hanging.
QVariantMap PageState(MapView& view) {
  QVariant state;
  bool answered = false;
  view.HtmlCtrl()->CallJsFunction(QStringLiteral("mapState"), {}, [&](const QVariant& value) {
    state = value;
    answered = true;
  });
  (void)QTest::qWaitFor([&] { return answered; }, kWaitMs);
  return state.toMap();
}

// Tanks on the page are keyed by KeyOf of their index in the list given to MapWorld; a tank
// without a marker gives an empty map.
QVariantMap TankOnPage(const QVariantMap& state, size_t index) {
  return state.value(QStringLiteral("tanks")).toMap().value(QString::fromStdString(KeyOf(index))).toMap();
}

// Runs any script in the page and waits for its value the same way PageState does.
QVariant RunOnPage(MapView& view, const QString& script) {
  QVariant result;
  bool answered = false;
  view.HtmlCtrl()->page()->runJavaScript(script, [&](const QVariant& value) {
    result = value;
    answered = true;
  });
  (void)QTest::qWaitFor([&] { return answered; }, kWaitMs);
  return result;
}

// Every tank marker of the page lies in the map's view.
bool AllInView(const QVariantMap& state) {
  const QVariantMap tanks = state.value(QStringLiteral("tanks")).toMap();
  for (const QVariant& tank : tanks)
    if (!tank.toMap().value(QStringLiteral("inView")).toBool()) return false;
  // An empty marker set gives false, so a page that placed nothing cannot pass as all in view.
  return !tanks.isEmpty();
}

// The f32 of the live record, as the snapshot holds it.
double Stored(double degrees) { return static_cast<float>(degrees); }

// The tolerance is 1e-6 degrees. Near 116 degrees a float steps by 2^-17, about 7.6e-6, so a
// double such as 116.1790 can differ from its stored float by up to about 3.8e-6. Expected
// snapshot positions therefore pass through Stored first.
bool Near(const QVariant& value, double expected) { return std::abs(value.toDouble() - expected) < 1e-6; }

// Owns the view and collects every message text it would show, so tests can check messages instead
// of dialogs. The view is sized and shown because a hidden view holds its marker changes back.
struct ShownView {
  QStringList messages;
  std::unique_ptr<MapView> view;

  explicit ShownView(Core& core) {
    view = std::make_unique<MapView>(core, nullptr, [this](QWidget*, const QString& text) { messages << text; });
    view->resize(1000, 600);
    view->show();
  }
  MapView& operator*() { return *view; }
  MapView* operator->() { return view.get(); }
  // Waits until MapView reports both that its markers are placed and that it has settled.
  bool Placed() { return QTest::qWaitFor([this] { return view->MarkersPlaced() && view->Settled(); }, kWaitMs); }
};

// The order fixes the keys: index 0 is BJ-03, 1 is BJ-01, 2 is BJ-02 and 3 is BJ-04. The tests
// refer to tanks by these indices.
std::vector<MapTank> DemoTanks() {
  return {
      {"BJ-03", 39.9834, 116.3162, "海淀中关村科学城", "金隅干混砂浆有限公司"},
      {"BJ-01", 39.9100, 116.1790, "石景山首钢园"},
      {"BJ-02", 39.9355, 116.1015, "门头沟永定镇"},
      {"BJ-04", 39.8649, 0, "丰台丽泽金融区"},  // coordY 0: no marker
  };
}

// Three groups of five tanks, each group within a few metres, the groups
// far apart: at the zoom that shows them all each group is one cluster.
// The first group is normal, the second holds an offline tank, the third
// one low tank among normal and offline ones.
std::vector<MapTank> GroupedTanks() {
  std::vector<MapTank> tanks;
  const double centres[3][2] = {{39.70, 116.10}, {39.95, 116.60}, {40.20, 116.20}};
  for (int group = 0; group < 3; ++group) {
    for (int i = 0; i < 5; ++i) {
      // Tank i of group g gets index 5g+i and moves 0.0002 degrees further from its group centre
      // in both latitude and longitude for each step of i.
      MapTank tank("G" + std::to_string(group) + "-" + std::to_string(i), centres[group][0] + 0.0002 * i,
                   centres[group][1] + 0.0002 * i, "工地" + std::to_string(group));
      // Tank 1 of groups 1 and 2 (indices 6 and 11) goes offline, and tank 3 of group 2 (index 13)
      // gets 500 remaining, which the tests expect to show as low.
      if (group >= 1 && i == 1) tank.online = false;
      if (group == 2 && i == 3) tank.remaining = 500;
      tanks.push_back(tank);
    }
  }
  return tanks;
}

}  // namespace

class MapPageTest : public QObject {
  Q_OBJECT
 private slots:
  void positionedDevicesGetMarkersAndTheMapShowsThemAll() {
    MapWorld world(DemoTanks());
    ShownView view(*world);
    QVERIFY(view.Placed());
    const QVariantMap state = PageState(*view);
    // BJ-04 has no longitude, so only three markers appear and index 3 is missing from the page.
    QCOMPARE(state.value("count").toInt(), 3);
    QVERIFY(TankOnPage(state, 3).isEmpty());
    const QVariantMap first = TankOnPage(state, 1);
    QCOMPARE(first.value("label").toString(), QStringLiteral("罐号：BJ-01"));
    QVERIFY(Near(first.value("x"), Stored(116.1790)));
    QVERIFY(Near(first.value("y"), Stored(39.9100)));
    QCOMPARE(TankOnPage(state, 0).value("label").toString(), QStringLiteral("罐号：BJ-03"));
    // Every positioned tank in view.
    QVERIFY(AllInView(state));
    // The first view that fits the tanks must stay at zoom 15 or wider.
    QVERIFY(state.value("zoom").toInt() <= 15);
    QCOMPARE(state.value("controls").toMap(), (QVariantMap{{"mapType", true}, {"navigation", true}}));
    // The tiles cannot load here: the map says why in one line and keeps
    // the markers on the plain background.
    QVERIFY(state.value("tileLayer").toBool());
    // QTRY polls because the tile note appears only after tile loading has failed, later than the
    // markers.
    QTRY_COMPARE_WITH_TIMEOUT(PageState(*view).value("tileNote").toString(),
                              QStringLiteral("底图无法加载，请检查网络或 config.ini [map] tileurl"), kWaitMs);
    // The markers are still all there after the tile failure.
    QCOMPARE(PageState(*view).value("count").toInt(), 3);
    QVERIFY(view.messages.isEmpty());
  }

  void theFirstViewCoversAFleetSpreadFarApart() {
    std::vector<MapTank> tanks = GroupedTanks();
    tanks.push_back({"FAR-1", 31.23, 121.47, "上海"});
    MapWorld world(tanks);
    ShownView view(*world);
    QVERIFY(view.Placed());
    const QVariantMap state = PageState(*view);
    // Fifteen grouped tanks plus one far to the south make 16 markers, and the first view must
    // still take them all in.
    QCOMPARE(state.value("count").toInt(), 16);
    QVERIFY(AllInView(state));
  }

  void aClusterTakesTheColourOfTheWorstTankInside() {
    MapWorld world(GroupedTanks());
    ShownView view(*world);
    QVERIFY(view.Placed());
    const QVariantMap state = PageState(*view);
    // Below zoom 14 the five tanks of each group share one cluster, which the checks below rely
    // on.
    QVERIFY(state.value("zoom").toInt() < 14);
    const QVariantMap tanks = state.value("tanks").toMap();
    const struct {
      size_t tank;
      const char* colour;
      int low;
    } expected[] = {{0, "normal", 0}, {5, "offline", 0}, {10, "low", 1}, {13, "low", 1}};
    for (const auto& e : expected) {
      const QVariantMap shown = TankOnPage(state, e.tank).value("shownAs").toMap();
      QVERIFY2(shown.value("cluster").toBool(), e.colour);
      QCOMPARE(shown.value("size").toInt(), 5);
      QCOMPARE(shown.value("colour").toString(), QString::fromLatin1(e.colour));
      QCOMPARE(shown.value("low").toInt(), e.low);
    }
  }

  void locateTakesTheTankOutOfItsClusterAndOpensItsPopup() {
    MapWorld world(GroupedTanks());
    ShownView view(*world);
    QVERIFY(view.Placed());
    QVERIFY(TankOnPage(PageState(*view), 13).value("shownAs").toMap().value("cluster").toBool());
    // G2-3 is index 13, the low tank inside the third cluster.
    view->Locate(QStringLiteral("G2-3"));
    QVERIFY(QTest::qWaitFor([&] { return TankOnPage(PageState(*view), 13).value("popupOpen").toBool(); }, kWaitMs));
    const QVariantMap tank = TankOnPage(PageState(*view), 13);
    QVERIFY(!tank.value("shownAs").toMap().value("cluster").toBool());
    QVERIFY(tank.value("inView").toBool());
    QVERIFY(tank.value("located").toBool());
    // The bold element of the open pop-up carries the label, which shows the pop-up belongs to the
    // located tank.
    QCOMPARE(RunOnPage(*view, QStringLiteral("document.querySelector('.leaflet-popup-content b').textContent")),
             QVariant(QStringLiteral("罐号：G2-3")));
    // Another locate moves the mark.
    view->Locate(QStringLiteral("G0-2"));
    // G0-2 is index 2; locating it must clear the located flag of index 13.
    QVERIFY(QTest::qWaitFor([&] { return TankOnPage(PageState(*view), 2).value("popupOpen").toBool(); }, kWaitMs));
    QVERIFY(!TankOnPage(PageState(*view), 13).value("located").toBool());
    QVERIFY(view.messages.isEmpty());
  }

  void locateAndSearchBeforeThePageHasLoadedWaitForIt() {
    MapWorld world(GroupedTanks());
    ShownView view(*world);
    // The page has not loaded right after construction, so the locate call must be held until it
    // has.
    QVERIFY(!view->PageReady());
    view->Locate(QStringLiteral("G1-4"));
    QVERIFY(view.Placed());
    // G1-4 is index 9.
    QVERIFY(QTest::qWaitFor([&] { return TankOnPage(PageState(*view), 9).value("popupOpen").toBool(); }, kWaitMs));

    MapWorld again(DemoTanks());
    ShownView searched(*again);
    QVERIFY(!searched->PageReady());
    searched->Search(QStringLiteral("门头沟永定镇"));
    // The search marker arrives as a two-element list, longitude then latitude. The text matches
    // BJ-02's site, so the map centres on BJ-02's stored longitude.
    QVERIFY(QTest::qWaitFor([&] { return PageState(*searched).value("searchMarker").toList().size() == 2; }, kWaitMs));
    QVERIFY(Near(PageState(*searched).value("x"), Stored(116.1015)));
  }

  void popupActionsReachTheProgram() {
    MapWorld world(DemoTanks());
    ShownView view(*world);
    QVERIFY(view.Placed());
    QSignalSpy actions(view.view.get(), &MapView::tankActionRequested);
    const QString key = QString::fromStdString(KeyOf(1));
    // Each pass opens BJ-01's pop-up and clicks one action link, first index 0 and then 1. The
    // signal must carry the tank key and the action, in click order.
    for (int index : {0, 1}) {
      RunOnPage(*view, QStringLiteral("tanks['%1'].openPopup(); document.querySelectorAll('.tank-actions a')[%2].click()")
                           .arg(key)
                           .arg(index));
    }
    QTRY_COMPARE_WITH_TIMEOUT(actions.size(), 2, kWaitMs);
    QCOMPARE(actions[0], (QVariantList{key, int(TankAction::History24h)}));
    QCOMPARE(actions[1], (QVariantList{key, int(TankAction::DeviceInfo)}));
    // The two action links must read as the history and device-info texts, in that order.
    QCOMPARE(RunOnPage(*view, QStringLiteral("Array.from(document.querySelectorAll('.tank-actions a')).map(function (a) "
                                             "{ return a.textContent; }).join('|')")),
             QVariant(QStringLiteral("历史曲线（最近24小时）|设备信息")));
  }

  void aHiddenMapKeepsItsChangesUntilShown() {
    std::vector<MapTank> tanks = DemoTanks();
    MapWorld world(tanks);
    ShownView view(*world);
    QVERIFY(view.Placed());
    view->hide();
    // The spy is created after hiding, so only sends made while hidden or after showing again are
    // counted.
    QSignalSpy sent(view.view.get(), &MapView::markersSent);
    tanks[1].remaining = 900;
    tanks.push_back({"BJ-05", 40.1092, 116.4335, "昌平未来科学城"});
    QVERIFY(world.Publish(tanks));
    // The snapshot grows to four positioned tanks, since BJ-04 still lacks a longitude and BJ-05
    // is new. Markers() follows even while the view is hidden.
    QTRY_COMPARE_WITH_TIMEOUT(view->Markers().size(), 4, kWaitMs);
    // 200 ms gives a send that must not happen time to reach the spy.
    QTest::qWait(200);
    QCOMPARE(sent.size(), 0);
    QVERIFY(!view->Settled());
    view->show();
    QVERIFY(sent.wait(kWaitMs));
    const QVariantMap state = PageState(*view);
    QCOMPARE(state.value("count").toInt(), 4);
    // BJ-01 dropped to 900 remaining and comes back as low.
    QCOMPARE(TankOnPage(state, 1).value("state").toString(), QStringLiteral("low"));
    QVERIFY(view->Settled());
  }

  void devicesThatArriveAfterThePageArePlacedThen() {
    // The third argument keeps the devices back here, so the page is ready before any snapshot
    // arrives; Publish then delivers them.
    MapWorld world(DemoTanks(), {}, false);
    ShownView view(*world);
    QVERIFY(QTest::qWaitFor([&] { return view->PageReady(); }, kWaitMs));
    QVERIFY(!view->MarkersPlaced());
    QVERIFY(world.Publish());
    QVERIFY(view.Placed());
    const QVariantMap state = PageState(*view);
    QCOMPARE(state.value("count").toInt(), 3);
    QVERIFY(AllInView(state));
  }

  void aReloadedPageGetsItsMarkersAgain() {
    MapWorld world(DemoTanks());
    ShownView view(*world);
    QVERIFY(view.Placed());
    QSignalSpy loaded(view->HtmlCtrl(), &HtmlControl::loadFinished);
    // A reload drops the page's markers; the count returning to 3 shows the view sends them again
    // after the new load.
    view->HtmlCtrl()->reload();
    QVERIFY(loaded.wait(kWaitMs));
    QTRY_COMPARE_WITH_TIMEOUT(PageState(*view).value("count").toInt(), 3, kWaitMs);
  }

  void windowExternalCallsTheHost() {
    MapWorld world(DemoTanks());
    ShownView view(*world);
    QVERIFY(view.Placed());
    // Waiting on hostReady makes the call reach the host only once the bridge is up; the host
    // message carries both arguments, 3 and 4.
    view->HtmlCtrl()->page()->runJavaScript(QStringLiteral("hostReady.then(function () { window.external.JS_Func(3, 4); })"));
    QTRY_COMPARE_WITH_TIMEOUT(view.messages, QStringList{QStringLiteral("我来自HtmlCtrl类，HTML中JavaScript调用了我:3,4")},
                              kWaitMs);
  }

  void markersFollowTheSnapshot() {
    std::vector<MapTank> tanks = DemoTanks();
    MapWorld world(tanks);
    ShownView view(*world);
    QVERIFY(view.Placed());
    tanks[0].lat = 39.99;                    // moves
    tanks[1].remaining = 900;                // low
    tanks[2].online = false;                 // offline
    tanks[3].lon = 116.3058;                 // gets a position
    tanks.push_back({"BJ-05", 40.1092, 116.4335, "昌平未来科学城"});  // new
    QVERIFY(world.Publish(tanks));
    // Markers() reaches five once BJ-04 gains a longitude and BJ-05 arrives; Settled then waits
    // for the page to catch up.
    QTRY_COMPARE_WITH_TIMEOUT(view->Markers().size(), 5, kWaitMs);
    QVERIFY(QTest::qWaitFor([&] { return view->Settled(); }, kWaitMs));
    QVariantMap state = PageState(*view);
    QCOMPARE(state.value("count").toInt(), 5);
    QVERIFY(Near(TankOnPage(state, 0).value("y"), Stored(39.99)));
    QCOMPARE(TankOnPage(state, 0).value("state").toString(), QStringLiteral("normal"));
    QCOMPARE(TankOnPage(state, 1).value("state").toString(), QStringLiteral("low"));
    QCOMPARE(TankOnPage(state, 2).value("state").toString(), QStringLiteral("offline"));
    QVERIFY(Near(TankOnPage(state, 3).value("x"), Stored(116.3058)));
    QCOMPARE(TankOnPage(state, 4).value("label").toString(), QStringLiteral("罐号：BJ-05"));
    // The pop-up tells number, site, remaining weight against the capacity,
    // state and online flag.
    const QVariant popup = RunOnPage(
        *view, QStringLiteral("tanks['%1'].openPopup(); Array.from(document.querySelectorAll("
                              "'.tank-popup > b, .tank-popup > div:not(.tank-actions)')).map(function (e) "
                              "{ return e.textContent; }).join('\\n')")
                   .arg(QString::fromStdString(KeyOf(1))));
    // Then the forecast: here none yet, and why.
    const QStringList lines = popup.toString().split('\n');
    // 900 of 10,000 kg is 9%, and BJ-01 now reads as low.
    QCOMPARE(lines.mid(0, 5),
             (QStringList{QStringLiteral("罐号：BJ-01"), QStringLiteral("工地：石景山首钢园"),
                          QStringLiteral("余量：900 / 10,000 kg（9%）"), QStringLiteral("状态：缺料"),
                          QStringLiteral("在线：在线")}));
    QCOMPARE(lines.size(), 6);
    // With no forecast yet, the sixth line must start with the dash and an opening bracket, ahead
    // of the reason.
    QVERIFY2(lines[5].startsWith(QStringLiteral("预计用完：—（")), qPrintable(lines[5]));

    // A tank that loses its position goes; the page stays where it was.
    tanks[4].lat = 0;
    // BJ-05 is index 4. With latitude 0 it loses its position and its marker, and Markers() drops
    // to 4 as well.
    QVERIFY(world.Publish(tanks));
    QTRY_COMPARE_WITH_TIMEOUT(PageState(*view).value("count").toInt(), 4, kWaitMs);
    QCOMPARE(view->Markers().size(), 4);
  }

  void quotesAndBackslashesInATankNumberArriveAsText() {
    // A double quote, a backslash, an apostrophe and a less-than sign, each of which would break a
    // script string or HTML if inserted unescaped.
    const std::string tankNo = "Q\"1\\2'<";
    MapWorld world({{tankNo, 39.91, 116.179, "石景山首钢园"}});
    ShownView view(*world);
    QVERIFY(view.Placed());
    const QString label = QStringLiteral("罐号：") + QString::fromStdString(tankNo);
    QCOMPARE(TankOnPage(PageState(*view), 0).value("label").toString(), label);
    QVariant shown;
    // The first .tank-label element's text must equal the label, which shows it went in as text
    // and was not parsed as markup.
    view->HtmlCtrl()->page()->runJavaScript(
        QStringLiteral("document.querySelector('.tank-label') && document.querySelector('.tank-label').textContent"),
        [&](const QVariant& value) { shown = value; });
    QTRY_COMPARE_WITH_TIMEOUT(shown.toString(), label, kWaitMs);
  }

  void conversionServiceAnswersPlaceMarkersAndFailuresLeaveTanksOff() {
    LoopbackHttpServer service([](const QString& request) {
      // BJ-02's position gets a refusal.
      return request.contains(QStringLiteral("116.10150")) ? CannedAnswer{200, kStatusOne} : CannedAnswer{200, kPartReply};
    });
    quarnel::MapSettings settings;
    settings.conversionUrl = service.Url(QStringLiteral("/geoconv/v1/")).toStdString();
    settings.accessKey = "K7pLm2Nx9QvR4tWz8YbC3dFh6JgS5aEu";
    MapWorld world(DemoTanks(), settings);
    QStringList statusLines;
    QObject::connect(&*world, &Core::statusLine, [&](const StatusLine& line) {
      // The core has its own lines too (no answer to its device query here).
      if (line.text.startsWith(QStringLiteral("坐标转换")))
        statusLines << QStringLiteral("%1 %2").arg(line.kind).arg(line.text);
    });
    ShownView view(*world);
    QVERIFY(view.Placed());
    const QVariantMap state = PageState(*view);
    // Of the four demo tanks, BJ-04 has no position and BJ-02 is refused. That leaves BJ-03 and
    // BJ-01, both converted to 114.2, 29.5.
    QCOMPARE(state.value("count").toInt(), 2);
    QVERIFY(TankOnPage(state, 2).isEmpty());  // never at (0, 0)
    QVERIFY(Near(TankOnPage(state, 0).value("x"), 114.2));
    QVERIFY(Near(TankOnPage(state, 0).value("y"), 29.5));
    QVERIFY(Near(state.value("x"), 114.2));
    // Named once, as a failure.
    QTRY_COMPARE_WITH_TIMEOUT(statusLines, QStringList{QStringLiteral("1 坐标转换失败，未在地图上标出 罐号：BJ-02")},
                              kWaitMs);
    // The request: the same point twice, WGS84 to the map's datum, the key.
    QVERIFY(!service.requests.isEmpty());
    for (const QString& request : service.requests) {
      QVERIFY2(request.startsWith(QStringLiteral("/geoconv/v1/?coords=")), qPrintable(request));
      QVERIFY(request.endsWith(QStringLiteral("&from=1&to=5&ak=K7pLm2Nx9QvR4tWz8YbC3dFh6JgS5aEu")));
    }
    // BJ-01 at 39.9100, 116.1790 is sent as longitude then latitude, five decimals each, repeated
    // twice.
    QVERIFY(service.requests.contains(QStringLiteral(
        "/geoconv/v1/?coords=116.17900,39.91000;116.17900,39.91000&from=1&to=5&ak=K7pLm2Nx9QvR4tWz8YbC3dFh6JgS5aEu")));
  }

  void locateChecksThePositionFirstThenTheConversion() {
    // The service refuses L-1, answers L-2 with nothing and places L-3.
    LoopbackHttpServer service([](const QString& request) {
      // L-1 gets a refusal, L-2 an empty body and L-3 a reply whose second result is 116.5, 40.25.
      if (request.contains(QStringLiteral("116.25000"))) return CannedAnswer{200, kStatusOne};
      if (request.contains(QStringLiteral("116.26000"))) return CannedAnswer{200, ""};
      if (request.contains(QStringLiteral("116.27000")))
        return CannedAnswer{200, R"({"status":0,"result":[{"x":1,"y":1},{"x":116.5,"y":40.25}]})"};
      return CannedAnswer{200, kPartReply};
    });
    quarnel::MapSettings settings;
    settings.conversionUrl = service.Url(QStringLiteral("/geoconv/v1/")).toStdString();
    std::vector<MapTank> tanks = DemoTanks();
    tanks.push_back({"L-1", 39.5, 116.25, "一号工地"});
    tanks.push_back({"L-2", 39.6, 116.26, "二号工地"});
    tanks.push_back({"L-3", 39.7, 116.27, "三号工地"});
    tanks.push_back({"L-4", 0, 116.28, "四号工地"});
    MapWorld world(tanks, settings);
    ShownView view(*world);
    QVERIFY(view.Placed());
    // Requests made during placement are counted first, so only requests caused by the locates
    // below would show.
    const int requestsBefore = service.requests.size();

    // No position (BJ-04 has no longitude, L-4 no latitude), or a number
    // the snapshot does not hold: no request.
    for (const QString& tankNo : {QStringLiteral("BJ-04"), QStringLiteral("L-4"), QStringLiteral("XX-99")}) {
      view.messages.clear();
      view->Locate(tankNo);
      QCOMPARE(view.messages, QStringList{QStringLiteral("坐标信息异常！无法定位")});
    }
    QCOMPARE(service.requests.size(), requestsBefore);

    // A refusal and an empty answer end in the same message, which comes only after the request.
    for (const QString& tankNo : {QStringLiteral("L-1"), QStringLiteral("L-2")}) {
      view.messages.clear();
      view->Locate(tankNo);
      QTRY_COMPARE_WITH_TIMEOUT(view.messages, QStringList{QStringLiteral("定位无效")}, kWaitMs);
    }

    view.messages.clear();
    view->Locate(QStringLiteral("L-3"));
    QVERIFY(QTest::qWaitFor([&] { return Near(PageState(*view).value("x"), 116.5); }, kWaitMs));
    QVERIFY(Near(PageState(*view).value("y"), 40.25));
    // L-3 is index 6, after the four demo tanks, L-1 and L-2.
    QVERIFY(TankOnPage(PageState(*view), 6).value("popupOpen").toBool());
    QVERIFY(view.messages.isEmpty());
  }

  void searchFindsTheAccountsTanksFirst() {
    MapWorld world(DemoTanks());
    ShownView view(*world);
    QVERIFY(view.Placed());
    view->Search(QStringLiteral("门头沟永定镇"));
    // The text matches BJ-02's site among the account's tanks, so the map zooms to 16 on it with
    // no place service configured.
    QVERIFY(QTest::qWaitFor([&] { return PageState(*view).value("zoom").toInt() == 16; }, kWaitMs));
    const QVariantMap state = PageState(*view);
    QVERIFY(Near(state.value("x"), Stored(116.1015)));
    QVERIFY(Near(state.value("y"), Stored(39.9355)));
    const QVariantList marker = state.value("searchMarker").toList();
    QCOMPARE(marker.size(), 2);
    QVERIFY(Near(marker[0], Stored(116.1015)));
    QVERIFY(view.messages.isEmpty());

    // Nothing of the account and no search service: the page says so.
    view->Search(QStringLiteral("天津港"));
    QTRY_COMPARE_WITH_TIMEOUT(view.messages, QStringList{QStringLiteral("您选择地址没有解析到结果!")}, kWaitMs);
  }

  void searchAsksThePlaceServiceForOtherPlaces() {
    LoopbackHttpServer places([](const QString& request) {
      // The request is recognised by the percent-encoded UTF-8 of the search text, which
      // PlaceSearchUrl puts in the q item.
      if (request.contains(QStringLiteral("%E5%A4%A9%E6%B4%A5")))  // 天津
        return CannedAnswer{200, R"([{"lat":"39.0842","lon":"117.2010","display_name":"天津市"}])"};
      return CannedAnswer{200, "[]"};
    });
    quarnel::MapSettings settings;
    // Tiles in GCJ-02 make the view convert the service's WGS84 answer before centring on it.
    settings.tileDatum = "GCJ02";
    settings.placeSearchUrl = places.Url(QStringLiteral("/search")).toStdString();
    MapWorld world(DemoTanks(), settings);
    ShownView view(*world);
    QVERIFY(view.Placed());
    view->Search(QStringLiteral("天津"));
    QVERIFY(QTest::qWaitFor([&] { return PageState(*view).value("zoom").toInt() == 16; }, kWaitMs));
    // The answer is WGS84; the map draws GCJ-02.
    const quarnel::GeoPoint expected = quarnel::Wgs84ToGcj02({117.2010, 39.0842});
    QVERIFY(Near(PageState(*view).value("x"), expected.x));
    QVERIFY(Near(PageState(*view).value("y"), expected.y));

    view->Search(QStringLiteral("nowhere"));
    // The service answers an empty array for any other text; ParsePlaceSearchReply turns that into
    // nothing, and the view into the message.
    QTRY_COMPARE_WITH_TIMEOUT(view.messages, QStringList{QStringLiteral("您选择地址没有解析到结果!")}, kWaitMs);
  }
};

int main(int argc, char** argv) {
  // Runs before the QApplication is created, a step a QTest main macro would leave no room for.
  PrepareWebEngine();
  QApplication application(argc, argv);
  MapPageTest test;
  return QTest::qExec(&test, argc, argv);
}

#include "map_page_test.moc"

