#pragma once
// The map's sources, section "map" of config.ini: where the tiles come from
// and in which datum they are drawn, the map provider's access key, and the
// optional coordinate-conversion and place-search services. Text is UTF-8.
#include <string>
#include <string_view>

namespace quarnel {

class IniFile;
class PasswordProtector;

inline constexpr std::string_view kMapSection = "map";
inline constexpr std::string_view kMapAccessKeyKey = "ak";
inline constexpr std::string_view kDefaultTileUrl = "https://tile.openstreetmap.org/{z}/{x}/{y}.png";
inline constexpr std::string_view kDefaultTileDatum = "WGS84";

struct MapSettings {
  // Leaflet's URL template of the tiles: {z}, {x}, {y} (and {s}).
  std::string tileUrl{kDefaultTileUrl};
  // The datum the tiles are drawn in: WGS84, GCJ02 or BD09.
  std::string tileDatum{kDefaultTileDatum};
  // The provider's access key (ak), sent with every conversion request;
  // stored protected like the passwords.
  std::string accessKey;
  // Coordinate-conversion service (empty: convert on this machine).
  std::string conversionUrl;
  // Place-search service answering in Nominatim's JSON form (empty: search
  // only the account's own tanks).
  std::string placeSearchUrl;

  bool operator==(const MapSettings&) const = default;
};

// Reads the section; an absent key keeps its default. The access key is read
// as stored: the caller unlocks it.
void ReadMapSettings(const IniFile& ini, MapSettings& settings);

// Writes every key of the section, creating what is missing. The access key
// is stored protected (a value still locked as it was read); when no
// protection key can be had, the stored access key stays as the file held it.
void WriteMapSettings(IniFile& ini, PasswordProtector& protector, const MapSettings& settings);

}  // namespace quarnel
