#pragma once
// The two device lists of the user editor and what the editor sends.
// A device entry is its instrument ID text, five spaces and its tank number;
// an assigned ID that the local device table does not know is shown as its
// ID text and five spaces, and stays assigned when the user is saved.
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "core/datacenter/user_info_record.h"
#include "core/store/device_record.h"

// What a user record can carry.

namespace quarnel::ui {

inline constexpr int kMaxUserDevices = quarnel::UserInfoRecord::kMaxDevices;

QString DeviceEntryText(const QString& instrumentId, const QString& tankNo);

struct UserDeviceLists {
  QStringList assigned;
  QStringList available;
};

// The assigned IDs of the records (of one user name), each once, in order,
// with their tank numbers from the local devices; every other local device
// is available.
UserDeviceLists SplitUserDevices(const std::vector<quarnel::UserInfoRecord>& records,
                                 const std::vector<quarnel::DeviceRecord>& localDevices);

struct UserEditTexts {
  QString userName;
  QString password;
  QString passwordAgain;
  QString companyName;
  QString contactPerson;
  QString contactPhone;
};

// The 832-byte 0x2007 request: the texts cut to their fields at whole
// characters, the date of the change, the devices of the entries in order
// (at most 80).
quarnel::UserInfoRecord UserInfoRequestOf(const UserEditTexts& texts, const QStringList& assignedEntries,
                                          const QDate& today);

}  // namespace quarnel::ui
