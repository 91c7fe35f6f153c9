#include "ui/widgets/csv_save_dialog.h"

#include <QFileDialog>

namespace quarnel::ui {

// Runs a modal save dialog and returns the first selected path.
QString AskCsvSavePath(QWidget* owner, const QString& suggestedName, const QString& title) {
  QFileDialog dialog(owner, title);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilter(QStringLiteral("CSV Files (*.csv)"));
  dialog.setDefaultSuffix(QStringLiteral("csv"));
  // Preselects the suggested name so the operator can accept it as it is.
  dialog.selectFile(suggestedName);
  // Cancelling, or accepting with no file chosen, gives an empty string, which callers test for.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().constFirst();
}

}  // namespace quarnel::ui
