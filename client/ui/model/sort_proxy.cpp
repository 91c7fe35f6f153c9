#include "ui/model/sort_proxy.h"

#include <QDateTime>
#include <QLocale>

namespace quarnel::ui {

namespace {

bool IsNumber(const QVariant& v) {
  switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Bool:
      return true;
  }
  return false;
}

}  // namespace

const QCollator& ListCollator() {
  static const QCollator collator = [] {
    QCollator c{QLocale(QLocale::Chinese, QLocale::China)};
    c.setNumericMode(true);
    c.setCaseSensitivity(Qt::CaseInsensitive);
    return c;
  }();
  return collator;
}

int CompareSortValues(const QVariant& a, const QVariant& b) {
  if (!a.isValid() || !b.isValid()) return a.isValid() ? -1 : (b.isValid() ? 1 : 0);
  if (IsNumber(a) && IsNumber(b)) {
    const double x = a.toDouble();
    const double y = b.toDouble();
    return x < y ? -1 : (y < x ? 1 : 0);
  }
  if (a.typeId() == QMetaType::QDateTime && b.typeId() == QMetaType::QDateTime) {
    const QDateTime x = a.toDateTime();
    const QDateTime y = b.toDateTime();
    return x < y ? -1 : (y < x ? 1 : 0);
  }
  return ListCollator().compare(a.toString(), b.toString());
}

SortProxy::SortProxy(QObject* parent) : QSortFilterProxyModel(parent) {
  setSortRole(kSortRole);
  setDynamicSortFilter(true);
}

bool SortProxy::lessThan(const QModelIndex& left, const QModelIndex& right) const {
  const int order = CompareSortValues(left.data(sortRole()), right.data(sortRole()));
  // Equal keys keep the source order, so a re-sort never shuffles them.
  return order != 0 ? order < 0 : left.row() < right.row();
}

}  // namespace quarnel::ui
