#include "sort_list_ctrl.h"

#include <QHeaderView>

CSortListCtrl::CSortListCtrl(QWidget* parent) : QTableView(parent) {
  setSortingEnabled(false);
  horizontalHeader()->setSectionsClickable(false);
  horizontalHeader()->setSortIndicatorShown(false);
  verticalHeader()->hide();
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setWordWrap(false);
}
