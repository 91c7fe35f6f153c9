#include "core/settings/settings_keys.h"

#include <array>

namespace quarnel {
namespace {

using S = ClientSettings;

const std::array<SettingKey, 26> kKeys{{
    {"ip", TextSetting{&S::ip}},
    {"port", TextSetting{&S::port}},
    {"user", TextSetting{&S::user}},
    {"passport", SecretSetting{&S::password, ""}},
    {"maptype", FlagSetting{&S::showMapType}},
    {"Navigation", FlagSetting{&S::showNavigation}},
    {"Scale", FlagSetting{&S::showScale}},
    {"OverviewMap", FlagSetting{&S::showOverviewMap}},
    {"DefaultOverview", IntegerSetting{&S::defaultOverview}},
    {"SerialIndex", IntegerSetting{&S::serialColumn}},
    {"CompanyIndex", IntegerSetting{&S::companyColumn}},
    {"WorkSiteIndex", IntegerSetting{&S::workSiteColumn}},
    {"StateIndex", IntegerSetting{&S::stateColumn}},
    {"CurrentVolumeIndex", IntegerSetting{&S::currentVolumeColumn}},
    {"SJTypeIndex", IntegerSetting{&S::mortarTypeColumn}},
    {"ContactPhoneIndex", IntegerSetting{&S::contactPhoneColumn}},
    {"DetailIndex", IntegerSetting{&S::detailColumn}},
    {"OnlineIndex", IntegerSetting{&S::onlineColumn}},
    {"InstrumentSNIndex", IntegerSetting{&S::instrumentNumberColumn}},
    {"AddrIndex", IntegerSetting{&S::addressColumn}},
    {"AlmWeight", IntegerSetting{&S::alarmWeightColumn}},
    {"Gpaph_Y_Max", IntegerSetting{&S::historyYMax}},
    {"locationIndex", IntegerSetting{&S::locationColumn}},
    {"DailyUseIndex", IntegerSetting{&S::dailyUseColumn}},
    {"RunOutIndex", IntegerSetting{&S::runOutColumn}},
    // Not among the original keys: replaces a password built into the program.
    {"dbpassword", SecretSetting{&S::databasePassword, kDefaultDatabasePassword}},
}};

}  // namespace

std::span<const SettingKey> SettingKeys() { return kKeys; }

}  // namespace quarnel
