// What the map view sends and reads without a page: place-search requests
// and answers, and tank markers as the page takes them.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>
#include <QtTest>

#include "ui/views/map/place_search.h"
#include "ui/views/map/geo/tank_json_text.h"

using namespace quarnel::ui;

// QtTest runs each private slot as a test; a slot ending in _data supplies the rows for the slot
// of the same name without that suffix.
class MapDataTest : public QObject {
  Q_OBJECT
 private slots:
  // The text holds &, =, a space and #, each of which would cut or split the query if added raw.
  // The existing countrycodes item and the path must both survive the added items.
  void searchRequestCarriesTheTextAsAQueryItem() {
    const QUrl url = PlaceSearchUrl(QStringLiteral("http://127.0.0.1:9/search?countrycodes=cn"),
                                    QStringLiteral("首钢园&x=1 #2"));
    const QUrlQuery query(url);
    // FullyDecoded yields the text as given, rather than the default form, which can keep some
    // characters percent-encoded.
    QCOMPARE(query.queryItemValue(QStringLiteral("q"), QUrl::FullyDecoded), QStringLiteral("首钢园&x=1 #2"));
    QCOMPARE(query.queryItemValue(QStringLiteral("countrycodes")), QStringLiteral("cn"));
    QCOMPARE(query.queryItemValue(QStringLiteral("format")), QStringLiteral("json"));
    QCOMPARE(url.path(), QStringLiteral("/search"));
  }

  void searchAnswers_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<bool>("found");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    // Number texts such as "39.9100" parse to 39.91. x is the longitude and y the latitude.
    QTest::newRow("texts") << QByteArray(R"([{"lat":"39.9100","lon":"116.1790","display_name":"首钢园"}])") << true
                           << 116.179 << 39.91;
    QTest::newRow("numbers") << QByteArray(R"([{"lat":39.5,"lon":116.25}])") << true << 116.25 << 39.5;
    // The first entry's lat "x" is not a number, so the second entry is taken.
    QTest::newRow("first usable") << QByteArray(R"([{"lat":"x","lon":"1"},{"lat":"1.5","lon":"2.5"}])") << true
                                  << 2.5 << 1.5;
    QTest::newRow("none") << QByteArray("[]") << false << 0.0 << 0.0;
    // Latitude 95 is beyond 90, and with no other entry nothing is found.
    QTest::newRow("out of range") << QByteArray(R"([{"lat":"95","lon":"1"}])") << false << 0.0 << 0.0;
    // A single object instead of an array is refused even with valid coordinates.
    QTest::newRow("object") << QByteArray(R"({"lat":"1","lon":"2"})") << false << 0.0 << 0.0;
    QTest::newRow("garbage") << QByteArray("<html>") << false << 0.0 << 0.0;
  }
  void searchAnswers() {
    QFETCH(QByteArray, reply);
    QFETCH(bool, found);
    QFETCH(double, x);
    QFETCH(double, y);
    const std::optional<FoundPlace> place = ParsePlaceSearchReply(reply);
    QCOMPARE(place.has_value(), found);
    // x and y are compared only when a place was expected and found.
    if (!place) return;
    QCOMPARE(place->position.x, x);
    QCOMPARE(place->position.y, y);
  }

  // Quotes and a backslash in the texts must come back unchanged after a JSON round trip, which
  // holds only if the writer escapes them.
  void tankAsThePageTakesIt() {
    quarnel::TankMarker marker;
    marker.key = "86 10 00 00 00 00 00 01";
    marker.label = "罐号：Q\"1\\2";
    marker.tankNo = "Q\"1\\2";
    // A tab, a line separator (U+2028) and a paragraph separator (U+2029):
    // raw in a script they would end the line.
    marker.site = "石景山\t首钢园\xE2\x80\xA8\xE2\x80\xA9";
    marker.remaining = 800;
    marker.capacity = 10000;
    marker.state = quarnel::TankState::Low;
    marker.position = {116.179, 39.91};
    std::string text;
    quarnel::AppendTankJsonText(text, marker);
    // Neither separator may appear raw; the site compared below shows they were escaped rather
    // than dropped.
    QVERIFY(text.find("\xE2\x80\xA8") == std::string::npos);
    QVERIFY(text.find("\xE2\x80\xA9") == std::string::npos);
    QJsonParseError error;
    const QJsonObject json = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    QCOMPARE(json.value("key").toString(), QStringLiteral("86 10 00 00 00 00 00 01"));
    QCOMPARE(json.value("label").toString(), QStringLiteral("罐号：Q\"1\\2"));
    QCOMPARE(json.value("tankNo").toString(), QStringLiteral("Q\"1\\2"));
    QCOMPARE(json.value("site").toString(), QStringLiteral("石景山\t首钢园\u2028\u2029"));
    QCOMPARE(json.value("state").toString(), QStringLiteral("low"));
    QCOMPARE(json.value("stateName").toString(), QStringLiteral("缺料"));
    QCOMPARE(json.value("remaining").toInt(), 800);
    QCOMPARE(json.value("severity").toInt(), 2);
    QCOMPARE(json.value("low").toBool(), true);
    const QJsonArray popup = json.value("popup").toArray();
    QCOMPARE(popup.size(), 5);
    QCOMPARE(popup.at(0).toString(), QStringLiteral("罐号：Q\"1\\2"));
    QCOMPARE(popup.at(2).toString(), QStringLiteral("余量：800 / 10,000 kg（8%）"));
    QCOMPARE(json.value("x").toDouble(), 116.179);
    QCOMPARE(json.value("y").toDouble(), 39.91);
  }

  // The state travels through an int column, so QTest carries the enum value without TankState
  // being registered.
  void statesAsThePageTakesThem_data() {
    QTest::addColumn<int>("state");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("severity");
    QTest::addColumn<bool>("low");
    // Severity is 0 for normal, 1 for offline and 2 for low and bad reading alike; low is true
    // only for those last two.
    QTest::newRow("normal") << int(quarnel::TankState::Normal) << "normal" << 0 << false;
    QTest::newRow("offline") << int(quarnel::TankState::Offline) << "offline" << 1 << false;
    QTest::newRow("low") << int(quarnel::TankState::Low) << "low" << 2 << true;
    QTest::newRow("bad reading") << int(quarnel::TankState::BadReading) << "bad" << 2 << true;
  }
  void statesAsThePageTakesThem() {
    QFETCH(int, state);
    QFETCH(QString, key);
    QFETCH(int, severity);
    QFETCH(bool, low);
    quarnel::TankMarker marker;
    // Only the state is set and the rest of the marker keeps its defaults, so state, severity and
    // low must follow from the state alone.
    marker.state = static_cast<quarnel::TankState>(state);
    std::string text;
    quarnel::AppendTankJsonText(text, marker);
    const QJsonObject json = QJsonDocument::fromJson(QByteArray::fromStdString(text)).object();
    QCOMPARE(json.value("state").toString(), key);
    QCOMPARE(json.value("severity").toInt(), severity);
    QCOMPARE(json.value("low").toBool(), low);
  }
};

QTEST_GUILESS_MAIN(MapDataTest)
#include "map_data_test.moc"

