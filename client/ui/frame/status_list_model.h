#pragma once
// The rows of the status list: the time and the kind's icon in column 0,
// the text in column 1. Rows are only appended; the list is never cleared.
#include <QAbstractTableModel>
#include <QList>
#include <QPixmap>

#include "ui/frame/status_kind.h"

class StatusListModel : public QAbstractTableModel {
  Q_OBJECT
 public:
  explicit StatusListModel(QList<QPixmap> kindIcons, QObject* parent = nullptr);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;

  // Returns the new row's index.
  int Append(const QString& time, StatusKind kind, const QString& text);
  StatusKind KindOf(int row) const { return rows_.at(row).kind; }

 private:
  struct Row {
    QString time;
    StatusKind kind;
    QString text;
  };
  QList<QPixmap> kindIcons_;
  QList<Row> rows_;
};
