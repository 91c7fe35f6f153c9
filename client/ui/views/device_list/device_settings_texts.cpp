/*
 * Converts a device row into the editor's texts, and the editor's texts into the settings draft
 * that the core turns into its request; the two directions are separate functions with no shared
 * state.
 */
#include "ui/views/device_list/device_settings_texts.h"

#include "core/settings/leading_integer.h"

namespace quarnel::ui {

DeviceEditTexts EditTextsOf(const quarnel::DeviceRow& d) {
  DeviceEditTexts t;
  t.tankNo = QString::fromStdString(d.tankNo);
  t.companyName = QString::fromStdString(d.companyName);
  t.siteName = QString::fromStdString(d.siteName);
  t.mortarType = QString::fromStdString(d.mortarType);
  t.contactPhone = QString::fromStdString(d.contactPhone);
  t.instrumentId = QString::fromStdString(d.instrumentId);
  t.address = QString::fromStdString(d.address);
  // The alarm weight is the only number among the texts and is shown as decimal text.
  t.alarmWeight = QString::number(d.alarmWeight);
  t.description = QString::fromStdString(d.description);
  return t;
}

quarnel::DeviceSettingsDraft DraftOf(const DeviceEditTexts& t) {
  quarnel::DeviceSettingsDraft draft;
  draft.instrumentIdText = t.instrumentId.toStdString();
  draft.address = t.address.toStdString();
  draft.companyName = t.companyName.toStdString();
  draft.contactPhone = t.contactPhone.toStdString();
  draft.description = t.description.toStdString();
  draft.tankNo = t.tankNo.toStdString();
  draft.mortarType = t.mortarType.toStdString();
  draft.siteName = t.siteName.toStdString();
  // Every other text passes through unchanged via toStdString; this is the only field that is
  // parsed.
  draft.alarmWeightKg = quarnel::ParseLeadingInteger(t.alarmWeight.toStdString());
  return draft;
}

}  // namespace quarnel::ui
