#include "ui/widgets/report_table.h"

#include <QHeaderView>

namespace quarnel::ui {

ReportTable::ReportTable(QWidget* parent) : QTableView(parent) {
  setSortingEnabled(false);
  horizontalHeader()->setSectionsClickable(false);
  horizontalHeader()->setSortIndicatorShown(false);
  verticalHeader()->hide();
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setSelectionMode(QAbstractItemView::SingleSelection);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setWordWrap(false);
}

}  // namespace quarnel::ui
