#pragma once
// The two device lists of the user editor and the draft the editor saves.
// A device entry is its instrument ID text, five spaces and its tank number;
// an assigned ID that the device snapshot does not know is shown as its ID
// text and five spaces, and stays assigned when the user is saved.
#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

#include "core/datacenter/device_snapshot.h"
#include "core/datacenter/user_account.h"
#include "core/datacenter/user_info_draft.h"
#include "core/datacenter/user_info_record.h"

namespace quarnel::ui {

// What a user record can carry.
inline constexpr int kMaxUserDevices = quarnel::UserInfoRecord::kMaxDevices;

QString DeviceEntryText(const QString& instrumentId, const QString& tankNo);

struct UserDeviceLists {
  QStringList assigned;
  QStringList available;
};

// The assigned IDs of the accounts (of one user name), each once, in order,
// with their tank numbers from the snapshot; every other device of the
// snapshot is available, in tank number order (A2 before A10).
UserDeviceLists SplitUserDevices(const std::vector<quarnel::UserAccount>& accounts,
                                 const quarnel::DeviceSnapshot& devices);

struct UserEditTexts {
  QString userName;
  QString password;
  QString passwordAgain;
  QString companyName;
  QString contactPerson;
  QString contactPhone;
};

// What "确定" saves: the texts, the date of the change and the devices of
// the entries in order.
quarnel::UserInfoDraft UserInfoDraftOf(const UserEditTexts& texts, const QStringList& assignedEntries,
                                       const QDate& today);

}  // namespace quarnel::ui
