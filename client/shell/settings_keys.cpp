/*
 * Maps each config.ini key name to the ClientSettings field it fills and to how its value is read:
 * as text, as a flag, as an integer, or as a protected secret with a fallback. SettingKeys hands
 * the table out as a read-only span, so a caller walks the entries in the order listed here. The
 * passport secret falls back to the empty text, while dbpassword falls back to
 * kDefaultDatabasePassword.
 */
#include "settings_keys.h"

#include <array>

namespace quarnel {
namespace {

using S = ClientSettings;

// The declared size must match the number of initializers: with fewer, the trailing entries would
// be value-initialized, and with more, the code would not compile.
const std::array<SettingKey, 24> kKeys{{
    {"ip", TextSetting{&S::ip}},
    {"port", TextSetting{&S::port}},
    {"user", TextSetting{&S::user}},
    {"passport", SecretSetting{&S::passport, ""}},
    {"maptype", FlagSetting{&S::maptype}},
    {"Navigation", FlagSetting{&S::Navigation}},
    {"Scale", FlagSetting{&S::Scale}},
    {"OverviewMap", FlagSetting{&S::OverviewMap}},
    {"DefaultOverview", IntegerSetting{&S::DefaultOverview}},
    {"SerialIndex", IntegerSetting{&S::SerialIndex}},
    {"CompanyIndex", IntegerSetting{&S::CompanyIndex}},
    {"WorkSiteIndex", IntegerSetting{&S::WorkSiteIndex}},
    {"StateIndex", IntegerSetting{&S::StateIndex}},
    {"CurrentVolumeIndex", IntegerSetting{&S::CurrentVolumeIndex}},
    {"SJTypeIndex", IntegerSetting{&S::SJTypeIndex}},
    {"ContactPhoneIndex", IntegerSetting{&S::ContactPhoneIndex}},
    {"DetailIndex", IntegerSetting{&S::DetailIndex}},
    {"OnlineIndex", IntegerSetting{&S::OnlineIndex}},
    {"InstrumentSNIndex", IntegerSetting{&S::InstrumentSNIndex}},
    {"AddrIndex", IntegerSetting{&S::AddrIndex}},
    {"AlmWeight", IntegerSetting{&S::AlmWeight}},
    {"Gpaph_Y_Max", IntegerSetting{&S::Gpaph_Y_Max}},
    {"locationIndex", IntegerSetting{&S::locationIndex}},
    // Not among the original keys: replaces a password built into the program.
    {"dbpassword", SecretSetting{&S::dbpassword, kDefaultDatabasePassword}},
}};

}  // namespace

// The span views a namespace-scope static array, so it stays valid for the whole run.
std::span<const SettingKey> SettingKeys() { return kKeys; }

}  // namespace quarnel
