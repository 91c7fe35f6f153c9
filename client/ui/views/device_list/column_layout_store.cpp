/*
 * Persists header layouts under one QSettings group in two maps. ColumnWidths is keyed by header
 * text and holds the last section size. HeaderStates is keyed by the '|'-joined visible headers
 * and holds the QHeaderView saved state. Remember writes both maps, Restore reads only the state
 * for the exact header list, and WidthOf reads one column's width.
 */
#include "ui/views/device_list/column_layout_store.h"

namespace quarnel::ui {

namespace {

const QString kWidthsKey = QStringLiteral("ColumnWidths");
const QString kStatesKey = QStringLiteral("HeaderStates");

// The key depends on order: headers 罐号 then 地址 give "罐号|地址", and the reverse order is a separate
// entry.
QString Signature(const QStringList& headers) { return headers.join(QLatin1Char('|')); }

}  // namespace

ColumnLayoutStore::ColumnLayoutStore(QSettings& settings, QString group)
    : settings_(settings), group_(std::move(group)) {}

std::optional<int> ColumnLayoutStore::WidthOf(const QString& header) const {
  const QVariantMap widths = settings_.value(group_ + QLatin1Char('/') + kWidthsKey).toMap();
  bool ok = false;
  const int width = widths.value(header).toInt(&ok);
  // A missing header, a non-number or a width of zero or less all give no value.
  if (!ok || width <= 0) return std::nullopt;
  return width;
}

void ColumnLayoutStore::Remember(const QHeaderView& header, const QStringList& headers) {
  // The widths are paired with names by index, so a header whose section count differs from the
  // names stores nothing.
  if (header.count() != headers.size()) return;
  QVariantMap widths = settings_.value(group_ + QLatin1Char('/') + kWidthsKey).toMap();
  for (int i = 0; i < headers.size(); ++i) widths.insert(headers[i], header.sectionSize(i));
  settings_.setValue(group_ + QLatin1Char('/') + kWidthsKey, widths);
  QVariantMap states = settings_.value(group_ + QLatin1Char('/') + kStatesKey).toMap();
  states.insert(Signature(headers), header.saveState());
  settings_.setValue(group_ + QLatin1Char('/') + kStatesKey, states);
}

bool ColumnLayoutStore::Restore(QHeaderView& header, const QStringList& headers) const {
  const QVariantMap states = settings_.value(group_ + QLatin1Char('/') + kStatesKey).toMap();
  const auto found = states.find(Signature(headers));
  if (found == states.end()) return false;
  // The state counts as restored only if the header still has one section per name afterwards.
  return header.restoreState(found->toByteArray()) && header.count() == headers.size();
}

}  // namespace quarnel::ui
