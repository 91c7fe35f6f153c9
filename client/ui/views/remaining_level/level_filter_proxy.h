#pragma once
// The tiles that pass the company and site filters, in the model's order.
// The filters take effect when set (at "刷新"), not as the lists change.
#include <QSortFilterProxyModel>

namespace quarnel::ui {

class LevelFilterProxy : public QSortFilterProxyModel {
  Q_OBJECT
 public:
  explicit LevelFilterProxy(QObject* parent = nullptr);

  // "所有" lets every name pass.
  void SetFilters(const QString& company, const QString& site);

 protected:
  bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

 private:
  QString company_;
  QString site_;
};

}  // namespace quarnel::ui
