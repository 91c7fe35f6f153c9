#pragma once
// Sorting of the operator's lists on typed values, not on the shown text:
// the source model answers kSortRole with a number, a date and time or a
// text. Numbers sort as numbers; texts in the order a Chinese reader expects
// (pinyin for Chinese, digit runs as numbers, so tank A2 comes before A10).
// Rows without a sort value go last.
#include <QCollator>
#include <QSortFilterProxyModel>

namespace quarnel::ui {

inline constexpr int kSortRole = Qt::UserRole + 100;

// zh_CN in numeric mode, case-insensitive.
const QCollator& ListCollator();
// Negative, zero or positive as a sorts before, with or after b.
int CompareSortValues(const QVariant& a, const QVariant& b);

class SortProxy : public QSortFilterProxyModel {
  Q_OBJECT
 public:
  explicit SortProxy(QObject* parent = nullptr);

 protected:
  bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;
};

}  // namespace quarnel::ui
