#include "core/settings/map_settings.h"

#include <cstdio>
#include <optional>

#include "core/settings/ini_file.h"
#include "core/settings/password_protection.h"

namespace quarnel {
namespace {

constexpr std::string_view kTileUrlKey = "tileurl";
constexpr std::string_view kTileDatumKey = "tiledatum";
constexpr std::string_view kConversionUrlKey = "conversionurl";
constexpr std::string_view kPlaceSearchUrlKey = "searchurl";

}  // namespace

void ReadMapSettings(const IniFile& ini, MapSettings& settings) {
  const MapSettings defaults;
  settings.tileUrl = ini.ReadWideString(kMapSection, kTileUrlKey, defaults.tileUrl);
  settings.tileDatum = ini.ReadWideString(kMapSection, kTileDatumKey, defaults.tileDatum);
  settings.accessKey = ini.ReadWideString(kMapSection, kMapAccessKeyKey, "");
  settings.conversionUrl = ini.ReadWideString(kMapSection, kConversionUrlKey, "");
  settings.placeSearchUrl = ini.ReadWideString(kMapSection, kPlaceSearchUrlKey, "");
}

void WriteMapSettings(IniFile& ini, PasswordProtector& protector, const MapSettings& settings) {
  ini.WriteWideString(kMapSection, kTileUrlKey, settings.tileUrl, true);
  ini.WriteWideString(kMapSection, kTileDatumKey, settings.tileDatum, true);
  if (settings.accessKey.empty()) {
    ini.WriteWideString(kMapSection, kMapAccessKeyKey, "", true);
  } else if (const std::optional<std::string> sealed = protector.StoredForm(settings.accessKey)) {
    ini.WriteWideString(kMapSection, kMapAccessKeyKey, *sealed, true);
  } else {
    std::fprintf(stderr, "config.ini: ak not stored: %s\n", protector.LastError().c_str());
  }
  ini.WriteWideString(kMapSection, kConversionUrlKey, settings.conversionUrl, true);
  ini.WriteWideString(kMapSection, kPlaceSearchUrlKey, settings.placeSearchUrl, true);
}

}  // namespace quarnel
