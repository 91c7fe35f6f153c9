/*
 * Builds the user editor's two device lists and the draft a save carries. SplitUserDevices sorts
 * the snapshot rows by tank number, then walks the accounts' assigned IDs. It formats each ID as
 * hex text and pairs it with the first untaken row whose instrument ID text is the same. Rows left
 * untaken become the available list. UserInfoDraftOf turns the editor's texts, today's date and
 * the assigned entries into a draft.
 */
#include "ui/views/user_list/user_devices.h"

#include <algorithm>
#include <set>
#include <string>

#include "ui/model/sort_proxy.h"

namespace quarnel::ui {

namespace {

// Sits between the ID text and the tank number; an ID with no matching row keeps the gap and has
// an empty tank number.
const QString kEntryGap = QStringLiteral("     ");

// Eight bytes as two-digit uppercase hex joined by single spaces, e.g. a byte 0x0A prints as "0A";
// snapshot IDs must be in this exact form to match.
QString IdText(const quarnel::InstrumentId& id) {
  return QString::asprintf("%02X %02X %02X %02X %02X %02X %02X %02X", id[0], id[1], id[2], id[3], id[4], id[5], id[6],
                           id[7]);
}

// The rows of the snapshot by tank number, as the operator's lists sort them.
std::vector<const quarnel::DeviceRow*> ByTankNo(const quarnel::DeviceSnapshot& devices) {
  // Pointers into the snapshot's rows, so they stay valid only while that snapshot lives.
  std::vector<const quarnel::DeviceRow*> rows;
  rows.reserve(devices.rows.size());
  for (const quarnel::DeviceRow& row : devices.rows) rows.push_back(&row);
  // Stable, so rows whose tank numbers compare equal keep their snapshot order.
  std::stable_sort(rows.begin(), rows.end(), [](const quarnel::DeviceRow* a, const quarnel::DeviceRow* b) {
    return ListCollator().compare(QString::fromStdString(a->tankNo), QString::fromStdString(b->tankNo)) < 0;
  });
  return rows;
}

}  // namespace

QString DeviceEntryText(const QString& instrumentId, const QString& tankNo) { return instrumentId + kEntryGap + tankNo; }

UserDeviceLists SplitUserDevices(const std::vector<quarnel::UserAccount>& accounts,
                                 const quarnel::DeviceSnapshot& devices) {
  UserDeviceLists lists;
  const std::vector<const quarnel::DeviceRow*> rows = ByTankNo(devices);
  std::vector<bool> taken(rows.size(), false);
  std::set<quarnel::InstrumentId> seen;
  for (const quarnel::UserAccount& account : accounts) {
    for (const quarnel::InstrumentId& id : account.devices) {
      // An ID already listed, by this account or an earlier one, is skipped, so each ID appears
      // once and in first-seen order.
      if (!seen.insert(id).second) continue;
      const QString text = IdText(id);
      const std::string wanted = text.toStdString();
      QString tankNo;
      for (size_t i = 0; i < rows.size(); ++i) {
        // The first untaken row with the same ID text claims the ID; a second snapshot row with
        // that ID stays in the available list.
        if (taken[i] || rows[i]->instrumentId != wanted) continue;
        taken[i] = true;
        tankNo = QString::fromStdString(rows[i]->tankNo);
        break;
      }
      lists.assigned << DeviceEntryText(text, tankNo);
    }
  }
  for (size_t i = 0; i < rows.size(); ++i)
    if (!taken[i])
      lists.available << DeviceEntryText(QString::fromStdString(rows[i]->instrumentId),
                                         QString::fromStdString(rows[i]->tankNo));
  return lists;
}

quarnel::UserInfoDraft UserInfoDraftOf(const UserEditTexts& t, const QStringList& assignedEntries,
                                       const QDate& today) {
  quarnel::UserInfoDraft draft;
  draft.userName = t.userName.toStdString();
  draft.password = t.password.toStdString();
  draft.companyName = t.companyName.toStdString();
  draft.contactPerson = t.contactPerson.toStdString();
  draft.contactPhone = t.contactPhone.toStdString();
  // passwordAgain is not carried; only the password field goes into the draft.
  draft.changed = {today.year(), today.month(), today.day()};
  for (const QString& entry : assignedEntries) draft.devices.push_back(quarnel::ParseInstrumentId(entry.toStdString()));
  return draft;
}

}  // namespace quarnel::ui
