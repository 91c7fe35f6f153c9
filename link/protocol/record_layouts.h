#pragma once
// Sizes and field offsets of the fixed-size records of the data-server link
// and of the application commands. Text fields are GBK (protocol/gbk_text.h),
// numbers little-endian (protocol/byte_order.h); a field's width follows its
// offset.
namespace pelmark {

// The link's table and record entries.
inline constexpr int kGprsBaseInfoSize = 208;
inline constexpr int kUserBaseInfoSize = 72;
inline constexpr int kShortRecordSize = 20;
inline constexpr int kLongRecordSize = 256;
inline constexpr int kInstrumentIdSize = 8;

// Records of the application commands.
inline constexpr int kDeviceInfoRecordSize = 472;
inline constexpr int kUserInfoRecordSize = 832;
inline constexpr int kDeviceSettingsSize = 172;
inline constexpr int kWeightSampleSize = 24;

// One device of the device table (the live record), kGprsBaseInfoSize bytes;
// the instrument id is at 0.
namespace gprs_base_info {
inline constexpr int kAddress = 8, kAddressWidth = 32;
inline constexpr int kOnline = 40, kLongOffline = 41, kDetailTracking = 42, kDeviceFlag = 44;
inline constexpr int kDeviceStatus = 55, kRemaining = 56, kCoordX = 60, kCoordY = 64;
inline constexpr int kTankNo = 68, kTankNoWidth = 8;
inline constexpr int kSiteName = 76, kSiteNameWidth = 32;
inline constexpr int kCompanyName = 108, kCompanyNameWidth = 32;
inline constexpr int kDescription = 140, kDescriptionWidth = 32;
inline constexpr int kContactPhone = 172, kContactPhoneWidth = 16;
inline constexpr int kAlarmWeight = 188, kCapacity = 196;
inline constexpr int kStampFirst = 204, kStampSecond = 206;
}  // namespace gprs_base_info

// One user of the user table, kUserBaseInfoSize bytes.
namespace user_base_info {
inline constexpr int kName = 0, kNameWidth = 16;
inline constexpr int kContactPerson = 16, kContactPersonWidth = 16;
inline constexpr int kCompanyName = 32, kCompanyNameWidth = 32;
inline constexpr int kOnline = 64, kDisabled = 65, kDeviceCount = 66;
inline constexpr int kStampFirst = 68, kStampSecond = 70;
}  // namespace user_base_info

// The device information record of the device-information answer,
// kDeviceInfoRecordSize bytes; the instrument id is at 0.
namespace device_info_record {
inline constexpr int kCompanyName = 8, kCompanyNameWidth = 32;
inline constexpr int kAddress = 40, kAddressWidth = 32;
inline constexpr int kContactPhone = 88, kContactPhoneWidth = 16;
inline constexpr int kTime = 104;
inline constexpr int kOnline = 112, kLongOffline = 113, kDeviceStatus = 115;
inline constexpr int kDescription = 372, kDescriptionWidth = 32;
inline constexpr int kMortarType = 404, kMortarTypeWidth = 8;
inline constexpr int kAlarmWeight = 416;
inline constexpr int kTankNo = 420, kTankNoWidth = 8;
inline constexpr int kSiteName = 428, kSiteNameWidth = 32;
}  // namespace device_info_record

// The user information record of the user-information answer and request,
// kUserInfoRecordSize bytes. The date is a u16 in the DOS form.
namespace user_info_record {
inline constexpr int kName = 0, kNameWidth = 16;
inline constexpr int kPassword = 16, kPasswordWidth = 16;
inline constexpr int kCompanyName = 32, kCompanyNameWidth = 32;
inline constexpr int kContactPerson = 64, kContactPersonWidth = 16;
inline constexpr int kContactPhone = 80, kContactPhoneWidth = 16;
inline constexpr int kChangeDate = 180, kOnline = 188, kDeviceCount = 190;
inline constexpr int kDevices = 192, kMaxDevices = 80;  // instrument ids, kInstrumentIdSize each
}  // namespace user_info_record

// The device settings of the device dialog's request, kDeviceSettingsSize
// bytes; the instrument id is at 0.
namespace device_settings {
inline constexpr int kAddress = 8, kAddressWidth = 32;
inline constexpr int kCompanyName = 40, kCompanyNameWidth = 32;
inline constexpr int kContactPhone = 72, kContactPhoneWidth = 16;
inline constexpr int kDescription = 88, kDescriptionWidth = 32;
inline constexpr int kTankNo = 120, kTankNoWidth = 8;
inline constexpr int kMortarType = 128, kMortarTypeWidth = 8;
inline constexpr int kSiteName = 136, kSiteNameWidth = 32;
inline constexpr int kAlarmWeight = 168;
}  // namespace device_settings

// One sample of the weight-history answer, kWeightSampleSize bytes: the
// instrument id, two numbers and the wire timestamp.
namespace weight_sample {
inline constexpr int kFirstValue = 8, kWeight = 12, kTime = 16;
}  // namespace weight_sample

}  // namespace pelmark
