#include "ui/views/user_list/user_devices.h"

#include <algorithm>
#include <set>
#include <string>

#include "core/datacenter/instrument_id_parse.h"

namespace quarnel::ui {

namespace {

const QString kEntryGap = QStringLiteral("     ");

QString IdText(const quarnel::InstrumentId& id) {
  return QString::asprintf("%02X %02X %02X %02X %02X %02X %02X %02X", id[0], id[1], id[2], id[3], id[4], id[5], id[6],
                           id[7]);
}

}  // namespace

QString DeviceEntryText(const QString& instrumentId, const QString& tankNo) { return instrumentId + kEntryGap + tankNo; }

UserDeviceLists SplitUserDevices(const std::vector<quarnel::UserInfoRecord>& records,
                                 const std::vector<quarnel::DeviceRecord>& localDevices) {
  UserDeviceLists lists;
  std::vector<bool> taken(localDevices.size(), false);
  std::set<quarnel::InstrumentId> seen;
  for (const quarnel::UserInfoRecord& record : records) {
    for (const quarnel::InstrumentId& id : record.Devices()) {
      if (!seen.insert(id).second) continue;
      const std::string text = IdText(id).toStdString();
      QString tankNo;
      for (size_t i = 0; i < localDevices.size(); ++i) {
        if (taken[i] || localDevices[i].instrumentId != text) continue;
        taken[i] = true;
        tankNo = QString::fromStdString(localDevices[i].tankNo);
        break;
      }
      lists.assigned << DeviceEntryText(IdText(id), tankNo);
    }
  }
  for (size_t i = 0; i < localDevices.size(); ++i)
    if (!taken[i])
      lists.available << DeviceEntryText(QString::fromStdString(localDevices[i].instrumentId),
                                         QString::fromStdString(localDevices[i].tankNo));
  return lists;
}

quarnel::UserInfoRecord UserInfoRequestOf(const UserEditTexts& t, const QStringList& assignedEntries,
                                          const QDate& today) {
  quarnel::UserInfoDraft draft;
  draft.userName = t.userName.toStdString();
  draft.password = t.password.toStdString();
  draft.companyName = t.companyName.toStdString();
  draft.contactPerson = t.contactPerson.toStdString();
  draft.contactPhone = t.contactPhone.toStdString();
  draft.changed = {today.year(), today.month(), today.day()};
  for (const QString& entry : assignedEntries) draft.devices.push_back(quarnel::ParseInstrumentId(entry.toStdString()));
  return quarnel::UserInfoRecord::Compose(draft);
}

}  // namespace quarnel::ui
